/*
 * Assembles the main window around a Workspace: each seam (registry, clock, prompter, dialogs)
 * comes from FormOptions when given, otherwise the window creates and owns its own, and the
 * workspace is built from these. The tab widget holds the active-session page built at once,
 * tracks and general-notes hosts filled on first show, and the pages ShellModules adds, which
 * reach the session and notes panel back through the ShellHooks lambdas. A tab switch runs the
 * leaving page's unsaved-changes check and reverts when it refuses, and dirty signals from
 * session, tracks and notes all end in UpdatePageCaptions.
 */
#include "ui/shell/MainWindow.h"

#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/foundation/SystemClock.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/foundation/VersionInfo.h"
#include "core/sessions/SessionTiming.h"
#include "core/shell/Options.h"
#include "core/shell/StartupFiles.h"
#include "core/shell/Workspace.h"
#include "ui/calculators/AirDensityValueWidget.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/ShellModules.h"
#include "ui/shell/UiSeams.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/timing/TimingWindows.h"
#include "ui/tracks/TracksPage.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

// Each seam pointer falls back to its mOwn* member, so that member has to be initialized first;
// when an option is given, the mOwn* stays empty and the window does not own the object.
TPaceWrightForm::TPaceWrightForm(const FormOptions& options, QWidget* parent)
    : QMainWindow(parent), mOptions(options), mDataFolder(options.dataFolder),
      mOwnRegistry(options.registry ? nullptr : OpenRegistry()),
      mRegistry(options.registry ? options.registry : mOwnRegistry.get()),
      mOwnClock(options.clock ? nullptr : std::make_unique<SystemClock>()),
      mClock(options.clock ? options.clock : mOwnClock.get()), mBeeper(std::make_unique<SystemBeeper>()),
      mOwnPrompter(options.prompter ? nullptr : std::make_unique<MessageBoxPrompter>(this)),
      mPrompter(options.prompter ? options.prompter : mOwnPrompter.get()),
      mOwnDialogs(options.dialogs ? nullptr : std::make_unique<WidgetDialogs>(this)),
      mDialogs(options.dialogs ? options.dialogs : mOwnDialogs.get()),
      mWork(std::make_unique<Workspace>(*mClock, *mBeeper, *mPrompter, *mDialogs, mDataFolder)),
      mTimingWindows(std::make_unique<TimingWindows>(*mClock, this)),
      mMainPageControl(std::make_unique<QTabWidget>(this))
{
    setObjectName(QStringLiteral("PaceWrightForm"));
    setWindowTitle(ProgramTitle());
    mMainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    setCentralWidget(mMainPageControl.get());
    // Read-only is set before the pages are built, since the lazy getters check it to hide save
    // buttons.
    mWork->SetReadOnly(options.readOnly);

    // Time-display and pit-board output of the timing controller go to the timing windows object.
    TimingController& timing = Session().Timing();
    timing.SetTimeDisplayLink(mTimingWindows.get());
    timing.SetPitBoardLink(mTimingWindows.get());

    // ConnectPages uses mNotesPanel and mModules, both made in CreatePages, so it must come after
    // it.
    CreatePages();
    CreateStatusBar();
    CreateMenus();
    ConnectPages();
    // A first start on a small screen opens no larger than the screen.
    resize(screen() ? QSize(1500, 900).boundedTo(screen()->availableGeometry().size()) : QSize(1500, 900));
}

TPaceWrightForm::~TPaceWrightForm() = default;

ActiveSession& TPaceWrightForm::Session() const
{
    return mWork->Session();
}

TimingController* TPaceWrightForm::Timing() const
{
    return &mWork->Session().Timing();
}

const Settings& TPaceWrightForm::AppSettings() const
{
    return mWork->AppSettings();
}

VehicleType TPaceWrightForm::CurrentVehicle() const
{
    return mWork->Vehicle();
}

void TPaceWrightForm::CreatePages()
{
    QTabWidget* pages = mMainPageControl.get();
    mActiveSessionPage = new ActiveSessionPage(Timing(), pages);
    pages->addTab(mActiveSessionPage, Tr("Active session"));
    // The timing keys work whichever page is shown, and from the time displays too.
    addActions(mActiveSessionPage->TimingActions());

    // The notes column is held between 420 and 640 pixels; the logo and notes panel are appended
    // to the host's existing layout, so the host must have one.
    QWidget* host = mActiveSessionPage->SessionNotesHost();
    host->setMinimumWidth(420);
    host->setMaximumWidth(640);
    mLogo = new QLabel(host);
    mLogo->setObjectName(QStringLiteral("Logotype"));
    mLogo->setAlignment(Qt::AlignCenter);
    mLogo->setToolTip(Tr("Right-click to set logotype"));
    mLogo->setContextMenuPolicy(Qt::CustomContextMenu);
    mLogo->setMaximumHeight(90);
    // A right-click on the logo opens the file chooser directly, with no menu in between.
    connect(mLogo, &QWidget::customContextMenuRequested, this, [this] { ChooseLogotype(); });
    mNotesPanel = new SessionNotesPanel(Session(), mWork->Commands(), mRegistry, mDataFolder, host);
    host->layout()->addWidget(mLogo);
    host->layout()->addWidget(mNotesPanel);

    // Built when first shown: a start shows the active session only.
    mTracksHost = MakePageHost(pages, QStringLiteral("TracksHost"));
    pages->addTab(mTracksHost, Tr("Tracks"));
    mGeneralNotesHost = MakePageHost(pages, QStringLiteral("GeneralNotesHost"));
    pages->addTab(mGeneralNotesHost, Tr("General notes"));

    // Module pages are added after the three fixed tabs, so active session, tracks and general
    // notes stay the first three tabs.
    CreateModules();

    // Only the maintenance page is shown with this marker; that page is not part of the program yet.
    if (QFileInfo::exists(mDataFolder + QStringLiteral("/show_only_maintenance_tab.txt"))) {
        for (int i = 0; i < pages->count(); ++i)
            pages->setTabVisible(i, false);
    }
}

// Maps a shown host to its lazy getter; any other widget builds nothing here.
void TPaceWrightForm::BuildPage(QWidget* host)
{
    if (host == mTracksHost)
        Tracks();
    else if (host == mGeneralNotesHost)
        GeneralNotes();
}

// Built once; later calls return the same page.
TracksPage* TPaceWrightForm::Tracks()
{
    if (!mTracksPage) {
        mTracksPage = new TracksPage(mWork->Tracks(), mWork->SelectedTrack(), mWork->Commands(), *mDialogs,
                                     *mClock, mDataFolder, mWork->CurrentUnits(), mTracksHost);
        mTracksHost->layout()->addWidget(mTracksPage);
        if (IsReadOnly())
            mTracksPage->SaveButton()->hide();
        connect(mTracksPage, &TracksPage::CaptionChanged, this, [this] { UpdatePageCaptions(); });
    }
    return mTracksPage;
}

GeneralNotesPage* TPaceWrightForm::GeneralNotes()
{
    if (!mGeneralNotesPage) {
        mGeneralNotesPage = new GeneralNotesPage(mDataFolder, mWork->Commands(), mGeneralNotesHost);
        mGeneralNotesHost->layout()->addWidget(mGeneralNotesPage);
        // Loaded right after construction; the DirtyChanged(false) that LoadNotes emits comes
        // before the connect below, so the window does not receive it.
        mGeneralNotesPage->LoadNotes();
        if (IsReadOnly()) {
            for (int i = 0; i < 2; ++i)
                mGeneralNotesPage->SaveButton(i)->hide();
        }
        connect(mGeneralNotesPage, &GeneralNotesPage::DirtyChanged, this, [this] { UpdatePageCaptions(); });
    }
    return mGeneralNotesPage;
}

void TPaceWrightForm::CreateStatusBar()
{
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        // Panel 1 is wider and gets stretch 2, the other three stretch 1.
        label->setMinimumWidth(i == 0 ? 320 : 120);
        statusBar()->addWidget(label, i == 0 ? 2 : 1);
        mStatusPanels[static_cast<size_t>(i)] = label;
    }
}

QLabel* TPaceWrightForm::StatusPanel(int index) const
{
    // Callers number panels 1 to 4, so panel 1 is mStatusPanels[0]; any other number gives null,
    // and SetStatusText then does nothing.
    return index >= 1 && index <= 4 ? mStatusPanels[static_cast<size_t>(index - 1)] : nullptr;
}

void TPaceWrightForm::SetStatusText(int panel, const QString& text)
{
    if (QLabel* label = StatusPanel(panel))
        label->setText(text);
}

void TPaceWrightForm::ConnectPages()
{
    ActiveSession& session = Session();
    connect(&session, &ActiveSession::DirtyChanged, this, [this] { UpdatePageCaptions(); });
    // Panel 1 shows "Session:" and the file name without its folder; an empty path clears it.
    connect(&session, &ActiveSession::FileNameChanged, this, [this](const QString& path) {
        SetStatusText(1, path.isEmpty() ? QString()
                                        : Tr("Session:") + QLatin1Char(' ') + QFileInfo(path).fileName());
    });
    connect(&session, &ActiveSession::RecentChanged, this, [this] { RebuildRecentMenu(); });
    connect(mNotesPanel, &SessionNotesPanel::LinkStartFolderChanged, this,
            [this](const QString& key, const QString& folder) {
                Settings& settings = mWork->AppSettings();
                // Any key other than the data-logging one is stored as the on-board video folder.
                if (key == QLatin1String("initial_dir_data_logging"))
                    settings.mDataLoggingInitialDir = folder;
                else
                    settings.mOnBoardVideoInitialDir = folder;
            });

    // Leaving a page with unsaved changes asks first.
    connect(mMainPageControl.get(), &QTabWidget::currentChanged, this, [this](int index) {
        // Stops the re-entry caused by setCurrentIndex below, which emits currentChanged again.
        if (mSwitchingPage)
            return;
        // mLastPageIndex is the tab being left; each check runs only when the index really
        // changed, and for tracks and notes only once their page was built.
        QWidget* left = mMainPageControl->widget(mLastPageIndex);
        bool stay = false;
        if (left == mTracksHost && mTracksPage && index != mLastPageIndex)
            stay = !mTracksPage->TracksTabSheetExit();
        else if (left == mGeneralNotesHost && mGeneralNotesPage && index != mLastPageIndex)
            stay = !ConfirmUnsavedChanges(*mPrompter, Tr("General notes"), mGeneralNotesPage->IsDirty(),
                                          [this] { return mGeneralNotesPage->SaveAll(); });
        else if (index != mLastPageIndex)
            stay = !mModules->ConfirmLeavePage(left);
        // Reverting sets the old tab back without running any check again, and nothing is built
        // for the refused tab.
        if (stay) {
            mSwitchingPage = true;
            mMainPageControl->setCurrentIndex(mLastPageIndex);
            mSwitchingPage = false;
            return;
        }
        mLastPageIndex = index;
        // Built (and the sessions read) only once the switch stands.
        BuildPage(mMainPageControl->widget(index));
        // ShellModules is told of every completed switch, including to the tracks and notes hosts.
        mModules->PageShown(mMainPageControl->widget(index));
        // Panel 4 is cleared on each completed switch.
        SetStatusText(4, QString());
    });
}

void TPaceWrightForm::UpdatePageCaptions()
{
    // A dirty page gets its base caption passed through MarkCaptionDirty; a clean one keeps it
    // unchanged.
    auto caption = [](const QString& base, bool dirty) { return dirty ? MarkCaptionDirty(base) : base; };
    QTabWidget* pages = mMainPageControl.get();
    pages->setTabText(pages->indexOf(mActiveSessionPage), caption(Tr("Active session"), Session().IsDirty()));
    pages->setTabText(pages->indexOf(mTracksHost), caption(Tr("Tracks"), mWork->Tracks().IsDirty()));
    // The general notes count as clean until their page is built.
    pages->setTabText(pages->indexOf(mGeneralNotesHost),
                      caption(Tr("General notes"), mGeneralNotesPage && mGeneralNotesPage->IsDirty()));
}

void TPaceWrightForm::CreateModules()
{
    // The hooks let ShellModules read and change the session, tracks and notes panel without
    // access to the window itself; each captures this.
    ShellHooks hooks;
    hooks.sessionDirty = [this] { return Session().IsDirty(); };
    hooks.saveSession = [this] { return SaveSessionCommand(); };
    hooks.openSession = [this](const QString& path) {
        // Open runs only when ConfirmLeave returned true, both inside one RunChecked call.
        return mWork->Commands().RunChecked([&] { return Session().ConfirmLeave() && Session().Open(path); });
    };
    hooks.markSessionChanged = [this] { Session().MarkChanged(); };
    hooks.sessionDocument = [this] { return Session().Snapshot(); };
    hooks.sessionFileName = [this] { return Session().FileName(); };
    hooks.trackName = [this] { return Session().Track(); };
    hooks.dryFuelPerLap = [this] { return mWork->SelectedTrack().DryFuelPerLapText(); };
    hooks.wetFuelPerLap = [this] { return mWork->SelectedTrack().WetFuelPerLapText(); };
    hooks.trackLength = [this](const QString& track) { return mWork->Tracks().GetTrackLength(track); };
    hooks.fuelPlanChanged = [this](const QString& approx, const QString& required) {
        Session().SetFuelPlan(approx, required);
    };
    hooks.enterSessionField = [this](const QString& key, const QString& text) {
        mNotesPanel->EnterField(key, text);
    };
    hooks.shownAirDensity = [this] { return mNotesPanel->AirDensity()->ValueText(); };
    hooks.writeSettings = [this] { WriteIniFile(); };
    hooks.optionsApplied = [this](const OptionsOutcome& outcome) { ApplyOptions(outcome); };
    hooks.captionsChanged = [this] { UpdatePageCaptions(); };
    mModules = new ShellModules(mWork->AppSettings(), *mPrompter, *mClock, mRegistry, mDataFolder,
                                Session().Timing(), this, std::move(hooks));
    mModules->AddPages(mMainPageControl.get());
    // The session takes its sections from the modules once they exist.
    Session().SetSections(mModules->Sections());
    connect(mNotesPanel->AirDensity(), &AirDensityValueWidget::JettingGuruRequested, mModules,
            &ShellModules::JettingGuruCommand);
    connect(mNotesPanel, &SessionNotesPanel::FuelCalculatorRequested, mModules,
            &ShellModules::ShowFuelCalculator);
    // Lap-time entry requests from the session go to the modules with a slot number and an edit
    // flag.
    Session().SetLapTimeEntry([this](int slot, bool edit) { mModules->EnterLapTimes(slot, edit); });
    // A saved session holds the setup as it is now.
    connect(&Session(), &ActiveSession::FileNameChanged, this, [this] { mModules->SessionSaved(); });
}

void TPaceWrightForm::ShowLogotype()
{
    const QString& file = AppSettings().mLogoFileName;
    const QPixmap picture(file);
    // An empty name and a file QPixmap cannot load both fall back to the hint text.
    if (file.isEmpty() || picture.isNull()) {
        mLogo->setText(Tr("Right-click to set logotype"));
        return;
    }
    // Scaled to fit 400 by 90 with its aspect kept: an 800 by 100 picture becomes 400 by 50.
    mLogo->setPixmap(picture.scaled(400, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TPaceWrightForm::ChooseLogotype()
{
    const QString chosen = mDialogs->OpenFile(
        Tr("Logotype"), mDataFolder,
        Tr("Pictures") + QStringLiteral(" (*.gif *.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.png)"));
    if (chosen.isEmpty())
        return;
    // The stored name changes only inside Run; when Run fails, the shown logo and the ini file
    // stay as they were.
    if (!mWork->Commands().Run(
            [&] { mWork->AppSettings().mLogoFileName = AdoptLogotype(chosen, mDataFolder); }))
        return;
    ShowLogotype();
    // The ini file is written right after the change, not only on close.
    WriteIniFile();
}

void TPaceWrightForm::ApplyVehicleType(VehicleType type)
{
    // Everything below uses the type the workspace reports after setting it, not the argument.
    mWork->SetVehicle(type);
    const VehicleType applied = mWork->Vehicle();
    mNotesPanel->SetVehicleType(applied.CodeText());
    mModules->ApplyVehicleType(applied);
    SetStatusText(2, applied.StatusName());
    // The menu group may not exist yet; an action is checked when its data equals the applied
    // code, and every other one is cleared.
    if (mVehicleGroup) {
        for (QAction* a : mVehicleGroup->actions())
            a->setChecked(a->data().toInt() == applied.Code());
    }
}

void TPaceWrightForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The timing keys act only in the active window: ask for activation at once, also where no window
    // manager would give it (a bare X server at the track laptop's console).
    if (!mShownOnce) {
        // The flag limits activation to the first show; later shows leave activation to the window
        // system.
        mShownOnce = true;
        activateWindow();
    }
}

void TPaceWrightForm::closeEvent(QCloseEvent* event)
{
    // OkToClose decides; an ignored event keeps the window open.
    if (OkToClose())
        event->accept();
    else
        event->ignore();
}

} // namespace pw
