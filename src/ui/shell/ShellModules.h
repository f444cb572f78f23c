// The pages, menu entries and tool windows that the main window hosts beside the session: the setup
// with its tire list, the completed sessions, the calculators, the lap-time import and the session
// report, and the Options dialog. The stores they edit live here; their pages are built the first time
// they are shown, so start-up only pays for the session page. The window reaches its own state through
// the hooks it hands over.
#pragma once

#include "core/foundation/VehicleType.h"
#include "core/sessions/ActiveSession.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QSettings;
class QTabWidget;
class QWidget;

namespace pw {

class CompletedSessionsPage;
class ExportStatusDialog;
class FuelAmountCalcDialog;
class IClock;
class IPrompter;
class ImportManualSessionDialog;
class JettingGuruDialog;
class OptionsDialog;
class SessionDocument;
class SetupCommands;
class SetupPage;
class SetupStore;
class TTxtParser;
class TimingController;
class TireList;
class TireListTireData;
class TirePressureGuruDialog;
class TiresPage;
struct OptionsOutcome;
struct Settings;

// What the modules need of the window.
struct ShellHooks {
    std::function<bool()> sessionDirty;
    // The "Save session" command with its dialog; false when cancelled or failed.
    std::function<bool()> saveSession;
    // Opens a session file as "Open session" would after its question; false when not opened.
    std::function<bool(const QString& path)> openSession;
    std::function<void()> markSessionChanged;
    // The session as it would be saved, and the file it was opened from or saved to.
    std::function<SessionDocument()> sessionDocument;
    std::function<QString()> sessionFileName;
    // The selected track and its fuel per lap in litres (empty when unknown).
    std::function<QString()> trackName;
    std::function<QString()> dryFuelPerLap;
    std::function<QString()> wetFuelPerLap;
    // A track's length in metres as the tracks database holds it (empty when unknown).
    std::function<QString(const QString& track)> trackLength;
    // The air density as the session's conditions show it (empty when none).
    std::function<QString()> shownAirDensity;
    // Writes the settings file (the window collects its own values first).
    std::function<void()> writeSettings;
    // The Options dialog confirmed new values: the window applies units, percent, names, style, tabs
    // and logotype as the outcome says.
    std::function<void(const OptionsOutcome&)> optionsApplied;
    // "Use this" of the fuel calculator: a session field (by its file key) takes the value as if typed.
    std::function<void(const QString& key, const QString& text)> enterSessionField;
    // The fuel calculator's approximate consumption per lap and required fuel after the race, as shown.
    std::function<void(const QString& approxPerLap, const QString& requiredAfterRace)> fuelPlanChanged;
    // A page's caption changed (the "*" of unsaved changes).
    std::function<void()> captionsChanged;
};

class ShellModules : public QObject, private ISessionSections {
    Q_OBJECT
public:
    ShellModules(Settings& settings, IPrompter& prompter, IClock& clock, QSettings* registry,
                 const QString& dataFolder, TimingController& timing, QWidget* window, ShellHooks hooks);
    ~ShellModules() override;

    // Adds "Setup" after the first page and "Sessions" at the end.
    void AddPages(QTabWidget* pages);
    // File: "Import lap times", "Open setup from session", "Compose setup" before `fileAnchor`; Tools:
    // the calculators and "Options"; the "Export to HTML" menu before `beforeMenu`.
    void AddMenuEntries(QMenu* file, QAction* fileAnchor, QMenu* tools, QMenuBar* bar, QAction* beforeMenu);

    void ApplyVehicleType(const VehicleType& vehicle);
    // The units of the settings, after they were read or changed.
    void ApplyUnits();
    // Leaving the page `left` for another one: false keeps it (its unsaved question was cancelled).
    bool ConfirmLeavePage(QWidget* left);
    // The close sequence: the tire list's question; false keeps the program open.
    bool OkToClose();
    // Column widths and splitters into the registry.
    void StoreViewState();

    // The setup sections of the session file.
    void WriteSessionSections(TTxtParser& writer);
    void ReadSessionSections(TTxtParser& reader);
    ISessionSections* Sections() { return this; }
    // After the session was saved: the setup it holds is saved too.
    void SessionSaved();
    // "Enter lap times manually" (edit false) and "Edit lap times" (edit true) of a slot.
    void EnterLapTimes(int slot, bool edit);
    // A ".set" file named on the command line.
    bool OpenSetupFile(const QString& path);

    SetupStore& Setup() const { return *mSetup; }
    TireList& Tires() const { return *mTires; }
    SetupCommands& Commands() const { return *mSetupCommands; }
    // The pages once they were built (null before).
    SetupPage* SetupPageWidget() const { return mSetupPage; }
    TiresPage* TiresPageWidget() const { return mTiresPage; }
    CompletedSessionsPage* SessionsPage() const { return mSessionsPage; }
    QWidget* SetupTab() const { return mSetupHost; }
    QWidget* SessionsTab() const { return mSessionsHost; }
    // Builds the page behind a tab now (done when it is first shown).
    void EnsurePage(QWidget* tab);
    // The window shows the tab: its page is built, and the sessions list is read again.
    void PageShown(QWidget* tab);

    // Commands of the menus (public for tests).
    void ImportLapTimesCommand();
    void ExportSessionCommand();
    void JettingGuruCommand();
    void TirePressureGuruCommand();
    void FuelCalculatorCommand() { ShowFuelCalculator(false); }
    // Prepared for the session's track, on its "After session" page or else its first.
    void ShowFuelCalculator(bool afterSession);
    FuelAmountCalcDialog* FuelCalculator() const; // null until first shown
    void OptionsCommand();
    void OpenSetupFromSessionCommand();
    void ComposeSetupCommand();

private:
    void WriteSections(TTxtParser& writer) override { WriteSessionSections(writer); }
    void ReadSections(TTxtParser& reader) override { ReadSessionSections(reader); }

    void BuildSetupPage();
    void BuildSessionsPage();
    void PlaceTireListTab();
    void UpdateCaptions();
    ImportManualSessionDialog& ImportDialog();

    Settings& mSettings;
    IPrompter& mPrompter;
    IClock& mClock;
    QSettings* mRegistry;
    QString mDataFolder;
    TimingController& mTiming;
    QPointer<QWidget> mWindow;
    ShellHooks mHooks;
    VehicleType mVehicle;

    std::unique_ptr<SetupStore> mSetup;
    std::unique_ptr<SetupCommands> mSetupCommands;
    std::unique_ptr<TireList> mTires;
    std::unique_ptr<TireListTireData> mTireData;

    QPointer<QTabWidget> mPages;
    QWidget* mSetupHost = nullptr;
    QWidget* mSessionsHost = nullptr;
    SetupPage* mSetupPage = nullptr;
    TiresPage* mTiresPage = nullptr;
    QTabWidget* mSessionsTabs = nullptr;
    CompletedSessionsPage* mSessionsPage = nullptr;

    QPointer<ImportManualSessionDialog> mImport;
    QPointer<JettingGuruDialog> mJetting;
    QPointer<TirePressureGuruDialog> mTirePressure;
    QPointer<FuelAmountCalcDialog> mFuel;
};

} // namespace pw
