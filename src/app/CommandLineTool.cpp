/*
 * Answers a command line without opening a window, in a fixed order: a parse error, then the
 * version, then the help, then a subcommand. The help text is built from the window options and
 * the command table. A subcommand gets a CommandEnv whose lock function takes the data-folder lock
 * through CommandLock, and only when the command calls it.
 */
#include "app/CommandLineTool.h"

#include "app/CommandEnv.h"
#include "app/CommandTable.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/foundation/VersionInfo.h"
#include "ui/shell/Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <exception>
#include <memory>

namespace pw {

namespace {

// Serves both the help and WindowOptions(); descriptions are only marked for translation here and
// translated by Tr when the help is built.
const std::array kWindowOptions{
    WindowOption{"screenshot", "FILE", PW_TR_NOOP("Save a picture of the main window to FILE and quit.")},
    WindowOption{"startup-benchmark", nullptr,
                 PW_TR_NOOP("Skip the splash pauses, print the milliseconds to the shown window and quit.")},
};

// Two columns: what is typed, then what it does.
void AddRows(QString& text, const std::vector<std::pair<QString, QString>>& rows)
{
    // The left column is padded to its longest entry plus two spaces, so with "--data-dir DIR" (14
    // chars) as the longest, every description starts at column 2 + 16.
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    for (const auto& [left, right] : rows)
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + right + QLatin1Char('\n');
}

QString HelpText()
{
    QString text = Tr("Usage: pacewright [OPTIONS] [FILE.ses | FILE.set]") + QLatin1Char('\n') +
                   Tr("       pacewright [OPTIONS] COMMAND [ARGUMENTS]") + QLatin1Char('\n') +
                   Tr("Pacewright: logbook and trackside timing for racers.") + QStringLiteral("\n\n") +
                   Tr("Options:") + QLatin1Char('\n');
    std::vector<std::pair<QString, QString>> options{
        {QStringLiteral("--data-dir DIR"), Tr("Use DIR as the data folder.")},
        {QStringLiteral("-lang CODE"),
         Fmt(Tr("Show the texts in this language: %s."), {AvailableLanguages().join(QStringLiteral(", "))})},
        {QStringLiteral("-h, --help"), Tr("Show this help.")},
        {QStringLiteral("-v, --version"), Tr("Show the version.")},
    };
    // A window option with a value name is shown as "--screenshot FILE"; a switch shows only its
    // name.
    for (const WindowOption& o : kWindowOptions) {
        QString typed = QStringLiteral("--") + QLatin1String(o.name);
        if (o.valueName)
            typed += QLatin1Char(' ') + QLatin1String(o.valueName);
        options.emplace_back(typed, Tr(o.description));
    }
    AddRows(text, options);
    text += QLatin1Char('\n') + Tr("Commands (they need no display):") + QLatin1Char('\n');
    std::vector<std::pair<QString, QString>> commands;
    // Commands are listed in the order Commands() gives them, each summary translated at this
    // point.
    for (const CommandEntry& c : Commands())
        commands.emplace_back(QLatin1String(c.name), Tr(c.summary));
    AddRows(text, commands);
    text += QLatin1Char('\n') +
            Tr("Options may stand before or after the command. \"pacewright COMMAND --help\" describes the "
               "options of a command.") +
            QLatin1Char('\n');
    return text;
}

// Takes the data-folder lock for the rest of the run, for a command that writes into the folder.
class CommandLock {
public:
    explicit CommandLock(QTextStream& err) : mErr(err) {}
    bool Take()
    {
        // A second call during the same run returns at once instead of opening the lock again.
        if (mLock && mLock->CurrentState() == DataFolderLock::State::Held)
            return true;
        const QString folder = DataFolder();
        // The folder is created if missing, because the lock cannot be taken in a folder that does
        // not exist.
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            mErr << QStringLiteral("pacewright: ") << Tr("Failed creating home directory")
                 << QStringLiteral(" (") << QDir::toNativeSeparators(folder) << QStringLiteral(")\n");
            return false;
        }
        // After a failed attempt, a retry replaces the old lock object with a new one.
        mLock = std::make_unique<DataFolderLock>(folder);
        if (mLock->Take() == DataFolderLock::State::Held)
            return true;
        mErr << QStringLiteral("pacewright: ") << mLock->Message() << '\n';
        return false;
    }

private:
    QTextStream& mErr;
    std::unique_ptr<DataFolderLock> mLock;
};

} // namespace

std::span<const WindowOption> WindowOptions()
{
    return kWindowOptions;
}

bool RunsWithoutWindow(const CommandLine& line)
{
    // A command name that is set but unknown still counts, so it is answered here with the help.
    return line.help || line.version || !line.error.isEmpty() || !line.command.isEmpty();
}

int RunCommandLineTool(const CommandLine& line)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The language is installed first so that the error, the version and the help already appear
    // in it.
    if (!line.language.isEmpty())
        InstallTranslation(*QCoreApplication::instance(), line.language);
    // A parse error wins over --help and --version and ends the run with status 1.
    if (!line.error.isEmpty()) {
        err << QStringLiteral("pacewright: ") << line.error << '\n';
        return 1;
    }
    if (line.version) {
        out << ProgramTitle() << '\n';
        return 0;
    }
    const CommandEntry* command = FindCommand(line.command);
    // An empty or unmatched command name shows the help and exits with status 0.
    if (line.help || !command) {
        out << HelpText();
        return 0;
    }

    // The data folder is set before DataFolder() is read for env, and before the lock looks it up.
    InitDataFolder(line.dataDir);
    CommandLock lock(err);
    // The lambda holds lock by reference, which stays valid because lock lives until run returns.
    const CommandEnv env{DataFolder(), out, err, [&lock] { return lock.Take(); }};
    // A command reports its own errors; these are the ones it did not expect, which still end the run
    // with a message instead of an abort.
    try {
        return command->run(line.rest, env);
    } catch (const PwError& e) {
        err << QStringLiteral("pacewright ") << line.command << QStringLiteral(": ") << e.Message() << '\n';
    } catch (const std::exception& e) {
        err << QStringLiteral("pacewright ") << line.command << QStringLiteral(": ")
            << QString::fromLocal8Bit(e.what()) << '\n';
    }
    // Reached only after one of the caught exceptions.
    return 1;
}

} // namespace pw
