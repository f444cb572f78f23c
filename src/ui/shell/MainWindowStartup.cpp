// Start-up of the main window after construction, and the settings and window places it keeps.
#include "ui/shell/MainWindow.h"

#include "core/foundation/DataFolder.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Translate.h"
#include "core/foundation/VersionInfo.h"
#include "core/foundation/WorkingFolders.h"
#include "core/shell/Options.h"
#include "core/shell/StartupFiles.h"
#include "core/shell/Workspace.h"
#include "core/timing/TimingController.h"
#include "core/timing/WindowPlacement.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/BasicSetupDialog.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/ShellModules.h"
#include "ui/shell/Splash.h"
#include "ui/shell/VisualStyles.h"
#include "ui/timing/PitPanelDialog.h"
#include "ui/timing/ShowTime.h"
#include "ui/timing/TimingWindows.h"
#include "ui/tracks/TracksPage.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

namespace pw {

// Only a failure of the first command run returns false. The result of the later run is not
// checked, so start-up goes on whatever happens inside it. mFirstRun is true only when the folder
// is writable and CreateWorkingFolders reports true.
bool TPaceWrightForm::Initialise()
{
    CommandRunner& commands = mWork->Commands();
    // A read-only folder gets no folders and no first-run questions: there is nothing to set up.
    if (!commands.Run([this] { mFirstRun = !IsReadOnly() && CreateWorkingFolders(mDataFolder); }))
        return false;

    std::unique_ptr<Splash> splash;
    if (mOptions.showSplash) {
        // The splash counts three steps, one for each step() call below.
        splash = std::make_unique<Splash>(3, mOptions.splashStepDelayMs);
        splash->show();
    }
    // Without a splash each step does nothing, so a start without a splash runs the same code.
    auto step = [&splash](const char* text) {
        if (splash)
            splash->Step(Tr(text));
    };

    // What the files read tell is shown once, when start-up is done.
    commands.Run([&] {
        step(PW_TR_NOOP("Reading general settings..."));
        commands.Run([this] { mWork->ReadSettings(); });
        ApplySettings();
        VehicleType vehicle = VehicleType::FromCodeText(AppSettings().mVehicleTypeStr);
        // The splash is hidden so it does not cover the vehicle question. A chooser set by tests
        // replaces the dialog. A cancelled dialog or a None answer keeps the vehicle read from the
        // settings.
        if (mFirstRun) {
            if (splash)
                splash->hide();
            VehicleType chosen;
            if (mFirstRunChooser) {
                chosen = mFirstRunChooser();
            } else {
                BasicSetupDialog dialog(this);
                dialog.Choose(vehicle.kind);
                if (dialog.exec() == QDialog::Accepted)
                    chosen = dialog.Chosen();
            }
            if (chosen.kind != VehicleKind::None)
                vehicle = chosen;
            if (splash)
                splash->show();
        }

        step(PW_TR_NOOP("Reading from registry..."));
        ReadWindowPlaces();
        ApplyVehicleType(vehicle);
        ShowLogotype();

        step(PW_TR_NOOP("Reading tracks..."));
        mWork->OpenTracks(AppSettings().mSessionLastTrack);
        if (mTracksPage)
            mTracksPage->ReloadFromDatabase();
        // The splash closes inside the run, before the settings are written and the read-only
        // state is applied.
        splash.reset();
    });

    WriteIniFile();
    SetStatusText(4, QString());
    // Clearing the changed flag after loading keeps what start-up loaded from counting as an
    // unsaved session edit in the close sequence.
    Session().ClearChanged();
    if (IsReadOnly()) {
        // Viewing only: no command of this run writes into the data folder.
        for (const char* name : {"SaveSessionAction", "SmartSaveAction", "SaveVisiblePageAction"})
            Action(QLatin1String(name))->setEnabled(false);
        setWindowTitle(ProgramTitle() + QLatin1Char(' ') + Tr("(read-only)"));
    }
    return true;
}

// Each changed flag applies only its own part to the timing controller or the window. The units
// are applied again whatever changed.
void TPaceWrightForm::ApplyOptions(const OptionsOutcome& outcome)
{
    const Settings& settings = AppSettings();
    TimingController& timing = Session().Timing();
    if (outcome.styleChanged)
        ApplyVisualStyle(settings.mStyleName);
    if (outcome.tabPositionChanged)
        ApplyTabPosition();
    if (outcome.percentChanged)
        timing.SetPercentForMean(settings.mPercentForMean);
    if (outcome.includePitLapsChanged)
        timing.SetSessionIncludePitLaps(settings.mSessionIncludePitLaps);
    if (outcome.driverNamesChanged)
        timing.SetSelectableDriverNames(settings.mSelectableDriverNames);
    if (outcome.logotypeChanged)
        ShowLogotype();
    ApplyUnits();
}

void TPaceWrightForm::ApplyTabPosition()
{
    static const QTabWidget::TabPosition positions[] = {QTabWidget::North, QTabWidget::South,
                                                        QTabWidget::West, QTabWidget::East};
    // The stored index is clamped into 0..3 before the lookup: 2 gives West, a stored 7 gives East
    // and -1 gives North.
    mMainPageControl->setTabPosition(positions[qBound(0, AppSettings().mMainTabPosition, 3)]);
}

// Runs during start-up right after the settings are read, before the vehicle and tracks are set.
// The tab position, fuel plan, notes link folders and units all come from those settings.
void TPaceWrightForm::ApplySettings()
{
    ApplyTabPosition();
    const Settings& settings = AppSettings();
    // The fuel kept for after the race counts for the laps the fuel allows before the calculator is
    // opened in this run.
    Session().SetFuelPlan(QString(), settings.mFuelCalcAmountRequired);
    mNotesPanel->SetLinkStartFolders(settings.mDataLoggingInitialDir, settings.mOnBoardVideoInitialDir);
    ApplyUnits();
}

void TPaceWrightForm::ApplyUnits()
{
    // The session converts what it shows; the stored values stay.
    const Units units = mWork->CurrentUnits();
    Session().SetUnits(units);
    // The tracks page gets the units only once it has been built; the session and the modules
    // always get them.
    if (mTracksPage)
        mTracksPage->SetUnits(units);
    mModules->ApplyUnits();
}

void TPaceWrightForm::WriteIniFile()
{
    // The settings are written through the command runner, together with the name of the visual
    // style now in use.
    mWork->Commands().Run([this] { mWork->WriteSettings(ActiveVisualStyle()); });
}

void TPaceWrightForm::ReadWindowPlaces()
{
    WindowGeometry g;
    ReadWindowGeometry(*mRegistry, g);
    // A place kept from a screen that is gone (the laptop taken off its big screen) comes back onto the
    // screens there are.
    if (g.form.IsSet())
        setGeometry(ClampToScreens(QRect(g.form.left, g.form.top, g.form.width, g.form.height),
                                   AvailableScreenAreas(), minimumSize()));
    if (g.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Timing displays 1..4 map to array indexes 0..3. Only places marked as set are applied, so a
    // display with no stored place keeps its default.
    for (int s = 1; s <= 4; ++s) {
        const WindowPlace& p = g.timers[static_cast<size_t>(s - 1)];
        if (p.IsSet())
            mTimingWindows->SetDisplayPlace(s, QRect(p.left, p.top, p.width, p.height));
    }
    if (g.pitPanelPlaced)
        mTimingWindows->SetPitBoardPlace(QPoint(g.pitPanelLeft, g.pitPanelTop));
}

void TPaceWrightForm::WriteWindowPlaces()
{
    WindowGeometry g;
    // normalGeometry gives the restored size even while the window is maximized; the maximized
    // flag is stored separately.
    ReadWindowGeometry(*mRegistry, g); // windows never shown in this run keep their stored places
    const QRect normal = normalGeometry();
    g.form = {normal.top(), normal.left(), normal.width(), normal.height()};
    g.maximized = isMaximized();
    for (int s = 1; s <= 4; ++s) {
        if (const auto r = mTimingWindows->DisplayPlace(s))
            g.timers[static_cast<size_t>(s - 1)] = {r->top(), r->left(), r->width(), r->height()};
    }
    if (const auto p = mTimingWindows->PitBoardPlace()) {
        g.pitPanelTop = p->y();
        g.pitPanelLeft = p->x();
        g.pitPanelPlaced = true;
    }
    WriteWindowGeometry(*mRegistry, g);
    // sync writes the store at once instead of leaving it to the settings object.
    mRegistry->sync();
}

void TPaceWrightForm::OpenStartupDocument(const QStringList& positional)
{
    const QString& stored = AppSettings().mSessionFileName;
    // An empty stored name stays empty instead of being resolved against the data folder.
    const QString last = stored.isEmpty() ? QString() : ResolveDataPath(mDataFolder, stored);
    const StartupDocument doc =
        DecideStartupDocument(positional, AppSettings().mSessionLoadLastAtStartup, last);
    // DecideStartupDocument weighs the command-line arguments, the load-last setting and the last
    // path. A session opens through the command runner and a setup file goes to the modules; any
    // other outcome opens nothing.
    if (doc.kind == StartupDocument::Session)
        mWork->Commands().Run([&] { Session().Open(doc.path); });
    else if (doc.kind == StartupDocument::Setup)
        mModules->OpenSetupFile(doc.path);
}

} // namespace pw
