/*
 * Parses a subcommand's own arguments with a Qt parser that also gets -h/--help. It returns an
 * exit status when the run should stop: 1 on a parse error or a wrong count of positional
 * arguments, and 0 after printing the help. It returns nullopt when the command should go on with
 * the parsed values.
 */
#include "app/CommandOptions.h"

#include "core/foundation/Translate.h"

#include <QCoreApplication>

namespace pw {

namespace {

// Qt's help names the program file; ours names the command as it is typed.
QString CommandHelpText(const QCommandLineParser& parser, const QString& command)
{
    QString text = parser.helpText();
    const QString program = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                         : QStringLiteral("<executable_name>");
    // Only an occurrence on the first (usage) line is replaced, so the same text elsewhere in the
    // help is left alone.
    const qsizetype at = text.indexOf(program);
    if (at >= 0 && at < text.indexOf(QLatin1Char('\n')))
        text.replace(at, program.size(), QStringLiteral("pacewright ") + command);
    return text + QLatin1Char('\n') +
           Tr("The options --data-dir DIR and -lang CODE may stand before or after the command.") +
           QLatin1Char('\n');
}

} // namespace

std::optional<int> ParseCommandOptions(QCommandLineParser& parser, const QString& command,
                                       const QStringList& args, const CommandEnv& env,
                                       qsizetype minPositional, qsizetype maxPositional)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Tr("Show this help."));
    parser.addOption(help);
    // The help text is built after adding the help option so that the option is listed; its first
    // line is the usage repeated under each error.
    const QString helpText = CommandHelpText(parser, command);
    const QString usage = helpText.section(QLatin1Char('\n'), 0, 0);
    const QString prefix = QStringLiteral("pacewright ") + command + QStringLiteral(": ");
    // The parser takes the first entry as the program's name.
    if (!parser.parse(QStringList{QStringLiteral("pacewright")} + args)) {
        env.err << prefix << parser.errorText() << '\n' << usage << '\n';
        return 1;
    }
    if (parser.isSet(help)) {
        env.out << helpText;
        return 0;
    }
    const qsizetype count = parser.positionalArguments().size();
    // Both bounds are inclusive: with min 1 and max 1, no argument gives "Missing argument." and
    // two give "Too many arguments."
    if (count < minPositional || count > maxPositional) {
        env.err << prefix << (count < minPositional ? Tr("Missing argument.") : Tr("Too many arguments."))
                << '\n'
                << usage << '\n';
        return 1;
    }
    return std::nullopt;
}

} // namespace pw
