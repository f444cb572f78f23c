// The open session without any widget: save and open through the command boundary, the unsaved state
// and its questions, the session's track and the selected track, the units its fields are shown in,
// the notes templates, and the sections another part keeps in the same file.
#include "Fakes.h"
#include "core/foundation/CommandRunner.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/ActiveSession.h"
#include "core/timing/TimingController.h"
#include "core/timing/TimingLinks.h"
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TracksDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/") + QLatin1String(name);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds Assen at index 0, with a length value, and Mugello at index 1. It then selects Assen and
// clears the dirty flag, so the rig starts from a database that reports no unsaved edits.
TracksDatabase TwoTracks()
{
    TracksDatabase db;
    db.AddTrack(u"Assen"_s);
    db.AddTrack(u"Mugello"_s);
    db.Record(0).SetValue(u"length"_s, u"4542"_s);
    db.Select(0);
    db.SetDirty(false);
    return db;
}

// An open session over two tracks (Assen selected) in a temporary data folder, every seam faked.
struct Rig {
    // Members are built in declaration order, so the folder, the fakes, the runner and the track
    // source all exist before session takes references to them and to dir.path().
    QTemporaryDir dir;
    test::FakeClock clock;
    test::FakeBeeper beeper;
    test::FakePrompter prompter;
    test::FakeDialogs dialogs;
    // The runner reports failed commands through the fake prompter, so prompter has to be declared
    // above it.
    CommandRunner commands{prompter};
    TracksDatabase tracks = TwoTracks();
    SelectedTrackSource track{tracks};
    ActiveSession session{clock, beeper, commands, dialogs, track, dir.path()};

    // The Sessions subfolder is made first because every saved file and every proposed dialog
    // start in these tests lies inside it.
    Rig() { QDir().mkpath(dir.filePath(u"Sessions"_s)); }
    // An empty name gives the folder path ending in a slash, for example ".../Sessions/", which
    // saveCommandProposesTheSessionsName trims with chopped(1).
    QString SessionPath(const QString& name) const { return dir.filePath(u"Sessions/"_s + name); }
    // Starts the slot, times the laps and stops it.
    void Laps(int slot, std::initializer_list<quint32> laps)
    {
        // The first TimeDriver after the start only begins timing, and each later one closes a lap
        // of the given length. {83'456, 84'120} therefore leaves two recorded laps.
        TimingController& t = session.Timing();
        t.StartSession(slot);
        t.TimeDriver(slot);
        for (quint32 ms : laps) {
            clock.Advance(ms);
            t.TimeDriver(slot);
        }
        t.StopSession(slot);
    }
    // A session saved to "one.ses" and opened again, as a racer has it after a restart.
    QString SavedAndReopened()
    {
        // Slot 1 gets two laps and a session type, so a reopened session has both timing data and
        // a field to compare against.
        Laps(1, {83'456, 84'120});
        session.SetField(u"session_type"_s, u"Practice"_s);
        const QString path = SessionPath(u"one.ses"_s);
        session.Save(path);
        session.Open(path);
        return path;
    }
};

// Stands in for a part that keeps its own section in the session file. It writes
// tires_setup/compound, and on reading it either stores the compound or throws PwError when refuse
// is set.
class SectionsStub final : public ISessionSections {
public:
    QString value = u"soft"_s;
    QString read;
    bool refuse = false;
    void WriteSections(TTxtParser& w) override
    {
        w.WriteHeader(u"tires_setup"_s);
        w.WriteId(u"compound"_s, value);
    }
    void ReadSections(TTxtParser& r) override
    {
        if (refuse)
            throw PwError(u"This setup cannot be read."_s);
        read = r.ReadId(u"tires_setup"_s, u"compound"_s);
    }
};

} // namespace

class TestActiveSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveAndOpenWithoutAWidget()
    {
        Rig r;
        r.Laps(1, {83'456, 84'120});
        r.Laps(3, {90'001});
        r.session.SetField(u"weather"_s, u"Rain"_s);
        // Edit changes the document directly; the dirty check below shows that changes made this
        // way count as unsaved.
        r.session.Edit([](SessionDocument& d) {
            d.driverNotes = u"Front pushes\r\nsofter rebound"_s;
            d.pitStops.SetEntries({{u"12"_s, u"full"_s, u"wets"_s, {}}});
        });
        QVERIFY(r.session.IsDirty());
        // The spy starts after the edits, so it counts only the file-name change caused by the
        // first save.
        QSignalSpy names(&r.session, &ActiveSession::FileNameChanged);
        const QString path = r.SessionPath(u"one.ses"_s);
        r.session.Save(path);
        QVERIFY(!r.session.IsDirty());
        QCOMPARE(r.session.FileName(), path);
        QCOMPARE(names.count(), 1);
        // The recent list holds just the one path that was saved.
        QCOMPARE(r.session.Recent().Entries(), QStringList{path});

        // Something else, then the file again.
        r.session.SetField(u"weather"_s, u"Dry"_s);
        // The weather and the driver name are both changed after saving, so the open that follows
        // has to replace them with what the file holds.
        r.session.Timing().SetDriverName(1, u"Someone else"_s);
        QSignalSpy loaded(&r.session, &ActiveSession::Loaded);
        QVERIFY(r.session.Open(path));
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!r.session.IsDirty());
        QCOMPARE(r.session.Field(u"weather"_s), u"Rain"_s);
        // The file was saved with the default name, so the rename to "Someone else" is gone after
        // the open.
        QCOMPARE(r.session.Timing().DriverName(1), u"Driver 1"_s);
        QCOMPARE(r.session.Document().driverNotes, u"Front pushes\r\nsofter rebound"_s);
        QCOMPARE(r.session.Document().pitStops.Entries().size(), size_t(1));
        QCOMPARE(r.session.Timing().LapTimer(1).RecordedCount(), 2);
        // 84'120 ms, the second lap, is shown as minutes:seconds.milliseconds, giving 1:24.120.
        QCOMPARE(r.session.Timing().Grid(1).Cell(1, 1), u"1:24.120"_s);
        QCOMPARE(r.session.Timing().LapTimer(3).GetLapTime(1), 90'001);

        // What was opened is written again byte for byte.
        const QString again = r.SessionPath(u"again.ses"_s);
        r.session.Save(again);
        // Equal bytes show that reading and writing lose nothing, including the CR LF break inside
        // the driver notes.
        QCOMPARE(ReadBytes(again), ReadBytes(path));
    }

    void editsMarkTheSessionChanged()
    {
        Rig r;
        QSignalSpy dirty(&r.session, &ActiveSession::DirtyChanged);
        r.session.SetField(u"position"_s, r.session.Field(u"position"_s)); // the same text is no edit
        QVERIFY(!r.session.IsDirty());
        r.session.SetField(u"position"_s, u"3"_s);
        QVERIFY(r.session.IsDirty());
        r.session.SetField(u"position"_s, u"4"_s);
        QCOMPARE(dirty.count(), 1); // told once
        // Clears the unsaved state so the pit stop step below has to set it again on its own.
        r.session.ClearChanged();
        r.session.PitStops().Add({u"3"_s, {}, u"rain tires"_s, {}});
        // Adding to the pit stop list goes through its own object; the dirty check follows the Add
        // and PitStopsEdited pair.
        r.session.PitStopsEdited();
        QVERIFY(r.session.IsDirty());
        r.session.ClearChanged();
        {
            const TimingLoadingScope loading(r.session.Timing()); // a file is being opened
            // While the loading scope lives, a field change is taken as part of reading a file and
            // leaves the session clean. After the scope ends, a timing edit such as a driver name
            // marks the session dirty again.
            r.session.SetField(u"position"_s, u"5"_s);
        }
        QVERIFY(!r.session.IsDirty());
        r.session.Timing().SetDriverName(2, u"Bea"_s);
        QVERIFY(r.session.IsDirty());
    }

    // A track chosen on the session page of a reopened session is a change that is saved.
    void choosingATrack_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("leaveAllowed");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("trackAfter");
        QTest::newRow("another track") << "Mugello" << true << true << "Mugello";
        // The source's leave check refuses, so the choice is dropped, Assen stays and nothing
        // becomes unsaved.
        QTest::newRow("the tracks page keeps its unsaved track") << "Mugello" << false << false << "Assen";
        QTest::newRow("the same track") << "Assen" << true << false << "Assen";
    }
    void choosingATrack()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, leaveAllowed);
        QFETCH(bool, changed);
        QFETCH(QString, trackAfter);
        Rig r;
        const QString path = r.SavedAndReopened();
        r.track.SetLeaveCheck([leaveAllowed] { return leaveAllowed; });
        QSignalSpy trackSpy(&r.session, &ActiveSession::TrackChanged);
        // ChooseTrack returns true when the track changed or is already the chosen one. The "same
        // track" row therefore gets true with no change, and the refused row gets false.
        QCOMPARE(r.session.ChooseTrack(chosen), changed || chosen == trackAfter);
        QCOMPARE(r.session.IsDirty(), changed);
        QCOMPARE(r.session.Track(), trackAfter);
        QCOMPARE(r.track.Name(), trackAfter);
        // A choice that changes nothing may emit no TrackChanged, so the emitted name is checked
        // only when a signal came.
        if (!trackSpy.isEmpty())
            QCOMPARE(trackSpy.last().at(0).toString(), trackAfter);
        // Saving and reading the conditions section shows that the written track is the one now in
        // effect.
        r.session.Save(path);
        TTxtParser file;
        file.OpenFile(path);
        QCOMPARE(file.ReadId(u"conditions"_s, u"track"_s), trackAfter);
    }

    void theSessionFollowsTheTracksPage()
    {
        Rig r;
        r.SavedAndReopened();
        QSignalSpy trackSpy(&r.session, &ActiveSession::TrackChanged);
        // Selecting on the source rather than through ChooseTrack moves the session's track and
        // emits one TrackChanged. It is not counted as an edit of the session.
        r.track.Select(1); // chosen on the tracks page
        QCOMPARE(r.session.Track(), u"Mugello"_s);
        QCOMPARE(trackSpy.count(), 1);
        QVERIFY(!r.session.IsDirty());
        r.tracks.RenameTrack(1, u"Mugello Circuit"_s);
        // The rename in the database reaches the session only after the source announces that its
        // list changed.
        r.track.NotifyListChanged();
        QCOMPARE(r.session.Track(), u"Mugello Circuit"_s);
    }

    void aTrackThatIsNotListedSelectsNothing()
    {
        Rig r;
        QVERIFY(r.session.Open(Fixture("unlisted_track.ses")));
        // A track missing from the database leaves the session's track empty, while the source
        // stays on Assen.
        QCOMPARE(r.session.Track(), QString());
        QCOMPARE(r.track.Name(), u"Assen"_s); // the tracks page keeps its track
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        QTest::newRow("another vehicle type")
            << "car.ses"
            << "Vehicle types doesn't match!\nChange vehicle to car to open this setup.";
        // %1 stands for the file's path.
        QTest::newRow("damaged split times")
            << "damaged_splits.ses"
            << "The split times of driver 2 (Ben) in %1 cannot be read: '' is not a valid integer value";
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        Rig r;
        // The session gets a file name and two laps, then an edit that makes it unsaved. A refused
        // open must keep the name, the unsaved state, the field, the laps and the Live timing
        // state.
        const QString mine = r.SavedAndReopened();
        r.session.SetField(u"weather"_s, u"Rain"_s);
        const QString path = Fixture(qPrintable(fixture));
        // The fixture path replaces %1 before the expectation is set, so the prompt has to match
        // the full text.
        r.prompter.Expect(message.replace(u"%1"_s, path), PromptAnswer::Ok);
        // The open fails inside the runner, which shows the error through the prompter and returns
        // false.
        QVERIFY(!r.commands.Run([&] { r.session.Open(path); }));
        QCOMPARE(r.session.FileName(), mine);
        QVERIFY(r.session.IsDirty());
        QCOMPARE(r.session.Field(u"weather"_s), u"Rain"_s);
        QCOMPARE(r.session.Timing().LapTimer(1).RecordedCount(), 2);
        QCOMPARE(r.session.Timing().GetState(), TimingState::Live);
    }

    void damagedLinesAreToldOnceAfterTheOpen()
    {
        Rig r;
        // Both damaged lines are joined by a newline into one Error prompt. Run still returns
        // true, since the open itself went through.
        r.prompter.Expect(u"Missing terminating ; for identifier class=\n"
                          "Missing terminating ; for identifier weather="_s,
                          PromptAnswer::Ok);
        QVERIFY(r.commands.Run([&] { r.session.Open(Fixture("missing_semicolons.ses")); }));
        QCOMPARE(r.prompter.questions.size(), size_t(1));
        QCOMPARE(r.prompter.questions.front().kind, PromptKind::Error);
        QCOMPARE(r.session.Field(u"session_type"_s), u"Practice"_s); // the lines after them are read
        // The weather line is one of the damaged ones, so weather stays empty.
        QCOMPARE(r.session.Field(u"weather"_s), QString());
    }

    // The elapsed time shown when a slot stops is the one shown after reopening, even when the wall
    // clock read a millisecond apart from the ticks.
    void elapsedTimeSurvivesReopening()
    {
        Rig r;
        TimingController& t = r.session.Timing();
        t.StartSession(1);
        // The tick counter moves 193'006 ms, while the wall clock moves 193'005 ms, expressed as a
        // fraction of a day of 86'400'000 ms.
        r.clock.tick += 193'006;
        r.clock.now += 193'005.0 / 86'400'000.0;
        t.StopSession(1);
        // 193'006 ms is 3 min 13.006 s. The saved and reopened file has to give back this same
        // figure, not one a millisecond off.
        QCOMPARE(t.Figures(1).elapsed, u"3:13.006"_s);
        const QString path = r.SessionPath(u"elapsed.ses"_s);
        r.session.Save(path);
        QVERIFY(r.session.Open(path));
        QCOMPARE(t.Figures(1).elapsed, u"3:13.006"_s);
    }

    void aSlotWithoutLapsShowsItsStartAndLength()
    {
        Rig r;
        QVERIFY(r.session.Open(Fixture("no_laps.ses")));
        const SlotFigures& f = r.session.Timing().Figures(1);
        QCOMPARE(f.sessionStart, u"2024-05-12 14.30"_s);
        QCOMPARE(f.elapsed, u"5:00.000"_s); // 0.00347222 days, read back to the nearest millisecond
        QVERIFY(f.bestLap.isEmpty());
        // Slot 2 has no start in the file, so its start stays empty.
        QVERIFY(r.session.Timing().Figures(2).sessionStart.isEmpty());
    }

    void saveCommandProposesTheSessionsName()
    {
        Rig r;
        // An empty path from the fake dialog means cancelled, so SaveCommand returns false and the
        // edit remains unsaved.
        r.dialogs.ExpectSaveFile({}); // cancelled
        r.session.SetField(u"weather"_s, u"Rain"_s);
        QVERIFY(!r.session.SaveCommand());
        QVERIFY(r.session.IsDirty());
        // Before the first save, the dialog starts at the Sessions folder, without the trailing
        // separator.
        QCOMPARE(r.dialogs.requests.back().start, r.SessionPath({}).chopped(1));
        QCOMPARE(r.dialogs.requests.back().filter, u"Session files (*.ses)"_s);

        // The typed name has no extension, so ".ses" is added and "typed.ses" becomes the file
        // name.
        r.dialogs.ExpectSaveFile(r.SessionPath(u"typed"_s)); // the extension is added
        QVERIFY(r.session.SaveCommand());
        QCOMPARE(r.session.FileName(), r.SessionPath(u"typed.ses"_s));
        r.dialogs.ExpectSaveFile({});
        r.session.SaveCommand();
        // Once a file name exists, the next save dialog starts at that file.
        QCOMPARE(r.dialogs.requests.back().start, r.SessionPath(u"typed.ses"_s));
    }

    void smartSaveProposesTrackDateAndType_data()
    {
        QTest::addColumn<bool>("trackFolders");
        QTest::addColumn<QString>("folder");
        QTest::newRow("sessions folder") << false << "Sessions";
        QTest::newRow("one folder per track") << true << "Sessions/Assen";
    }
    void smartSaveProposesTrackDateAndType()
    {
        QFETCH(bool, trackFolders);
        QFETCH(QString, folder);
        Rig r;
        r.session.SetSmartSaveIntoTrackFolders(trackFolders);
        r.session.SetField(u"session_type"_s, u"Practice"_s);
        r.dialogs.ExpectSaveFile({});
        QVERIFY(!r.session.SmartSaveCommand());
        // No lap yet: the date is now (the fake clock's 2023-03-15 12.00).
        QCOMPARE(r.dialogs.requests.back().start,
                 r.dir.filePath(folder + u"/Assen 2023-03-15 12.00 Practice.ses"_s));
        // The proposed folder exists even though the dialog was cancelled. With track folders it
        // is Sessions/<selected track>, here Sessions/Assen.
        QCOMPARE(QFileInfo(r.dir.filePath(folder)).isDir(), true);
    }

    void leavingAChangedSession_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savedTo"); // empty: the save dialog is cancelled
        QTest::addColumn<bool>("opens");
        QTest::newRow("yes and saved") << int(PromptAnswer::Yes) << "kept.ses" << true;
        QTest::newRow("yes, save cancelled: stays") << int(PromptAnswer::Yes) << "" << false;
        QTest::newRow("no") << int(PromptAnswer::No) << "" << true;
        QTest::newRow("cancel") << int(PromptAnswer::Cancel) << "" << false;
    }
    void leavingAChangedSession()
    {
        QFETCH(int, answer);
        QFETCH(QString, savedTo);
        QFETCH(bool, opens);
        Rig r;
        r.session.SetField(u"weather"_s, u"Rain"_s);
        // The question comes only because the weather edit left the session unsaved.
        r.prompter.Expect(u"Unsaved Session changes exists, save now?"_s, PromptAnswer(answer));
        if (answer == int(PromptAnswer::Yes))
            r.dialogs.ExpectSaveFile(savedTo.isEmpty() ? QString() : r.SessionPath(savedTo));
        if (opens)
            r.dialogs.ExpectOpenFile({}); // the open dialog, cancelled
        QVERIFY(!r.session.OpenCommand());
        // Only a completed save clears the unsaved state. "No" goes on to the open dialog with the
        // edit still unsaved.
        QCOMPARE(r.session.IsDirty(), savedTo.isEmpty());
        QCOMPARE(QFileInfo::exists(r.SessionPath(u"kept.ses"_s)), !savedTo.isEmpty());
        if (opens)
            QCOMPARE(r.dialogs.requests.back().start, r.session.SessionsFolder());
    }

    void reopenOfAMissingFileIsTold()
    {
        Rig r;
        r.prompter.Expect(u"File gone.ses does not exist!"_s, PromptAnswer::Ok);
        // Reopen takes a bare name and looks in the Sessions folder. A missing one is reported,
        // and RunChecked returns false.
        QVERIFY(!r.commands.RunChecked([&] { return r.session.Reopen(u"gone.ses"_s); }));
        r.session.Save(r.SessionPath(u"here.ses"_s));
        QVERIFY(r.commands.RunChecked([&] { return r.session.Reopen(u"here.ses"_s); })); // in "Sessions"
    }

    void aSaveThatFailsKeepsTheSessionUnsaved()
    {
        Rig r;
        r.session.SetField(u"weather"_s, u"Rain"_s);
        QFile blocker(r.dir.filePath(u"Sessions/folder.ses"_s));
        // A folder with the target's name makes creating the file fail. The prompt is matched by
        // its start because the rest carries the path.
        QVERIFY(QDir().mkpath(blocker.fileName())); // a folder where the file should go
        r.dialogs.ExpectSaveFile(blocker.fileName());
        r.prompter.ExpectStartingWith(u"Cannot create file "_s, PromptAnswer::Ok);
        QVERIFY(!r.commands.RunChecked([&] { return r.session.SaveCommand(); }));
        QVERIFY(r.session.IsDirty());
        // The failed save leaves the session unsaved and without a file name.
        QCOMPARE(r.session.FileName(), QString());
    }

    void unitsShowTheFieldsAndFilesStayMetric()
    {
        Rig r;
        r.session.SetField(u"amount_fuel"_s, u"37.85"_s);
        r.session.SetField(u"fl_circumference"_s, u"1905"_s);
        r.session.ClearChanged();
        QSignalSpy loaded(&r.session, &ActiveSession::Loaded);
        const Units us(UnitSystem::UsStandard, TemperatureUnit::Celsius, PressureUnit::Mbar);
        // Changing units emits Loaded once so that shown fields refresh. 37.85 litres shows as
        // 10.0000 gallons, and 1905 shows as 75.000, which is 1905 / 25.4.
        r.session.SetUnits(us);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(r.session.Field(u"amount_fuel"_s), u"10.0000"_s);
        QCOMPARE(r.session.Field(u"fl_circumference"_s), u"75.000"_s);
        QVERIFY(!r.session.IsDirty()); // converting is no edit
        const QString path = r.SessionPath(u"us.ses"_s);
        r.session.Save(path);
        TTxtParser file;
        file.OpenFile(path);
        // The file keeps the metric values as they were entered, whatever units are shown.
        QCOMPARE(file.ReadId(u"conditions"_s, u"amount_fuel"_s), u"37.85"_s);
        QCOMPARE(file.ReadId(u"session_notes"_s, u"fl_circumference"_s), u"1905"_s);
    }

    // Slot 1's time display counts the laps the fuel allows from the fuel calculator's plan, typed in
    // gallons here and compared with the track's litres; without a plan the track's consumption counts.
    void fuelPlanCountsTheLapsTheFuelAllows_data()
    {
        QTest::addColumn<QString>("approx");
        QTest::addColumn<QString>("required");
        QTest::addColumn<qint64>("fuelLaps");
        // 37.85 l at the track's 5 l a lap is 7.57, which gives 7 whole laps.
        QTest::newRow("no plan: 37.85 l at 5 l a lap") << QString() << QString() << qint64(7);
        // 10 gal minus 2 gal kept leaves 8 gal, which at 1 gal a lap gives 8 laps.
        QTest::newRow("plan: 1 gal a lap, 2 gal kept") << u"1"_s << u"2"_s << qint64(8);
        // 10 gal minus 5 gal kept leaves 5 gal, about 18.9 l. At the track's 5 l a lap that gives
        // 3 whole laps.
        QTest::newRow("kept fuel only") << QString() << u"5"_s << qint64(3);
    }
    void fuelPlanCountsTheLapsTheFuelAllows()
    {
        QFETCH(QString, approx);
        QFETCH(QString, required);
        QFETCH(qint64, fuelLaps);
        // Records only what slot 1's display is told, so the test reads just that slot.
        struct Display final : ITimeDisplayLink {
            std::optional<qint64> laps;
            void SetLapsRemaining(int slot, std::optional<qint64> l) override
            {
                if (slot == 1)
                    laps = l;
            }
        } display;
        Rig r;
        r.tracks.Record(0).SetValue(u"fuel_consumption_dry_track"_s, u"5"_s); // litres per lap
        r.session.Timing().SetTimeDisplayLink(&display);
        r.session.SetUnits(Units(UnitSystem::UsStandard, TemperatureUnit::Celsius, PressureUnit::Mbar));
        r.session.SetField(u"amount_fuel"_s, u"10"_s); // 37.85 litres
        r.session.SetFuelPlan(approx, required);
        r.Laps(1, {90'000});
        const int lap = r.session.Timing().LapTimer(1).GetCurrentLap();
        // The display shows the laps the fuel allows minus the current lap.
        QCOMPARE(display.laps, std::optional<qint64>(fuelLaps - lap));
    }

    void resettingLapTimesRestartsTheFuelLaps()
    {
        Rig r;
        QSignalSpy cleared(&r.session, &ActiveSession::FuelLapsCleared);
        // The reset is called on the timing controller, and the session passes it on as one
        // FuelLapsCleared.
        r.session.Timing().ResetSessionsToolButtonClick();
        QCOMPARE(cleared.count(), 1);
    }

    void clearNotesLoadsTheTemplates_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("yes") << int(PromptAnswer::Yes) << true;
        QTest::newRow("cancel") << int(PromptAnswer::Cancel) << false;
    }
    void clearNotesLoadsTheTemplates()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        Rig r;
        QFile driver(r.dir.filePath(u"pwdrivertemplate.txt"_s));
        QVERIFY(driver.open(QIODevice::WriteOnly));
        // The template is written with LF breaks but comes back in the driver notes with CR LF, as
        // the check below expects.
        driver.write("Tires:\nHandling:");
        driver.close();
        r.session.SetField(u"name_of_event"_s, u"Cup"_s);
        r.session.SetField(u"top_speed"_s, u"231"_s);
        r.session.Edit([](SessionDocument& d) {
            d.vehicleNotes = u"Chain"_s;
            d.pitStops.SetEntries({{u"5"_s, u"full"_s, {}, {}}});
        });
        r.session.ClearChanged();
        r.prompter.Expect(u"Clear all session notes?"_s, PromptAnswer(answer));
        // AskClearNotes returns whether the question was confirmed. On Yes, session note fields
        // such as top_speed and the pit stops are emptied, and the driver notes are loaded from
        // the template.
        QCOMPARE(r.session.AskClearNotes(), cleared);
        QCOMPARE(r.session.IsDirty(), cleared);
        QCOMPARE(r.session.Field(u"top_speed"_s).isEmpty(), cleared);
        QCOMPARE(r.session.Document().pitStops.Entries().empty(), cleared);
        QCOMPARE(r.session.Document().driverNotes, cleared ? u"Tires:\r\nHandling:"_s : QString());
        QCOMPARE(r.session.Document().vehicleNotes, cleared ? QString() : u"Chain"_s); // no vehicle template
        QCOMPARE(r.session.Field(u"name_of_event"_s), u"Cup"_s);                       // the conditions stay
    }

    void aNewSessionKeepsWhatWasChosen()
    {
        Rig r;
        r.SavedAndReopened();
        r.prompter.Expect(u"Lap data for all drivers will be reset, continue?"_s, PromptAnswer::Ok);
        r.prompter.Expect(u"Clear all session notes?"_s, PromptAnswer::Cancel);
        // StartNew asks two questions in order. The lap reset is confirmed and the notes clearing
        // is cancelled. The new session then has no file name, is unsaved, has no laps, and takes
        // its track, event and type from the values passed.
        r.session.StartNew({u"Mugello"_s, u"Cup round 2"_s, u"Race"_s, true, true});
        QCOMPARE(r.session.FileName(), QString());
        QVERIFY(r.session.IsDirty());
        QCOMPARE(r.session.Timing().LapTimer(1).RecordedCount(), 0);
        QCOMPARE(r.session.Track(), u"Mugello"_s);
        QCOMPARE(r.session.Field(u"name_of_event"_s), u"Cup round 2"_s);
        QCOMPARE(r.session.Field(u"session_type"_s), u"Race"_s);
    }

    void sectionsOfAnotherPartTravelWithTheFile()
    {
        Rig r;
        SectionsStub sections;
        // Once registered, the stub's section is written into the same session file, and the
        // reader is handed back to it on open.
        r.session.SetSections(&sections);
        const QString path = r.SessionPath(u"setup.ses"_s);
        r.session.Save(path);
        TTxtParser file;
        file.OpenFile(path);
        QCOMPARE(file.ReadId(u"tires_setup"_s, u"compound"_s), u"soft"_s);
        QVERIFY(r.session.Open(path));
        QCOMPARE(sections.read, u"soft"_s);

        // A part that cannot read its sections refuses the file: nothing of the session changes.
        r.session.SetField(u"weather"_s, u"Rain"_s);
        sections.refuse = true;
        r.prompter.Expect(u"This setup cannot be read."_s, PromptAnswer::Ok);
        // The stub throws while reading, so the whole open is turned away, and the runner shows
        // the message and returns false.
        QVERIFY(!r.commands.Run([&] { r.session.Open(path); }));
        QCOMPARE(r.session.Field(u"weather"_s), u"Rain"_s);
        QVERIFY(r.session.IsDirty());
    }
};

// The tests run without a GUI application, since no widget is involved.
QTEST_GUILESS_MAIN(TestActiveSession)
#include "tst_activesession.moc"
