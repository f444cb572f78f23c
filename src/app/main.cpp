// Start-up: command line, data folder, debug log, then the main window and the event loop.
#include "InfoCommand.h"
#include "foundation/DataFolder.h"
#include "foundation/DateTimeValue.h"
#include "foundation/PwError.h"
#include "foundation/VersionInfo.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Batch work needs no display: answer it before any window system is touched.
    if (argc >= 2 && std::strcmp(argv[1], "info") == 0)
        return pw::RunInfoCommand(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pacewright"));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(pw::VersionText());
    QApplication::setStyle(QStringLiteral("Fusion"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pacewright: logbook and trackside timing for racers."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
                                           QStringLiteral("Use DIR as the data folder."), QStringLiteral("DIR"));
    const QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("Language code (da, de, ...)."),
                                        QStringLiteral("CODE"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Save a picture of the main window to FILE and quit."),
        QStringLiteral("FILE"));
    parser.addOption(dataDirOption);
    parser.addOption(langOption);
    parser.addOption(screenshotOption);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A session (.ses) to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);

    pw::InitDataFolder(parser.value(dataDirOption));
    try {
        if (!QDir().mkpath(pw::DataFolder()))
            throw pw::PwError(QStringLiteral("Failed creating home directory"));
        pw::StartDebugLog(pw::DateTimeToValue(QDateTime::currentDateTime()));
    } catch (const pw::PwError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        QMessageBox::critical(nullptr, QStringLiteral("Pacewright"), e.Message());
        return 1;
    }

    pw::TPaceWrightForm window;
    window.show();

    if (parser.isSet(screenshotOption)) {
        const QString file = parser.value(screenshotOption);
        QTimer::singleShot(1500, &window, [&window, file] {
            const bool ok = window.grab().save(file);
            std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "screenshot saved:" : "could not save",
                         qPrintable(file));
            QApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
