#include "app/InfoCommand.h"

#include "app/CommandOptions.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionInfo.h"

#include <QDir>

namespace pw {

namespace {

// Damaged key lines are worth a word on stderr, but they do not stop the summary.
class WarningSink final : public IMessageSink {
public:
    explicit WarningSink(QTextStream& err) : mErr(err) {}
    void Error(const QString& text) override { Print(text); }
    void Warning(const QString& text) override { Print(text); }
    void Information(const QString&) override {}

private:
    void Print(const QString& text) { mErr << Tr("warning:") << ' ' << text << '\n'; }
    QTextStream& mErr;
};

} // namespace

int RunInfoCommand(const QStringList& args, const CommandEnv& env)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Tr("Prints the drivers and laps of a session file."));
    const QCommandLineOption json(QStringLiteral("json"), Tr("Print one JSON object."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("file"), Tr("The session file (.ses)."));
    if (const auto status = ParseCommandOptions(parser, QStringLiteral("info"), args, env, 1, 1))
        return *status;
    const QString file = parser.positionalArguments().constFirst();

    WarningSink sink(env.err);
    // Only the share of the mean comes from the settings: a settings file that cannot be read is
    // reported and the default used, since the session itself may be fine.
    Settings settings;
    try {
        settings.ReadSettings(QDir(env.dataFolder).filePath(Settings::FileName()), 0, &sink);
    } catch (const PwError& e) {
        sink.Warning(e.Message());
        settings = Settings{};
    }
    try {
        // Any vehicle type is fine here: the command only reads.
        const SessionDocument doc = LoadSessionFile(file, {}, QString(), &sink);
        if (parser.isSet(json))
            env.out << QString::fromUtf8(SessionInfoJson(doc, settings.mPercentForMean));
        else
            env.out << SessionInfoText(doc, settings.mPercentForMean);
        return 0;
    } catch (const PwError& e) {
        env.err << QStringLiteral("pacewright info: ") << QDir::toNativeSeparators(file)
                << QStringLiteral(": ") << e.Message() << '\n';
        return 1;
    }
}

} // namespace pw
