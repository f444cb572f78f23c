// The main window: the frame that owns the program's state (timing, session, tracks, settings) and
// hosts the pages. Its code is split by job: construction and pages here, menus, start-up, session
// commands and the close sequence in MainWindow*.cpp files of their own.
#pragma once

#include "core/foundation/Settings.h"
#include "core/sessions/RecentSessions.h"
#include "core/sessions/SessionDocument.h"
#include "core/shell/VehicleType.h"
#include "core/timing/TimingLinks.h"
#include "core/tracks/TracksDatabase.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSettings;
class QTabWidget;

namespace pw {

class ActiveSessionPage;
class GeneralNotesPage;
class IClock;
class IMessageSink;
class IPrompter;
class MessageBoxPrompter;
class SelectedTrackSource;
class SessionNotesPanel;
class SystemBeeper;
class TimingController;
class TimingWindows;
class TracksPage;

// What start-up hands the window; tests replace the seams and the registry.
struct FormOptions {
    QString dataFolder;
    QSettings* registry = nullptr; // null: the user's own store
    IPrompter* prompter = nullptr; // null: message boxes
    IClock* clock = nullptr;       // null: the system clock
    int splashStepDelayMs = 200;
    bool showSplash = true;
};

class TPaceWrightForm : public QMainWindow, private ISessionLink, private IFuelSource {
    Q_OBJECT
public:
    explicit TPaceWrightForm(const FormOptions& options, QWidget* parent = nullptr);
    ~TPaceWrightForm() override;

    // Start-up after construction: settings, first run, registry, vehicle, tracks, notes; returns
    // false when start-up must stop (a working folder cannot be created).
    bool Initialise();
    // The command-line document or the last session, once the window is shown.
    void OpenStartupDocument(const QStringList& positional);

    // Session document commands.
    bool OpenSession(const QString& path);
    bool SaveSession(const QString& path);
    bool SaveSessionCommand();
    bool SmartSaveCommand();
    void OpenSessionCommand();
    void ReopenSession(const QString& entry);
    void NewSessionCommand();
    void SessionIsDirty();
    void ClearSessionIsDirty();
    const QString& SessionFileName() const { return mSessionFileName; }
    const RecentSessions& Recent() const { return mRecentSessions; }

    // Vehicle type switching.
    void ApplyVehicleType(VehicleType type);
    VehicleType CurrentVehicle() const { return mVehicleType; }

    // The close sequence: false keeps the program open. On true the settings, window places and
    // column widths are written.
    bool OkToClose();
    // Ctrl+S: the document of the visible page.
    void SaveVisiblePage();

    void WriteIniFile();
    const Settings& AppSettings() const { return mSettings; }
    bool FirstRun() const { return mFirstRun; }

    QTabWidget* MainPageControl() const { return mMainPageControl; }
    TimingController* Timing() const { return mTiming.get(); }
    ActiveSessionPage* SessionPage() const { return mActiveSessionPage; }
    SessionNotesPanel* NotesPanel() const { return mNotesPanel; }
    TracksPage* Tracks() const { return mTracksPage; }
    GeneralNotesPage* GeneralNotes() const { return mGeneralNotesPage; }
    TimingWindows* Windows() const { return mTimingWindows; }
    QLabel* StatusPanel(int index) const; // 1..4
    QAction* Action(const QString& objectName) const;

    // File choosers, replaceable by tests: (start folder or proposed path) -> chosen path or "".
    using FileChooser = std::function<QString(const QString&)>;
    void SetSaveFileChooser(FileChooser chooser) { mSaveChooser = std::move(chooser); }
    void SetOpenFileChooser(FileChooser chooser) { mOpenChooser = std::move(chooser); }
    // The vehicle chosen on the first run, replaceable by tests; None keeps the stored type.
    void SetFirstRunChooser(std::function<VehicleType()> chooser) { mFirstRunChooser = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Construction (MainWindow.cpp)
    void CreatePages();
    void CreateStatusBar();
    void ConnectPages();
    void UpdatePageCaptions();
    void SetStatusText(int panel, const QString& text);
    void ChooseLogotype();
    void ShowLogotype();
    void ApplyUnits();

    // Menus (MainWindowMenus.cpp)
    void CreateMenus();
    void RebuildRecentMenu();
    void ShowHelpFile(const QString& fileName, const QString& failure);
    void OpenExportsDirectory();

    // Start-up and settings (MainWindowStartup.cpp)
    void ApplySettings();
    void CollectSettings();
    void ReadWindowPlaces();
    void WriteWindowPlaces();

    // Session (MainWindowSession.cpp)
    Units CurrentUnits() const;
    // After a save or an open: the file name, the status bar, the recent list, the unsaved mark.
    void SessionFileDone(const QString& path);
    QString SessionsFolder() const;

    // ISessionLink
    void MarkSessionChanged() override { SessionIsDirty(); }

public:
    bool IsSessionDirty() const override { return mSessionDirty; }

private:
    bool SaveSession() override { return SaveSessionCommand(); }
    // IFuelSource
    QString SessionFuelAmountText() const override;

    FormOptions mOptions;
    QString mDataFolder;
    std::unique_ptr<QSettings> mOwnRegistry;
    QSettings* mRegistry;
    std::unique_ptr<IClock> mOwnClock;
    IClock* mClock;
    std::unique_ptr<SystemBeeper> mBeeper;
    std::unique_ptr<MessageBoxPrompter> mOwnPrompter;
    IPrompter* mPrompter;
    std::unique_ptr<IMessageSink> mSink;
    std::unique_ptr<TimingController> mTiming;
    TracksDatabase mTracks;
    std::unique_ptr<SelectedTrackSource> mTrackSource;
    Settings mSettings;
    VehicleType mVehicleType;
    bool mFirstRun = false;

    SessionDocument mSessionExtras; // what the session holds beyond the pages (part-status stamp)
    QString mSessionFileName;
    bool mSessionDirty = false;
    RecentSessions mRecentSessions{mDataFolder};

    QTabWidget* mMainPageControl;
    ActiveSessionPage* mActiveSessionPage = nullptr;
    SessionNotesPanel* mNotesPanel = nullptr;
    QLabel* mLogo = nullptr;
    TracksPage* mTracksPage = nullptr;
    GeneralNotesPage* mGeneralNotesPage = nullptr;
    TimingWindows* mTimingWindows = nullptr;
    QMenu* mRecentMenu = nullptr;
    QActionGroup* mVehicleGroup = nullptr;
    std::array<QLabel*, 4> mStatusPanels{};
    int mLastPageIndex = 0;
    bool mSwitchingPage = false;
    bool mShownOnce = false;

    FileChooser mSaveChooser;
    FileChooser mOpenChooser;
    std::function<VehicleType()> mFirstRunChooser;
};

} // namespace pw
