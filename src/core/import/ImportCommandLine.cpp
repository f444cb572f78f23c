/*
 * Parses the arguments of the import command into a LogFileImportRequest and builds its usage and
 * help texts. Options holds every command-line option once, so the help text and the parser always
 * list the same options. ParseImportArguments returns exactly one of three outcomes: an error
 * text, the help flag, or a filled request. PathInsideFolder compares cleaned absolute paths.
 */
#include "core/import/ImportCommandLine.h"

#include "core/foundation/Translate.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("The logger that wrote FILE: %1.").arg(ImportSourceCommandNames()),
                            QStringLiteral("SOURCE")};
    // The split count stays text here, with "0" when it is not given; nothing in this file checks
    // its range.
    QCommandLineOption splits{QStringLiteral("splits"),
                              QStringLiteral("Split times per lap, 0 to 3 (default 0)."), QStringLiteral("N"),
                              QStringLiteral("0")};
    QCommandLineOption driver{
        QStringLiteral("driver"),
        QStringLiteral("The driver: the laps go to the slot of that name, else to slot 1."),
        QStringLiteral("NAME")};
    QCommandLineOption start{QStringLiteral("start"),
                             QStringLiteral("The session start, \"yyyy-mm-dd hh:mm\" (default now)."),
                             QStringLiteral("TIME")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("The session file to write."),
                              QStringLiteral("OUT.ses")};

    // Each parser that uses Options must call this before it parses or builds help.
    void AddTo(QCommandLineParser& parser) const
    {
        parser.addOptions({help, from, splits, driver, start, output});
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The logger's lap-time file."));
    }
};

} // namespace

QString ImportUsage()
{
    return QStringLiteral("usage: pacewright import --from %1 [--splits N] [--driver NAME] "
                          "[--start \"yyyy-mm-dd hh:mm\"] FILE -o OUT.ses")
        .arg(ImportSourceCommandNames());
}

QString ImportHelp()
{
    QCommandLineParser parser;
    Options().AddTo(parser);
    const QString text = parser.helpText();
    // Qt's help text begins with its own usage line. It is cut at "Options:" so that ImportUsage
    // stands in its place; the whole text is kept when that word is not found.
    const qsizetype options = text.indexOf(QLatin1String("Options:"));
    return ImportUsage() + QStringLiteral("\n\n") + (options >= 0 ? text.mid(options) : text);
}

ImportArguments ParseImportArguments(const QStringList& args, double now)
{
    ImportArguments result;
    QCommandLineParser parser;
    const Options o;
    o.AddTo(parser);
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QStringLiteral("import")} + args)) {
        result.error = parser.errorText();
        return result;
    }
    // Help is checked before the required arguments, so "--help" alone succeeds.
    if (parser.isSet(o.help)) {
        result.help = true;
        return result;
    }
    const QStringList files = parser.positionalArguments();
    // A missing --from or -o, or anything other than exactly one FILE, returns the usage text as
    // the error.
    if (!parser.isSet(o.from) || !parser.isSet(o.output) || files.size() != 1) {
        result.error = ImportUsage();
        return result;
    }
    const auto source = ImportSourceFromCommandName(parser.value(o.from));
    if (!source) {
        result.error = Fmt(Tr("Unknown source %s"), {parser.value(o.from)});
        return result;
    }

    LogFileImportRequest& r = result.request;
    r.source = *source;
    r.logFile = files.first();
    r.sessionFile = parser.value(o.output);
    r.splitCountText = parser.value(o.splits);
    r.driverName = parser.value(o.driver);
    // now is both the request's clock and the start used when --start is not given.
    r.now = now;
    r.startTime = now;
    if (parser.isSet(o.start)) {
        // A --start value that cannot be read fails the whole command, not just the start time.
        const auto start = ParseSessionStartText(parser.value(o.start));
        if (!start) {
            result.error = Fmt(Tr("Bad session start %s, use yyyy-mm-dd hh:mm"), {parser.value(o.start)});
            return result;
        }
        r.startTime = *start;
    }
    return result;
}

bool PathInsideFolder(const QString& path, const QString& folder)
{
    // An empty path or folder is never inside.
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString dir = QDir::cleanPath(QDir(folder).absolutePath());
    // The added '/' keeps "/a/sessions2/x" out of "/a/sessions", and it means the folder itself
    // does not count as inside it.
    return file.startsWith(dir + QLatin1Char('/'));
}

} // namespace pw
