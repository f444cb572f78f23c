// The main menu, tool bar and their commands that belong to no page.
#include "ui/shell/MainWindow.h"

#include "core/foundation/SafeOpen.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/shell/Workspace.h"
#include "core/tires/TireList.h"
#include "ui/foundation/SafeOpener.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/ShellModules.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/timing/TimingWindows.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

namespace pw {

namespace {

// Every menu entry is made here. The action belongs to owner and carries the object name that
// Action() finds it by. It gets a shortcut only when keys are given, and the application-wide
// context lets that key act while any window of the program is active, not only this one.
QAction* AddAction(QWidget* owner, QMenu* menu, const QString& name, const QString& text,
                   const QKeySequence& keys = {})
{
    auto* a = new QAction(text, owner);
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::ApplicationShortcut);
    }
    menu->addAction(a);
    return a;
}

} // namespace

// findChild searches every descendant of the window by object name and gives null when no action
// has that name, so callers must use exactly the names given in CreateMenus.
QAction* TPaceWrightForm::Action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

// The handlers use mModules and mPrompter, and mModules is also called directly here, so both must
// exist before this runs. mRecentMenu is only created empty; RebuildRecentMenu fills it.
void TPaceWrightForm::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(Tr("File"));
    QAction* newSession = AddAction(this, file, QStringLiteral("NewSessionAction"), Tr("New session"),
                                    QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* open = AddAction(this, file, QStringLiteral("OpenSessionAction"), Tr("Open session"));
    QAction* save = AddAction(this, file, QStringLiteral("SaveSessionAction"), Tr("Save session"));
    QAction* smart = AddAction(this, file, QStringLiteral("SmartSaveAction"), Tr("Save session (smart)"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    smart->setToolTip(Tr("Saves session as \"Track Date Type.ses\""));
    mRecentMenu = file->addMenu(Tr("Reopen session"));
    file->addSeparator();
    QAction* exit = AddAction(this, file, QStringLiteral("ExitAction"), Tr("Exit"));

    // Ctrl+S and Ctrl+O follow the visible page: the keys belong to the two window-wide actions below,
    // and the menu entries only show them (a widget shortcut of a menu entry acts while its menu is open).
    for (const auto& [entry, keys] : {std::pair{save, QKeySequence(Qt::CTRL | Qt::Key_S)},
                                      std::pair{open, QKeySequence(Qt::CTRL | Qt::Key_O)}}) {
        entry->setShortcut(keys);
        entry->setShortcutContext(Qt::WidgetShortcut);
    }
    // The two key actions have no text and sit on the window, in no menu or tool bar, so only
    // their keys trigger them. Initialise finds SaveVisiblePageAction by this object name to
    // disable it when the folder is read-only.
    auto* saveKey = new QAction(this);
    saveKey->setObjectName(QStringLiteral("SaveVisiblePageAction"));
    saveKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveKey->setShortcutContext(Qt::ApplicationShortcut);
    addAction(saveKey);
    auto* openKey = new QAction(this);
    openKey->setObjectName(QStringLiteral("OpenKeyAction"));
    openKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    openKey->setShortcutContext(Qt::ApplicationShortcut);
    addAction(openKey);

    QMenu* tools = menuBar()->addMenu(Tr("Tools"));
    QMenu* vehicle = tools->addMenu(Tr("Choose vehicle"));
    mVehicleGroup = new QActionGroup(this);
    // Each vehicle entry is named from its kind's integer value and keeps that value as its data.
    // The re-tick below compares that data with the workspace vehicle's Code().
    const std::pair<VehicleKind, const char*> kinds[] = {{VehicleKind::Motorcycle, PW_TR_NOOP("Motorcycle")},
                                                         {VehicleKind::Sidecar, PW_TR_NOOP("Sidecar")},
                                                         {VehicleKind::Kart, PW_TR_NOOP("Kart")},
                                                         {VehicleKind::Car, PW_TR_NOOP("Car")}};
    for (const auto& [kind, text] : kinds) {
        QAction* a =
            AddAction(this, vehicle, QStringLiteral("Vehicle%1Action").arg(static_cast<int>(kind)), Tr(text));
        a->setCheckable(true);
        a->setData(static_cast<int>(kind));
        mVehicleGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, kind = kind] {
            // Choosing the type already in use returns at once, so nothing is applied or written.
            if (mWork->Vehicle().kind == kind)
                return;
            // The list on screen belongs to the old type.
            if (mModules->Tires().IsDirty()) {
                // In the group the click has already moved the tick to the refused entry; this
                // loop moves it back to the entry whose data equals the current vehicle's code.
                for (QAction* other : mVehicleGroup->actions()) // the tick stays on the current type
                    other->setChecked(other->data().toInt() == mWork->Vehicle().Code());
                mPrompter->Ask(PromptKind::Error, Tr("Save tire list first to change vehicle!"),
                               PromptButtons::Ok);
                return;
            }
            // The new type is applied and the settings are written at once, rather than waiting
            // for the close sequence.
            ApplyVehicleType(VehicleType{kind});
            WriteIniFile();
        });
    }
    QAction* pitPanel = AddAction(this, tools, QStringLiteral("PitCrewPanelAction"), Tr("Pit crew panel"));
    QAction* exports =
        AddAction(this, tools, QStringLiteral("OpenExportsAction"), Tr("Open Exports directory"));

    QMenu* help = menuBar()->addMenu(Tr("Help"));
    // The modules get the File menu with its Exit entry, the Tools menu, the menu bar and the Help
    // menu's action, so they can place their own entries among these. This happens before Help
    // gets its own entries.
    mModules->AddMenuEntries(file, exit, tools, menuBar(), help->menuAction());
    QAction* contents =
        AddAction(this, help, QStringLiteral("HelpContentsAction"), Tr("Contents"), QKeySequence(Qt::Key_F1));
    QAction* readme = AddAction(this, help, QStringLiteral("ReadMeAction"), Tr("ReadMe.txt"));
    QAction* about = AddAction(this, help, QStringLiteral("AboutAction"), Tr("About..."));

    QToolBar* bar = addToolBar(Tr("Tools"));
    bar->setObjectName(QStringLiteral("MainToolBar"));
    bar->setMovable(false);
    bar->addAction(newSession);
    bar->addAction(open);
    bar->addAction(save);
    bar->addAction(smart);
    bar->addSeparator();
    bar->addAction(pitPanel);

    connect(newSession, &QAction::triggered, this, [this] { NewSessionCommand(); });
    connect(open, &QAction::triggered, this, [this] { OpenSessionCommand(); });
    connect(save, &QAction::triggered, this, [this] { SaveSessionCommand(); });
    connect(smart, &QAction::triggered, this, [this] { SmartSaveCommand(); });
    // Exit closes the window the same way as its close button, so closeEvent handles it like any
    // other close.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(saveKey, &QAction::triggered, this, &TPaceWrightForm::SaveVisiblePage);
    // Ctrl+O opens a session only while the session page is visible; on any other page the key
    // does nothing.
    connect(openKey, &QAction::triggered, this, [this] {
        if (mMainPageControl->currentWidget() == mActiveSessionPage)
            OpenSessionCommand();
    });
    connect(pitPanel, &QAction::triggered, this, [this] { mTimingWindows->ShowBoard(); });
    connect(exports, &QAction::triggered, this, &TPaceWrightForm::OpenExportsDirectory);
    connect(contents, &QAction::triggered, this,
            [this] { ShowHelpFile(QStringLiteral("help.html"), Tr("Unable to open help file!")); });
    connect(readme, &QAction::triggered, this, [this] {
        ShowHelpFile(
            QStringLiteral("readme.txt"),
            Fmt(Tr("Unable to open %s. Make sure you have a program associated to open *.txt files."),
                {QStringLiteral("readme.txt")}));
    });
    connect(about, &QAction::triggered, this, [this] { AboutDialog(this).exec(); });
}

// Clearing first drops the entries of the earlier list. Each action captures its entry by value
// and reopens that exact stored text; only the caption uses native separators. An empty list
// leaves the submenu disabled.
void TPaceWrightForm::RebuildRecentMenu()
{
    mRecentMenu->clear();
    const QStringList& entries = Session().Recent().Entries();
    for (const QString& entry : entries) {
        QAction* a = mRecentMenu->addAction(QDir::toNativeSeparators(entry));
        connect(a, &QAction::triggered, this, [this, entry] { ReopenSession(entry); });
    }
    mRecentMenu->setEnabled(!entries.isEmpty());
}

// The folders are tried in order and the first one holding the file wins; the failure text also
// goes to SafeOpen. When neither folder has the file, that text is shown as an error.
void TPaceWrightForm::ShowHelpFile(const QString& fileName, const QString& failure)
{
    // The help and read-me files ship beside the program, or in the shared data folder when installed.
    const QStringList places{QCoreApplication::applicationDirPath(),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pacewright")};
    for (const QString& folder : places) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile()) {
            SafeOpen(path, OpenSource::UserChoice, *mPrompter, failure, mDataFolder);
            return;
        }
    }
    mPrompter->Ask(PromptKind::Error, failure, PromptButtons::Ok);
}

// The Exports folder under the data folder is handed to the desktop's file manager. When the
// desktop service reports failure, one error prompt is shown.
void TPaceWrightForm::OpenExportsDirectory()
{
    const QString exports = QDir(mDataFolder).filePath(QStringLiteral("Exports"));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(exports)))
        mPrompter->Ask(PromptKind::Error, Tr("Unable to launch file explorer"), PromptButtons::Ok);
}

} // namespace pw
