/*
 * Shows and edits the notes of the open session: a conditions group above a tab widget. The
 * General page of the tabs is built at once, and the Tires, Vehicle and Pit Stops pages are built
 * into empty hosts the first time they are needed. Each bound field reports through
 * FieldBindings::Edited to WriteIntoSession, which stores the whole panel into the session
 * document. Loading goes the other way inside Quietly, so showing a document is not taken as an
 * edit. A page built late gets the current vehicle type, units and document. Load, Store and
 * SetUnits skip pages that are still null.
 */
#include "ui/sessions/SessionNotesPanel.h"

#include "ui/calculators/AirDensityValueWidget.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/sessions/ActiveSession.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/TimingController.h"
#include "core/tracks/SelectedTrackSource.h"
#include "ui/foundation/FieldBindings.h"
#include "ui/foundation/ListBoxFactory.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/sessions/FileLinkButtons.h"
#include "ui/sessions/NotesEditor.h"
#include "ui/sessions/NotesGeneralPage.h"
#include "ui/sessions/NotesTiresPage.h"
#include "ui/sessions/NotesVehiclePage.h"
#include "ui/sessions/PitStopPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// The track is not bound through FieldBindings; the panel reads and writes it itself through
// mTrack.
const QString kTrackKey = QStringLiteral("track");

} // namespace

SessionNotesPanel::SessionNotesPanel(ActiveSession& session, CommandRunner& commands, QSettings* registry,
                                     const QString& dataFolder, QWidget* parent)
    : QWidget(parent), mSession(session), mCommands(commands), mServices{commands, registry, dataFolder},
      mBindings(new FieldBindings(this)), mPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("SessionNotesPanel"));
    // Every user edit of any bound field stores the whole panel into the session, not only the
    // field that changed.
    connect(mBindings, &FieldBindings::Edited, this, &SessionNotesPanel::WriteIntoSession);

    // This has to run before ShowSession below, because SetUnits uses the unit labels and the air
    // density widget built here, and the fuel connection at the end looks up "amount_fuel", which
    // is bound here.
    QWidget* conditions = BuildConditions(registry);
    mGeneral = new NotesGeneralPage(*mBindings, mServices, mPages);
    mPages->addTab(mGeneral, Tr("General"));
    // Only the first page is on the screen at start; the others are built when first shown.
    mTiresHost = MakePageHost(mPages);
    mPages->addTab(mTiresHost, Tr("Tires"));
    mVehicleHost = MakePageHost(mPages);
    mPages->addTab(mVehicleHost, Tr("Vehicle"));
    mPitStopsHost = MakePageHost(mPages);
    mPages->addTab(mPitStopsHost, Tr("Pit Stops"));
    // Switching to a tab builds its page if the host is still empty; BuildPage does nothing for
    // General.
    connect(mPages, &QTabWidget::currentChanged, this,
            [this](int index) { BuildPage(mPages->widget(index)); });
    connect(mGeneral->ClearNotesButton(), &QPushButton::clicked, this,
            [this] { mCommands.Run([this] { mSession.AskClearNotes(); }); });
    connect(mGeneral->DataLoggingLink(), &FileLinkButtons::StartFolderChanged, this,
            [this](const QString& folder) {
                Q_EMIT LinkStartFolderChanged(QStringLiteral("initial_dir_data_logging"), folder);
            });
    connect(mGeneral->OnboardVideoLink(), &FileLinkButtons::StartFolderChanged, this,
            [this](const QString& folder) {
                Q_EMIT LinkStartFolderChanged(QStringLiteral("initial_dir_onboard_video"), folder);
            });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conditions);
    layout->addWidget(mPages, 1);
    // At this point only mVehicleType is stored, since no lazy page exists yet; pages built later
    // receive it through ShowOnNewPage.
    SetVehicleType(mVehicleType);

    connect(&mSession, &ActiveSession::Loaded, this, &SessionNotesPanel::ShowSession);
    connect(&mSession, &ActiveSession::TrackChanged, this, &SessionNotesPanel::SelectTrack);
    connect(&mSession.TrackSelection(), &SelectedTrackSource::ListChanged, this,
            &SessionNotesPanel::ShowTrackNames);
    // The track names must be filled first so that ShowSession's SelectTrack can find the
    // session's track in the box.
    ShowTrackNames();
    ShowSession();
    // The Vehicle page may not be built yet. The consumption is recomputed with typed=false, so
    // clearing never shows the pit-time message.
    connect(&mSession, &ActiveSession::FuelLapsCleared, this, [this] {
        if (mVehicle)
            mVehicle->FuelLaps()->clear();
        ShowFuelConsumption(false);
    });
    // The textEdited signal fires only for typing, not for setText during loading, so only user
    // input passes typed=true here.
    if (auto* amount = qobject_cast<QLineEdit*>(mBindings->Widget(QStringLiteral("amount_fuel"))))
        connect(amount, &QLineEdit::textEdited, this, [this] { ShowFuelConsumption(true); });
}

void SessionNotesPanel::BuildPage(QWidget* host)
{
    // Hosts are matched by pointer; any other widget, General included, builds nothing.
    if (host == mTiresHost)
        TiresPage();
    else if (host == mVehicleHost)
        VehiclePage();
    else if (host == mPitStopsHost)
        PitStops();
}

// The order matters. The build binds the new page's fields; the vehicle type and units then set
// its form and captions; the load last fills it from the document. The load also shows every other
// bound field again.
void SessionNotesPanel::ShowOnNewPage(const std::function<void()>& build)
{
    build();
    SetVehicleType(mVehicleType);
    SetUnits(mUnits);
    LoadFromDocument(mSession.Document());
}

NotesTiresPage* SessionNotesPanel::TiresPage()
{
    if (!mTires) {
        ShowOnNewPage([this] {
            mTires = new NotesTiresPage(*mBindings, mTiresHost);
            mTiresHost->layout()->addWidget(mTires);
        });
    }
    return mTires;
}

NotesVehiclePage* SessionNotesPanel::VehiclePage()
{
    if (!mVehicle) {
        ShowOnNewPage([this] {
            mVehicle = new NotesVehiclePage(*mBindings, mServices, mVehicleHost);
            mVehicleHost->layout()->addWidget(mVehicle);
            connect(mVehicle, &NotesVehiclePage::FuelInputEdited, this,
                    [this] { ShowFuelConsumption(true); });
            connect(mVehicle->FuelCalculatorButton(), &QPushButton::clicked, this,
                    [this] { Q_EMIT FuelCalculatorRequested(false); });
            connect(mVehicle->RemainingFuelButton(), &QPushButton::clicked, this,
                    [this] { Q_EMIT FuelCalculatorRequested(true); });
        });
        // Run after the build so that mVehicle is set. Otherwise both calls would return at once.
        ShowFuelLaps();
        ShowFuelConsumption(false);
    }
    return mVehicle;
}

void SessionNotesPanel::ShowFuelLaps()
{
    if (!mVehicle)
        return;
    const int laps = mSession.Timing().LapTimer(1).GetCurrentLap();
    // A current lap of 0 or less shows an empty field; for example, no lap driven yet gives "".
    mVehicle->FuelLaps()->setText(laps >= 1 ? QString::number(laps) : QString());
}

void SessionNotesPanel::ShowFuelConsumption(bool typed)
{
    if (!mVehicle)
        return;
    const TimingController& timing = mSession.Timing();
    FuelConsumptionInputs in;
    in.amountAtStart = mBindings->Text(QStringLiteral("amount_fuel"));
    in.fuelAfter = mBindings->Text(QStringLiteral("fuel_after_session"));
    in.numberOfLaps = mVehicle->FuelLaps()->text();
    in.trackLength = mSession.TrackSelection().TrackLengthText();
    in.startTime = timing.SessionStartTime(1);
    in.stopTime = timing.SessionStopTime(1);
    in.pitStopTimeMs = timing.TotalPitStopTimeMs(1);
    in.volumeUnit = mUnits.Volume();
    // The error prompt goes with Update returning true and appears only for typed input; loading
    // and clearing pass typed=false and only refresh what is shown.
    if (mFuelConsumption.Update(in) && typed)
        mCommands.Prompter().Ask(PromptKind::Error, PitTimeTooLongMessage(), PromptButtons::Ok);
    mVehicle->ShowConsumption(mFuelConsumption.Shown());
}

void SessionNotesPanel::EnterField(const QString& key, const QString& text)
{
    // The keys of Tires and Vehicle have no widget until those pages are built, so both are built.
    // A key still without a widget afterwards, such as a pit-stop key, is ignored.
    if (!mBindings->Widget(key)) {
        TiresPage();
        VehiclePage();
    }
    if (!mBindings->Widget(key))
        return;
    mBindings->SetText(key, text);
    // The value is stored like a user edit, and the recomputation with typed=true can bring up the
    // pit-time prompt.
    WriteIntoSession();
    ShowFuelConsumption(true);
}

PitStopPage* SessionNotesPanel::PitStops()
{
    if (!mPitStops) {
        ShowOnNewPage([this] {
            mPitStops =
                new PitStopPage(mSession.PitStops(), mCommands.Prompter(), mServices.registry, mPitStopsHost);
            mPitStopsHost->layout()->addWidget(mPitStops);
            // The lambdas capture the session, not the panel, and read slot 1's lap and the
            // track's consumption each time they are called. The pair is dry first, then wet.
            ActiveSession& session = mSession;
            mPitStops->SetCurrentLapSource(
                [&session] { return session.Timing().LapTimer(1).GetCurrentLap(); });
            mPitStops->SetTrackConsumptionSource([&session] {
                const SelectedTrackSource& track = session.TrackSelection();
                // The tracks keep litres; the page shows the unit of the options.
                const Units& units = session.GetUnits();
                return std::pair{units.Shown(Quantity::Volume, track.DryFuelPerLapText()),
                                 units.Shown(Quantity::Volume, track.WetFuelPerLapText())};
            });
            // Edits of the pit-stop list reach the session by the same path as field edits.
            connect(mPitStops, &PitStopPage::Edited, this, &SessionNotesPanel::WriteIntoSession);
        });
    }
    return mPitStops;
}

void SessionNotesPanel::ShowSession()
{
    // The units come first, so the captions match when the document's values are shown.
    SetUnits(mSession.GetUnits());
    LoadFromDocument(mSession.Document());
    ShowFuelLaps();
    ShowFuelConsumption(false);
}

void SessionNotesPanel::WriteIntoSession()
{
    // Edited is emitted only after the document holds the new values.
    mSession.Edit([this](SessionDocument& doc) { StoreToDocument(doc); });
    Q_EMIT Edited();
}

QWidget* SessionNotesPanel::BuildConditions(QSettings* registry)
{
    auto* group = new QGroupBox(Tr("Conditions"), this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    // Each list box draws its remembered entries from the named settings list, limited to the
    // given count, and is bound under its file key.
    auto listBox = [&](const char* key, const char* listName, int limit) {
        QComboBox* box = MakeListBox(registry, QLatin1String(listName), limit, group);
        box->setObjectName(QLatin1String(key));
        mBindings->Bind(QLatin1String(key), box);
        return box;
    };
    auto field = [&](const char* key, int width) {
        auto* edit = MakeField(QLatin1String(key), group, width);
        mBindings->Bind(QLatin1String(key), edit);
        return edit;
    };
    auto temperatureUnit = [&] {
        auto* unit = new QLabel(group);
        // Both temperature labels are collected so that SetUnits can update them together.
        mTemperatureUnits << unit;
        return unit;
    };

    mTrack = new QComboBox(group);
    mTrack->setObjectName(kTrackKey);
    mTrack->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    mTrack->setMinimumContentsLength(12);
    // The choice goes to the session, which selects the track for the whole program (or keeps the old
    // one when the tracks page must keep it); the box then shows what the session has.
    connect(mTrack, &QComboBox::activated, this, [this] {
        const QString chosen = mTrack->currentText();
        // Edited is emitted only when the session accepts the choice. In every case the box is
        // reset to the session's track, so a refused choice snaps back.
        if (mSession.ChooseTrack(chosen))
            Q_EMIT Edited();
        SelectTrack(mSession.Track());
    });
    auto* condition = new QComboBox(group);
    condition->setObjectName(QStringLiteral("track_condition"));
    MakeEditable(condition);
    // With NoInsert, typed text is not added to the Dry, Wet and Mixed items; the empty edit text
    // shows no condition until a document is loaded.
    condition->setInsertPolicy(QComboBox::NoInsert);
    condition->addItems({Tr("Dry"), Tr("Wet"), Tr("Mixed")});
    condition->setEditText(QString());
    mBindings->Bind(QStringLiteral("track_condition"), condition);
    mPressureUnit = new QLabel(group);
    mFuelUnit = new QLabel(group);

    auto caption = [&](const char* text) { return MakeCaption(Tr(text), group); };
    // The row counter r advances after the right-hand pair of each row, or right away for fields
    // that span columns 1 to 3.
    int r = 0;
    grid->addWidget(caption(PW_TR_NOOP("Name of event")), r, 0);
    grid->addWidget(listBox("name_of_event", "EventName", 10), r++, 1, 1, 3);
    grid->addWidget(caption(PW_TR_NOOP("Track")), r, 0);
    grid->addWidget(mTrack, r, 1);
    grid->addWidget(caption(PW_TR_NOOP("Track condition")), r, 2);
    grid->addWidget(condition, r++, 3);
    grid->addWidget(caption(PW_TR_NOOP("Type of session")), r, 0);
    grid->addWidget(listBox("session_type", "SessionType", 5), r, 1);
    grid->addWidget(caption(PW_TR_NOOP("Class")), r, 2);
    grid->addWidget(listBox("class", "SessionClass", 5), r++, 3);
    grid->addWidget(caption(PW_TR_NOOP("Information")), r, 0);
    grid->addWidget(listBox("session_info", "SessionInfo", 10), r++, 1, 1, 3);
    grid->addWidget(caption(PW_TR_NOOP("Weather")), r, 0);
    grid->addWidget(listBox("weather", "ConditionWeather", 5), r, 1);
    grid->addWidget(caption(PW_TR_NOOP("Track temperature")), r, 2);
    grid->addWidget(WithUnit(field("track_temperature", kNarrowField), temperatureUnit(), group), r++, 3);
    QLineEdit* temperature = field("temperature", kNarrowField);
    QLineEdit* pressure = field("barometric_pressure", kNarrowField);
    QLineEdit* humidity = field("humidity", kNarrowField);
    grid->addWidget(caption(PW_TR_NOOP("Air temperature")), r, 0);
    grid->addWidget(WithUnit(temperature, temperatureUnit(), group), r, 1);
    grid->addWidget(caption(PW_TR_NOOP("Actual pressure")), r, 2);
    grid->addWidget(WithUnit(pressure, mPressureUnit, group), r++, 3);
    grid->addWidget(caption(PW_TR_NOOP("Rel. humidity")), r, 0);
    grid->addWidget(WithUnit(humidity, new QLabel(QStringLiteral("%"), group), group), r, 1);
    grid->addWidget(caption(PW_TR_NOOP("Amount fuel")), r, 2);
    grid->addWidget(WithUnit(field("amount_fuel", kNarrowField), mFuelUnit, group), r++, 3);
    // The air density follows the weather as it is typed or loaded.
    mAirDensity = new AirDensityValueWidget(nullptr, group);
    mAirDensity->setObjectName(QStringLiteral("AirDensity"));
    // The density is watched from the same three fields that are bound as temperature, pressure
    // and humidity.
    mAirDensity->WatchFields(temperature, pressure, humidity);
    grid->addWidget(mAirDensity, r++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

void SessionNotesPanel::LoadFromDocument(const SessionDocument& doc)
{
    // The bindings, the track, General and a built Vehicle page are loaded inside Quietly, so
    // their change signals do not write back into the session.
    mBindings->Quietly([&] {
        mBindings->Load(doc);
        SelectTrack(doc.Field(kTrackKey));
        mGeneral->Load(doc);
        if (mVehicle)
            mVehicle->Load(doc);
    });
    if (mPitStops)
        mPitStops->LoadFromDocument(doc);
}

void SessionNotesPanel::StoreToDocument(SessionDocument& doc) const
{
    mBindings->Store(doc);
    // An unselected box stores an empty track.
    doc.SetField(kTrackKey, Track());
    mGeneral->Store(doc);
    // Pages never shown leave their fields as the session holds them.
    if (mVehicle)
        mVehicle->Store(doc);
    if (mPitStops)
        mPitStops->StoreToDocument(doc);
}

void SessionNotesPanel::SetVehicleType(const QString& code)
{
    // The code is kept so that pages built later get it from ShowOnNewPage.
    mVehicleType = code;
    if (mTires)
        mTires->SetVehicleType(code);
    if (mVehicle)
        mVehicle->SetVehicleType(code);
}

void SessionNotesPanel::SetUnits(const Units& units)
{
    // std::as_const keeps the range-for from detaching the QList.
    for (QLabel* unit : std::as_const(mTemperatureUnits))
        unit->setText(units.TemperatureCaption());
    mPressureUnit->setText(units.PressureCaption());
    mFuelUnit->setText(units.VolumeCaption());
    mAirDensity->SetUnits(units.TemperatureWord(), units.PressureWord(), units.UsesAirDensity());
    // Kept for pages built later and for the volume unit in ShowFuelConsumption.
    mUnits = units;
    mGeneral->SetUnits(units);
    if (mTires)
        mTires->SetUnits(units);
    if (mVehicle)
        mVehicle->SetUnits(units);
    if (mPitStops)
        mPitStops->SetUnits(units);
}

void SessionNotesPanel::ShowTrackNames()
{
    mBindings->Quietly([&] {
        // Refilling the box loses its selection, so the session's track is selected again, all
        // inside Quietly so the rebuild is not an edit.
        mTrack->clear();
        mTrack->addItems(mSession.TrackSelection().Names());
        SelectTrack(mSession.Track());
    });
}

void SessionNotesPanel::SelectTrack(const QString& name)
{
    mBindings->Quietly([&] {
        // An empty name or an unknown name gives index -1, so no track is selected and Track()
        // returns empty.
        mTrack->setCurrentIndex(
            name.isEmpty() ? -1 : mTrack->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    });
}

QString SessionNotesPanel::Track() const
{
    return mTrack->currentIndex() < 0 ? QString() : mTrack->currentText();
}

// The lookup goes in this order: the track, fields already bound, then fields found after building
// Tires and Vehicle, and finally the pit-stop page, which is built too. An unknown key therefore
// builds all three lazy pages.
QString SessionNotesPanel::FieldText(const QString& key)
{
    if (key == kTrackKey)
        return Track();
    if (mBindings->Widget(key))
        return mBindings->Text(key);
    // The key may belong to a page not shown yet.
    TiresPage();
    VehiclePage();
    if (mBindings->Widget(key))
        return mBindings->Text(key);
    return PitStops()->FieldText(key);
}

void SessionNotesPanel::SetLinkStartFolders(const QString& dataLogging, const QString& onboardVideo)
{
    mGeneral->DataLoggingLink()->SetStartFolder(dataLogging);
    mGeneral->OnboardVideoLink()->SetStartFolder(onboardVideo);
}

} // namespace pw
