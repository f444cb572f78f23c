// The main window: the frame that shows what the program holds (kept headless in a Workspace) on its
// pages and runs the user's commands on it through the command boundary. Its code is split by job:
// construction and pages here, menus, start-up, and the session commands with the close sequence in
// MainWindow*.cpp files of their own.
#pragma once

#include "core/foundation/VehicleType.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSettings;
class QTabWidget;

namespace pw {

class ActiveSession;
class ActiveSessionPage;
class GeneralNotesPage;
class IClock;
class IDialogs;
class IPrompter;
class MessageBoxPrompter;
class SessionNotesPanel;
class ShellModules;
struct OptionsOutcome;
class SystemBeeper;
class TimingController;
class TimingWindows;
class TracksPage;
class WidgetDialogs;
class Workspace;
struct Settings;

// What start-up hands the window; tests replace the seams and the registry.
struct FormOptions {
    QString dataFolder;
    QSettings* registry = nullptr; // null: the user's own store
    IPrompter* prompter = nullptr; // null: message boxes
    IClock* clock = nullptr;       // null: the system clock
    IDialogs* dialogs = nullptr;   // null: the platform's file and text dialogs
    int splashStepDelayMs = 200;
    bool showSplash = true;
    // The data folder cannot be written: the window shows what is stored, offers no save and writes
    // no settings.
    bool readOnly = false;
};

class TPaceWrightForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPaceWrightForm(const FormOptions& options, QWidget* parent = nullptr);
    ~TPaceWrightForm() override;

    // Start-up after construction: settings, first run, registry, vehicle, tracks, notes; returns
    // false when start-up must stop (a working folder cannot be created).
    bool Initialise();
    // The command-line document or the last session, once the window is shown.
    void OpenStartupDocument(const QStringList& positional);

    // The session commands of the File menu.
    bool SaveSessionCommand();
    bool SmartSaveCommand();
    void OpenSessionCommand();
    void ReopenSession(const QString& entry);
    void NewSessionCommand();

    // Vehicle type switching.
    void ApplyVehicleType(VehicleType type);
    VehicleType CurrentVehicle() const;

    // The close sequence: false keeps the program open. On true the settings, window places and
    // column widths are written.
    bool OkToClose();
    // Ctrl+S: the document of the visible page.
    void SaveVisiblePage();
    void WriteIniFile();

    Workspace& Work() const { return *mWork; }
    ActiveSession& Session() const;
    TimingController* Timing() const;
    const Settings& AppSettings() const;
    bool FirstRun() const { return mFirstRun; }
    bool IsReadOnly() const { return mOptions.readOnly; }

    QTabWidget* MainPageControl() const { return mMainPageControl.get(); }
    ActiveSessionPage* SessionPage() const { return mActiveSessionPage; }
    SessionNotesPanel* NotesPanel() const { return mNotesPanel; }
    // Built at the first call or when the page is first shown.
    TracksPage* Tracks();
    GeneralNotesPage* GeneralNotes();
    ShellModules* Modules() const { return mModules; }
    TimingWindows* Windows() const { return mTimingWindows.get(); }
    QLabel* StatusPanel(int index) const; // 1..4
    QAction* Action(const QString& objectName) const;

    // The vehicle chosen on the first run, replaceable by tests; None keeps the stored type.
    void SetFirstRunChooser(std::function<VehicleType()> chooser) { mFirstRunChooser = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Construction (MainWindow.cpp)
    void CreatePages();
    void BuildPage(QWidget* host);
    void CreateStatusBar();
    void ConnectPages();
    void UpdatePageCaptions();
    void SetStatusText(int panel, const QString& text);
    void ChooseLogotype();
    void ShowLogotype();
    void ApplyUnits();
    void CreateModules();
    // What the Options dialog changed, given to the pages.
    void ApplyOptions(const OptionsOutcome& outcome);
    void ApplyTabPosition();

    // Menus (MainWindowMenus.cpp)
    void CreateMenus();
    void RebuildRecentMenu();
    void ShowHelpFile(const QString& fileName, const QString& failure);
    void OpenExportsDirectory();

    // Start-up and settings (MainWindowStartup.cpp)
    void ApplySettings();
    void ReadWindowPlaces();
    void WriteWindowPlaces();

    // The seams first: they outlive everything that uses them.
    FormOptions mOptions;
    QString mDataFolder;
    std::unique_ptr<QSettings> mOwnRegistry;
    QSettings* mRegistry;
    std::unique_ptr<IClock> mOwnClock;
    IClock* mClock;
    std::unique_ptr<SystemBeeper> mBeeper;
    std::unique_ptr<MessageBoxPrompter> mOwnPrompter;
    IPrompter* mPrompter;
    std::unique_ptr<WidgetDialogs> mOwnDialogs;
    IDialogs* mDialogs;
    // What the pages show; it outlives them.
    std::unique_ptr<Workspace> mWork;
    bool mFirstRun = false;

    // The views, gone before the state they show.
    std::unique_ptr<TimingWindows> mTimingWindows;
    std::unique_ptr<QTabWidget> mMainPageControl;
    ActiveSessionPage* mActiveSessionPage = nullptr;
    SessionNotesPanel* mNotesPanel = nullptr;
    QLabel* mLogo = nullptr;
    QWidget* mTracksHost = nullptr;
    TracksPage* mTracksPage = nullptr;
    QWidget* mGeneralNotesHost = nullptr;
    GeneralNotesPage* mGeneralNotesPage = nullptr;
    ShellModules* mModules = nullptr;
    QMenu* mRecentMenu = nullptr;
    QActionGroup* mVehicleGroup = nullptr;
    std::array<QLabel*, 4> mStatusPanels{};
    int mLastPageIndex = 0;
    bool mSwitchingPage = false;
    bool mShownOnce = false;

    std::function<VehicleType()> mFirstRunChooser;
};

} // namespace pw
