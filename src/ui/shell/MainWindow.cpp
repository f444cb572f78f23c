#include "ui/shell/MainWindow.h"

#include "core/foundation/PwError.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/foundation/SystemClock.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/foundation/VersionInfo.h"
#include "core/sessions/SessionTiming.h"
#include "core/shell/Options.h"
#include "core/shell/StartupFiles.h"
#include "core/shell/UnsavedGuard.h"
#include "core/timing/TimingController.h"
#include "core/tracks/SelectedTrackSource.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/ShellModules.h"
#include "ui/shell/UiSeams.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/timing/TimingWindows.h"
#include "ui/tracks/TracksPage.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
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

TPaceWrightForm::TPaceWrightForm(const FormOptions& options, QWidget* parent)
    : QMainWindow(parent), mOptions(options), mDataFolder(options.dataFolder),
      mOwnRegistry(options.registry ? nullptr : OpenRegistry()),
      mRegistry(options.registry ? options.registry : mOwnRegistry.get()),
      mOwnClock(options.clock ? nullptr : std::make_unique<SystemClock>()),
      mClock(options.clock ? options.clock : mOwnClock.get()), mBeeper(std::make_unique<SystemBeeper>()),
      mOwnPrompter(options.prompter ? nullptr : std::make_unique<MessageBoxPrompter>(this)),
      mPrompter(options.prompter ? options.prompter : mOwnPrompter.get()),
      mSink(std::make_unique<MessageBoxSink>(mPrompter)),
      mTiming(std::make_unique<TimingController>(*mClock, *mBeeper, *mPrompter)),
      mTrackSource(std::make_unique<SelectedTrackSource>(mTracks)), mMainPageControl(new QTabWidget(this))
{
    setObjectName(QStringLiteral("PaceWrightForm"));
    setWindowTitle(ProgramTitle());
    mMainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    setCentralWidget(mMainPageControl);

    mTimingWindows = new TimingWindows(*mClock, this);
    mTiming->SetTimeDisplayLink(mTimingWindows);
    mTiming->SetPitBoardLink(mTimingWindows);
    mTiming->SetTrackSource(mTrackSource.get());
    mTiming->SetFuelSource(this);
    mTiming->SetSessionLink(this);

    CreatePages();
    CreateStatusBar();
    CreateMenus();
    ConnectPages();
    // A first start on a small screen opens no larger than the screen.
    resize(screen() ? QSize(1500, 900).boundedTo(screen()->availableGeometry().size()) : QSize(1500, 900));
}

TPaceWrightForm::~TPaceWrightForm()
{
    // Pages and windows go before the controller and the seams they use.
    mTiming->SetTimeDisplayLink(nullptr);
    mTiming->SetPitBoardLink(nullptr);
    mTiming->SetSessionLink(nullptr);
    mTiming->SetFuelSource(nullptr);
    mTiming->SetTrackSource(nullptr);
    delete mMainPageControl;
    delete mTimingWindows;
}

void TPaceWrightForm::CreatePages()
{
    mActiveSessionPage = new ActiveSessionPage(mTiming.get(), mMainPageControl);
    mMainPageControl->addTab(mActiveSessionPage, Tr("Active session"));
    // The timing keys work whichever page is shown, and from the time displays too.
    addActions(mActiveSessionPage->TimingActions());

    QWidget* host = mActiveSessionPage->SessionNotesHost();
    host->setMinimumWidth(420);
    host->setMaximumWidth(640);
    mLogo = new QLabel(host);
    mLogo->setObjectName(QStringLiteral("Logotype"));
    mLogo->setAlignment(Qt::AlignCenter);
    mLogo->setToolTip(Tr("Right-click to set logotype"));
    mLogo->setContextMenuPolicy(Qt::CustomContextMenu);
    mLogo->setMaximumHeight(90);
    connect(mLogo, &QWidget::customContextMenuRequested, this, [this] { ChooseLogotype(); });
    mNotesPanel = new SessionNotesPanel(*mPrompter, mRegistry, mDataFolder, host);
    mNotesPanel->SetCurrentLapSource([this] { return mTiming->LapTimer(1).GetCurrentLap(); });
    host->layout()->addWidget(mLogo);
    host->layout()->addWidget(mNotesPanel);

    mTracksPage = new TracksPage(mTracks, *mPrompter, mDataFolder, TrackUnits{}, mMainPageControl);
    mTracksPage->SetMessageSink(mSink.get());
    mMainPageControl->addTab(mTracksPage, Tr("Tracks"));

    mGeneralNotesPage = new GeneralNotesPage(mDataFolder, *mPrompter, mMainPageControl);
    mMainPageControl->addTab(mGeneralNotesPage, Tr("General notes"));

    CreateModules();

    // Only the maintenance page is shown with this marker; that page is not part of the program yet.
    if (QFileInfo::exists(mDataFolder + QStringLiteral("/show_only_maintenance_tab.txt"))) {
        for (int i = 0; i < mMainPageControl->count(); ++i)
            mMainPageControl->setTabVisible(i, false);
    }
}

void TPaceWrightForm::CreateStatusBar()
{
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        label->setMinimumWidth(i == 0 ? 320 : 120);
        statusBar()->addWidget(label, i == 0 ? 2 : 1);
        mStatusPanels[static_cast<size_t>(i)] = label;
    }
}

QLabel* TPaceWrightForm::StatusPanel(int index) const
{
    return index >= 1 && index <= 4 ? mStatusPanels[static_cast<size_t>(index - 1)] : nullptr;
}

void TPaceWrightForm::SetStatusText(int panel, const QString& text)
{
    if (QLabel* label = StatusPanel(panel))
        label->setText(text);
}

void TPaceWrightForm::ConnectPages()
{
    connect(mNotesPanel, &SessionNotesPanel::Edited, this, &TPaceWrightForm::SessionIsDirty);
    connect(mNotesPanel, &SessionNotesPanel::LinkStartFolderChanged, this,
            [this](const QString& key, const QString& folder) {
                if (key == QLatin1String("initial_dir_data_logging"))
                    mSettings.mDataLoggingInitialDir = folder;
                else
                    mSettings.mOnBoardVideoInitialDir = folder;
            });
    // The session's track and the tracks page show the same selection.
    connect(mNotesPanel, &SessionNotesPanel::TrackChosen, this, [this](const QString& name) {
        if (mTracksPage->SelectedTrackName() == name)
            return;
        if (!mTracksPage->SelectTrackByName(name)) {
            mNotesPanel->SelectTrack(mTracksPage->SelectedTrackName());
            return;
        }
        SessionIsDirty();
    });
    connect(mTracksPage, &TracksPage::TracksListChanged, this, [this] {
        mNotesPanel->SetTrackNames(mTracksPage->TrackNames(), mTracksPage->SelectedTrackName());
    });
    connect(mTracksPage, &TracksPage::SelectedTrackChanged, this, [this](const QString& name) {
        mNotesPanel->SelectTrack(name);
        for (int d = 1; d <= TimingController::kSlots; ++d)
            mTiming->UpdateStringGrid(d); // distances and speeds follow the track
    });
    connect(mTracksPage, &TracksPage::CaptionChanged, this, [this] { UpdatePageCaptions(); });
    connect(mGeneralNotesPage, &GeneralNotesPage::DirtyChanged, this, [this] { UpdatePageCaptions(); });

    // Leaving a page with unsaved changes asks first.
    connect(mMainPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (mSwitchingPage)
            return;
        QWidget* left = mMainPageControl->widget(mLastPageIndex);
        bool stay = false;
        if (left == mTracksPage && index != mLastPageIndex)
            stay = !mTracksPage->TracksTabSheetExit();
        else if (left == mGeneralNotesPage && index != mLastPageIndex)
            stay = !ConfirmUnsavedChanges(*mPrompter, Tr("General notes"), mGeneralNotesPage->IsDirty(),
                                          [this] { return mGeneralNotesPage->SaveAll(); });
        else if (index != mLastPageIndex)
            stay = !mModules->ConfirmLeavePage(left);
        if (stay) {
            mSwitchingPage = true;
            mMainPageControl->setCurrentIndex(mLastPageIndex);
            mSwitchingPage = false;
            return;
        }
        mLastPageIndex = index;
        SetStatusText(4, QString());
    });
}

void TPaceWrightForm::UpdatePageCaptions()
{
    auto caption = [](const QString& base, bool dirty) { return dirty ? MarkCaptionDirty(base) : base; };
    mMainPageControl->setTabText(mMainPageControl->indexOf(mActiveSessionPage),
                                 caption(Tr("Active session"), mSessionDirty));
    mMainPageControl->setTabText(mMainPageControl->indexOf(mTracksPage),
                                 caption(Tr("Tracks"), mTracksPage->IsDirty()));
    mMainPageControl->setTabText(mMainPageControl->indexOf(mGeneralNotesPage),
                                 caption(Tr("General notes"), mGeneralNotesPage->IsDirty()));
}

void TPaceWrightForm::CreateModules()
{
    ShellHooks hooks;
    hooks.sessionDirty = [this] { return mSessionDirty; };
    hooks.saveSession = [this] { return SaveSessionCommand(); };
    hooks.openSession = [this](const QString& path) {
        if (!ConfirmUnsavedChanges(*mPrompter, Tr("Session"), mSessionDirty,
                                   [this] { return SaveSessionCommand(); }))
            return false;
        return OpenSession(path);
    };
    hooks.markSessionChanged = [this] { SessionIsDirty(); };
    hooks.sessionDocument = [this] {
        SessionDocument doc = mSessionExtras;
        doc.vehicle = mVehicleType.CodeText();
        mNotesPanel->StoreToDocument(doc);
        CollectTimingIntoSession(*mTiming, doc);
        return doc;
    };
    hooks.sessionFileName = [this] { return mSessionFileName; };
    hooks.trackName = [this] { return mNotesPanel->Track(); };
    hooks.dryFuelPerLap = [this] { return mTrackSource->DryFuelPerLapText(); };
    hooks.wetFuelPerLap = [this] { return mTrackSource->WetFuelPerLapText(); };
    hooks.writeSettings = [this] { WriteIniFile(); };
    hooks.optionsApplied = [this](const OptionsOutcome& outcome) { ApplyOptions(outcome); };
    hooks.captionsChanged = [this] { UpdatePageCaptions(); };
    mModules = new ShellModules(mSettings, *mPrompter, *mClock, mRegistry, mDataFolder, *mTiming, this,
                                std::move(hooks));
    mModules->AddPages(mMainPageControl);
}

void TPaceWrightForm::OpenLapTimeEntry(int slot, bool edit)
{
    mModules->EnterLapTimes(slot, edit);
}

void TPaceWrightForm::ShowLogotype()
{
    const QPixmap picture(mSettings.mLogoFileName);
    if (mSettings.mLogoFileName.isEmpty() || picture.isNull()) {
        mLogo->setText(Tr("Right-click to set logotype"));
        return;
    }
    mLogo->setPixmap(picture.scaled(400, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TPaceWrightForm::ChooseLogotype()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, Tr("Logotype"), mDataFolder,
        Tr("Pictures") + QStringLiteral(" (*.gif *.jpg *.jpeg *.bmp *.ico *.png)"));
    if (chosen.isEmpty())
        return;
    try {
        mSettings.mLogoFileName = AdoptLogotype(chosen, mDataFolder);
    } catch (const PwError& e) {
        mPrompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return;
    }
    ShowLogotype();
    WriteIniFile();
}

void TPaceWrightForm::ApplyVehicleType(VehicleType type)
{
    if (type.kind == VehicleKind::None)
        type = VehicleType::FromCodeText(QString());
    mVehicleType = type;
    mSettings.mVehicleTypeStr = type.CodeText();
    mNotesPanel->SetVehicleType(type.CodeText());
    mModules->ApplyVehicleType(type);
    SetStatusText(2, type.StatusName());
    if (mVehicleGroup) {
        for (QAction* a : mVehicleGroup->actions())
            a->setChecked(a->data().toInt() == type.Code());
    }
}

void TPaceWrightForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The timing keys act only in the active window: ask for activation at once, also where no window
    // manager would give it (a bare X server at the track laptop's console).
    if (!mShownOnce) {
        mShownOnce = true;
        activateWindow();
    }
}

void TPaceWrightForm::closeEvent(QCloseEvent* event)
{
    if (OkToClose())
        event->accept();
    else
        event->ignore();
}

} // namespace pw
