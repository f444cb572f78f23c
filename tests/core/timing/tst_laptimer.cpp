// Lap timer: recording, the 3-second guard, undo, lap grouping and the statistics over stored times.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/timing/LapTimer.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeBeeper;
using pw::test::FakeClock;

class TestLapTimer : public QObject {
    Q_OBJECT

private:
    // Advances the fake clock by afterMs and then presses, ignoring whether the press was
    // accepted.
    static void Press(TLapTimer& t, FakeClock& c, quint32 afterMs)
    {
        c.Advance(afterMs);
        t.AddSplitTime();
    }

private Q_SLOTS:
    void wholeLaps()
    {
        FakeClock clock;
        FakeBeeper beeper;
        TLapTimer t(&clock, &beeper);
        // The first press only starts the timer. It counts as accepted but stores no time.
        QVERIFY(t.AddSplitTime()); // start press records nothing
        QCOMPARE(t.GetCurrentLap(), 0);
        Press(t, clock, 83'456);
        Press(t, clock, 84'120);
        QCOMPARE(t.RecordedCount(), 2);
        QCOMPARE(t.GetCurrentLap(), 2);
        int lap = -1;
        // The best of 83 456 and 84 120 is lap 1, and the lap number comes back through the
        // reference.
        QCOMPARE(t.GetBestLapTimeMSecAndLapNbr(lap), 83'456);
        QCOMPARE(lap, 1);
        QCOMPARE(t.GetAllSplitsAsStr(), QStringLiteral("83456,84120"));
        // A lap's row is its number and its time written as m:ss.mmm: 84 120 ms becomes 1:24.120.
        QCOMPARE(t.GetLapAsStringList(2), (QStringList{u"2"_s, u"1:24.120"_s}));
        QCOMPARE(beeper.beeps, 0);
    }

    void splitsGroupIntoLaps()
    {
        TLapTimer t;
        // With two splits per lap, each lap is three stored times. Lap 1 is 30 000 + 31 000 + 32
        // 000 = 93 000. Lap 2 has only two times, so it is unfinished and its time is -1.
        t.SetSplitTimesPerLap(2);
        t.ReadCommaSeparatedSplits(QStringLiteral("30000,31000,32000,29000,30500"));
        QCOMPARE(t.GetCurrentLap(), 2);
        QCOMPARE(t.GetLapTime(1), 93'000);
        QCOMPARE(t.GetLapTime(2), -1);
        QCOMPARE(t.GetLapAsStringList(1),
                 (QStringList{u"1"_s, u"1:33.000"_s, u"30.000"_s, u"31.000"_s, u"32.000"_s}));
        QCOMPARE(t.GetLapAsStringList(2), (QStringList{u"2"_s, u"29.000"_s, u"30.500"_s}));
        QCOMPARE(t.GetBestLapTimeMSec(), 93'000);
        // At 100 % the mean covers only the finished laps. Here that is the single 93 000 ms lap.
        t.SetPercentForMean(100);
        QCOMPARE(t.GetAverageLapTimeMSec(), 93'000);
        // The optimal lap also takes the splits of the unfinished lap.
        QCOMPARE(t.GetOptimalLapTimeMSec(), 29'000 + 30'500 + 32'000);
    }

    void guardRefusesDoublePress_data()
    {
        QTest::addColumn<quint32>("gap");
        QTest::addColumn<bool>("accepted");
        // The guard refuses any gap up to and including 3 000 ms. A refused press beeps once and
        // stores nothing, and 3 001 ms is the first gap accepted.
        QTest::newRow("3000 ms is a double press") << 3000u << false;
        QTest::newRow("3001 ms is a lap") << 3001u << true;
        QTest::newRow("0 ms") << 0u << false;
    }
    void guardRefusesDoublePress()
    {
        QFETCH(quint32, gap);
        QFETCH(bool, accepted);
        FakeClock clock;
        FakeBeeper beeper;
        TLapTimer t(&clock, &beeper);
        t.AddSplitTime();
        clock.Advance(gap);
        QCOMPARE(t.AddSplitTime(), accepted);
        QCOMPARE(beeper.beeps, accepted ? 0 : 1);
        QCOMPARE(t.RecordedCount(), accepted ? 1 : 0);
    }

    void tickWrapsAround()
    {
        FakeClock clock;
        // The tick starts 4 096 ms below 2^32. Adding 70 000 wraps it, yet the unsigned difference
        // is still 70 000.
        clock.tick = 0xFFFFF000u;
        TLapTimer t(&clock, nullptr);
        t.AddSplitTime();
        clock.tick += 70'000; // wraps past 2^32
        QVERIFY(t.AddSplitTime());
        QCOMPARE(t.SplitTime(1), 70'000);
    }

    void undoMeasuresFromPreviousEvent()
    {
        FakeClock clock;
        TLapTimer t(&clock, nullptr);
        t.AddSplitTime();
        Press(t, clock, 80'000);
        // Undoing a lap does not move the start of timing. The next press is measured from the
        // start press: 80 000 + 5 000 = 85 000.
        t.UndoLastSplit();
        QCOMPARE(t.RecordedCount(), 0);
        QCOMPARE(t.GetCurrentLap(), 0);
        Press(t, clock, 5'000); // measured from the start press: 85 s
        QCOMPARE(t.SplitTime(1), 85'000);
        t.UndoLastSplit();
        // The second undo removes the start press itself and leaves the split counter at 0. Once
        // that is gone, further undos change nothing.
        t.UndoLastSplit(); // undoes the start
        QCOMPARE(t.SplitCounter(), 0);
        t.UndoLastSplit(); // nothing left: no effect
        QCOMPARE(t.SplitCounter(), 0);
    }

    void meanRoundsHalfToEven_data()
    {
        QTest::addColumn<QString>("splits");
        QTest::addColumn<int>("percent");
        QTest::addColumn<qint64>("mean");
        // 5 laps at 50 %: 2.5 rounds to 2 laps.
        QTest::newRow("5 laps 50%") << "10000,20000,30000,40000,50000" << 50 << qint64(15'000);
        // 7 laps at 50 %: 3.5 rounds to 4 laps.
        QTest::newRow("7 laps 50%") << "10000,20000,30000,40000,50000,60000,70000" << 50 << qint64(25'000);
        // With no split count set, each stored time is a whole lap. The mean takes the given
        // percent of the fastest laps, and at 0 % that is only the best lap, here 10 000.
        QTest::newRow("0% is the best lap") << "40000,10000,30000" << 0 << qint64(10'000);
        // 10 001.5 rounds to the even 10 002, while 10 000.5 rounds down to the even 10 000.
        QTest::newRow("mean of two rounds half to even") << "10001,10002" << 100 << qint64(10'002);
        QTest::newRow("mean of two rounds half to even, down") << "10000,10001" << 100 << qint64(10'000);
    }
    void meanRoundsHalfToEven()
    {
        QFETCH(QString, splits);
        QFETCH(int, percent);
        QFETCH(qint64, mean);
        TLapTimer t;
        t.SetPercentForMean(percent);
        t.ReadCommaSeparatedSplits(splits);
        QCOMPARE(t.GetAverageLapTimeMSec(), mean);
    }

    void statisticsDoNotOverflow32Bits()
    {
        TLapTimer t;
        t.SetSplitTimesPerLap(1);
        t.SetPercentForMean(100);
        // Each time fits in 32 bits, but one split per lap makes two laps of 4 000 000 000 ms.
        // That is past the signed 32-bit range, so every statistic must keep 64 bits.
        t.ReadCommaSeparatedSplits(QStringLiteral("2000000000,2000000000,2000000000,2000000000"));
        QCOMPARE(t.GetLapTime(1), qint64(4'000'000'000));
        QCOMPARE(t.GetBestLapTimeMSec(), qint64(4'000'000'000));
        QCOMPARE(t.GetAverageLapTimeMSec(), qint64(4'000'000'000));
        QCOMPARE(t.GetOptimalLapTimeMSec(), qint64(4'000'000'000));
    }

    void equalLapsKeepTheFirstAsBest()
    {
        TLapTimer t;
        // The two 80 000 ms laps tie. The earlier one, lap 2, stays the best.
        t.ReadCommaSeparatedSplits(QStringLiteral("90000,80000,80000"));
        int lap = 0;
        t.GetBestLapTimeMSecAndLapNbr(lap);
        QCOMPARE(lap, 2);
    }

    void percentAndSplitCountAreClamped_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("stored");
        QTest::newRow("150") << 150 << 100;
        QTest::newRow("-5") << -5 << 0;
        QTest::newRow("80") << 80 << 80;
    }
    void percentAndSplitCountAreClamped()
    {
        QFETCH(int, percent);
        QFETCH(int, stored);
        TLapTimer t;
        t.SetPercentForMean(percent);
        QCOMPARE(t.PercentForMean(), stored);
        // The split count is limited to 0 to 3, just as the percent is limited to 0 to 100.
        t.SetSplitTimesPerLap(7);
        QCOMPARE(t.SplitTimesPerLap(), 3);
        t.SetSplitTimesPerLap(-1);
        QCOMPARE(t.SplitTimesPerLap(), 0);
    }

    void readCommaSeparated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<bool>("throws");
        // A trailing comma is ignored and empty text stores nothing. A bad field throws PwError
        // but keeps the times read before it, here the one 1 000.
        QTest::newRow("trailing comma") << "1000,2000," << 2 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("empty field keeps what came before") << "1000,,2000" << 1 << true;
        QTest::newRow("not a number") << "1000,x" << 1 << true;
        QTest::newRow("beyond 32 bits") << "1000,99999999999" << 1 << true;
    }
    void readCommaSeparated()
    {
        QFETCH(QString, text);
        QFETCH(int, recorded);
        QFETCH(bool, throws);
        TLapTimer t;
        bool threw = false;
        try {
            t.ReadCommaSeparatedSplits(text);
        } catch (const PwError&) {
            threw = true;
        }
        QCOMPARE(threw, throws);
        QCOMPARE(t.RecordedCount(), recorded);
    }

    void setSplitTimeStartsTheTimer()
    {
        TLapTimer t;
        // Storing a time directly also counts as the start press, so the split counter is 2 after
        // a single stored time.
        t.SetSplitTime(1234);
        QCOMPARE(t.RecordedCount(), 1);
        QCOMPARE(t.SplitCounter(), 2);
    }

    void storeGrowsPastOneThousandAndStopsAtCap()
    {
        FakeClock clock;
        FakeBeeper beeper;
        TLapTimer t(&clock, &beeper);
        t.AddSplitTime();
        // 3 500 ms presses pass the guard, so all 1 500 are stored with no beep, which shows the
        // store grows past 1 000.
        for (int i = 0; i < 1500; ++i)
            Press(t, clock, 3'500);
        QCOMPARE(t.RecordedCount(), 1500);
        QCOMPARE(t.GetCurrentLap(), 1500);
        QCOMPARE(beeper.beeps, 0);

        TLapTimer full;
        for (int i = 0; i < TLapTimer::kMaxSplitTimes; ++i)
            full.SetSplitTime(4000);
        // Once kMaxSplitTimes times are stored, SetSplitTime refuses the next one, returns false
        // and stores nothing.
        QVERIFY(!full.SetSplitTime(4000));
        QCOMPARE(full.RecordedCount(), TLapTimer::kMaxSplitTimes);
    }

    void lapAsStr()
    {
        TLapTimer t;
        t.SetSplitTimesPerLap(1);
        t.ReadCommaSeparatedSplits(QStringLiteral("30000,31000"));
        // With one split per lap, lap 1 is 30 000 + 31 000 = 61 000. The text form separates the
        // parts with tabs, and the HTML form uses three non-breaking spaces in their place.
        QCOMPARE(t.GetLapAsStr(1, false), QStringLiteral("Lap 1\t30.000\t31.000\t : 1:01.000"));
        QCOMPARE(t.GetLapAsStr(1, true),
                 QStringLiteral(
                     "Lap 1&nbsp;&nbsp;&nbsp;30.000&nbsp;&nbsp;&nbsp;31.000&nbsp;&nbsp;&nbsp; : 1:01.000"));
        TLapTimer empty;
        // A lap that does not exist gives an empty string.
        QCOMPARE(empty.GetLapAsStr(1, false), QString());
    }
};

QTEST_GUILESS_MAIN(TestLapTimer)
#include "tst_laptimer.moc"
