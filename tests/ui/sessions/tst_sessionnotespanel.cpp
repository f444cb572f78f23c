// The session-notes panel over the open session: every file key round-trips through its field, loading
// is not an edit, user edits are and reach the session at once, the session's track box, the tire form
// follows the vehicle type, Clear notes, the notes templates, the linked files and the detonations
// figure per mile.
#include "Fakes.h"
#include "core/foundation/CommandRunner.h"
#include "core/sessions/ActiveSession.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/TimingController.h"
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TrackInfo.h"
#include "core/tracks/TracksDatabase.h"
#include "ui/sessions/FileLinkButtons.h"
#include "ui/sessions/NotesEditor.h"
#include "ui/sessions/NotesGeneralPage.h"
#include "ui/sessions/NotesTiresPage.h"
#include "ui/sessions/NotesVehiclePage.h"
#include "ui/sessions/PitStopPage.h"
#include "ui/sessions/SessionNotesPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// A document with every key of the conditions and the notes set to a text of its own.
SessionDocument FullDocument()
{
    // Each key of both lists gets "v " plus its own name, so a field shown in the wrong place or
    // stored under the wrong key fails a comparison such as "v coolant_temp".
    SessionDocument doc;
    for (const QString& key : SessionDocument::ConditionKeys() + SessionDocument::NotesKeys())
        doc.SetField(key, QStringLiteral("v ") + key);
    // Set after the loop, so if any of these keys is also in one of the lists, these values win;
    // the two file-link keys are set to empty text so they are present in Fields() and must
    // round-trip too.
    doc.SetField(u"track"_s, u"Assen"_s);
    doc.SetField(u"rank_setup"_s, u"7"_s);
    doc.SetField(u"onboardvideo_filename"_s, u""_s);
    doc.SetField(u"datalogging_filename"_s, u""_s);
    // Driver notes carry CRLF line ends; the editor is expected to show them with single newlines.
    doc.driverNotes = u"Front pushes in turn 3\r\nTry softer rebound"_s;
    doc.vehicleNotes = u"Chain adjusted"_s;
    // Two pit-stop entries of four texts each; tests see them as two table rows.
    doc.pitStops.SetEntries(
        {{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s}, {u"12"_s, u"full"_s, u"wets"_s, u"visor"_s}});
    return doc;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written; a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSessionNotesPanel : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    // Settings kept in an INI file inside the temporary folder, recreated by init for each test.
    std::unique_ptr<QSettings> mRegistry;
    test::FakePrompter mPrompter;
    test::FakeDialogs mDialogs;
    test::FakeClock mClock;
    test::FakeBeeper mBeeper;
    // Built from mPrompter, which is declared above it; members are constructed in declaration
    // order, so mPrompter must stay before this line.
    CommandRunner mCommands{mPrompter};
    std::unique_ptr<TracksDatabase> mTracks;
    std::unique_ptr<SelectedTrackSource> mSelection;
    // The tracks, selection, session and panel are rebuilt in init for every test, each over the
    // one before it.
    std::unique_ptr<ActiveSession> mSession;
    std::unique_ptr<SessionNotesPanel> mPanel;

    SessionNotesPanel& Panel() { return *mPanel; }
    ActiveSession& Session() { return *mSession; }
    // Pages are built when first shown: as a racer who has looked at each page once.
    void ShowEveryPage()
    {
        // Visiting each tab builds its page; the tab that was current is restored afterwards so
        // the panel looks untouched.
        QTabWidget* pages = mPanel->Pages();
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);
        pages->setCurrentIndex(shown);
    }
    // Finds a child by object name, which is the document key; null while the page holding it has
    // not been built.
    template <typename T> T* Field(const QString& key) { return mPanel->findChild<T*>(key); }

    // The document as the open session, read from its file as a racer opens it.
    void OpenAsSession(const SessionDocument& doc)
    {
        // Saving to a file and opening it goes through the same load path as a real open, with the
        // current units and the fake clock's time.
        const QString path = mDir.filePath(u"open.ses"_s);
        SaveSessionFile(doc, path, Units(), mClock.Now());
        QVERIFY(mSession->Open(path));
    }

private Q_SLOTS:
    void init()
    {
        // Removing and recreating the folder drops files left by the previous test, such as
        // templates and open.ses.
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
        mRegistry = std::make_unique<QSettings>(mDir.filePath(u"registry.ini"_s), QSettings::IniFormat);
        mPrompter.Reset();
        mTracks = std::make_unique<TracksDatabase>();
        // Three tracks with Brno, index 1, selected; the track tests step from Brno down to
        // Mugello.
        for (const QString& name : {u"Assen"_s, u"Brno"_s, u"Mugello"_s})
            mTracks->AddTrack(name);
        mTracks->Select(1);
        mSelection = std::make_unique<SelectedTrackSource>(*mTracks);
        mSession =
            std::make_unique<ActiveSession>(mClock, mBeeper, mCommands, mDialogs, *mSelection, mDir.path());
        // The temporary folder is the panel's data folder, where the tests below expect templates
        // and relative links to be found.
        mPanel = std::make_unique<SessionNotesPanel>(*mSession, mCommands, mRegistry.get(), mDir.path());
        // Most cases look at every page; pagesNotShownYet looks at a panel just built.
        if (QByteArray(QTest::currentTestFunction()) != "pagesNotShownYet")
            ShowEveryPage();
    }
    void cleanup()
    {
        // Torn down in reverse order of dependence: the panel before the session it shows, the
        // session before the selection, the selection before the tracks it reads.
        mPanel.reset();
        mSession.reset();
        mSelection.reset();
        mTracks.reset();
        // Checked after teardown, so prompts or dialogs raised while the objects are destroyed are
        // counted too.
        mPrompter.Verify();
        mDialogs.Verify();
    }

    void showsTheOpenSession()
    {
        // Before any open, the box shows the track selected in init.
        QCOMPARE(Panel().Track(), u"Brno"_s); // the selected track, before anything is opened
        OpenAsSession(FullDocument());
        QCOMPARE(Panel().Track(), u"Assen"_s);
        QCOMPARE(Field<QLineEdit>(u"coolant_temp"_s)->text(), u"v coolant_temp"_s);
        // The CRLF of the stored notes shows as a single newline in the editor.
        QCOMPARE(Panel().GeneralPage()->DriverNotes()->toPlainText(),
                 u"Front pushes in turn 3\nTry softer rebound"_s);
        QCOMPARE(Panel().PitStops()->Table()->rowCount(), 2);
        // Opening fills every field without marking the session dirty.
        QVERIFY(!Session().IsDirty());
    }

    // Pages not shown yet leave the session's fields as they are, and show the session as it is when
    // they are first shown.
    void pagesNotShownYet()
    {
        OpenAsSession(FullDocument());
        // The page holding coolant_temp has not been shown, so the field does not exist yet.
        QVERIFY(!Field<QLineEdit>(u"coolant_temp"_s));
        // The session_info box exists without any page shown; typing into it is a user edit of the
        // session.
        QTest::keyClicks(Field<QComboBox>(u"session_info"_s)->lineEdit(), u" wet"_s);
        QVERIFY(Session().IsDirty());
        const SessionDocument& held = Session().Document();
        QCOMPARE(held.Field(u"session_info"_s), u"v session_info wet"_s);
        // Fields of pages not yet built keep their loaded values instead of being blanked by the
        // edit made elsewhere.
        QCOMPARE(held.Field(u"coolant_temp"_s), u"v coolant_temp"_s);
        QCOMPARE(held.vehicleNotes, FullDocument().vehicleNotes);
        QCOMPARE(held.pitStops.Entries().size(), size_t(2));

        // A vehicle type set before the pages are built still decides the tire form they get.
        Panel().SetVehicleType(u"car"_s);
        ShowEveryPage();
        // Built late, the pages take their values from the session as it now is, and building them
        // changes no session value.
        QCOMPARE(Field<QLineEdit>(u"coolant_temp"_s)->text(), u"v coolant_temp"_s);
        QCOMPARE(Panel().VehiclePage()->VehicleNotes()->toPlainText(), u"Chain adjusted"_s);
        QCOMPARE(Panel().PitStops()->Table()->rowCount(), 2);
        QVERIFY(Field<QLineEdit>(u"fl_pressure_hot"_s)); // the car's tire form
        QVERIFY(Session().IsDirty());
        QCOMPARE(Session().Document().Field(u"coolant_temp"_s), u"v coolant_temp"_s);
    }

    // Brno, the selected track: 4000 m, 2.0 per lap on a dry track and 1.6 on a wet one; slot 1 ran
    // 30 minutes with 2 minutes in the pits.
    void PrepareFuelTrackAndSession()
    {
        // Record 1 is Brno, the track selected in init, whose length and consumption figures the
        // fuel and wet-share results read.
        TTrackInfo& brno = mTracks->Record(1);
        brno.SetValue(u"length"_s, u"4000"_s);
        brno.SetValue(u"fuel_consumption_dry_track"_s, u"2.0"_s);
        brno.SetValue(u"fuel_consumption_wet_track"_s, u"1.6"_s);
        const double start = 45'000.5;
        // End minus start is 30 / 1440 of a day, 30 minutes; 120 000 is the 2 minutes in the pits,
        // in milliseconds.
        Session().Timing().SetSessionTimes(1, start, start + 30.0 / 1440.0, 120'000);
    }

    void fuelConsumptionAfterTheSession_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("figures"); // total, per lap, km/litre, per hour
        // 20 loaded minus 5.4 left is 14.6 used; 14.6 / 12 laps = 1.2167; 12 laps of 4000 m are 48
        // km, and 48 / 14.6 = 3.2877 km per litre; 30 minus 2 pit minutes leaves 28, and 14.6 × 60
        // / 28 = 31.2857 per hour.
        QTest::newRow("measured") << u"5.4"_s
                                  << QStringList{u"14.6"_s, u"1.2167"_s, u"3.2877"_s, u"31.2857"_s};
        // With nothing used, total and per-lap show zero while the distance and hourly figures
        // stay empty instead of dividing by a zero use.
        QTest::newRow("nothing used: no distance or hour figures")
            << u"20"_s << QStringList{u"0"_s, u"0.0000"_s, QString(), QString()};
        // A fuel-after text that is not a number leaves every figure empty.
        QTest::newRow("no fuel after: no figures")
            << u"x"_s << QStringList{QString(), QString(), QString(), QString()};
    }
    void fuelConsumptionAfterTheSession()
    {
        QFETCH(QString, after);
        QFETCH(QStringList, figures);
        PrepareFuelTrackAndSession();
        // The figures are recomputed as each key is typed, so they are read only after all three
        // inputs are in.
        QTest::keyClicks(Field<QLineEdit>(u"amount_fuel"_s), u"20"_s);
        QTest::keyClicks(Field<QLineEdit>(u"fuel_after_session"_s), after);
        NotesVehiclePage* vehicle = Panel().VehiclePage();
        // Emptied first because the laps field may already hold text; the 12 laps feed the per-lap
        // and distance figures.
        vehicle->FuelLaps()->clear();
        QTest::keyClicks(vehicle->FuelLaps(), u"12"_s);
        QStringList shown;
        // The four result fields, in the same order as the figures column.
        for (const char* name : {"FuelTotal", "FuelPerLap", "FuelDistancePerVolume", "FuelPerHour"})
            shown << Field<QLineEdit>(QLatin1String(name))->text();
        QCOMPARE(shown, figures);
        // The fuel-after text is stored as typed, even when it is not a number.
        QCOMPARE(Session().Document().Field(u"fuel_after_session"_s), after);
    }

    void resettingLapTimesClearsTheFuelLaps()
    {
        QTest::keyClicks(Panel().VehiclePage()->FuelLaps(), u"12"_s);
        Session().Timing().ResetSessionsToolButtonClick();
        // Resetting the session times through the timing controller also empties the panel's fuel
        // laps.
        QVERIFY(Panel().VehiclePage()->FuelLaps()->text().isEmpty());
    }

    // Pit stops outlasting the session are told once when the user's figures contradict it.
    void pitStopsLongerThanTheSessionAreToldOnce()
    {
        PrepareFuelTrackAndSession();
        const double start = 45'000.5;
        // One minute of session with two in the pits leaves a negative running time.
        Session().Timing().SetSessionTimes(1, start, start + 1.0 / 1440.0, 120'000); // 1 minute, 2 in pits
        mPrompter.Expect(u"Pitstop time longer than total time, aborting!"_s, PromptAnswer::Ok);
        QTest::keyClicks(Field<QLineEdit>(u"amount_fuel"_s), u"20"_s);
        QTest::keyClicks(Field<QLineEdit>(u"fuel_after_session"_s), u"5"_s);
        // A single prompt, although each keystroke in both fields recomputes the figures.
        QCOMPARE(mPrompter.asked, QStringList{u"Pitstop time longer than total time, aborting!"_s});
        // After the abort no total is shown.
        QVERIFY(Field<QLineEdit>(u"FuelTotal"_s)->text().isEmpty());
    }

    // "Use this" of the fuel calculator: the value lands in its field and in the session, as typed.
    void fuelCalculatorValuesEnterTheSession()
    {
        // A fresh panel whose pages have never been shown, since init showed the pages of the one
        // it replaces.
        mPanel.reset();
        mPanel = std::make_unique<SessionNotesPanel>(*mSession, mCommands, mRegistry.get(), mDir.path());
        QVERIFY(!Field<QLineEdit>(u"fuel_after_session"_s)); // the vehicle page is not shown yet
        // EnterField fills a field whose page is not built yet, and the field then exists with
        // that text.
        Panel().EnterField(u"fuel_after_session"_s, u"9.730"_s);
        QCOMPARE(Field<QLineEdit>(u"fuel_after_session"_s)->text(), u"9.730"_s);
        Panel().EnterField(u"amount_fuel"_s, u"43.300"_s);
        QCOMPARE(Field<QLineEdit>(u"amount_fuel"_s)->text(), u"43.300"_s);
        // Values entered this way count as edits and reach the session exactly as given, trailing
        // zeros included.
        QVERIFY(Session().IsDirty());
        QCOMPARE(Session().Document().Field(u"fuel_after_session"_s), u"9.730"_s);
        QCOMPARE(Session().Document().Field(u"amount_fuel"_s), u"43.300"_s);
    }

    void fuelButtonsAskForTheCalculator()
    {
        QSignalSpy asked(&Panel(), &SessionNotesPanel::FuelCalculatorRequested);
        Panel().VehiclePage()->FuelCalculatorButton()->click();
        Panel().VehiclePage()->RemainingFuelButton()->click();
        // Both buttons raise the same signal; its bool tells them apart, false for the calculator
        // and true for remaining fuel.
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(0).at(0).toBool(), false);
        QCOMPARE(asked.at(1).at(0).toBool(), true);
    }

    void consumptionForAWetShare_data()
    {
        QTest::addColumn<QString>("wet");
        QTest::addColumn<QString>("consumption");
        // A quarter wet gives 0.75 × 2.0 + 0.25 × 1.6 = 1.9, shown with four decimals.
        QTest::newRow("a quarter wet") << u"25"_s << u"1.9000"_s;
        // An empty share counts as 0% wet, giving the dry 2.0.
        QTest::newRow("empty counts as dry") << QString() << u"2.0000"_s;
        QTest::newRow("not a number clears") << u"x"_s << QString();
    }
    void consumptionForAWetShare()
    {
        QFETCH(QString, wet);
        QFETCH(QString, consumption);
        PrepareFuelTrackAndSession();
        PitStopPage* stops = Panel().PitStops();
        // A value set by code, which the wet-share edit below must replace.
        stops->SetFuelConsumptionPerLap(u"3"_s);
        auto* field = Field<QLineEdit>(u"pitstop_wet_percent"_s);
        field->setText(u"1"_s);
        // Setting the text by code is not a user edit; the backspace is, so even the empty row
        // recomputes from the track's figures.
        QTest::keyClick(field, Qt::Key_Backspace); // an edit that leaves the field empty
        QTest::keyClicks(field, wet);
        QCOMPARE(stops->FuelConsumptionPerLap(), consumption);
        // The recomputed per-lap figure counts as an edit of the session.
        QVERIFY(Session().IsDirty());
    }

    void lapsToRun()
    {
        Field<QLineEdit>(u"pitstop_time_to_run"_s)->setText(u"1"_s);
        Field<QLineEdit>(u"pitstop_approx_lap_time"_s)->setText(u"97"_s);
        Field<QPushButton>(u"CalcLapsToRunButton"_s)->click();
        // Reading the time to run as one hour, 3600 / 97 = 37.1 laps, which comes out as 38; the
        // result goes into both the field and the session.
        QCOMPARE(Field<QLineEdit>(u"pitstop_laps_to_run"_s)->text(), u"38"_s);
        QCOMPARE(Session().Document().Field(u"pitstop_laps_to_run"_s), u"38"_s);
    }

    void everyKeyRoundTripsWithoutAnEdit()
    {
        const SessionDocument doc = FullDocument();
        // Loading a document must not raise Edited.
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        Panel().LoadFromDocument(doc);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(Panel().Track(), QStringLiteral("Assen"));
        QCOMPARE(Field<QLineEdit>(u"coolant_temp"_s)->text(), QStringLiteral("v coolant_temp"));
        QCOMPARE(Panel().PitStops()->Table()->rowCount(), 2);

        SessionDocument stored;
        Panel().StoreToDocument(stored);
        // The stored field map must equal the loaded one, the empty link keys included, so no key
        // is lost, renamed or added.
        QCOMPARE(stored.Fields(), doc.Fields());
        QCOMPARE(stored.driverNotes, doc.driverNotes);
        QCOMPARE(stored.vehicleNotes, doc.vehicleNotes);
        QCOMPARE(stored.pitStops.Entries(), doc.pitStops.Entries());
    }

    void unlistedValuesAreKeptOrLeft_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("stored");
        // 11 is outside the box's list, yet the text is stored back unchanged.
        QTest::newRow("rank outside 1..10 is kept") << "rank_setup"
                                                    << "11"
                                                    << "11";
        // An unknown track selects nothing, so it stores empty instead of the loaded name.
        QTest::newRow("track not in the tracks database selects nothing") << "track"
                                                                          << "Old Ring"
                                                                          << "";
        // The track condition takes typed text that is not among its choices.
        QTest::newRow("typed track condition") << "track_condition"
                                               << "Damp"
                                               << "Damp";
    }
    void unlistedValuesAreKeptOrLeft()
    {
        QFETCH(QString, key);
        QFETCH(QString, loaded);
        QFETCH(QString, stored);
        SessionDocument doc;
        doc.SetField(key, loaded);
        Panel().LoadFromDocument(doc);
        SessionDocument out;
        Panel().StoreToDocument(out);
        QCOMPARE(out.Field(key), stored);
        // A second load does not pile up earlier values.
        Panel().LoadFromDocument(SessionDocument());
        Panel().StoreToDocument(out);
        QCOMPARE(out.Field(key), QString());
    }

    void userEditsAreEditedAndStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("condition field") << "temperature"
                                         << "21.5";
        QTest::newRow("list-memory box") << "name_of_event"
                                         << "Spring Cup";
        QTest::newRow("general page field") << "competitors"
                                            << "24";
        QTest::newRow("tire field") << "rr_temp_inner"
                                    << "88";
        QTest::newRow("vehicle field") << "remaining_stroke_rear"
                                       << "12";
        QTest::newRow("pit-stop planning field") << "pitstop_laps_to_run"
                                                 << "30";
        QTest::newRow("pit-stop list-memory box") << "pitstop_fuel_tank_capacity"
                                                  << "22";
    }
    void userEditsAreEditedAndStored()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        Panel().LoadFromDocument(FullDocument());
        // The widget carries the document key as its name; for combo boxes the typing goes to
        // their line edit.
        QWidget* w = Panel().findChild<QWidget*>(key);
        QVERIFY(w);
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        if (auto* box = qobject_cast<QComboBox*>(w))
            edit = box->lineEdit();
        QVERIFY(edit);
        // Emptied before the spy starts, so only the typed keys are counted.
        edit->clear();
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        QTest::keyClicks(edit, typed);
        // At least one, since each keystroke may raise its own Edited.
        QVERIFY(edited.count() >= 1);
        SessionDocument stored;
        Panel().StoreToDocument(stored);
        QCOMPARE(stored.Field(key), typed);
    }

    void choicesAreEdits()
    {
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        // One step down from Brno in the track box is Mugello.
        QTest::keyClick(Panel().TrackBox(), Qt::Key_Down);
        QCOMPARE(Session().Track(), u"Mugello"_s);
        // The session's choice also moves the program-wide selection.
        QCOMPARE(mSelection->Name(), u"Mugello"_s); // chosen for the whole program
        auto* rank = Field<QComboBox>(u"rank_setup"_s);
        // One step down from the unset rank gives 1.
        QTest::keyClick(rank, Qt::Key_Down);
        // Exactly one Edited for the track and one for the rank.
        QCOMPARE(edited.count(), 2);
        QVERIFY(Session().IsDirty());
        QCOMPARE(Session().Field(u"rank_setup"_s), u"1"_s);
        SessionDocument stored;
        Panel().StoreToDocument(stored);
        QCOMPARE(stored.Field(u"track"_s), QStringLiteral("Mugello"));
        QCOMPARE(stored.Field(u"rank_setup"_s), QStringLiteral("1"));
    }

    void aTrackTheTracksPageKeepsIsShownBack()
    {
        // The leave check returns false, refusing to leave the track open on the tracks page.
        mSelection->SetLeaveCheck([] { return false; }); // unsaved track edits the user keeps
        QTest::keyClick(Panel().TrackBox(), Qt::Key_Down);
        // The box falls back to Brno and the session keeps Brno, with nothing marked dirty.
        QCOMPARE(Panel().Track(), u"Brno"_s);
        QCOMPARE(Session().Track(), u"Brno"_s);
        QVERIFY(!Session().IsDirty());
    }

    void theBoxFollowsTheTrackList()
    {
        mTracks->AddTrack(u"Zolder"_s); // selected on the tracks page
        mSelection->NotifyListChanged();
        // The box now lists four tracks and shows the newly selected one; a list change from the
        // program is not a session edit.
        QCOMPARE(Panel().TrackBox()->count(), 4);
        QCOMPARE(Panel().Track(), u"Zolder"_s);
        QVERIFY(!Session().IsDirty());
    }

    void programChangesAreNotEdits()
    {
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        // A selection change, a field set by code, new units, a vehicle type and an open are all
        // done by the program; none may raise Edited.
        mTracks->Select(0);
        mSelection->NotifyListChanged();
        Session().SetField(u"session_type"_s, u"Race"_s);
        Session().SetUnits(Units(UnitSystem::UsStandard, TemperatureUnit::Fahrenheit, PressureUnit::InHg));
        Panel().SetVehicleType(u"car"_s);
        OpenAsSession(FullDocument());
        QCOMPARE(edited.count(), 0);
        // After the open the field shows the opened document's value.
        QCOMPARE(Panel().FieldText(u"session_type"_s), u"v session_type"_s);
    }

    void notesAreStoredWithCrLf()
    {
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        QPlainTextEdit* notes = Panel().GeneralPage()->DriverNotes();
        QTest::keyClicks(notes, u"Grip low"_s);
        // Return puts a newline in the editor; storing turns it into CRLF.
        QTest::keyClick(notes, Qt::Key_Return);
        // Markup typed into the notes stays literal text.
        QTest::keyClicks(notes, u"<b>not bold</b>"_s);
        QVERIFY(edited.count() >= 1);
        SessionDocument stored;
        Panel().StoreToDocument(stored);
        QCOMPARE(stored.driverNotes, QStringLiteral("Grip low\r\n<b>not bold</b>"));
    }

    void tireFormFollowsTheVehicleType_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("carForm");
        QTest::addColumn<bool>("sideTire");
        QTest::addColumn<bool>("strokeGroup");
        // Columns: car tire form instead of the motorcycle one, side tire fields shown,
        // remaining-stroke group shown.
        QTest::newRow("motorcycle") << "mc" << false << false << true;
        QTest::newRow("sidecar") << "sidecar" << false << true << true;
        QTest::newRow("kart") << "gokart" << true << false << false;
        QTest::newRow("car") << "car" << true << false << false;
    }
    void tireFormFollowsTheVehicleType()
    {
        QFETCH(QString, vehicle);
        QFETCH(bool, carForm);
        QFETCH(bool, sideTire);
        QFETCH(bool, strokeGroup);
        Panel().SetVehicleType(u"sidecar"_s); // from another type, so nothing stays from the start-up form
        Panel().SetVehicleType(vehicle);
        NotesTiresPage* tires = Panel().TiresPage();
        // mc and sidecar share the motorcycle form; only sidecar shows the side tire fields.
        QCOMPARE(tires->CurrentForm(), carForm ? tires->CarForm() : tires->MotorcycleForm());
        QCOMPARE(tires->SideTireShown(), sideTire);
        QCOMPARE(Field<QLineEdit>(u"side_temp_middle"_s)->isHidden(), !sideTire);
        QCOMPARE(Panel().VehiclePage()->RemainingStrokeGroup()->isHidden(), !strokeGroup);
        // The other form keeps its values: they are stored whatever the form shown.
        Panel().LoadFromDocument(FullDocument());
        SessionDocument stored;
        Panel().StoreToDocument(stored);
        // fl_circumference and side_pressure_hot sit on different forms, yet both are stored
        // whichever form is shown.
        QCOMPARE(stored.Field(u"fl_circumference"_s), QStringLiteral("v fl_circumference"));
        QCOMPARE(stored.Field(u"side_pressure_hot"_s), QStringLiteral("v side_pressure_hot"));
    }

    void clearNotes_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("cleared");
        // Only Yes clears; No keeps everything and leaves the freshly opened session clean.
        QTest::newRow("yes clears and loads the templates") << PromptAnswer::Yes << true;
        QTest::newRow("anything else keeps the notes") << PromptAnswer::No << false;
    }
    void clearNotes()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, cleared);
        // Templates in the data folder that Clear notes loads into the emptied notes.
        QVERIFY(WriteFile(mDir.filePath(u"pwdrivertemplate.txt"_s), "Tires:\r\nHandling:\r\n"));
        QVERIFY(WriteFile(mDir.filePath(u"pwvehicletemplate.txt"_s), "Leaks:"));
        const SessionDocument doc = FullDocument();
        OpenAsSession(doc);
        Panel().PitStops()->SetFuelConsumptionPerLap(u"2.5"_s);
        // The fake prompter answers with the row's answer.
        mPrompter.Expect(QStringLiteral("Clear all session notes?"), answer);
        Panel().GeneralPage()->ClearNotesButton()->click();
        QCOMPARE(mPrompter.asked, QStringList{u"Clear all session notes?"_s});
        QCOMPARE(Session().IsDirty(), cleared);

        SessionDocument stored;
        Panel().StoreToDocument(stored);
        if (!cleared) {
            QCOMPARE(stored.Fields(), doc.Fields());
            QCOMPARE(stored.driverNotes, doc.driverNotes);
            return;
        }
        // Driver notes become the template text, CRLF included.
        QCOMPARE(stored.driverNotes, QStringLiteral("Tires:\r\nHandling:\r\n"));
        QCOMPARE(stored.vehicleNotes, QStringLiteral("Leaks:"));
        QVERIFY(stored.pitStops.Entries().empty());
        QCOMPARE(Panel().PitStops()->Table()->rowCount(), 0);
        // Every notes key is emptied.
        for (const QString& key : SessionDocument::NotesKeys())
            QVERIFY2(stored.Field(key).isEmpty(), qPrintable(key));
        // Results of the session are emptied too, not only the notes keys.
        for (const char* key :
             {"competitors", "competitors_best_lap", "best_competitor_name", "position", "rank_setup"})
            QVERIFY2(stored.Field(QLatin1String(key)).isEmpty(), key);
        // The conditions of the session stay.
        QCOMPARE(stored.Field(u"name_of_event"_s), QStringLiteral("v name_of_event"));
        QCOMPARE(stored.Field(u"track"_s), QStringLiteral("Assen"));
        QCOMPARE(stored.Field(u"amount_fuel"_s), QStringLiteral("v amount_fuel"));
    }

    void templatesSaveAndLoad_data()
    {
        QTest::addColumn<bool>("driver");
        QTest::newRow("driver notes") << true;
        QTest::newRow("vehicle notes") << false;
    }
    void templatesSaveAndLoad()
    {
        QFETCH(bool, driver);
        // The same checks run on the driver editor of the general page and the vehicle editor of
        // the vehicle page.
        NotesEditor* editor =
            driver ? Panel().GeneralPage()->DriverNotes() : Panel().VehiclePage()->VehicleNotes();
        const QString file = driver ? u"pwdrivertemplate.txt"_s : u"pwvehicletemplate.txt"_s;
        // Each editor keeps its template in the data folder under its own file name.
        QCOMPARE(editor->TemplatePath(), mDir.filePath(file));
        // With no template file, LoadTemplate returns false and leaves the text as it is.
        QVERIFY(!editor->LoadTemplate()); // no template yet: the notes stay
        editor->setPlainText(u"Gearing:\nWeather: é"_s);
        mPrompter.Expect(QStringLiteral("Template saved!"), PromptAnswer::Ok);
        QVERIFY(editor->SaveTemplate());
        QCOMPARE(mPrompter.asked, QStringList{u"Template saved!"_s});
        // The saved file has CRLF line ends and é encoded as UTF-8.
        QCOMPARE(ReadFile(mDir.filePath(file)), QByteArray("Gearing:\r\nWeather: \xc3\xa9"));

        editor->setPlainText(u"something else"_s);
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        // Loading replaces the text with the template and counts as an edit.
        QVERIFY(editor->LoadTemplate());
        QCOMPARE(editor->toPlainText(), QStringLiteral("Gearing:\nWeather: é"));
        QVERIFY(edited.count() >= 1);
    }

    void oldTemplateInWindows1252()
    {
        // A template written in Windows-1252, not valid UTF-8, still loads with its accented
        // letter, and its CRLF becomes a single newline.
        QVERIFY(WriteFile(mDir.filePath(u"pwdrivertemplate.txt"_s), "Caf\xe9\r\n"));
        NotesEditor* editor = Panel().GeneralPage()->DriverNotes();
        QVERIFY(editor->LoadTemplate());
        QCOMPARE(editor->toPlainText(), QStringLiteral("Café\n"));
    }

    void failedTemplateSaveIsTold()
    {
        // A data folder that does not exist and no settings object, so writing the template must
        // fail.
        SessionNotesPanel panel(Session(), mCommands, nullptr, mDir.filePath(u"no such folder"_s));
        NotesEditor* editor = panel.VehiclePage()->VehicleNotes();
        editor->setPlainText(u"new"_s);
        mPrompter.ExpectStartingWith(QStringLiteral("Cannot write"), PromptAnswer::Ok);
        // SaveTemplate returns false, tells the user once and leaves no file behind.
        QVERIFY(!editor->SaveTemplate());
        QCOMPARE(mPrompter.asked.size(), 1);
        QVERIFY(mPrompter.asked.first().startsWith(u"Cannot write"_s));
        QVERIFY(!QFile::exists(editor->TemplatePath()));
    }

    void linkedFileOpenButton_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("existing"); // created in the data folder; empty = none
        QTest::addColumn<bool>("enabled");
        // "@" is replaced by the data folder in the test body.
        QTest::newRow("existing file, full path") << "@/onboard.avi"
                                                  << "onboard.avi" << true;
        // A relative path with backslashes is resolved against the data folder.
        QTest::newRow("relative path of an older version") << "Videos\\lap.avi"
                                                           << "Videos/lap.avi" << true;
        // A name that looks like markup must still show literally.
        QTest::newRow("name that looks like markup") << "@/<b>run</b>.avi"
                                                     << "<b>run</b>.avi" << true;
        // Without an existing file the open button is disabled and has no tooltip.
        QTest::newRow("missing file") << "@/gone.avi"
                                      << "" << false;
        QTest::newRow("no link") << ""
                                 << "" << false;
    }
    void linkedFileOpenButton()
    {
        QFETCH(QString, stored);
        QFETCH(QString, existing);
        QFETCH(bool, enabled);
        stored.replace(u"@"_s, mDir.path());
        if (!existing.isEmpty()) {
            // Creates the subfolder a relative link such as Videos/lap.avi needs before the file
            // is written.
            QDir(mDir.path()).mkpath(QFileInfo(mDir.filePath(existing)).path());
            QVERIFY(WriteFile(mDir.filePath(existing), "video"));
        }
        SessionDocument doc;
        doc.SetField(u"onboardvideo_filename"_s, stored);
        Panel().LoadFromDocument(doc);
        QPushButton* open = Panel().GeneralPage()->OnboardVideoLink()->OpenButton();
        QCOMPARE(open->isEnabled(), enabled);
        if (enabled) {
            QTextDocument shown;
            // The tooltip may be rich or plain text; turned into plain text either way, it must
            // read as the file's full native path, so markup in a name shows literally.
            shown.setHtml(Qt::mightBeRichText(open->toolTip()) ? open->toolTip()
                                                               : open->toolTip().toHtmlEscaped());
            QCOMPARE(shown.toPlainText(), QDir::toNativeSeparators(mDir.filePath(existing)));
        } else {
            QVERIFY(open->toolTip().isEmpty());
        }
        // The data-logging link, never set, stays disabled.
        QVERIFY(!Panel().GeneralPage()->DataLoggingLink()->OpenButton()->isEnabled());
        SessionDocument out;
        Panel().StoreToDocument(out);
        // The link is stored as loaded, so a relative path stays relative.
        QCOMPARE(out.Field(u"onboardvideo_filename"_s), stored);
    }

    void choosingALinkedFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing file") << true;
        QTest::newRow("missing file is linked and told") << false;
    }
    void choosingALinkedFile()
    {
        QFETCH(bool, exists);
        const QString folder = mDir.filePath(u"logs"_s);
        QDir().mkpath(folder);
        const QString chosen = QDir(folder).filePath(u"run1.log"_s);
        if (exists)
            QVERIFY(WriteFile(chosen, "log"));
        FileLinkButtons* link = Panel().GeneralPage()->DataLoggingLink();
        // The data folder given first is where the data-logging chooser is expected to start.
        Panel().SetLinkStartFolders(mDir.path(), QString());
        QString askedTitle, askedFolder;
        // Stands in for the file dialog: records its title and start folder and picks the chosen
        // path.
        link->SetAsker([&](const FileLinkSpec& link, const QString&, const QString& start) {
            askedTitle = link.title;
            askedFolder = start;
            return std::optional<QString>(chosen);
        });
        QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
        QSignalSpy folders(&Panel(), &SessionNotesPanel::LinkStartFolderChanged);
        const QString missing = QStringLiteral("File ") + chosen + QStringLiteral(" does not exist!");
        // A missing file is still linked, and the user is told once.
        if (!exists)
            mPrompter.Expect(missing, PromptAnswer::Ok);
        link->LinkButton()->click();
        QCOMPARE(askedTitle, QStringLiteral("Datalogging"));
        QCOMPARE(askedFolder, mDir.path());
        QCOMPARE(edited.count(), 1);
        QCOMPARE(folders.count(), 1);
        // The signal carries the settings key and the chosen file's folder, for the next chooser
        // to start in.
        QCOMPARE(folders.first().at(0).toString(), QStringLiteral("initial_dir_data_logging"));
        QCOMPARE(folders.first().at(1).toString(), folder);
        // Open is enabled only when the linked file exists.
        QCOMPARE(link->OpenButton()->isEnabled(), exists);
        QCOMPARE(mPrompter.asked,
                 exists ? QStringList{} : QStringList{u"File "_s + chosen + u" does not exist!"_s});
        SessionDocument out;
        Panel().StoreToDocument(out);
        QCOMPARE(out.Field(u"datalogging_filename"_s), chosen);

        // The same name again, or a cancelled dialog, changes nothing.
        if (!exists)
            mPrompter.Expect(missing, PromptAnswer::Ok); // still missing, and told again
        // Choosing the same path again raises no edit, though a missing file is reported again.
        link->LinkButton()->click();
        link->SetAsker(
            [](const FileLinkSpec&, const QString&, const QString&) { return std::optional<QString>(); });
        // An empty optional is a cancelled dialog and leaves the link as it was.
        link->LinkButton()->click();
        // Still the single edit from the first choice.
        QCOMPARE(edited.count(), 1);
    }

    void detonationsPerMile_data()
    {
        QTest::addColumn<QString>("perKm");
        QTest::addColumn<QString>("shownPerMile");
        QTest::addColumn<QString>("typedPerMile"); // empty = not touched
        QTest::addColumn<QString>("storedPerKm");
        // Columns: stored per km, shown per mile after switching to imperial, typed per mile,
        // stored per km at the end; 10 per km × 1.609 km a mile = 16.09, shown as 16.
        QTest::newRow("untouched figure keeps its stored value") << "10"
                                                                 << "16"
                                                                 << ""
                                                                 << "10";
        // 32 per mile / 1.609 = 19.9, stored as 20 per km.
        QTest::newRow("typed figure is stored per km") << "10"
                                                       << "16"
                                                       << "32"
                                                       << "20";
        // Text that is not a number shows nothing per mile, yet is stored unchanged while
        // untouched.
        QTest::newRow("stored text shows nothing and is kept") << "many"
                                                               << ""
                                                               << ""
                                                               << "many";
        // Zero shows nothing per mile but is still stored as 0.
        QTest::newRow("zero shows nothing") << "0"
                                            << ""
                                            << ""
                                            << "0";
    }
    void detonationsPerMile()
    {
        QFETCH(QString, perKm);
        QFETCH(QString, shownPerMile);
        QFETCH(QString, typedPerMile);
        QFETCH(QString, storedPerKm);
        SessionDocument doc;
        doc.SetField(u"detonations_per_km"_s, perKm);
        Panel().LoadFromDocument(doc);
        QLineEdit* field = Panel().VehiclePage()->DetonationsPerDistance();
        // In the starting units the field shows the stored per-km text unchanged.
        QCOMPARE(field->text(), perKm);
        // Imperial units turn the shown figure into detonations per mile.
        Panel().SetUnits(Units(UnitSystem::ImperialStandard, TemperatureUnit::Celsius, PressureUnit::Mbar));
        QCOMPARE(field->text(), shownPerMile);
        if (!typedPerMile.isEmpty()) {
            field->clear();
            QSignalSpy edited(&Panel(), &SessionNotesPanel::Edited);
            QTest::keyClicks(field, typedPerMile);
            QVERIFY(edited.count() >= 1);
        }
        SessionDocument out;
        Panel().StoreToDocument(out);
        QCOMPARE(out.Field(u"detonations_per_km"_s), storedPerKm);
    }
};

QTEST_MAIN(TestSessionNotesPanel)
#include "tst_sessionnotespanel.moc"
