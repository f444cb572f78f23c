// Start-up: the command line first, before any window system is touched; then, for the window, the
// data folder, visual style, language, lock and debug log, the main window and the event loop.
#include "app/CommandLineTool.h"
#include "app/CommandTable.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/foundation/VersionInfo.h"
#include "core/shell/StartupFiles.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Translator.h"
#include "ui/shell/VisualStyles.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void SetIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Pacewright"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(pw::VersionText());
}

// The menu entry's name lets desktops match the window with it. The icon files lie beside the program
// in the installed layout, which the built tree has too.
void SetProgramIcon()
{
    const QString id = QStringLiteral("org.pacewright.Pacewright");
    QGuiApplication::setDesktopFileName(id);
    QIcon icon;
    const QDir icons(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor"));
    for (const QString& size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = icons.filePath(size + QStringLiteral("/apps/") + id + QStringLiteral(".png"));
        if (QFileInfo(file).isFile())
            icon.addFile(file);
    }
    QApplication::setWindowIcon(icon);
}

void Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pacewright"), message);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int ArgumentError(const QString& error)
{
    std::fprintf(stderr, "pacewright: %s\n%s\n", qPrintable(error),
                 qPrintable(pw::Tr("\"pacewright --help\" lists the options and commands.")));
    return 1;
}

void AddWindowOptions(QCommandLineParser& parser)
{
    // "-platform" is one option, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const pw::WindowOption& o : pw::WindowOptions()) {
        parser.addOption(
            o.valueName ? QCommandLineOption(QLatin1String(o.name), QString(), QLatin1String(o.valueName))
                        : QCommandLineOption(QLatin1String(o.name)));
    }
    parser.addPositionalArgument(QStringLiteral("file"), QString());
}

// When the lock cannot be created, what is stored can still be looked at.
bool AskStartReadOnly(const QString& reason)
{
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pacewright"),
                    reason + QStringLiteral("\n\n") +
                        pw::Tr("Start Pacewright read-only? Everything can be viewed, but nothing can be "
                               "saved."),
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// A value of the settings file read before any window exists. A settings file that cannot be read
// gives the empty value here; the window reports it when it reads the settings.
QString StoredGeneralValue(const QString& dataFolder, const QString& key)
{
    try {
        pw::TTxtParser ini;
        ini.OpenFile(QDir(dataFolder).filePath(QStringLiteral("pacewright.ini")));
        return ini.ReadId(QStringLiteral("general"), key);
    } catch (const pw::PwError&) {
        return QString();
    }
}

void ApplyStoredStyle(const QString& dataFolder)
{
    const QString name = StoredGeneralValue(dataFolder, QStringLiteral("application_style"));
    if (name.isEmpty() || !pw::ApplyVisualStyle(name))
        pw::ApplyVisualStyle(QStringLiteral("Iceberg Classico"));
}

int RunWindow(int argc, char* argv[], const pw::CommandLine& line)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    SetIdentity();
    SetProgramIcon();
    // Qt has taken its own options out of the arguments by now.
    QCommandLineParser parser;
    AddWindowOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("pacewright")} +
                      pw::SplitCommandLine(QCoreApplication::arguments().mid(1), {}).rest))
        return ArgumentError(parser.errorText());

    if (parser.isSet(QStringLiteral("screenshot"))) {
        // Armed first, so that a question at start-up (first run, read-only folder) shows on the picture too.
        const QString file = parser.value(QStringLiteral("screenshot"));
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

    pw::InitDataFolder(line.dataDir);
    const QString dataFolder = pw::DataFolder();
    ApplyStoredStyle(dataFolder);
    // "-lang" wins over the language chosen in the options.
    const QString language =
        line.language.isEmpty() ? StoredGeneralValue(dataFolder, QStringLiteral("language")) : line.language;
    if (!language.isEmpty())
        pw::InstallTranslation(app, language);

    pw::DataFolderLock lock(dataFolder);
    bool readOnly = false;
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
        switch (lock.Take()) {
        case pw::DataFolderLock::State::Held:
            break;
        case pw::DataFolderLock::State::HeldByOther:
            throw pw::PwError(lock.Message());
        default:
            if (!AskStartReadOnly(lock.Message()))
                return 1;
            readOnly = true;
        }
        if (!readOnly)
            pw::StartDebugLog(pw::DateTimeToValue(QDateTime::currentDateTime()));
    } catch (const pw::PwError& e) {
        Fail(e.Message());
        return 1;
    }

    const bool benchmark = parser.isSet(QStringLiteral("startup-benchmark"));
    pw::FormOptions options;
    options.dataFolder = dataFolder;
    options.splashStepDelayMs = benchmark ? 0 : 200;
    options.showSplash = !benchmark;
    options.readOnly = readOnly;
    // Start-up reads report their own failures; whatever still escapes ends the start with its message
    // instead of an abort.
    try {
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
    } catch (const pw::PwError& e) {
        Fail(e.Message());
    } catch (const std::exception& e) {
        Fail(QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const pw::CommandLine line = pw::SplitCommandLine(arguments, pw::CommandNames());

    // Help, version and batch work need no display: answered on a core application only.
    if (pw::RunsWithoutWindow(line)) {
        QCoreApplication app(argc, argv);
        SetIdentity();
        return pw::RunCommandLineTool(line);
    }

    // Mistakes are told before a display is needed. Single-dash options may be Qt's own (-platform,
    // -style): the window's application takes those out, and the arguments are parsed again then.
    QCommandLineParser early;
    AddWindowOptions(early);
    if (!early.parse(QStringList{QStringLiteral("pacewright")} + line.rest)) {
        const QStringList unknown = early.unknownOptionNames();
        const bool maybeQts =
            !unknown.isEmpty() && std::all_of(unknown.begin(), unknown.end(), [&](const QString& n) {
                return line.rest.contains(QLatin1Char('-') + n);
            });
        if (!maybeQts)
            return ArgumentError(early.errorText());
    }
#ifdef Q_OS_LINUX
    // Qt would abort without any display; say what to do instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !line.rest.contains(QStringLiteral("-platform"))) {
        std::fprintf(
            stderr, "pacewright: %s\n",
            qPrintable(pw::Tr("No display found: the window needs one. \"pacewright --help\" lists the "
                              "commands that work without a display.")));
        return 1;
    }
#endif
    return RunWindow(argc, argv, line);
}
