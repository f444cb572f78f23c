// Lap times into a driver slot: the slot chosen by name, the session's start, stop and pit time,
// partial rows, sessions far beyond a thousand splits, laps that land exactly as live timing records
// them, and a slot's laps taken back into the table for editing.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/import/LapTable.h"
#include "core/import/LapTransfer.h"
#include "core/timing/TimingController.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeBeeper;
using pw::test::FakeClock;
using pw::test::FakePrompter;

namespace {

// Records each session call by name, in order, so a test can see which session updates a transfer
// offered.
class FakeSession final : public ISessionLink {
public:
    QStringList calls;
    void ClearPartStatusUpdateStamp() override { calls << QStringLiteral("clearStamp"); }
    void OfferPartStatusUpdate() override { calls << QStringLiteral("partStatus"); }
    void OfferTireHistoryUpdate() override { calls << QStringLiteral("tireHistory"); }
};

// Members are built in declaration order, so the clock, beeper and prompter exist before the
// controller is given them. The constructor then links the fake session before any transfer.
struct Rig {
    FakeClock clock;
    FakeBeeper beeper;
    FakePrompter prompter;
    FakeSession session;
    TimingController c{clock, beeper, prompter};
    Rig() { c.SetSessionLink(&session); }
};

constexpr double kStart = 45'424.5; // 2024-05-12 12.00

// A prepared table of "a|b|c" rows.
LapImport Prepared(const QString& driver, int splits, const QStringList& rows, const QString& pit = {})
{
    // Builds the table as the editing window would fill it. Table rows and columns start at 1, so
    // row r of the list goes to row r + 1.
    LapTable table;
    table.SetDriverName(driver);
    table.SetStartTime(kStart);
    table.SetSplitCountText(QString::number(splits));
    table.SetPitTimeText(pit);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            table.SetCell(r + 1, c + 1, cells[c]);
    }
    // Prepare checks and converts the table. Any PwError it throws reaches the caller before the
    // controller is touched.
    return table.Prepare();
}

// Grid rows and columns start at 0. Each row is joined with "|" so whole grids compare as string
// lists.
QStringList GridTexts(const LapGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColumnCount(); ++c)
            cells << grid.Cell(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestLapTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slotByName_data()
    {
        // Slots 1 to 4 are named Anna, Ben, Cid and Ben, and namesAfter is the list of names after
        // the transfer.
        QTest::addColumn<QString>("driver");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::newRow("the third driver")
            << "Cid" << 3 << QStringList{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Ben"_s};
        // With two slots named Ben, the first one, slot 2, receives the laps.
        QTest::newRow("the first of two equal names")
            << "Ben" << 2 << QStringList{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Ben"_s};
        // When no slot has the name, slot 1 takes the laps and is renamed to it. Matching is
        // case-sensitive, so "anna" lands in slot 1 as well.
        QTest::newRow("no driver of that name: slot 1 under it")
            << "Eve" << 1 << QStringList{u"Eve"_s, u"Ben"_s, u"Cid"_s, u"Ben"_s};
        QTest::newRow("names compare exactly")
            << "anna" << 1 << QStringList{u"anna"_s, u"Ben"_s, u"Cid"_s, u"Ben"_s};
    }
    void slotByName()
    {
        QFETCH(QString, driver);
        QFETCH(int, slot);
        QFETCH(QStringList, namesAfter);
        Rig r;
        const QStringList names{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Ben"_s};
        for (int d = 1; d <= 4; ++d)
            r.c.SetDriverName(d, names[d - 1]);
        // With 0 splits each row is one lap: 1:23.456 is 83'456 and 1:22.900 is 82'900. The return
        // value is the slot that received them.
        QCOMPARE(TransferLapImport(Prepared(driver, 0, {u"1:23.456"_s, u"1:22.900"_s}), r.c, true), slot);
        QStringList after;
        for (int d = 1; d <= 4; ++d) {
            after << r.c.DriverName(d);
            // Only the chosen slot holds splits, and the other three stay empty.
            QCOMPARE(r.c.LapTimer(d).GetAllSplitsAsStr(),
                     d == slot ? QStringLiteral("83456,82900") : QString());
        }
        QCOMPARE(after, namesAfter);
    }

    void startStopAndPitTime()
    {
        Rig r;
        r.c.SetDriverName(2, QStringLiteral("Ben"));
        const LapImport laps =
            Prepared(QStringLiteral("Ben"), 2, {u"30.0|31.0|29.0"_s, u"30.5|30.6|29.1"_s}, u"1:30.000"_s);
        QCOMPARE(TransferLapImport(laps, r.c, true), 2);
        // The split count of the table becomes the split count of the controller.
        QCOMPARE(r.c.SplitCount(), 2);
        QCOMPARE(r.c.SessionStartTime(2), kStart);
        // 180.2 s of laps and 90 s in the pits.
        QCOMPARE(qRound64((r.c.SessionStopTime(2) - kStart) * 86'400'000.0), qint64(270'200));
        QCOMPARE(r.c.TotalPitStopTimeMs(2), 90'000);
        QCOMPARE(r.c.Figures(2).elapsed, QStringLiteral("4:30.200"));
        QCOMPARE(r.c.Figures(2).pitTime, QStringLiteral("1:30.000"));
        QCOMPARE(r.c.Figures(2).sessionStart, QStringLiteral("2024-05-12 12.00"));
        // The slot takes the times but is not left timing.
        QCOMPARE(r.c.GetSlotState(2), SlotState::Idle);
    }

    void partialLastRowIsTheLapInProgress()
    {
        Rig r;
        // The second row has only its first split, so lap 2 is still running. GetLapTime(2) is -1,
        // and its grid row has empty cells after 30.500.
        TransferLapImport(Prepared(QStringLiteral("Driver 1"), 2, {u"30.0|31.0|29.0"_s, u"30.5"_s}), r.c,
                          true);
        const TLapTimer& timer = r.c.LapTimer(1);
        QCOMPARE(timer.GetCurrentLap(), 2);
        QCOMPARE(timer.GetLapTime(2), qint64(-1));
        QCOMPARE(GridTexts(r.c.Grid(1)),
                 (QStringList{u"1|1:30.000|30.000|31.000|29.000"_s, u"2|30.500|||"_s}));
    }

    // Laps cleared in the table: the slot keeps no laps, yet its start and span are the new ones.
    void sessionWithoutLaps()
    {
        Rig r;
        TransferLapImport(Prepared(QStringLiteral("Driver 1"), 0, {u"1:23.456"_s}), r.c, true);
        // The second transfer has no rows, so the earlier lap is dropped. With no laps, elapsed is
        // the pit time alone.
        TransferLapImport(Prepared(QStringLiteral("Driver 1"), 0, {}, u"1:00.000"_s), r.c, true);
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 0);
        QCOMPARE(r.c.Grid(1).RowCount(), 0);
        QCOMPARE(r.c.Figures(1).elapsed, QStringLiteral("1:00.000"));
        QCOMPARE(r.c.Figures(1).sessionStart, QStringLiteral("2024-05-12 12.00"));
        QVERIFY(r.c.Figures(1).bestLap.isEmpty());
    }

    void farMoreThanAThousandSplits_data()
    {
        QTest::addColumn<int>("splits");
        QTest::addColumn<int>("rows");
        QTest::newRow("2500 whole laps") << 0 << 2500;
        QTest::newRow("1200 laps of four splits") << 3 << 1200;
    }
    void farMoreThanAThousandSplits()
    {
        QFETCH(int, splits);
        QFETCH(int, rows);
        QStringList table;
        for (int i = 0; i < rows; ++i) {
            QStringList cells;
            for (int c = 0; c <= splits; ++c)
                cells << QStringLiteral("20.%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
            table << cells.join(QLatin1Char('|'));
        }
        Rig r;
        TransferLapImport(Prepared(QStringLiteral("Driver 1"), splits, table), r.c, true);
        // 2500 rows of one cell give 2500 splits, and 1200 rows of four cells give 4800.
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), rows * (splits + 1));
        QCOMPARE(r.c.Grid(1).RowCount(), rows);
        // The last split has fraction (rows - 1) % 1000. For 2500 rows that is 2499 % 1000 = 499,
        // so 20'499.
        QCOMPARE(r.c.LapTimer(1).SplitTime(rows * (splits + 1)), 20'000 + (rows - 1) % 1000);
        // Lap 1001 has the fraction .000 again: the first lap of that time stays the best.
        QCOMPARE(r.c.Figures(1).bestLap,
                 QStringLiteral("%1 (1)").arg(splits == 0 ? u"20.000"_s : u"1:20.000"_s));
    }

    // Typed laps and live laps of the same times look the same in the grid and the figures.
    void importedLapsLookLikeLiveLaps()
    {
        Rig r;
        // Slot 1 is timed live with one split per lap. The first TimeDriver starts the slot, and
        // each later call after the clock moves records a split.
        r.c.SetSplitCount(1);
        r.c.StartSession(1);
        r.c.TimeDriver(1);
        // Five splits make lap 1 30 + 31 = 61 s, lap 2 29.5 + 30.5 = 60 s, and lap 3 in progress
        // with 32 s.
        for (quint32 ms : {30'000u, 31'000u, 29'500u, 30'500u, 32'000u}) {
            r.clock.Advance(ms);
            QVERIFY(r.c.TimeDriver(1));
        }
        r.c.StopSession(1);
        r.c.SetDriverName(2, QStringLiteral("Ben"));
        TransferLapImport(
            Prepared(QStringLiteral("Ben"), 1, {u"30.000|31.000"_s, u"29.500|30.500"_s, u"32.000"_s}), r.c,
            true);
        QCOMPARE(GridTexts(r.c.Grid(2)), GridTexts(r.c.Grid(1)));
        // Lap 2 is best because 60 s is below 61 s.
        QCOMPARE(r.c.Grid(2).BestLap(), 2);
        QCOMPARE(r.c.Grid(2).BestLap(), r.c.Grid(1).BestLap());
        QCOMPARE(r.c.Figures(2).bestLap, r.c.Figures(1).bestLap);
        QCOMPARE(r.c.Figures(2).meanLap, r.c.Figures(1).meanLap);
    }

    void splitCountCannotChangeUnderARunningDriver()
    {
        Rig r;
        // Slot 3 is left running, so the split count of the controller may not change.
        r.c.StartSession(3);
        try {
            TransferLapImport(Prepared(QStringLiteral("Eve"), 2, {u"30.0|31.0|29.0"_s}), r.c, true);
            QFAIL("the split count changed under a running driver");
        } catch (const PwError& e) {
            QCOMPARE(
                e.Message(),
                QStringLiteral("The number of split times cannot change while a driver is being timed!"));
        }
        // "Eve" matches no slot and would have renamed slot 1. Slot 1 keeps its name and has no
        // laps, which shows the check comes before any change.
        QCOMPARE(r.c.DriverName(1), QStringLiteral("Driver 1"));
        QCOMPARE(r.c.LapTimer(1).RecordedCount(), 0);
    }

    // "Edit lap times" and OK without a change leave the slot as it was.
    void editedSlotComesBackUnchanged()
    {
        Rig r;
        r.c.SetDriverName(3, QStringLiteral("Cid"));
        TransferLapImport(Prepared(QStringLiteral("Cid"), 2,
                                   {u"30.0|31.0|29.0"_s, u"30.5|30.6|29.1"_s, u"31.0"_s}, u"45.0"_s),
                          r.c, true);
        const QStringList grid = GridTexts(r.c.Grid(3));
        const double stop = r.c.SessionStopTime(3);

        LapTable table;
        // A split count of 0 and a stray cell are set first, so the test shows
        // FillLapTableFromSlot replaces what the table held.
        table.SetSplitCountText(QStringLiteral("0"));
        table.SetCell(1, 1, QStringLiteral("9:99.999"));
        FillLapTableFromSlot(table, r.c, 3);
        QCOMPARE(table.DriverName(), QStringLiteral("Cid"));
        QCOMPARE(table.StartTime(), kStart);
        // The pit time typed as "45.0" comes back as a cell text with three decimals.
        QCOMPARE(table.PitTimeText(), QStringLiteral("45.000"));
        QCOMPARE(table.SplitCount(), 2);
        // The partial third row counts, so three rows come back.
        QCOMPARE(table.RowCount(), 3);

        r.session.calls.clear();
        // Passing false marks the transfer as an edit. The table carries the name Cid, so slot 3
        // is found by name.
        QCOMPARE(TransferLapImport(table.Prepare(), r.c, false), 3);
        QCOMPARE(GridTexts(r.c.Grid(3)), grid);
        // Stop times are compared as exact doubles, so the round trip must rebuild the same value,
        // not just a close one.
        QCOMPARE(r.c.SessionStopTime(3), stop);
        QCOMPARE(r.c.TotalPitStopTimeMs(3), 45'000);
        QVERIFY(!r.session.calls.contains(QStringLiteral("clearStamp"))); // an edit keeps the stamp
    }
};

QTEST_GUILESS_MAIN(TestLapTransfer)
#include "tst_laptransfer.moc"
