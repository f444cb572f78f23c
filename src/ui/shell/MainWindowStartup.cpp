// Start-up of the main window after construction, and the settings and window places it keeps.
#include "ui/shell/MainWindow.h"

#include "core/foundation/DataFolder.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/foundation/WorkingFolders.h"
#include "core/shell/StartupFiles.h"
#include "core/timing/TimingController.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/BasicSetupDialog.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/Splash.h"
#include "ui/shell/VisualStyles.h"
#include "ui/timing/PitPanelDialog.h"
#include "ui/timing/ShowTime.h"
#include "ui/timing/TimingWindows.h"
#include "ui/tracks/TracksPage.h"

#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <cmath>

namespace pw {

namespace {

QString IniPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(Settings::FileName());
}

} // namespace

bool TPaceWrightForm::Initialise()
{
    try {
        mFirstRun = CreateWorkingFolders(mDataFolder);
    } catch (const PwError& e) {
        mPrompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }

    std::unique_ptr<Splash> splash;
    if (mOptions.showSplash) {
        splash = std::make_unique<Splash>(4, mOptions.splashStepDelayMs);
        splash->show();
    }
    auto step = [&splash](const char* text) {
        if (splash)
            splash->Step(Tr(text));
    };

    step(PW_TR_NOOP("Reading general settings..."));
    mSettings.ReadSettings(IniPath(mDataFolder), std::floor(mClock->Now()), mSink.get());
    ApplySettings();
    VehicleType vehicle = VehicleType::FromCodeText(mSettings.mVehicleTypeStr);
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
    mTracksPage->OpenTracks(mSettings.mSessionLastTrack);
    mNotesPanel->SetTrackNames(mTracksPage->TrackNames(), mTracksPage->SelectedTrackName());

    step(PW_TR_NOOP("Reading general notes..."));
    mGeneralNotesPage->LoadNotes();
    splash.reset();

    WriteIniFile();
    SetStatusText(4, QString());
    ClearSessionIsDirty();
    return true;
}

void TPaceWrightForm::ApplySettings()
{
    static const QTabWidget::TabPosition positions[] = {QTabWidget::North, QTabWidget::South,
                                                        QTabWidget::West, QTabWidget::East};
    mMainPageControl->setTabPosition(positions[qBound(0, mSettings.mMainTabPosition, 3)]);

    mTiming->SetPercentForMean(mSettings.mPercentForMean);
    mTiming->SetSessionIncludePitLaps(mSettings.mSessionIncludePitLaps);
    mTiming->SetSelectableDriverNames(mSettings.mSelectableDriverNames);
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        const QString name = mSettings.mSessionLastDrivers[static_cast<size_t>(d - 1)];
        if (!name.isEmpty())
            mTiming->SetDriverName(d, name);
    }
    for (const QString& entry : mSettings.mRecentSessions)
        mRecentSessions.Add(entry);
    RebuildRecentMenu();
    mNotesPanel->SetLinkStartFolders(mSettings.mDataLoggingInitialDir, mSettings.mOnBoardVideoInitialDir);
    ApplyUnits();
}

void TPaceWrightForm::ApplyUnits()
{
    const Units units = CurrentUnits();
    mTiming->SetUnits(units);
    mNotesPanel->SetUnits(units);
    mTracksPage->SetUnits(units);
}

void TPaceWrightForm::CollectSettings()
{
    for (int d = 1; d <= TimingController::kSlots; ++d)
        mSettings.mSessionLastDrivers[static_cast<size_t>(d - 1)] = mTiming->DriverName(d);
    mSettings.mSelectableDriverNames = mTiming->SelectableDriverNames();
    mSettings.mRecentSessions = mRecentSessions.OldestFirst();
    mSettings.mSessionFileName = mSessionFileName;
    mSettings.mSessionLastTrack = mNotesPanel->Track();
    mSettings.mStyleName = ActiveVisualStyle();
    mSettings.mVehicleTypeStr = mVehicleType.CodeText();
    mSettings.mPercentForMean = mTiming->LapTimer(1).PercentForMean();
}

void TPaceWrightForm::WriteIniFile()
{
    CollectSettings();
    try {
        mSettings.WriteIniFile(IniPath(mDataFolder), mClock->Now());
    } catch (const PwError& e) {
        mPrompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
    }
}

void TPaceWrightForm::ReadWindowPlaces()
{
    WindowGeometry g;
    ReadWindowGeometry(*mRegistry, g);
    if (g.form.width > 0 && g.form.height > 0)
        setGeometry(g.form.left, g.form.top, g.form.width, g.form.height);
    if (g.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    for (int s = 1; s <= 4; ++s) {
        const WindowPlace& p = g.timers[static_cast<size_t>(s - 1)];
        if (p.width > 0 && p.height > 0)
            mTimingWindows->SetDisplayPlace(s, QRect(p.left, p.top, p.width, p.height));
    }
    if (g.pitPanelTop != 0 || g.pitPanelLeft != 0)
        mTimingWindows->SetPitBoardPlace(QPoint(g.pitPanelLeft, g.pitPanelTop));
}

void TPaceWrightForm::WriteWindowPlaces()
{
    WindowGeometry g;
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
    }
    WriteWindowGeometry(*mRegistry, g);
    mRegistry->sync();
}

void TPaceWrightForm::OpenStartupDocument(const QStringList& positional)
{
    const QString last = mSettings.mSessionFileName.isEmpty()
                             ? QString()
                             : ResolveDataPath(mDataFolder, mSettings.mSessionFileName);
    const StartupDocument doc = DecideStartupDocument(positional, mSettings.mSessionLoadLastAtStartup, last);
    if (doc.kind == StartupDocument::Session)
        OpenSession(doc.path);
}

} // namespace pw
