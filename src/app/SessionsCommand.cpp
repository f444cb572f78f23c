/*
 * Runs the sessions subcommand. A hand-written parser reads --json, --help and --vehicle.
 * RunSessionsCommand then checks the data folder, reads the settings, builds the session index
 * from a scan that does not write its cache, and prints the index as JSON or as a table. Settings
 * warnings and files that cannot be read are reported on env.err but still give 0.
 */
#include "app/SessionsCommand.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/sessions/SessionIndex.h"
#include "core/sessions/SessionIndexReport.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

const QLatin1String kUsage("usage: pacewright sessions [--json] [--vehicle mc|gokart|car|sidecar]\n");

// A damaged settings line is worth a word; it does not stop the listing.
class StreamSink final : public IMessageSink {
public:
    explicit StreamSink(QTextStream& err) : mErr(err) {}
    void Error(const QString& text) override { Print(text); }
    void Warning(const QString& text) override { Print(text); }
    void Information(const QString&) override {}

private:
    void Print(const QString& text)
    {
        mErr << QStringLiteral("pacewright sessions: warning: ") << text << Qt::endl;
    }
    QTextStream& mErr;
};

// The codes accepted by --vehicle, compared case-sensitively, so "MC" is refused.
bool IsVehicleCode(const QString& code)
{
    return code == QLatin1String("mc") || code == QLatin1String("gokart") || code == QLatin1String("car") ||
           code == QLatin1String("sidecar");
}

struct Arguments {
    bool json = false;
    bool help = false;
    QString vehicle;
    QString problem;
};

Arguments Parse(const QStringList& args)
{
    Arguments a;
    const QLatin1String vehicleOption("--vehicle");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--json")) {
            a.json = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            a.help = true;
        } else if (arg == vehicleOption || arg.startsWith(vehicleOption + QLatin1Char('='))) {
            QString value;
            if (arg == vehicleOption) {
                if (i + 1 >= args.size()) {
                    a.problem = QStringLiteral("pacewright sessions: --vehicle needs a type\n") + kUsage;
                    return a;
                }
                value = args[++i];
            } else {
                // Skips the option name and its '='. For `--vehicle=gokart`, mid(9 + 1) gives
                // "gokart"; `--vehicle=` gives an empty value, which IsVehicleCode refuses.
                value = arg.mid(vehicleOption.size() + 1);
            }
            if (!IsVehicleCode(value)) {
                a.problem = QStringLiteral("pacewright sessions: unknown vehicle type \"") + value +
                            QStringLiteral("\"\n") + kUsage;
                return a;
            }
            // A later --vehicle replaces an earlier one.
            a.vehicle = value;
        } else {
            a.problem =
                QStringLiteral("pacewright sessions: unknown argument ") + arg + QLatin1Char('\n') + kUsage;
            return a;
        }
    }
    return a;
}

} // namespace

int RunSessionsCommand(const QStringList& args, const CommandEnv& env)
{
    const Arguments a = Parse(args);
    // The problem is checked before help, so `--help --bogus` prints the error and gives 1.
    if (!a.problem.isEmpty()) {
        env.err << a.problem;
        env.err.flush();
        return 1;
    }
    if (a.help) {
        env.out << kUsage;
        env.out.flush();
        return 0;
    }

    // Nothing is scanned without the data folder. This is the only failure status after parsing.
    if (!QFileInfo(env.dataFolder).isDir()) {
        env.err << QStringLiteral("pacewright sessions: no data folder ")
                << QDir::toNativeSeparators(env.dataFolder) << Qt::endl;
        return 1;
    }
    StreamSink sink(env.err);
    Settings settings;
    try {
        settings.ReadSettings(QDir(env.dataFolder).filePath(Settings::FileName()), 0, &sink);
    } catch (const PwError& e) {
        // The defaults list the motorcycle's sessions in metric units; that is still an answer.
        env.err << QStringLiteral("pacewright sessions: warning: ") << e.Message() << Qt::endl;
    }
    // --vehicle overrides only the vehicle; every other index option stays as the settings give
    // it.
    SessionIndexOptions options = SessionIndexOptions::FromSettings(settings);
    if (!a.vehicle.isEmpty())
        options.vehicle = a.vehicle;

    // A reader of the data folder: the cache is used as it is and never written (that needs the lock).
    ScanControl control;
    control.writeCache = false;
    const SessionIndex index = BuildSessionIndex(ScanSessionFiles(env.dataFolder, control), options);
    if (a.json) {
        env.out << QString::fromUtf8(SessionIndexJson(index));
    } else {
        env.out << SessionIndexTable(index);
        // Files that cannot be read are named on err only in table mode; with --json nothing is
        // written to err here.
        for (const QString& file : index.problemFiles)
            env.err << QStringLiteral("pacewright sessions: cannot read ") << QDir::toNativeSeparators(file)
                    << QStringLiteral(" completely\n");
    }
    env.out.flush();
    env.err.flush();
    // Files that could not be read completely still give status 0.
    return 0;
}

} // namespace pw
