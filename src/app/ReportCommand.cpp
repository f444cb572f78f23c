/*
 * Runs the report subcommand. A hand-written parser turns the arguments into an Arguments record.
 * RunReportCommand then reads the settings, picks the output path, loads the session, takes the
 * data-folder lock when the output lies inside the data folder, opens the tracks database and
 * writes the HTML report. Warnings from every reader go through one StreamSink to env.err, and a
 * PwError thrown in the main block ends the command with status 1.
 */
#include "app/ReportCommand.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/SystemClock.h"
#include "core/foundation/Units.h"
#include "core/foundation/VersionInfo.h"
#include "core/reports/ReportContext.h"
#include "core/reports/SessionReport.h"
#include "core/reports/SessionReportSources.h"
#include "core/sessions/SessionDocument.h"
#include "core/tracks/TracksDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

const QLatin1String kUsage("usage: pacewright report FILE.ses [-o OUT.htm]");

// Damaged key lines and a missing logotype are worth a word, but they do not stop the report.
class StreamSink final : public IMessageSink {
public:
    explicit StreamSink(QTextStream& err) : mErr(err) {}
    void Error(const QString& text) override { Print(text); }
    void Warning(const QString& text) override { Print(text); }
    void Information(const QString&) override {}

private:
    void Print(const QString& text) { mErr << QStringLiteral("warning: ") << text << Qt::endl; }
    QTextStream& mErr;
};

struct Arguments {
    QString session;
    QString output;
    bool help = false;
    QString problem;
};

// Scans left to right and stops at the first problem. For example, `a.ses -o x.htm b.ses` sets
// session and output, then meets a second positional and gives the usage line. A lone "-" is taken
// as a file name, and a second -o is a problem.
Arguments Parse(const QStringList& args)
{
    Arguments a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            a.help = true;
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (i + 1 >= args.size() || !a.output.isEmpty()) {
                a.problem = kUsage;
                return a;
            }
            a.output = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            a.problem =
                QStringLiteral("pacewright report: unknown option ") + arg + QLatin1Char('\n') + kUsage;
            return a;
        } else if (a.session.isEmpty()) {
            a.session = arg;
        } else {
            a.problem = kUsage;
            return a;
        }
    }
    // Help alone needs no session, so `-h` with no file is not an error.
    if (a.session.isEmpty() && !a.help)
        a.problem = kUsage;
    return a;
}

} // namespace

int RunReportCommand(const QStringList& args, const CommandEnv& env)
{
    const Arguments a = Parse(args);
    // Checked before the problem, so `-h --bogus` keeps help set from the first argument and still
    // prints the help and gives 0.
    if (a.help) {
        env.out << kUsage << Qt::endl
                << QStringLiteral("Writes the session report of FILE.ses; without -o it goes to the Exports "
                                  "folder of the data folder. Prints the report's path.")
                << Qt::endl;
        return 0;
    }
    if (!a.problem.isEmpty()) {
        env.err << a.problem << Qt::endl;
        return 1;
    }

    StreamSink sink(env.err);
    try {
        Settings settings;
        settings.ReadSettings(QDir(env.dataFolder).filePath(Settings::FileName()), 0, &sink);

        // Without -o the report lands where the program puts it; an existing folder takes that name too.
        const QString defaultName = SessionReportFileName(SessionBaseName(a.session));
        // The default is the data folder's Exports folder plus the name derived from the session's
        // base name. An -o naming an existing directory keeps that name inside it; any other -o is
        // the file path itself, made absolute.
        QString output = QDir(ExportsFolderOf(env.dataFolder)).filePath(defaultName);
        if (!a.output.isEmpty())
            output = QFileInfo(a.output).isDir() ? QDir(a.output).absoluteFilePath(defaultName)
                                                 : QFileInfo(a.output).absoluteFilePath();

        const SessionDocument doc =
            LoadSessionFile(a.session, Units::FromSettings(settings), QString(), &sink);

        // The lock is tried only after the session has loaded and only for an output inside the
        // data folder. When lockDataFolder is empty, no lock is tried.
        if (IsInsideFolder(env.dataFolder, output) && env.lockDataFolder && !env.lockDataFolder())
            return 1;

        ReportContext context =
            ReportContext::FromSettings(settings, env.dataFolder, QFileInfo(output).absolutePath());
        TracksDatabase tracks;
        try {
            tracks.OpenTracks(TracksDatabase::FilePathIn(env.dataFolder), QString(), context.units, {},
                              &sink);
        } catch (const PwError& e) {
            sink.Warning(e.Message()); // the report is still worth having, without distances and speeds
        }
        const TracksReportSources sources(tracks);
        const SystemClock clock;
        context.versionText = ProgramTitle();
        context.clock = &clock;
        context.sink = &sink;
        context.sources = &sources;

        // Runs after every context field is set, and its result is handed to WriteSessionReport as
        // the logotype.
        const QString logotype = PrepareExportsFolder(context);
        WriteSessionReport(doc, SessionBaseName(a.session), output, context, logotype);
        env.out << QDir::toNativeSeparators(output) << Qt::endl;
        return 0;
    } catch (const PwError& e) {
        env.err << QStringLiteral("pacewright: ") << QDir::toNativeSeparators(a.session)
                << QStringLiteral(": ") << e.Message() << Qt::endl;
        return 1;
    }
}

} // namespace pw
