// Time display state with a hand-moved tick: freeze, difference to the last lap, lap totals with
// splits, pit mode, undo, and font scaling.
#include "core/timing/TimeDisplay.h"

#include <QTest>

using namespace pw;

namespace {

constexpr quint32 kStart = 1'000'000;

// Runs the display's 100 ms clock from `from` to `to`.
void RunClock(TimeDisplayState& d, quint32 from, quint32 to)
{
    for (quint32 t = from; t < to; t += TimeDisplayState::kClockIntervalMs)
        d.ClockTick(t);
}

} // namespace

class TestTimeDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outLapThenLapsCompare()
    {
        TimeDisplayState d;
        d.SetNumOfSplits(0);
        d.Reset(kStart);
        QCOMPARE(d.TimeText(), QStringLiteral("Out lap"));
        d.FreezeAndReset(kStart + 30'000); // the out lap
        QCOMPARE(d.TimeText(), QStringLiteral("30.000"));
        QVERIFY(!d.DifferenceVisible());
        d.FreezeAndReset(kStart + 112'000); // lap 1: 82 s, nothing to compare with yet
        QCOMPARE(d.TimeText(), QStringLiteral("1:22.000"));
        QVERIFY(!d.DifferenceVisible());
        d.FreezeAndReset(kStart + 193'500); // lap 2: 81.5 s
        QCOMPARE(d.TimeText(), QStringLiteral("1:21.500"));
        QVERIFY(d.DifferenceVisible());
        QCOMPARE(d.DifferenceText(), QStringLiteral("Difference last lap: -0.500"));
    }

    void freezeLastsFiveSecondsThenRuns()
    {
        TimeDisplayState d;
        d.Reset(kStart);
        d.FreezeAndReset(kStart + 40'000);
        RunClock(d, kStart + 40'100, kStart + 45'000); // 49 ticks: still frozen
        QCOMPARE(d.TimeText(), QStringLiteral("40.000"));
        d.ClockTick(kStart + 45'100); // 50th tick ends the freeze
        d.ClockTick(kStart + 45'200);
        QCOMPARE(d.TimeText(), QStringLiteral("5"));
    }

    void splitsShowFinishThenTotal()
    {
        TimeDisplayState d;
        d.SetNumOfSplits(2);
        d.Reset(kStart);
        quint32 t = kStart;
        auto press = [&](quint32 ms) {
            t += ms;
            d.FreezeAndReset(t);
        };
        press(10'000); // start of lap 1 (position 0)
        press(30'000);
        press(31'000);
        press(32'000); // finish of lap 1
        QCOMPARE(d.TimeText(), QStringLiteral("32.000"));
        RunClock(d, t + 100, t + 5'200);
        QCOMPARE(d.TimeText(), QStringLiteral("1:33.000")); // the lap total
        QVERIFY(!d.DifferenceVisible());
        t += 5'200;
        press(30'000 - 5'200);
        press(30'000);
        press(32'000); // lap 2: 92 s
        RunClock(d, t + 100, t + 5'200);
        QCOMPARE(d.TimeText(), QStringLiteral("1:32.000"));
        QCOMPARE(d.DifferenceText(), QStringLiteral("Difference last lap: -1.000"));
    }

    void pitStopsAddUp()
    {
        TimeDisplayState d;
        d.Reset(kStart);
        d.PitIn(kStart + 100'000);
        RunClock(d, kStart + 100, kStart + 112'000); // the reset freeze has ended long ago
        QCOMPARE(d.TimeText(), QStringLiteral("Pit:11"));
        QCOMPARE(d.PitOut(kStart + 130'000), 30'000);
        QCOMPARE(d.TimeText(), QStringLiteral("Pit:30"));
        d.PitIn(kStart + 200'000);
        QCOMPARE(d.PitOut(kStart + 240'000), 70'000);
        QCOMPARE(d.PitStopTimeMs(), 70'000);
        d.Reset(kStart + 300'000); // a new start clears it
        QCOMPARE(d.PitStopTimeMs(), 0);
    }

    void undoStepsBack()
    {
        TimeDisplayState d;
        d.SetNumOfSplits(0);
        d.Reset(kStart);
        d.FreezeAndReset(kStart + 30'000);
        d.FreezeAndReset(kStart + 112'000); // lap of 82 s
        d.FreezeAndReset(kStart + 115'500); // a mistaken press, then undone
        d.StepBack(kStart + 120'000);
        QCOMPARE(d.FreezeTics(), 0);
        QCOMPARE(d.TimeText(), QStringLiteral("8")); // running again from the 82 s lap's end
        d.FreezeAndReset(kStart + 193'000);          // 81 s, compared with the 82 s lap, not with 3.5 s
        QCOMPARE(d.DifferenceText(), QStringLiteral("Difference last lap: -1.000"));
    }

    void fontScaling_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("size");
        QTest::newRow("initial size") << 184 << 110 << 40;
        QTest::newRow("double") << 368 << 220 << 80;
        QTest::newRow("height limits") << 736 << 165 << 60;
        QTest::newRow("minimised") << 0 << 0 << 1;
        QTest::newRow("negative") << -10 << 50 << 1;
    }
    void fontScaling()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, size);
        QCOMPARE(ScaledFontSize(40, 184, 110, width, height), size);
    }

    void lapsRemaining()
    {
        TimeDisplayState d;
        d.SetLapsRemaining(12);
        QVERIFY(d.FuelVisible());
        QCOMPARE(d.FuelText(), QStringLiteral("Laps remaining: 12"));
        d.SetLapsRemaining(std::nullopt);
        QVERIFY(!d.FuelVisible());
    }
};

QTEST_GUILESS_MAIN(TestTimeDisplay)
#include "tst_timedisplay.moc"
