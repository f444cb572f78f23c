#include "app/InfoCommand.h"

#include "core/foundation/DataFolder.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace pw {

namespace {

// Damaged key lines are worth a word on stderr, but they do not stop the summary.
class StderrSink final : public IMessageSink {
public:
    void Error(const QString& text) override { Print(text); }
    void Warning(const QString& text) override { Print(text); }
    void Information(const QString&) override {}

private:
    static void Print(const QString& text) { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
};

} // namespace

int RunInfoCommand(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the laps of a session file."));
    parser.addHelpOption();
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR"));
    parser.addOption(json);
    parser.addOption(dataDir);
    parser.addPositionalArgument(QStringLiteral("info"), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The session file (.ses)."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: pacewright info FILE.ses [--json]\n");
        return 2;
    }

    try {
        InitDataFolder(parser.value(dataDir));
        StderrSink sink;
        Settings settings;
        settings.ReadSettings(DataFolder() + QStringLiteral("/") + Settings::FileName(), 0, &sink);
        // Any vehicle type is fine here: the command only reads.
        const SessionDocument doc = LoadSessionFile(args[1], {}, QString(), &sink);
        const QByteArray out = parser.isSet(json) ? SessionInfoJson(doc, settings.mPercentForMean)
                                                  : SessionInfoText(doc, settings.mPercentForMean).toUtf8();
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
        return 0;
    } catch (const PwError& e) {
        std::fprintf(stderr, "pacewright: %s: %s\n", qPrintable(args[1]), qPrintable(e.Message()));
        return 1;
    }
}

} // namespace pw
