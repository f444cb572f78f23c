// Four-driver timing controller: session start and stop with their guards, timing events into the lap
// grid and figures, undo, pit stops, split count, Reset Lap Times, driver names and the calls it makes
// into the time displays, the pit board and the session.
#include "Fakes.h"
#include "core/timing/TimingController.h"

#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeBeeper;
using pw::test::FakeClock;
using pw::test::FakePrompter;

namespace {

// Records each call of the controller by name, in order, in calls; dirty goes up on
// MarkSessionChanged and comes down only when a save succeeds.
class FakeSession final : public ISessionLink {
public:
    QStringList calls;
    bool dirty = false;
    bool saveSucceeds = true;
    void MarkSessionChanged() override { dirty = true; }
    bool IsSessionDirty() const override { return dirty; }
    bool SaveSession() override
    {
        calls << QStringLiteral("save");
        if (saveSucceeds)
            dirty = false;
        return saveSucceeds;
    }
    // The part status offer, tyre history offer and stamp clearing only leave a name in calls, so
    // tests can check their order and count.
    void ClearPartStatusUpdateStamp() override { calls << QStringLiteral("clearStamp"); }
    void OfferPartStatusUpdate() override { calls << QStringLiteral("partStatus"); }
    void OfferTireHistoryUpdate() override { calls << QStringLiteral("tireHistory"); }
    void OpenLapTimeEntry(int slot, bool edit) override
    {
        // Logged as "entry <slot> edit" or "entry <slot> new", so tests can pick these calls out
        // by the word entry.
        calls << QStringLiteral("entry %1 %2").arg(slot).arg(edit ? u"edit"_s : u"new"_s);
    }
};

// Counts resets, keeps the last name given to each slot, and records timing events and step-backs
// as (slot, tick) pairs; ShowBoard is the only call that sets visible.
class FakePitBoard final : public IPitBoardLink {
public:
    bool visible = false;
    int resets = 0;
    std::map<int, QString> names;
    QList<QPair<int, quint32>> events, stepBacks;
    bool IsVisible() const override { return visible; }
    void ResetAll() override { ++resets; }
    void ShowBoard() override { visible = true; }
    void SetDriverName(int slot, const QString& name) override { names[slot] = name; }
    void TimingEvent(int slot, quint32 tick) override { events << qMakePair(slot, tick); }
    void StepBack(int slot, quint32 tick) override { stepBacks << qMakePair(slot, tick); }
};

// Logs display calls as short texts such as "freeze 1". lapsRemaining keeps the last value given
// to each slot: a slot missing from the map was never told, and nullopt means the count is hidden.
class FakeTimeDisplay final : public ITimeDisplayLink {
public:
    QStringList calls;
    std::map<int, std::optional<qint64>> lapsRemaining;
    void ShowForSession(int slot, const QString& caption) override { calls << u"show "_s + caption; }
    void FreezeAndReset(int slot) override { calls << QStringLiteral("freeze %1").arg(slot); }
    void StepBack(int slot) override { calls << QStringLiteral("stepBack %1").arg(slot); }
    void StopAndHide(int slot) override { calls << QStringLiteral("hide %1").arg(slot); }
    void PitIn(int slot) override { calls << QStringLiteral("pitIn %1").arg(slot); }
    void PitOut(int slot) override { calls << QStringLiteral("pitOut %1").arg(slot); }
    // Only the last laps-remaining value per slot is kept, which is what the tests compare.
    void SetLapsRemaining(int slot, std::optional<qint64> laps) override { lapsRemaining[slot] = laps; }
};

// Hands back the track texts as the test sets them; they stay empty unless a test fills them.
class FakeTrack final : public ITrackSource {
public:
    QString length, dry, wet;
    QString TrackLengthText() const override { return length; }
    QString DryFuelPerLapText() const override { return dry; }
    QString WetFuelPerLapText() const override { return wet; }
};

// Hands back the fuel texts as the test sets them, so tests can feed unparsable or empty values as
// well.
class FakeFuel final : public IFuelSource {
public:
    QString amount, approx, required;
    QString SessionFuelAmountText() const override { return amount; }
    QString ApproxConsumptionPerLapText() const override { return approx; }
    QString RequiredAfterRaceText() const override { return required; }
};

// A controller with every seam and link faked.
struct Rig {
    FakeClock clock;
    FakeBeeper beeper;
    FakePrompter prompter;
    FakeSession session;
    FakePitBoard pitBoard;
    FakeTimeDisplay display;
    FakeTrack track;
    FakeFuel fuel;
    // Members are built in the order they are declared, so the clock, beeper and prompter exist
    // before the controller that is given them.
    TimingController c{clock, beeper, prompter};
    Rig()
    {
        // The links are connected after construction; linksDefaultToSilence runs a controller
        // without them.
        c.SetSessionLink(&session);
        c.SetPitBoardLink(&pitBoard);
        c.SetTimeDisplayLink(&display);
        c.SetTrackSource(&track);
        c.SetFuelSource(&fuel);
    }
    // Moves the fake clock forward before the press, so the press is timed at the new tick;
    // returns whether the controller accepted it.
    bool Press(int slot, quint32 afterMs)
    {
        clock.Advance(afterMs);
        return c.TimeDriver(slot);
    }
    // Starts the slot and records the given lap times (whole laps, no splits).
    void Laps(int slot, std::initializer_list<quint32> laps)
    {
        c.StartSession(slot);
        // This press follows the start with no time passed; without included pit laps it is the
        // press that starts the first lap, so each following time becomes one recorded lap.
        c.TimeDriver(slot);
        for (quint32 ms : laps)
            Press(slot, ms);
    }
};

} // namespace

class TestTimingController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stateTableOfASlot()
    {
        Rig r;
        // An idle slot shows Start and Pit In, but timing, undo and Pit In are disabled.
        QVERIFY(r.c.StartShown(1) && !r.c.StopShown(1) && !r.c.TimingEnabled(1) && !r.c.UndoEnabled(1));
        QVERIFY(r.c.PitInShown(1) && !r.c.PitInEnabled(1) && !r.c.PitOutShown(1));
        // Reset Lap Times and the split count can be used only while no slot runs, as the checks
        // after StartSession show.
        QVERIFY(r.c.ResetLapTimesEnabled() && r.c.SplitCountEnabled());

        r.c.StartSession(1);
        QCOMPARE(r.c.GetSlotState(1), SlotState::Running);
        QVERIFY(!r.c.StartShown(1) && r.c.StopShown(1) && r.c.TimingEnabled(1) && r.c.UndoEnabled(1));
        QVERIFY(r.c.PitInShown(1) && r.c.PitInEnabled(1) && !r.c.PitOutShown(1));
        QVERIFY(!r.c.ResetLapTimesEnabled() && !r.c.SplitCountEnabled());
        // Driver1SessionActive follows slot 1 being started.
        QVERIFY(r.c.Driver1SessionActive());

        // PitInOut on a running slot goes into the pits: timing and undo are disabled and Pit In
        // is swapped for Pit Out.
        r.c.PitInOut(1);
        QCOMPARE(r.c.GetSlotState(1), SlotState::InPit);
        QVERIFY(r.c.StopShown(1) && !r.c.TimingEnabled(1) && !r.c.UndoEnabled(1));
        QVERIFY(!r.c.PitInShown(1) && r.c.PitOutShown(1) && r.c.PitOutEnabled(1));

        // StartStop stops the session straight from the pits, leaving the slot idle with Pit In
        // shown but disabled.
        r.c.StartStop(1);
        QCOMPARE(r.c.GetSlotState(1), SlotState::Idle);
        QVERIFY(r.c.StartShown(1) && r.c.PitInShown(1) && !r.c.PitInEnabled(1));
        QVERIFY(r.c.ResetLapTimesEnabled() && !r.c.Driver1SessionActive());
    }

    void startWithLapsAsksAndNoLeavesAllUnchanged()
    {
        Rig r;
        r.Laps(1, {80'000, 81'000});
        r.c.StopSession(1);
        // Start time and elapsed text are kept so the refused Start can be shown to have touched
        // neither.
        const double start = r.c.SessionStartTime(1);
        const QString elapsed = r.c.Figures(1).elapsed;
        r.prompter.Expect(QStringLiteral("All lap times will be reset, continue?"), PromptAnswer::No);
        // Time passes before the refused Start, so a start time that moved would show up below.
        r.clock.Advance(60'000);
        QVERIFY(!r.c.StartSession(1));
        QCOMPARE(r.prompter.asked, QStringList{u"All lap times will be reset, continue?"_s});
        QCOMPARE(r.c.GetSlotState(1), SlotState::Idle);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 2);
        QCOMPARE(r.c.Grid(1).RowCount(), 2);
        QCOMPARE(r.c.SessionStartTime(1), start);
        QCOMPARE(r.c.Figures(1).elapsed, elapsed);

        r.prompter.Expect(QStringLiteral("All lap times will be reset, continue?"), PromptAnswer::Yes);
        // After Yes the slot starts over: no events counted, no rows and no best lap.
        QVERIFY(r.c.StartSession(1));
        QCOMPARE(r.c.LapTimer(1).SplitCounter(), 0);
        QCOMPARE(r.c.Grid(1).RowCount(), 0);
        QVERIFY(r.c.Figures(1).bestLap.isEmpty());
    }

    void startSkipsTheQuestionWhileLoading()
    {
        Rig r;
        r.Laps(1, {80'000});
        r.c.StopSession(1);
        // While loading, a Start with recorded laps asks nothing and goes ahead.
        r.c.SetState(TimingState::Loading);
        QVERIFY(r.c.StartSession(1));
        QVERIFY(r.prompter.asked.isEmpty());
    }

    void includePitLapsTimesFromStartToStop()
    {
        Rig r;
        r.c.SetSessionIncludePitLaps(true);
        r.c.StartSession(1);
        // With pit laps included, the Start itself opens lap 1, so the grid has a row before any
        // press.
        QCOMPARE(r.c.Grid(1).Cell(0, 0), QStringLiteral("1")); // the start event opens lap 1
        QVERIFY(r.Press(1, 70'000));
        // The first press, 70 s after the start, is recorded as the first time.
        QCOMPARE(r.c.LapTimer(1).SplitTime(1), 70'000);
        r.clock.Advance(65'000);
        // Stopping records the 65 s since the last press as a second time, and elapsed is 70 + 65
        // = 135 s, shown as 2:15.000.
        r.c.StopSession(1);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 2);
        QCOMPARE(r.c.Grid(1).Cell(1, 1), QStringLiteral("1:05.000"));
        QCOMPARE(r.c.Figures(1).elapsed, QStringLiteral("2:15.000"));
    }

    void withoutIncludePitLapsTheFirstPressStarts()
    {
        Rig r;
        r.c.StartSession(1);
        // Without included pit laps the first press only starts timing; nothing is recorded yet.
        r.Press(1, 10'000);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 0);
        r.Press(1, 70'000);
        QCOMPARE(r.c.LapTimer(1).SplitTime(1), 70'000);
        r.clock.Advance(30'000);
        r.c.StopSession(1);
        // Stopping in this mode adds no time, so the count stays at the one lap.
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 1);
    }

    void refusedPressChangesNothing()
    {
        Rig r;
        r.Laps(1, {80'000});
        const LapGrid& grid = r.c.Grid(1);
        QSignalSpy inserted(&grid, &LapGrid::RowsInserted);
        QSignalSpy changed(&grid, &LapGrid::RowChanged);
        QSignalSpy reset(&grid, &LapGrid::GridReset);
        QSignalSpy slotChanged(&r.c, &TimingController::SlotChanged);
        QSignalSpy refused(&r.c, &TimingController::TimingRefused);
        const SlotFigures before = r.c.Figures(1);
        // Dirty is cleared after the setup laps so that only the refused press could raise it
        // again.
        r.session.dirty = false;
        const int displayCalls = r.display.calls.size();

        // A press 3 s after the last one is refused: the beeper sounds once and TimingRefused
        // carries slot 1.
        QVERIFY(!r.Press(1, 3'000));
        QCOMPARE(r.beeper.beeps, 1);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toInt(), 1);
        // A refused press emits no grid or slot signal and changes neither the figures, the
        // display calls nor the session's dirty flag.
        QCOMPARE(inserted.size() + changed.size() + reset.size() + slotChanged.size(), 0);
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(r.c.Figures(1).bestLap, before.bestLap);
        QCOMPARE(r.display.calls.size(), displayCalls);
        QVERIFY(!r.session.dirty);
    }

    void timingEventUpdatesOneRow()
    {
        Rig r;
        r.Laps(1, {80'000, 81'000});
        QSignalSpy inserted(&r.c.Grid(1), &LapGrid::RowsInserted);
        QSignalSpy reset(&r.c.Grid(1), &LapGrid::GridReset);
        // A third lap of 79 s appends one row at index 2 rather than rebuilding the grid.
        r.Press(1, 79'000);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(0).toInt(), 2);
        QCOMPARE(r.c.Grid(1).Cell(2, 1), QStringLiteral("1:19.000"));
        // 79 s is the fastest lap, so lap 3 becomes the best; the mean is (80 + 81 + 79) / 3 = 80
        // s.
        QCOMPARE(r.c.Grid(1).BestLap(), 3);
        QCOMPARE(r.c.Figures(1).bestLap, QStringLiteral("1:19.000 (3)"));
        QCOMPARE(r.c.Figures(1).meanLap, QStringLiteral("1:20.000"));
        // Each accepted time also freezes the slot's time display.
        QVERIFY(r.display.calls.contains(u"freeze 1"_s));
    }

    void bestRowMovesToTheFastestLap()
    {
        Rig r;
        r.Laps(1, {80'000, 70'000});
        QCOMPARE(r.c.Grid(1).BestLap(), 2);
        QSignalSpy changed(&r.c.Grid(1), &LapGrid::RowChanged);
        // A second 70 s lap ties the best, and the earlier lap 2 stays the best.
        r.Press(1, 70'000); // a tie keeps the earlier lap
        QCOMPARE(r.c.Grid(1).BestLap(), 2);
        r.Press(1, 65'000);
        // The 65 s lap 4 is now the best.
        QCOMPARE(r.c.Grid(1).BestLap(), 4);
        // The old best row (index 1) is repainted in its normal colours.
        bool oldRowRepainted = false;
        // Looks for any RowChanged on row index 1, the row of the old best lap 2.
        for (const auto& args : changed)
            oldRowRepainted = oldRowRepainted || args.first().toInt() == 1;
        QVERIFY(oldRowRepainted);
    }

    void undoAfterFirstTimeReturnsToStarted()
    {
        Rig r;
        // A track length makes the distance figure non-empty, so the undo below can be seen to
        // clear it.
        r.track.length = QStringLiteral("4000");
        r.Laps(1, {80'000});
        // The second running slot brings up the pit board, so the undo must also step it back.
        r.c.StartSession(2); // two running slots: the pit board is shown
        QVERIFY(r.pitBoard.visible);
        QVERIFY(!r.c.Figures(1).distance.isEmpty());
        QSignalSpy reset(&r.c.Grid(1), &LapGrid::GridReset);

        // Undoing the only lap rebuilds the grid with one GridReset and clears every figure except
        // the session start.
        r.c.UndoDriver(1);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(r.c.Grid(1).RowCount(), 0);
        const SlotFigures& f = r.c.Figures(1);
        QVERIFY(f.distance.isEmpty() && f.bestLap.isEmpty() && f.meanLap.isEmpty());
        QVERIFY(f.bestSpeed.isEmpty() && f.meanSpeed.isEmpty() && f.pitTime.isEmpty() && !f.pitTimeShown);
        QVERIFY(!f.sessionStart.isEmpty());
        QVERIFY(r.display.calls.contains(u"stepBack 1"_s));
        QCOMPARE(r.pitBoard.stepBacks.size(), 1);
        QCOMPARE(r.pitBoard.stepBacks.first().first, 1);
        // The pit board is stepped back with the tick the timer has as its last time after the
        // undo, the tick of the press that started timing.
        QCOMPARE(r.pitBoard.stepBacks.first().second, r.c.LapTimer(1).GetLastTime());

        r.Press(1, 5'000); // measured from the start event again
        // The next press 5 s later is measured from that starting press: 80 s + 5 s = 85 s.
        QCOMPARE(r.c.LapTimer(1).SplitTime(1), 85'000);
        QCOMPARE(r.c.Grid(1).Cell(0, 1), QStringLiteral("1:25.000"));
    }

    void undoOnlyWhileRunning()
    {
        Rig r;
        r.Laps(1, {80'000});
        r.c.StopSession(1);
        // Undo is ignored once the slot has stopped, so the lap stays.
        r.c.UndoDriver(1);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 1);
    }

    void splitCountRegroupsRecordedTimes()
    {
        Rig r;
        // With split count 2 each lap has three times, so the seven times become 30+31+32 = 93 s,
        // 29+30+31 = 90 s, and a third lap that has only its 28 s so far.
        r.Laps(1, {30'000, 31'000, 32'000, 29'000, 30'000, 31'000, 28'000});
        r.c.StopSession(1);
        QVERIFY(r.c.SetSplitCountText(QStringLiteral("2")));
        // Two splits give the columns Lap, Total, two split columns and Finish.
        QCOMPARE(r.c.Grid(1).Headings(),
                 (QStringList{u"Lap"_s, u"Total"_s, u"Split 1"_s, u"Split 2"_s, u"Finish"_s}));
        QCOMPARE(r.c.Grid(1).RowCount(), 3);
        QCOMPARE(r.c.Grid(1).Cell(0, 1), QStringLiteral("1:33.000"));
        // Column 4 is Finish: the last time of lap 2, 31 s.
        QCOMPARE(r.c.Grid(1).Cell(1, 4), QStringLiteral("31.000"));
        // The running third lap shows its first split where the total will stand.
        QCOMPARE(r.c.Grid(1).Cell(2, 1), QStringLiteral("28.000"));
        QCOMPARE(r.c.Grid(1).CellMs(0, 1), 93'000);
        // 90 s is the best lap, lap 2.
        QCOMPARE(r.c.Figures(1).bestLap, QStringLiteral("1:30.000 (2)"));
        // The split count is set for every slot, including slot 3 which recorded nothing.
        QCOMPARE(r.c.LapTimer(3).SplitTimesPerLap(), 2);
    }

    void splitCountTakesOnlyZeroToThree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("0 after 1") << "0" << 0;
        QTest::newRow("negative") << "-1" << 1;
        QTest::newRow("above the list") << "4" << 1;
        QTest::newRow("not a number") << "two" << 1;
        QTest::newRow("fraction") << "1.5" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void splitCountTakesOnlyZeroToThree()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        Rig r;
        r.c.SetSplitCount(1);
        r.session.dirty = false;
        r.c.SetSplitCountText(text);
        QCOMPARE(r.c.SplitCount(), expected);
        QCOMPARE(r.c.LapTimer(1).SplitTimesPerLap(), expected);
        // With no splits the grid has Lap and Total only; otherwise Lap, Total, one column per
        // split and Finish, e.g. 2 splits give 5 columns.
        QCOMPARE(r.c.Grid(1).ColumnCount(), expected == 0 ? 2 : expected + 3);
        // The session is marked changed only when the count really changes from 1.
        QCOMPARE(r.session.dirty, expected != 1);
    }

    void splitCountIsRefusedWhileASlotRuns()
    {
        Rig r;
        r.c.StartSession(3);
        // While slot 3 runs the split count can't change and stays at its starting value of 0.
        QVERIFY(!r.c.SetSplitCount(2));
        QCOMPARE(r.c.SplitCount(), 0);
    }

    void partStatusOfferedWhenTheLastSlotStops()
    {
        Rig r;
        r.c.StartSession(1);
        r.c.StartSession(2);
        r.c.StopSession(1);
        // Stopping slot 1 while slot 2 still runs offers nothing yet.
        QVERIFY(!r.session.calls.contains(u"partStatus"_s));
        r.c.StopSession(2);
        // When the last running slot stops, part status and tyre history are each offered once, in
        // that order.
        QCOMPARE(r.session.calls.filter(u"partStatus"_s).size(), 1);
        QCOMPARE(r.session.calls.filter(u"tireHistory"_s).size(), 1);
        QVERIFY(r.session.calls.indexOf(u"partStatus"_s) < r.session.calls.indexOf(u"tireHistory"_s));
        QVERIFY(!r.c.Driver1SessionActive());

        r.session.calls.clear();
        // A session in which slot 1 did not run offers nothing and leaves the stamp alone.
        r.c.StartSession(2); // slot 1 takes no part
        r.c.StopSession(2);
        QVERIFY(!r.session.calls.contains(u"partStatus"_s));
        QVERIFY(!r.session.calls.contains(u"clearStamp"_s));
    }

    void pitBoardShownForTwoRunningSlots()
    {
        Rig r;
        r.c.StartSession(1);
        QVERIFY(!r.pitBoard.visible);
        // The pit board appears when a second slot starts; it is reset once and given the running
        // slots' names, which default to Driver and the slot number.
        r.c.StartSession(3);
        QVERIFY(r.pitBoard.visible);
        QCOMPARE(r.pitBoard.resets, 1);
        QCOMPARE(r.pitBoard.names[1], QStringLiteral("Driver 1"));
        QCOMPARE(r.pitBoard.names[3], QStringLiteral("Driver 3"));
        // Slot 2 is not running, so the board gets no name for it.
        QVERIFY(r.pitBoard.names[2].isEmpty());
        r.Press(3, 1'000);
        QCOMPARE(r.pitBoard.events.size(), 1);
        // Each accepted press is passed to the board with its slot and the clock tick of the
        // press.
        QCOMPARE(r.pitBoard.events.first().second, r.clock.tick);
    }

    void nameBoxLeftAddsNewNamesOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // A non-blank name that is not a default name and not in the list yet is added to the end.
        QTest::newRow("a new name") << u"Anna"_s << QStringList{u"Bo"_s, u"Anna"_s};
        // Names such as Driver 4, which match a default name, are not added.
        QTest::newRow("a default name") << u"Driver 4"_s << QStringList{u"Bo"_s};
        QTest::newRow("already listed") << u"Bo"_s << QStringList{u"Bo"_s};
        // Text of spaces counts as empty and is not added.
        QTest::newRow("empty") << u"  "_s << QStringList{u"Bo"_s};
    }
    void nameBoxLeftAddsNewNamesOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Rig r;
        r.c.SetSelectableDriverNames({u"Bo"_s});
        r.c.DriverNameBoxLeft(2, text);
        QCOMPARE(r.c.SelectableDriverNames(), names);
    }

    void nameBoxLeftRenamesThePitBoard()
    {
        Rig r;
        r.c.StartSession(1);
        r.c.StartSession(2);
        r.session.dirty = false;
        r.c.SetDriverName(2, QStringLiteral("Cleo"));
        // Setting a name marks the session changed.
        QVERIFY(r.session.dirty);
        r.c.DriverNameBoxLeft(2, QStringLiteral("Cleo"));
        // Leaving the name box sends the name on to the pit board while the board is in use.
        QCOMPARE(r.pitBoard.names[2], QStringLiteral("Cleo"));
    }

    void distanceAndSpeedTexts_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("bestSpeed");
        QTest::addColumn<QString>("meanSpeed");
        // Laps of 80 s and 100 s: best 80 s, mean 90 s.
        QTest::newRow("metres") << "4000"
                                << "Metric"
                                << "8.000 km"
                                << "180.0 km/h"
                                << "160.0 km/h";
        // A decimal comma is read as a point: 2 × 4000.5 m = 8001 m, shown as 8.001 km.
        QTest::newRow("decimal comma") << "4000,5"
                                       << "Metric"
                                       << "8.001 km"
                                       << "180.0 km/h"
                                       << "160.0 km/h";
        // 4000 m = 2.486 miles (rounded first): 2.486 / 80 s and / 90 s.
        QTest::newRow("miles") << "4000"
                               << "US Standard"
                               << "4.972 miles"
                               << "111.9 mph"
                               << "99.4 mph";
        // A missing, non-numeric, zero or negative length leaves distance and both speeds empty.
        QTest::newRow("no length") << ""
                                   << "Metric"
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("text length") << "long"
                                     << "Metric"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("zero length") << "0"
                                     << "Metric"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("negative length") << "-4000"
                                         << "US Standard"
                                         << ""
                                         << ""
                                         << "";
    }
    void distanceAndSpeedTexts()
    {
        QFETCH(QString, length);
        QFETCH(QString, system);
        QFETCH(QString, distance);
        QFETCH(QString, bestSpeed);
        QFETCH(QString, meanSpeed);
        Rig r;
        r.track.length = length;
        // The unit system is picked by its name; the other two arguments are left empty.
        r.c.SetUnits(Units::FromWords(system, {}, {}));
        r.Laps(1, {80'000, 100'000});
        QCOMPARE(r.c.Figures(1).distance, distance);
        QCOMPARE(r.c.Figures(1).bestSpeed, bestSpeed);
        QCOMPARE(r.c.Figures(1).meanSpeed, meanSpeed);
        // After the undo only the 80 s lap remains, so the rebuilt best speed must be the same
        // text as before.
        r.c.UndoDriver(1); // the full redraw gives the same texts for one lap
        QCOMPARE(r.c.Figures(1).bestSpeed, bestSpeed);
    }

    void lapsRemainingOfSlotOne_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("approx");
        QTest::addColumn<QString>("dry");
        QTest::addColumn<QString>("wet");
        QTest::addColumn<QString>("required");
        QTest::addColumn<qint64>("laps"); // -1 = hidden
        // After 2 laps.
        QTest::newRow("approx consumption") << "20"
                                            << "2.5"
                                            << "9"
                                            << ""
                                            << "" << qint64(6);
        QTest::newRow("required after race kept back") << "20"
                                                       << "2.5"
                                                       << ""
                                                       << ""
                                                       << "5" << qint64(4);
        QTest::newRow("dry consumption") << "20"
                                         << "x"
                                         << "4"
                                         << "1"
                                         << "" << qint64(3);
        QTest::newRow("wet consumption") << "20"
                                         << ""
                                         << ""
                                         << "10"
                                         << "" << qint64(0);
        QTest::newRow("never below zero") << "3"
                                          << "2"
                                          << ""
                                          << ""
                                          << "" << qint64(0);
        QTest::newRow("no amount") << ""
                                   << "2.5"
                                   << ""
                                   << ""
                                   << "" << qint64(-1);
        QTest::newRow("no consumption") << "20"
                                        << ""
                                        << ""
                                        << ""
                                        << "" << qint64(-1);
        QTest::newRow("zero consumption") << "20"
                                          << "0"
                                          << ""
                                          << ""
                                          << "" << qint64(-1);
        QTest::newRow("negative consumption") << "20"
                                              << "-2"
                                              << ""
                                              << ""
                                              << "" << qint64(-1);
        // 20 / 1e-300 lies far outside the range of qint64, and this row expects the count hidden.
        QTest::newRow("tiny consumption") << "20"
                                          << "1e-300"
                                          << ""
                                          << ""
                                          << "" << qint64(-1);
    }
    void lapsRemainingOfSlotOne()
    {
        QFETCH(QString, amount);
        QFETCH(QString, approx);
        QFETCH(QString, dry);
        QFETCH(QString, wet);
        QFETCH(QString, required);
        QFETCH(qint64, laps);
        Rig r;
        r.fuel.amount = amount;
        r.fuel.approx = approx;
        r.fuel.required = required;
        r.track.dry = dry;
        r.track.wet = wet;
        r.Laps(1, {80'000, 80'000});
        // Slot 2 runs the same laps, but only slot 1 is given a count.
        r.Laps(2, {80'000, 80'000});
        QVERIFY(r.display.lapsRemaining.count(1));
        // Turns a hidden count into -1 so that it matches the data column.
        QCOMPARE(r.display.lapsRemaining[1].value_or(-1), laps);
        QVERIFY(!r.display.lapsRemaining[2].has_value());
    }

    void elapsedRunsFromTheTick()
    {
        Rig r;
        // The fake wall clock counts in days, so the fraction of a day gives 23:58 as the start
        // time.
        r.clock.now = 45'000.0 + (23.0 * 3600 + 58 * 60) / 86'400; // 23.58
        r.c.StartSession(1);
        QCOMPARE(r.c.Figures(1).sessionStart, QStringLiteral("2023-03-15 23.58"));
        r.clock.Advance(5 * 60'000); // past midnight
        r.clock.now -= 1.0 / 24;     // and the wall clock is set back one hour
        // Elapsed comes from the millisecond tick, so it shows 5:00 even though the wall clock
        // went back one hour; while running, the stop time follows the wall clock.
        r.c.ClockTick(1);
        QCOMPARE(r.c.Figures(1).elapsed, QStringLiteral("5:00"));
        QCOMPARE(r.c.SessionStopTime(1), r.clock.now);
        r.clock.Advance(1'234);
        r.c.StopSession(1);
        // At the stop elapsed is 300 s + 1.234 s = 301.234 s, shown with its milliseconds.
        QCOMPARE(r.c.Figures(1).elapsed, QStringLiteral("5:01.234"));
        // Stored as the start plus the time measured, so that the session reopens as it was shown.
        QCOMPARE(r.c.SessionStopTime(1), r.c.SessionStartTime(1) + 301'234.0 / 86'400'000.0);
    }

    void loadedSessionShowsElapsedFromItsDateTimes()
    {
        Rig r;
        r.c.LapTimer(1).ReadCommaSeparatedSplits(QStringLiteral("80000"));
        // Start and stop are given as day values 90 s apart, with 12 s of pit time.
        r.c.SetSessionTimes(1, 45'000.5, 45'000.5 + 90.0 / 86'400, 12'000);
        r.c.UpdateStringGrid(1);
        // Elapsed comes from the stored start and stop times, 90 s, rather than from the recorded
        // lap.
        QCOMPARE(r.c.Figures(1).elapsed, QStringLiteral("1:30.000"));
        QCOMPARE(r.c.Figures(1).pitTime, QStringLiteral("12.000"));
        QVERIFY(r.c.Figures(1).pitTimeShown);
        // A stop time before the start leaves elapsed empty, and with a pit time of 0 the pit
        // figure is hidden.
        r.c.SetSessionTimes(1, 45'000.5, 44'000.0, 0); // stop before start
        r.c.UpdateStringGrid(1);
        QVERIFY(r.c.Figures(1).elapsed.isEmpty());
        QVERIFY(!r.c.Figures(1).pitTimeShown);
    }

    void timesOfAnHourKeepTheirMilliseconds()
    {
        Rig r;
        r.Laps(1, {3'723'456});
        // 3'723'456 ms is 1 h 2 min 3.456 s: the cell shows whole seconds but keeps the full
        // milliseconds.
        QCOMPARE(r.c.Grid(1).Cell(0, 1), QStringLiteral("01:02:03"));
        QCOMPARE(r.c.Grid(1).CellMs(0, 1), 3'723'456);
        // The lap-number column holds no time, so its value is 0.
        QCOMPARE(r.c.Grid(1).CellMs(0, 0), 0); // the lap number is no time
    }

    void pitInTimesTheInLapAndPitOutRestartsTheLap()
    {
        Rig r;
        r.Laps(1, {60'000});
        r.clock.Advance(62'000);
        // Pit In records the 62 s in-lap, moving to lap 2.
        r.c.PitIn(1);
        QCOMPARE(r.c.LapTimer(1).GetCurrentLap(), 2);
        // The press 10 s into the stop is refused and not counted.
        QVERIFY(!r.Press(1, 10'000)); // no timing in the pits
        QVERIFY(r.display.calls.endsWith(u"pitIn 1"_s));
        r.clock.Advance(10'000);
        r.c.PitOut(1);
        QVERIFY(r.display.calls.endsWith(u"pitOut 1"_s));
        // The stop lasted the 10 s of the refused press plus 10 s more, 20 s in all.
        QCOMPARE(r.c.Figures(1).pitTime, QStringLiteral("20.000"));
        QVERIFY(r.c.Figures(1).pitTimeShown);
        QVERIFY(r.Press(1, 70'000));
        // Pit Out starts the next lap, so the first press after it, 70 s later, is recorded as
        // time 3.
        QCOMPARE(r.c.LapTimer(1).SplitTime(3), 70'000);
        r.clock.Advance(5'000);
        r.c.PitInOut(1);
        r.clock.Advance(15'000);
        r.c.PitInOut(1);
        // A second stop of 15 s brings the total to 20 + 15 = 35 s.
        QCOMPARE(r.c.TotalPitStopTimeMs(1), 35'000);
        // An unfinished stop is not counted; a new Start clears the total.
        r.Press(1, 50'000);
        r.c.PitIn(1);
        r.clock.Advance(9'000);
        r.c.StopSession(1);
        // The 9 s stop still running at the Stop is not added.
        QCOMPARE(r.c.TotalPitStopTimeMs(1), 35'000);
        r.prompter.Expect(QStringLiteral("All lap times will be reset, continue?"), PromptAnswer::Yes);
        r.c.StartSession(1);
        QCOMPARE(r.c.TotalPitStopTimeMs(1), 0);
        QVERIFY(!r.c.Figures(1).pitTimeShown);
    }

    void resetLapTimesGuards_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<int>("resetAnswer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("reset");
        // In these columns -1 means the question is not expected; other numbers are PromptAnswer
        // values.
        const int yes = int(PromptAnswer::Yes), no = int(PromptAnswer::No);
        const int ok = int(PromptAnswer::Ok), cancel = int(PromptAnswer::Cancel);
        QTest::newRow("clean, confirmed") << false << -1 << true << ok << false << true;
        QTest::newRow("clean, cancelled") << false << -1 << true << cancel << false << false;
        QTest::newRow("saved, confirmed") << true << yes << true << ok << true << true;
        // A failed save ends the reset before the reset question is asked.
        QTest::newRow("save failed stays") << true << yes << false << -1 << true << false;
        QTest::newRow("not saved, confirmed") << true << no << true << ok << false << true;
        // Cancel at the save question ends it too, with no save and no reset question.
        QTest::newRow("cancel at save stays") << true << cancel << true << -1 << false << false;
    }
    void resetLapTimesGuards()
    {
        QFETCH(bool, dirty);
        QFETCH(int, saveAnswer);
        QFETCH(bool, saveSucceeds);
        QFETCH(int, resetAnswer);
        QFETCH(bool, saved);
        QFETCH(bool, reset);
        Rig r;
        r.Laps(1, {80'000});
        r.c.StopSession(1);
        r.session.dirty = dirty;
        r.session.saveSucceeds = saveSucceeds;
        QStringList expectedQuestions;
        if (saveAnswer >= 0) {
            r.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"),
                              PromptAnswer(saveAnswer));
            expectedQuestions << u"Unsaved Session changes exists, save now?"_s;
        }
        if (resetAnswer >= 0) {
            r.prompter.Expect(QStringLiteral("Lap data for all drivers will be reset, continue?"),
                              PromptAnswer(resetAnswer));
            expectedQuestions << u"Lap data for all drivers will be reset, continue?"_s;
        }
        r.c.ResetSessionsToolButtonClick();
        QCOMPARE(r.prompter.asked, expectedQuestions);
        QCOMPARE(r.session.calls.contains(u"save"_s), saved);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), reset ? 0 : 1);
        QCOMPARE(r.c.Grid(1).RowCount(), reset ? 0 : 1);
        QCOMPARE(r.c.Figures(1).sessionStart.isEmpty(), reset);
        QCOMPARE(r.c.Figures(1).elapsed.isEmpty(), reset);
        // A reset clears the session start time to 0.
        QCOMPARE(r.c.SessionStartTime(1) == 0.0, reset);
    }

    void resetLapTimesWhileLoadingAsksNothing()
    {
        Rig r;
        r.Laps(1, {80'000});
        r.c.StopSession(1);
        r.session.dirty = true;
        r.c.SetState(TimingState::Loading);
        // While loading, Reset Lap Times asks nothing, not even about unsaved changes, and clears
        // the laps.
        r.c.ResetSessionsToolButtonClick();
        QVERIFY(r.prompter.asked.isEmpty());
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 0);
    }

    void editLapTimesNeedsAStartedSession()
    {
        Rig r;
        r.prompter.Expect(QStringLiteral("There are no laptimes to edit!"), PromptAnswer::Ok);
        // Before any Start there is nothing to edit: a message is shown and no entry is opened.
        r.c.EditLapTimes(2);
        QCOMPARE(r.prompter.asked, QStringList{u"There are no laptimes to edit!"_s});
        QVERIFY(r.session.calls.filter(u"entry"_s).isEmpty());
        r.c.StartSession(2);
        r.c.EditLapTimes(2);
        // Once the slot has started, editing opens the lap time entry for slot 2 in edit mode.
        QCOMPARE(r.session.calls.filter(u"entry"_s), QStringList{u"entry 2 edit"_s});
    }

    // A whole session loaded into a slot: Start and Stop as live timing runs them, without questions.
    void loadSlotSessionIsAStartAndStopWithoutQuestions_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("newSession");
        QTest::addColumn<QStringList>("sessionCalls");
        QTest::newRow("slot 1: stamp cleared, parts and tires offered")
            << 1 << false << QStringList{u"clearStamp"_s, u"partStatus"_s, u"tireHistory"_s};
        QTest::newRow("slot 2, a new session: the stamp only") << 2 << true << QStringList{u"clearStamp"_s};
        QTest::newRow("slot 2, its own laps edited: nothing") << 2 << false << QStringList{};
    }
    void loadSlotSessionIsAStartAndStopWithoutQuestions()
    {
        QFETCH(int, slot);
        QFETCH(bool, newSession);
        QFETCH(QStringList, sessionCalls);
        Rig r;
        r.Laps(slot, {80'000}); // laps that a Start would ask about
        r.c.StopSession(slot);
        r.session.calls.clear();
        r.session.dirty = false;
        const double start = 45'424.5; // 2024-05-12 12.00
        // The stop lies 205 s after the start in day units, so elapsed is 3:25.000.
        const double stop = start + 205'000 / 86'400'000.0;
        // Loading uses split count 1, 5 s of pit time and three times: 30 + 31 = 61 s is lap 1,
        // and the 29 s starts lap 2, which gives two rows.
        QVERIFY(r.c.LoadSlotSession(slot, 1, start, stop, 5'000, {30'000, 31'000, 29'000}, newSession));
        // Although the slot held laps that a Start would ask about, the load asks nothing.
        QVERIFY(r.prompter.asked.isEmpty());
        QCOMPARE(r.c.GetState(), TimingState::Live);
        QCOMPARE(r.c.SplitCount(), 1);
        QCOMPARE(r.c.GetSlotState(slot), SlotState::Idle);
        QCOMPARE(r.c.LapTimer(slot).GetAllSplitsAsStr(), QStringLiteral("30000,31000,29000"));
        QCOMPARE(r.c.Grid(slot).RowCount(), 2);
        QCOMPARE(r.c.Grid(slot).Cell(0, 1), QStringLiteral("1:01.000"));
        QCOMPARE(r.c.Figures(slot).bestLap, QStringLiteral("1:01.000 (1)"));
        QCOMPARE(r.c.Figures(slot).sessionStart, QStringLiteral("2024-05-12 12.00"));
        QCOMPARE(r.c.Figures(slot).elapsed, QStringLiteral("3:25.000"));
        QCOMPARE(r.c.Figures(slot).pitTime, QStringLiteral("5.000"));
        QVERIFY(r.c.Figures(slot).pitTimeShown);
        QCOMPARE(r.session.calls, sessionCalls);
        // A load leaves the slot idle and marks the session changed.
        QVERIFY(r.session.dirty);
        QVERIFY(!r.c.Driver1SessionActive());
    }

    void loadSlotSessionRefusesWhatASlotCannotTake()
    {
        Rig r;
        r.c.StartSession(2); // timed under split count 0
        const double start = 45'424.5;
        // Split count 2 is refused while slot 2 runs under split count 0, and nothing changes.
        QVERIFY(!r.c.LoadSlotSession(1, 2, start, start, 0, {30'000, 31'000, 29'000}, true));
        QCOMPARE(r.c.SplitCount(), 0);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 0);
        // Split count 4 is refused.
        QVERIFY(!r.c.LoadSlotSession(1, 4, start, start, 0, {30'000}, true));
        // One time more than kMaxSplitTimes is refused.
        QVERIFY(!r.c.LoadSlotSession(
            1, 0, start, start, 0, std::vector<qint32>(size_t(TLapTimer::kMaxSplitTimes) + 1, 60'000), true));
        // None of the refused loads set slot 1's start time.
        QCOMPARE(r.c.SessionStartTime(1), 0.0);

        // The same split count is fine beside a running slot, which keeps slot 1's offers back.
        QVERIFY(r.c.LoadSlotSession(1, 0, start, start, 0, {60'000}, true));
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 1);
        QCOMPARE(r.c.GetSlotState(2), SlotState::Running);
        // Slot 2 is still running, so the load offers no part status and Driver1SessionActive
        // stays true.
        QVERIFY(!r.session.calls.contains(QStringLiteral("partStatus")));
        QVERIFY(r.c.Driver1SessionActive());
    }

    void loadSlotSessionEndsALiveRunWithoutALastLap()
    {
        Rig r;
        r.c.SetSessionIncludePitLaps(true);
        r.Laps(1, {80'000});
        r.clock.Advance(40'000);
        // Loading into a running slot stops it and replaces its times with the loaded ones; the 40
        // s since its last press are not recorded as a lap.
        QVERIFY(r.c.LoadSlotSession(1, 0, 45'424.5, 45'424.6, 0, {70'000}, true));
        QCOMPARE(r.c.LapTimer(1).GetAllSplitsAsStr(), QStringLiteral("70000"));
        QCOMPARE(r.c.GetSlotState(1), SlotState::Idle);
        QVERIFY(r.display.calls.contains(QStringLiteral("hide 1")));
        // The slot's display is hidden, and the included pit laps setting is kept.
        QVERIFY(r.c.SessionIncludePitLaps());
    }

    void slotNumbersOutsideOneToFourDoNothing()
    {
        Rig r;
        // Slot numbers outside 1 to 4 are ignored by every call: no slot starts and no question is
        // asked.
        for (int d : {0, 5, -1}) {
            QVERIFY(!r.c.StartSession(d));
            QVERIFY(!r.c.TimeDriver(d));
            r.c.UndoDriver(d);
            r.c.StartStop(d);
            r.c.PitInOut(d);
            r.c.SetDriverName(d, QStringLiteral("X"));
        }
        QVERIFY(!r.c.AnySlotRunning());
        QVERIFY(r.prompter.asked.isEmpty());
    }

    void lapEventsTellListeners_data()
    {
        QTest::addColumn<bool>("includePitLaps");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("splitCounter");
        // Each step is start, press after given ms, pitin after given ms, or undo; each event is
        // its name followed by the timer's event count when it was heard.
        QTest::newRow("start and presses") << false << QStringList{u"start"_s, u"press 0"_s, u"press 60000"_s}
                                           << QStringList{u"started 0"_s, u"timed 1"_s, u"timed 2"_s} << 2;
        // A press 2 s after the previous one is refused and sends no event.
        QTest::newRow("a refused press tells nothing")
            << false << QStringList{u"start"_s, u"press 0"_s, u"press 2000"_s}
            << QStringList{u"started 0"_s, u"timed 1"_s} << 1;
        // Pit-in records the in-lap and sends only a pitin event, not a timed one.
        QTest::newRow("pit-in tells once, its in-lap timed")
            << false << QStringList{u"start"_s, u"press 0"_s, u"pitin 60000"_s}
            << QStringList{u"started 0"_s, u"timed 1"_s, u"pitin 2"_s} << 2;
        // Pit-in 1 s after a press records nothing, so the count stays at 2.
        QTest::newRow("pit-in too soon after the line times nothing")
            << false << QStringList{u"start"_s, u"press 0"_s, u"press 60000"_s, u"pitin 1000"_s}
            << QStringList{u"started 0"_s, u"timed 1"_s, u"timed 2"_s, u"pitin 2"_s} << 2;
        QTest::newRow("undo") << false << QStringList{u"start"_s, u"press 0"_s, u"press 60000"_s, u"undo"_s}
                              << QStringList{u"started 0"_s, u"timed 1"_s, u"timed 2"_s, u"undone 1"_s} << 1;
        // With pit laps included, the Start records its time first, so timed 1 is heard before
        // started 1.
        QTest::newRow("a start that times its first lap tells the start last")
            << true << QStringList{u"start"_s, u"press 60000"_s}
            << QStringList{u"timed 1"_s, u"started 1"_s, u"timed 2"_s} << 2;
    }
    // Listeners hear of each event once the figures are up to date, with the timer's count of events.
    void lapEventsTellListeners()
    {
        QFETCH(bool, includePitLaps);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, events);
        QFETCH(int, splitCounter);
        Rig r;
        r.c.SetSessionIncludePitLaps(includePitLaps);
        QStringList heard;
        connect(&r.c, &TimingController::LapEvent, this, [&](int slot, LapEventKind kind) {
            QCOMPARE(slot, 1);
            // Names are indexed by the LapEventKind value, in the order listed here.
            const char* names[] = {"started", "timed", "pitin", "undone"};
            heard << QString::fromLatin1(names[static_cast<int>(kind)]) + u' ' +
                         QString::number(r.c.LapTimer(1).SplitCounter());
            // A timed event after lap 0 must find the best lap already filled in, so figures are
            // updated before the signal is sent.
            if (kind == LapEventKind::Timed && r.c.LapTimer(1).GetCurrentLap() > 0)
                QVERIFY(!r.c.Figures(1).bestLap.isEmpty());
        });
        for (const QString& step : steps) {
            const QStringList w = step.split(u' ');
            // The number after the step word is the wait in ms; steps without one use 0.
            const quint32 after = w.size() > 1 ? w[1].toUInt() : 0;
            if (w[0] == u"start"_s)
                r.c.StartSession(1);
            else if (w[0] == u"press"_s)
                r.Press(1, after);
            else if (w[0] == u"pitin"_s) {
                r.clock.Advance(after);
                r.c.PitIn(1);
            } else if (w[0] == u"undo"_s)
                r.c.UndoDriver(1);
        }
        QCOMPARE(heard, events);
        QCOMPARE(r.c.LapTimer(1).SplitCounter(), splitCounter);
    }

    void linksDefaultToSilence()
    {
        FakeClock clock;
        FakeBeeper beeper;
        FakePrompter prompter;
        TimingController c(clock, beeper, prompter);
        // The session link is set to null and no other link is set, so the controller must run
        // without any of them.
        c.SetSessionLink(nullptr);
        c.StartSession(1);
        c.StartSession(2);
        clock.Advance(1);
        c.TimeDriver(1);
        clock.Advance(80'000);
        // 80 s after the first press, the lap is accepted even without links.
        QVERIFY(c.TimeDriver(1));
        c.UndoDriver(1);
        c.StopSession(1);
        c.StopSession(2);
        // The default name is Driver and the slot number.
        QCOMPARE(c.DriverName(4), QStringLiteral("Driver 4"));
    }
};

QTEST_GUILESS_MAIN(TestTimingController)
#include "tst_timingcontroller.moc"
