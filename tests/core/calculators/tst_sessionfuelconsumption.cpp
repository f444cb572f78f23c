// The consumption figures of the session notes as the fields are typed: the pit-time message once per
// change into the contradictory state, the figures kept while it lasts.
#include "core/calculators/SessionFuelConsumption.h"

#include <QLocale>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

constexpr double kSessionStart = 45424.0 + 14.0 / 24.0; // 2024-05-12 14:00
constexpr double kMinute = 1.0 / (24.0 * 60.0);

// 20 litres at the start, 12 laps of a 4000 m track in 30 minutes.
FuelConsumptionInputs Session(const QString& fuelAfter, qint64 pitMs)
{
    FuelConsumptionInputs in;
    in.amountAtStart = u"20"_s;
    in.fuelAfter = fuelAfter;
    in.numberOfLaps = u"12"_s;
    in.trackLength = u"4000"_s;
    in.startTime = kSessionStart;
    in.stopTime = kSessionStart + 30 * kMinute;
    in.pitStopTimeMs = pitMs;
    return in;
}

} // namespace

class TestSessionFuelConsumption : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each step is one change of a field: the fuel after the session and the pit time so far.
    void messageOncePerChange_data()
    {
        QTest::addColumn<QStringList>("fuelAfter");
        QTest::addColumn<QList<qint64>>("pitMs");
        QTest::addColumn<QList<bool>>("due");
        QTest::addColumn<QStringList>("totals");
        // 2 minutes of pit stops, then 31 minutes (longer than the session), three keys typed while so.
        QTest::newRow("typing while the pit time is too long")
            << QStringList{u"5.4"_s, u"5.4"_s, u"5"_s, u"5."_s, u"5.9"_s}
            << QList<qint64>{120'000, 1'860'000, 1'860'000, 1'860'000, 1'860'000}
            << QList<bool>{false, true, false, false, false}
            << QStringList{u"14.6"_s, u"14.6"_s, u"14.6"_s, u"14.6"_s, u"14.6"_s};
        // Corrected and contradictory again: said again.
        QTest::newRow("said again after it was put right")
            << QStringList{u"5.4"_s, u"5.4"_s, u"5"_s, u"5"_s}
            << QList<qint64>{1'860'000, 120'000, 120'000, 1'860'000} << QList<bool>{true, false, false, true}
            << QStringList{QString(), u"14.6"_s, u"15"_s, u"15"_s};
    }
    void messageOncePerChange()
    {
        QFETCH(QStringList, fuelAfter);
        QFETCH(QList<qint64>, pitMs);
        QFETCH(QList<bool>, due);
        QFETCH(QStringList, totals);
        SessionFuelConsumption consumption;
        QList<bool> said;
        QStringList shown;
        for (int i = 0; i < fuelAfter.size(); ++i) {
            said << consumption.Update(Session(fuelAfter[i], pitMs[i]));
            shown << consumption.Shown().total;
        }
        QCOMPARE(said, due);
        QCOMPARE(shown, totals);
    }

    // The worked session: 14.6 used, 1.2167 a lap, 3.2877 km a litre, 31.2857 litres an hour.
    void figuresOfTheWorkedSession()
    {
        SessionFuelConsumption consumption;
        QVERIFY(!consumption.Update(Session(u"5.4"_s, 120'000)));
        const FuelConsumption& c = consumption.Shown();
        QCOMPARE(c.perLap, u"1.2167"_s);
        QCOMPARE(c.total, u"14.6"_s);
        QCOMPARE(c.distancePerVolume, u"3.2877"_s);
        QCOMPARE(c.perHour, u"31.2857"_s);
        // A field that is not a number clears the figures.
        QVERIFY(!consumption.Update(Session(u"a lot"_s, 120'000)));
        QCOMPARE(consumption.Shown().total, QString());
        QCOMPARE(consumption.Shown().perLap, QString());
    }
};

QTEST_GUILESS_MAIN(TestSessionFuelConsumption)
#include "tst_sessionfuelconsumption.moc"
