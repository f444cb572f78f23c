// The laps a chart draws: complete laps only, the best lap marked (the first of equal ones), split
// points summed into laps, and one line per driver who drove, named after the driver or the slot.
#include "core/sessions/LapSeries.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/LapTimer.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Registers the lap vector with the meta-type system so QFETCH can carry the expected laps as a
// data column.
Q_DECLARE_METATYPE(std::vector<LapPoint>)

class TestLapSeries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lapsOfATimer_data()
    {
        QTest::addColumn<int>("splitsPerLap");
        QTest::addColumn<QList<qint32>>("splits");
        QTest::addColumn<std::vector<LapPoint>>("laps");
        QTest::addColumn<int>("bestLap");
        QTest::newRow("no times") << 0 << QList<qint32>{} << std::vector<LapPoint>{} << 0;
        QTest::newRow("whole laps") << 0 << QList<qint32>{83000, 82000, 84000}
                                    << std::vector<LapPoint>{{1, 83000}, {2, 82000}, {3, 84000}} << 2;
        QTest::newRow("equal best laps mark the first")
            << 0 << QList<qint32>{82000, 83000, 82000}
            << std::vector<LapPoint>{{1, 82000}, {2, 83000}, {3, 82000}} << 1;
        // The value 1 here gives two splits per lap, as the expected laps show: 40000+43000=83000
        // and 41000+41500=82500. The fifth split, 39000, starts a lap that never ends, so it is
        // left out. The best is lap 2.
        QTest::newRow("split points summed, the running lap left out")
            << 1 << QList<qint32>{40000, 43000, 41000, 41500, 39000}
            << std::vector<LapPoint>{{1, 83000}, {2, 82500}} << 2;
        // With 2 the two splits do not finish a lap, so the series has no laps and bestLap stays
        // 0.
        QTest::newRow("only a running lap")
            << 2 << QList<qint32>{40000, 43000} << std::vector<LapPoint>{} << 0;
    }
    void lapsOfATimer()
    {
        QFETCH(int, splitsPerLap);
        QFETCH(QList<qint32>, splits);
        QFETCH(std::vector<LapPoint>, laps);
        QFETCH(int, bestLap);
        TLapTimer timer;
        timer.SetSplitTimesPerLap(splitsPerLap);
        for (const qint32 ms : splits)
            timer.SetSplitTime(ms);
        // The name passed in becomes the series name unchanged, whatever the timer holds.
        const LapSeries series = LapSeriesOf(timer, u"a.ses"_s);
        QCOMPARE(series.name, u"a.ses"_s);
        QVERIFY(series.laps == laps);
        QCOMPARE(series.bestLap, bestLap);
        // bestLap is 1-based, so lap n is laps[n-1]. A bestLap of 0 means no best lap, and BestMs
        // must then be 0.
        QCOMPARE(series.BestMs(), bestLap > 0 ? laps[static_cast<size_t>(bestLap - 1)].ms : qint64(0));
    }

    void oneLinePerDriverWhoDrove()
    {
        SessionDocument doc;
        doc.splitsPerLap = u"0"_s;
        doc.slots[0] = {u"Anna"_s, 45424.6, 0, 0, {83000, 82000}};
        // Slot 1 has no times and gets no line. Slot 2 has no name but one lap, so it is called
        // "Driver 3" after its slot index plus one.
        doc.slots[1] = {QString(), 45424.6, 0, 0, {}};
        doc.slots[2] = {QString(), 45424.6, 0, 0, {90000}};
        const std::vector<LapSeries> all = DriverLapSeries(doc);
        QCOMPARE(all.size(), size_t(2));
        QCOMPARE(all[0].name, u"Anna"_s);
        // Anna's 82000 on lap 2 beats her 83000 on lap 1.
        QCOMPARE(all[0].bestLap, 2);
        QCOMPARE(all[1].name, u"Driver 3"_s);
        QCOMPARE(all[1].laps.size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestLapSeries)
#include "tst_lapseries.moc"
