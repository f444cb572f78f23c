/*
 * Runs the resave subcommand. QCommandLineParser checks the options, IsResaveVehicle checks the
 * vehicle type, and the data-folder lock is taken when the output lies inside the data folder.
 * ResaveFile then does the reading and writing, with warnings sent to env.err. Each failure prints
 * the usage line or the error and gives 1.
 */
#include "app/ResaveCommand.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/SystemClock.h"
#include "core/setups/Resave.h"

#include <QCommandLineParser>
#include <QDir>

namespace pw {

namespace {

const QString kUsage =
    QStringLiteral("usage: pacewright resave IN -o OUT [--vehicle mc|gokart|car|sidecar] [--yes]\n");

// Damaged key lines are worth a word, but they do not stop the command.
class StreamSink final : public IMessageSink {
public:
    explicit StreamSink(QTextStream& err) : mErr(err) {}
    void Error(const QString& text) override { Print(text); }
    void Warning(const QString& text) override { Print(text); }
    void Information(const QString&) override {}

private:
    void Print(const QString& text)
    {
        mErr << QStringLiteral("pacewright resave: warning: ") << text << Qt::endl;
    }
    QTextStream& mErr;
};

} // namespace

int RunResaveCommand(const QStringList& args, const CommandEnv& env)
{
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write the file to OUT."), QStringLiteral("OUT"));
    const QCommandLineOption vehicle(QStringLiteral("vehicle"),
                                     QStringLiteral("The current vehicle: mc, gokart, car or sidecar."),
                                     QStringLiteral("TYPE"));
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Answer Yes to every question."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOptions({output, vehicle, yes, help});
    // QCommandLineParser takes the first item as the program name, so "resave" is put in front of
    // the command's own arguments. Parsing fails on an unknown option or a missing option value.
    if (!parser.parse(QStringList{QStringLiteral("resave")} + args)) {
        env.err << QStringLiteral("pacewright resave: ") << parser.errorText() << QLatin1Char('\n') << kUsage;
        env.err.flush();
        return 1;
    }
    if (parser.isSet(help)) {
        env.out << kUsage;
        env.out.flush();
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    // Exactly one input file and a non-empty -o are needed; `-o ""` counts as missing.
    if (files.size() != 1 || !parser.isSet(output) || parser.value(output).isEmpty()) {
        env.err << kUsage;
        env.err.flush();
        return 1;
    }

    ResaveRequest request;
    request.input = files.front();
    request.output = parser.value(output);
    request.vehicle = parser.value(vehicle);
    request.yes = parser.isSet(yes);
    request.dataFolder = env.dataFolder;
    // Without --vehicle the value is the empty string and is not checked here.
    if (parser.isSet(vehicle) && !IsResaveVehicle(request.vehicle)) {
        env.err << QStringLiteral("pacewright resave: unknown vehicle type \"") << request.vehicle
                << QStringLiteral("\"\n") << kUsage;
        env.err.flush();
        return 1;
    }
    // Only a file written into the data folder could meet a running window's stores; the lock
    // explains itself on err when another copy holds it.
    if (!env.dataFolder.isEmpty() && env.lockDataFolder &&
        IsInsideFolder(env.dataFolder, QDir::current().absoluteFilePath(request.output)) &&
        !env.lockDataFolder())
        return 1;

    StreamSink sink(env.err);
    try {
        // The current time is read once here and handed to ResaveFile. A PwError from it names the
        // input as typed, without native separators.
        ResaveFile(request, SystemClock().Now(), &sink);
    } catch (const PwError& e) {
        env.err << QStringLiteral("pacewright resave: ") << request.input << QStringLiteral(": ")
                << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace pw
