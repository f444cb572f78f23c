#include "app/ImportCommand.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/import/ImportCommandLine.h"

#include <QDateTime>
#include <QDir>

namespace pw {

namespace {

// Damaged lines of the settings file are worth a word, but they do not stop the import.
class WarningSink final : public IMessageSink {
public:
    explicit WarningSink(QTextStream& err) : mErr(err) {}
    void Error(const QString& text) override { Print(text); }
    void Warning(const QString& text) override { Print(text); }
    void Information(const QString&) override {}

private:
    void Print(const QString& text) { mErr << "warning: " << text << Qt::endl; }
    QTextStream& mErr;
};

} // namespace

int RunImportCommand(const QStringList& args, const CommandEnv& env)
{
    ImportArguments parsed = ParseImportArguments(args, DateTimeToValue(QDateTime::currentDateTime()));
    if (parsed.help) {
        env.out << ImportHelp() << Qt::flush;
        return 0;
    }
    if (!parsed.error.isEmpty()) {
        env.err << "pacewright import: " << parsed.error << Qt::endl;
        if (!parsed.error.startsWith(QLatin1String("usage:")))
            env.err << ImportUsage() << Qt::endl;
        return 1;
    }
    LogFileImportRequest& request = parsed.request;
    WarningSink sink(env.err);
    request.dataFolder = env.dataFolder;
    request.sink = &sink;

    // A session file inside the data folder is written only by the copy of the program that holds it.
    if (PathInsideFolder(request.sessionFile, env.dataFolder) && env.lockDataFolder && !env.lockDataFolder())
        return 1;

    try {
        const LogFileImportResult result = ImportLogFileToSession(request);
        env.out << Fmt(Tr("%s laps of %s written to %s"), {QString::number(result.laps), result.driverName,
                                                           QDir::toNativeSeparators(request.sessionFile)})
                << Qt::endl;
        return 0;
    } catch (const PwError& e) {
        env.err << "pacewright import: " << e.Message() << Qt::endl;
        return 1;
    }
}

} // namespace pw
