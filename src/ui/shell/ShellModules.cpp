/*
 * Owns the setup store, its commands, the tire list and the tire data that links them, and builds
 * the Setup and Sessions pages only when their tab is first shown. It reaches the window only
 * through ShellHooks callbacks, and each use first checks that the callback is set, so a missing
 * hook skips that step. Menu commands open the import dialog, the calculators, HTML export and the
 * options dialog; the import and calculator dialogs are created once and then reused. The setup is
 * stored inside the session file: editors are committed before it is written, and a session that
 * holds no setup leaves the current one in place. Until the Setup page exists, units and the
 * vehicle type go straight to the store and the tire list.
 */
#include "ui/shell/ShellModules.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/foundation/Units.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/reports/ReportContext.h"
#include "core/sessions/SessionDocument.h"
#include "core/setups/SetupStore.h"
#include "core/setups/TireListTireData.h"
#include "core/setups/TireSetup.h"
#include "core/shell/Options.h"
#include "core/timing/TimingController.h"
#include "core/tires/TireList.h"
#include "ui/calculators/FuelAmountCalcDialog.h"
#include "ui/calculators/JettingGuruDialog.h"
#include "ui/calculators/TirePressureGuruDialog.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/import/ImportManualSessionDialog.h"
#include "ui/reports/ExportStatusDialog.h"
#include "ui/reports/ReportCommands.h"
#include "ui/sessions/CompletedSessionsPage.h"
#include "ui/setups/SetupCommands.h"
#include "ui/setups/SetupPage.h"
#include "ui/shell/OptionsDialog.h"
#include "ui/tires/TiresPage.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

// mSetupCommands is built from *mSetup and mTireData from *mTires, so each needs its source
// constructed first; QObject(window) ties this object's lifetime to the window.
ShellModules::ShellModules(Settings& settings, IPrompter& prompter, IClock& clock, QSettings* registry,
                           const QString& dataFolder, TimingController& timing, QWidget* window,
                           ShellHooks hooks)
    : QObject(window), mSettings(settings), mPrompter(prompter), mClock(clock), mRegistry(registry),
      mDataFolder(dataFolder), mTiming(timing), mWindow(window), mHooks(std::move(hooks)),
      mSetup(std::make_unique<SetupStore>(prompter, clock)),
      mSetupCommands(std::make_unique<SetupCommands>(*mSetup, prompter, window)),
      mTires(std::make_unique<TireList>(dataFolder)), mTireData(std::make_unique<TireListTireData>(*mTires))
{
    mSetup->SetDataFolder(dataFolder);
    // Only when the store has a tire category of this type does it get the tire data to compare
    // against.
    if (auto* tires = mSetup->CategoryAs<TireSetup>(SetupCategoryId::Tires))
        tires->SetTireList(mTireData.get());
    // Each hook answers false when the window gave none, so the commands see a clean session and a
    // failed save.
    mSetupCommands->SetSessionHooks({[this] { return mHooks.sessionDirty && mHooks.sessionDirty(); },
                                     [this] { return mHooks.saveSession && mHooks.saveSession(); }});
    // A deleted part setup leads to a settings write through the window's hook, when one is set.
    connect(mSetupCommands.get(), &SetupCommands::PartSetupDeleted, this, [this] {
        if (mHooks.writeSettings)
            mHooks.writeSettings();
    });
    // The setup is kept in the session file: a changed setup is a changed session, so that saving and
    // the close question keep it.
    connect(mSetup.get(), &SetupStore::DirtyChanged, this, [this](bool dirty) {
        // Only a change to dirty marks the session; a change back to clean still refreshes the
        // captions.
        if (dirty && mHooks.markSessionChanged)
            mHooks.markSessionChanged();
        UpdateCaptions();
    });
    // The part setups are searched once, at construction.
    mSetupCommands->Parts().FindAllPartSetups();
}

ShellModules::~ShellModules() = default;

void ShellModules::AddPages(QTabWidget* pages)
{
    mPages = pages;
    // The hosts start as empty placeholders; EnsurePage fills them. Setup goes in as the second
    // tab and Sessions goes last.
    mSetupHost = MakePageHost(pages, QStringLiteral("SetupHost"));
    pages->insertTab(1, mSetupHost, Tr("Setup"));
    mSessionsHost = MakePageHost(pages, QStringLiteral("SessionsHost"));
    pages->addTab(mSessionsHost, Tr("Sessions"));
}

void ShellModules::PageShown(QWidget* tab)
{
    // On the first show this builds the Sessions page, and the Refresh below then runs on it as
    // well.
    EnsurePage(tab);
    // Sessions saved meanwhile are listed whenever the page is shown.
    if (tab && tab == mSessionsHost && mSessionsPage)
        mSessionsPage->Refresh();
}

void ShellModules::EnsurePage(QWidget* tab)
{
    if (tab && tab == mSetupHost && !mSetupPage)
        BuildSetupPage();
    else if (tab && tab == mSessionsHost && !mSessionsPage)
        BuildSessionsPage();
}

void ShellModules::BuildSetupPage()
{
    // Units and vehicle are applied right after creation, because before this they went only to
    // the store.
    mSetupPage = new SetupPage(*mSetup, *mSetupCommands, mRegistry, mPrompter, mDataFolder,
                               SetupPageFactory::Standard(), mSetupHost);
    mSetupPage->setObjectName(QStringLiteral("SetupPage"));
    mSetupHost->layout()->addWidget(mSetupPage);
    ApplyUnits();
    mSetupPage->ApplyVehicleType(mVehicle);
    connect(mSetupPage, &SetupPage::CaptionChanged, this, &ShellModules::UpdateCaptions);

    // The tires page becomes a sub-tab of the setup page and is placed beside the tire setup by
    // PlaceTireListTab.
    mTiresPage = new TiresPage(*mTires, mPrompter, mRegistry, &mClock, mSetupPage);
    mTiresPage->setObjectName(QStringLiteral("TiresPage"));
    connect(mTiresPage, &TiresPage::CaptionChanged, this, [this] { PlaceTireListTab(); });
    // The tire setup compares with the list: a changed list shows again on the setup's tire page.
    mSetupPage->SubPages()->addTab(mTiresPage, mTiresPage->Caption());
    PlaceTireListTab();
}

void ShellModules::PlaceTireListTab()
{
    if (!mSetupPage || !mTiresPage)
        return;
    QTabWidget* tabs = mSetupPage->SubPages();
    const int own = tabs->indexOf(mTiresPage);
    if (own < 0)
        return;
    tabs->setTabText(own, mTiresPage->Caption());
    // Beside the tire setup it belongs to.
    const QWidget* tireSetup = mSetupPage->SubPage(SetupCategoryId::Tires);
    // after ends as the last index whose widget is the tire setup page or contains it.
    int after = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* w = tabs->widget(i);
        if (tireSetup && (w == tireSetup || w->isAncestorOf(tireSetup)))
            after = i;
    }
    // moveTab takes the tab out before inserting it. Example: [A, TireSetup, B, List] gives after
    // 1, own 3, so wanted 2. Example: [List, A, TireSetup] gives after 2, own 0, so wanted 2, and
    // TireSetup shifts to 1. With no tire setup the list moves to the front.
    const int wanted = after >= 0 ? (after < own ? after + 1 : after) : 0;
    if (wanted != own)
        tabs->tabBar()->moveTab(own, wanted);
}

void ShellModules::BuildSessionsPage()
{
    mSessionsTabs = new QTabWidget(mSessionsHost);
    mSessionsTabs->setObjectName(QStringLiteral("SessionsPages"));
    mSessionsHost->layout()->addWidget(mSessionsTabs);
    mSessionsPage = new CompletedSessionsPage(mSettings, mPrompter, mDataFolder, mRegistry, mSessionsTabs);
    mSessionsPage->setObjectName(QStringLiteral("CompletedSessionsPage"));
    mSessionsPage->SetTrackLengthSource(mHooks.trackLength);
    mSessionsTabs->addTab(mSessionsPage, Tr("Completed"));
    // A session that opens switches to the first tab; a failed open leaves the current page shown.
    connect(mSessionsPage, &CompletedSessionsPage::OpenSessionRequested, this, [this](const QString& path) {
        if (mHooks.openSession && mHooks.openSession(path) && mPages)
            mPages->setCurrentIndex(0);
    });
    connect(mSessionsPage, &CompletedSessionsPage::OpenSetupRequested, this, [this](const QString& path) {
        // Unsaved work is either the session or the setup. If the user cancels, or the save fails,
        // the setup file is not opened.
        const bool dirty = (mHooks.sessionDirty && mHooks.sessionDirty()) || mSetup->IsSetupDirty();
        if (!ConfirmUnsavedChanges(mPrompter, Tr("Session"), dirty,
                                   [this] { return mHooks.saveSession && mHooks.saveSession(); }))
            return;
        if (mSetupCommands->OpenSetupFile(path))
            mPrompter.Ask(PromptKind::Information,
                          Fmt(Tr("Setup from session %s opened ok!"), {QFileInfo(path).fileName()}),
                          PromptButtons::Ok);
    });
}

void ShellModules::UpdateCaptions()
{
    if (mPages && mSetupHost) {
        const int index = mPages->indexOf(mSetupHost);
        // Before the page exists, the store builds the caption, with "Setup" as its default.
        const QString caption = mSetupPage ? mSetupPage->Caption() : mSetup->SetupCaption(Tr("Setup"));
        if (index >= 0)
            mPages->setTabText(index, caption);
    }
    if (mHooks.captionsChanged)
        mHooks.captionsChanged();
}

void ShellModules::AddMenuEntries(QMenu* file, QAction* fileAnchor, QMenu* tools, QMenuBar* bar,
                                  QAction* beforeMenu)
{
    // Each action belongs to the window and is added to it as well. An application-wide context
    // lets its shortcut work whichever widget has focus.
    auto add = [this](QMenu* menu, QAction* before, const QString& name, const QString& text,
                      const QKeySequence& key, void (ShellModules::*command)()) {
        auto* a = new QAction(text, mWindow);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        menu->insertAction(before, a);
        if (mWindow)
            mWindow->addAction(a);
        connect(a, &QAction::triggered, this, command);
        return a;
    };
    add(file, fileAnchor, QStringLiteral("ImportLapTimesAction"), Tr("Import lap times"),
        QKeySequence(Qt::CTRL | Qt::Key_I), &ShellModules::ImportLapTimesCommand);
    add(file, fileAnchor, QStringLiteral("OpenSetupFromSessionAction"), Tr("Open setup from session"), {},
        &ShellModules::OpenSetupFromSessionCommand);
    add(file, fileAnchor, QStringLiteral("ComposeSetupAction"), Tr("Compose setup"), {},
        &ShellModules::ComposeSetupCommand);
    // The separator goes between the three new entries and the anchor.
    file->insertSeparator(fileAnchor);

    tools->addSeparator();
    add(tools, nullptr, QStringLiteral("JettingGuruAction"), Tr("Jetting Guru"), {},
        &ShellModules::JettingGuruCommand);
    add(tools, nullptr, QStringLiteral("TirePressureGuruAction"), Tr("Tire pressure Guru"), {},
        &ShellModules::TirePressureGuruCommand);
    add(tools, nullptr, QStringLiteral("FuelCalculatorAction"), Tr("Fuel calculator"), {},
        &ShellModules::FuelCalculatorCommand);
    tools->addSeparator();
    add(tools, nullptr, QStringLiteral("OptionsAction"), Tr("Options"),
        QKeySequence(Qt::CTRL | Qt::Key_Comma), &ShellModules::OptionsCommand);

    // The HTML menu goes into the bar before beforeMenu.
    QMenu* html = new QMenu(Tr("Export to HTML"), bar);
    html->setObjectName(QStringLiteral("ExportToHtmlMenu"));
    bar->insertMenu(beforeMenu, html);
    add(html, nullptr, QStringLiteral("ExportSessionAction"), Tr("Session"), {},
        &ShellModules::ExportSessionCommand);
}

void ShellModules::ApplyVehicleType(const VehicleType& vehicle)
{
    // The vehicle is kept so that a Setup page built later gets it in BuildSetupPage.
    mVehicle = vehicle;
    if (mSetupPage) {
        mSetupPage->ApplyVehicleType(vehicle);
        PlaceTireListTab();
    } else {
        mSetup->SetVehicle(vehicle);
    }
    // The list of the new type replaces the old one; its question was asked before the switch.
    if (mTiresPage)
        mTiresPage->OpenTireList(vehicle.kind);
    else {
        // Without the page, an error from opening the list is shown as a message and not passed
        // on.
        try {
            mTires->OpenTireList(vehicle.kind);
        } catch (const PwError& e) {
            mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        }
    }
}

void ShellModules::ApplyUnits()
{
    // The units are read from the settings again on every call, so new options take effect here.
    const Units units = Units::FromSettings(mSettings);
    const QString distance = units.DistanceWord();
    if (mSetupPage)
        mSetupPage->SetUnits(distance, units.SystemWord());
    else
        mSetup->SetDistanceUnit(distance);
}

bool ShellModules::ConfirmLeavePage(QWidget* left)
{
    // Only leaving the Setup host asks the tires page; every other page may be left freely.
    if (left == mSetupHost && mTiresPage)
        return mTiresPage->TiresTabSheetExit();
    return true;
}

bool ShellModules::OkToClose()
{
    // With the page built, its own exit question decides. Otherwise the list asks, using the
    // clock's current time.
    if (mTiresPage)
        return mTiresPage->TiresTabSheetExit();
    // A failed save is told and keeps the program open.
    try {
        return mTires->ConfirmLeave(mPrompter, mClock.Now());
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }
}

void ShellModules::StoreViewState()
{
    // Column widths are saved only when both the page and the registry exist.
    if (mSessionsPage && mRegistry)
        mSessionsPage->SaveColumnWidths(*mRegistry);
}

void ShellModules::WriteSessionSections(TTxtParser& writer)
{
    // Pending editor input is moved into the store first; without this, unfinished edits would be
    // missing from the session file.
    if (mSetupPage)
        mSetupPage->CommitEditors();
    mSetup->SaveSetup(writer);
}

void ShellModules::ReadSessionSections(TTxtParser& reader)
{
    // A session written before the setup was kept in it holds none of its sections and names no setup
    // file: the setup on the pages stays, rather than one of empty values with questions about them.
    if (!SetupStore::HoldsSetup(reader))
        return;
    mSetup->OpenSessionSetup(reader);
}

void ShellModules::SessionSaved()
{
    // After the session is saved, its setup no longer counts as unsaved.
    mSetup->ClearSetupIsDirty();
}

bool ShellModules::OpenSetupFile(const QString& path)
{
    return mSetupCommands->OpenSetupFile(path);
}

ImportManualSessionDialog& ShellModules::ImportDialog()
{
    // The import dialog is created on first use with the clock's time at that moment, and its
    // settings are applied only then.
    if (!mImport) {
        mImport = new ImportManualSessionDialog(mTiming, mSettings, mPrompter, mClock.Now(), mWindow);
        mImport->ApplySettings();
    }
    return *mImport;
}

void ShellModules::ImportLapTimesCommand()
{
    // The session is marked changed only when the import reports success.
    if (ImportDialog().ImportManualSessionMenuItemClick() && mHooks.markSessionChanged)
        mHooks.markSessionChanged();
}

void ShellModules::EnterLapTimes(int slot, bool edit)
{
    if (ImportDialog().OpenLapTimeEntry(slot, edit) && mHooks.markSessionChanged)
        mHooks.markSessionChanged();
}

void ShellModules::ExportSessionCommand()
{
    if (!mHooks.sessionDocument)
        return;
    // Nothing is exported without a document hook; the file name is empty when no name hook is
    // set.
    const SessionDocument doc = mHooks.sessionDocument();
    const QString fileName = mHooks.sessionFileName ? mHooks.sessionFileName() : QString();
    pw::ExportSessionCommand(doc, fileName, ReportContext::FromSettings(mSettings, mDataFolder), mPrompter);
}

void ShellModules::JettingGuruCommand()
{
    // The dialog is reused. Each time it is shown it gets the current air density text, which is
    // empty without the hook.
    if (!mJetting)
        mJetting = new JettingGuruDialog(mSettings, mHooks.writeSettings, mWindow);
    mJetting->Prepare(mHooks.shownAirDensity ? mHooks.shownAirDensity() : QString());
    mJetting->show();
    mJetting->raise();
}

void ShellModules::TirePressureGuruCommand()
{
    if (!mTirePressure)
        mTirePressure = new TirePressureGuruDialog(mSettings, mHooks.writeSettings, mWindow);
    mTirePressure->Prepare();
    mTirePressure->show();
    mTirePressure->raise();
}

FuelAmountCalcDialog* ShellModules::FuelCalculator() const
{
    return mFuel;
}

void ShellModules::ShowFuelCalculator(bool afterSession)
{
    // The signals are connected only when the dialog is created, so they are never connected
    // twice.
    if (!mFuel) {
        mFuel = new FuelAmountCalcDialog(mSettings, mHooks.writeSettings, mWindow);
        // enter makes a slot that passes the text on under the given field key. The keys are
        // string literals, so the captured pointer stays valid.
        auto enter = [this](const char* key) {
            return [this, key](const QString& text) {
                if (mHooks.enterSessionField)
                    mHooks.enterSessionField(QLatin1String(key), text);
            };
        };
        connect(mFuel, &FuelAmountCalcDialog::TotalFuelUsed, this, enter("amount_fuel"));
        connect(mFuel, &FuelAmountCalcDialog::RemainingFuelUsed, this, enter("fuel_after_session"));
        // When the dialog closes, however that happens, the window gets the per-lap consumption
        // and the amount needed after the race.
        connect(mFuel, &QDialog::finished, this, [this] {
            if (mHooks.fuelPlanChanged)
                mHooks.fuelPlanChanged(mFuel->ApproxConsumptionPerLap(), mFuel->RequiredAfterRace());
        });
    }
    // The tracks keep litres; the window works in the unit of the options.
    const Units units = Units::FromSettings(mSettings);
    // The stored litres are turned into the volume unit of the options; a missing hook gives an
    // empty value.
    const auto shown = [&units](const std::function<QString()>& stored) {
        return units.Shown(Quantity::Volume, stored ? stored() : QString());
    };
    mFuel->Prepare(mHooks.trackName ? mHooks.trackName() : QString(), shown(mHooks.dryFuelPerLap),
                   shown(mHooks.wetFuelPerLap), units.VolumeWord());
    // afterSession picks which page of the calculator opens.
    mFuel->ShowPage(afterSession ? FuelCalcPage::AfterSession : FuelCalcPage::BeforeSession);
    mFuel->show();
    mFuel->raise();
}

void ShellModules::OptionsCommand()
{
    // With the hook, the window applies the whole outcome. Without it, only this module's units
    // are refreshed.
    auto apply = [this](const OptionsOutcome& outcome) {
        // The window applies the units to every page, these included.
        if (mHooks.optionsApplied)
            mHooks.optionsApplied(outcome);
        else
            ApplyUnits();
    };
    OptionsContext context;
    context.dataFolder = mDataFolder;
    context.prompter = &mPrompter;
    // The pages take the new values before the writer collects from them.
    context.writeSettings = [this, apply](const OptionsOutcome& outcome) {
        apply(outcome);
        if (mHooks.writeSettings)
            mHooks.writeSettings();
    };
    OptionsDialog dialog(mSettings, std::move(context), mWindow);
    dialog.exec();
    // An outcome whose writeSettings flag is off was not applied through the callback, so it is
    // applied here.
    if (dialog.Outcome() && !dialog.Outcome()->writeSettings)
        apply(*dialog.Outcome());
}

void ShellModules::OpenSetupFromSessionCommand()
{
    mSetupCommands->OpenSetupFromSession();
}

void ShellModules::ComposeSetupCommand()
{
    mSetupCommands->ComposeSetupCommand();
}

} // namespace pw
