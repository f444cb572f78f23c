// Start-up: command line, data folder, visual style, language, debug log, then the main window and
// the event loop.
#include "app/InfoCommand.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/foundation/VersionInfo.h"
#include "ui/shell/MainWindow.h"
#include "core/shell/StartupFiles.h"
#include "ui/shell/Translator.h"
#include "ui/shell/VisualStyles.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pacewright"), message);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The style named in the settings file, read before any window exists.
void ApplyStoredStyle(const QString& dataFolder)
{
    pw::TTxtParser ini;
    ini.OpenFile(QDir(dataFolder).filePath(QStringLiteral("pacewright.ini")));
    const QString name = ini.ReadId(QStringLiteral("general"), QStringLiteral("application_style"));
    if (name.isEmpty() || !pw::ApplyVisualStyle(name))
        pw::ApplyVisualStyle(QStringLiteral("Iceberg Classico"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Batch work needs no display: answer it before any window system is touched.
    if (argc >= 2 && std::strcmp(argv[1], "info") == 0)
        return pw::RunInfoCommand(argc, argv);

    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pacewright"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(pw::VersionText());

    QStringList arguments = QCoreApplication::arguments();
    const QString language = pw::ExtractLanguage(arguments);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pacewright: logbook and trackside timing for racers."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDirOption(
        QStringLiteral("data-dir"), QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Save a picture of the main window to FILE and quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption benchmarkOption(
        QStringLiteral("startup-benchmark"),
        QStringLiteral("Skip the splash pauses, print the milliseconds to the shown window and quit."));
    parser.addOption(dataDirOption);
    parser.addOption(screenshotOption);
    parser.addOption(benchmarkOption);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A session (.ses) to open."),
                                 QStringLiteral("[file]"));
    parser.addPositionalArgument(QStringLiteral("-lang CODE"),
                                 QStringLiteral("Language: da, de, es, fi, fr, it, nb, sv."));
    parser.process(arguments);

    pw::InitDataFolder(parser.value(dataDirOption));
    const QString dataFolder = pw::DataFolder();
    ApplyStoredStyle(dataFolder);
    if (!language.isEmpty())
        pw::InstallTranslation(app, language);

    std::unique_ptr<QLockFile> lock;
    try {
        if (!QFileInfo(dataFolder).isDir()) {
            if (!QDir().mkpath(dataFolder))
                throw pw::PwError(pw::Tr("Failed creating home directory"));
            // Older versions kept their data beside the program.
            const QString programFolder = QCoreApplication::applicationDirPath();
            if (QFileInfo(QDir(programFolder).filePath(QStringLiteral("pacewright.ini"))).isFile()) {
                QMessageBox::information(
                    nullptr, QStringLiteral("Pacewright"),
                    pw::Fmt(pw::Tr("Moving saved data to %s..."), {QDir::toNativeSeparators(dataFolder)}));
                const pw::MoveReport report = pw::MoveOldData(programFolder, dataFolder);
                QMessageBox::information(nullptr, QStringLiteral("Pacewright"),
                                         pw::MoveReportMessage(report, dataFolder));
            }
        }
        lock = pw::LockDataFolder(dataFolder);
        if (!lock)
            throw pw::PwError(pw::Fmt(pw::Tr("Pacewright is already running with the data folder %s."),
                                      {QDir::toNativeSeparators(dataFolder)}));
        pw::StartDebugLog(pw::DateTimeToValue(QDateTime::currentDateTime()));
    } catch (const pw::PwError& e) {
        Fail(e.Message());
        return 1;
    }

    if (parser.isSet(screenshotOption)) {
        // Armed before start-up, so that a first-run question shows on the picture too.
        const QString file = parser.value(screenshotOption);
        QTimer::singleShot(2500, [file] {
            QScreen* screen = QGuiApplication::primaryScreen();
            const bool ok = screen && screen->grabWindow(0).save(file);
            std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "screenshot saved:" : "could not save",
                         qPrintable(file));
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(ok ? 0 : 1); // also from inside a dialog's own event loop
        });
    }

    const bool benchmark = parser.isSet(benchmarkOption);
    pw::FormOptions options;
    options.dataFolder = dataFolder;
    options.splashStepDelayMs = benchmark ? 0 : 200;
    options.showSplash = !benchmark;
    pw::TPaceWrightForm window(options);
    if (!window.Initialise())
        return 1;
    window.show();
    window.OpenStartupDocument(parser.positionalArguments());

    if (benchmark) {
        QTimer::singleShot(0, &window, [&] {
            std::printf("startup-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    return app.exec();
}
