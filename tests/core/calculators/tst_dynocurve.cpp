// The dyno curve: rows that count, power and torque between the points, the maximum, the "Best rpms"
// band and the chart series; the power chart's gear series and the driving force in N and lbf.
#include "core/calculators/DynoCurve.h"
#include "core/calculators/PowerChart.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// 40 hp at 6000 rpm, 55 hp at 9000 rpm, with a row between them whose power is empty.
DynoCurve TwoPoints()
{
    return DynoCurve({{u"6000"_s, u"40"_s}, {u"8000"_s, QString()}, {u"9000"_s, u"55"_s}});
}

bool Near(double a, double b, double tolerance)
{
    return qAbs(a - b) <= tolerance;
}

// Front 15, rear 45, 1880 mm, primary 2: 1880 × (1 / 2 / 3) / 1000000 × 60 = 0.0188 km/h per rpm.
PowerChartInputs RoadBikeChart()
{
    PowerChartInputs in;
    in.front = u"15"_s;
    in.rear = u"45"_s;
    in.circumference = u"1880"_s;
    in.primaryRatio = u"2.000"_s;
    in.gearRatio[0] = u"2.571"_s;
    in.lowLimit = u"7500"_s;
    in.rpm = u"10000"_s;
    return in;
}

} // namespace

class TestDynoCurve : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void powerForRpm_data()
    {
        QTest::addColumn<qint64>("rpm");
        QTest::addColumn<double>("power");
        QTest::newRow("on a point") << qint64(6000) << 40.0;
        QTest::newRow("on the last point") << qint64(9000) << 55.0;
        // Halfway: (40 + 55) / 2
        QTest::newRow("between the points") << qint64(7500) << 47.5;
        // The 8000 row has no power: interpolated over it, 40 + 15 × 2/3
        QTest::newRow("on a row without power") << qint64(8000) << 50.0;
        QTest::newRow("below the curve") << qint64(5000) << 0.0;
        QTest::newRow("above the curve") << qint64(10000) << 0.0;
        QTest::newRow("rpm 0") << qint64(0) << 0.0;
    }
    void powerForRpm()
    {
        QFETCH(qint64, rpm);
        QFETCH(double, power);
        QCOMPARE(TwoPoints().GetPowerForRpm(rpm), power);
    }

    void torque()
    {
        const DynoCurve dyno = TwoPoints();
        // 40 × 1.356 × 5252 / 6000 = 47.478; 55 × 1.356 × 5252 / 9000 = 43.522; halfway 45.500
        QVERIFY(Near(dyno.TorqueAt(0), 47.478, 0.001));
        QCOMPARE(dyno.TorqueAt(1), 0.0);
        QVERIFY(Near(dyno.TorqueAt(2), 43.522, 0.001));
        QVERIFY(Near(dyno.GetTorqueForRpm(7500), 45.500, 0.001));
        QCOMPARE(dyno.GetTorqueForRpm(5000), 0.0);
    }

    // Rows that do not count hold 0 and are skipped: no division by zero, no NaN.
    void rowsThatDoNotCount_data()
    {
        QTest::addColumn<QString>("rpm");
        QTest::addColumn<QString>("power");
        QTest::newRow("rpm 0") << u"0"_s << u"45"_s;
        QTest::newRow("negative rpm") << u"-7000"_s << u"45"_s;
        QTest::newRow("decimal rpm") << u"7000.5"_s << u"45"_s;
        QTest::newRow("rpm not a number") << u"fast"_s << u"45"_s;
        QTest::newRow("power not a number") << u"7000"_s << u"lots"_s;
        QTest::newRow("power 0") << u"7000"_s << u"0"_s;
        QTest::newRow("negative power") << u"7000"_s << u"-45"_s;
        QTest::newRow("empty row") << QString() << QString();
    }
    void rowsThatDoNotCount()
    {
        QFETCH(QString, rpm);
        QFETCH(QString, power);
        const DynoCurve dyno({{u"6000"_s, u"40"_s}, {rpm, power}, {u"9000"_s, u"55"_s}});
        QCOMPARE(dyno.RpmAt(1), 0);
        QCOMPARE(dyno.PowerAt(1), 0.0);
        QCOMPARE(dyno.TorqueAt(1), 0.0);
        // 7000 lies a third of the way: 40 + 15 / 3
        QCOMPARE(dyno.GetPowerForRpm(7000), 45.0);
        QVERIFY(std::isfinite(dyno.GetTorqueForRpm(7000)));
        QCOMPARE(dyno.PowerSeries(), (QList<QPointF>{{6000, 40}, {9000, 55}}));
    }

    // Rows out of order: a point still gives its own power, but 7500 finds no row below it before the
    // first row above it.
    void unorderedRows()
    {
        const DynoCurve dyno({{u"9000"_s, u"55"_s}, {u"6000"_s, u"40"_s}});
        QCOMPARE(dyno.GetPowerForRpm(7500), 0.0);
        QCOMPARE(dyno.GetPowerForRpm(6000), 40.0);
    }

    void rowsBeyondTheTableAreIgnored()
    {
        QList<DynoRowText> rows(DynoCurve::kRows);
        rows[0] = {u"6000"_s, u"40"_s};
        rows.append({u"12000"_s, u"90"_s});
        const DynoCurve dyno(rows);
        QCOMPARE(dyno.RowCount(), DynoCurve::kRows);
        QCOMPARE(dyno.GetMaxPowerRpm(), (std::pair<int, double>{6000, 40.0}));
    }

    void maximumAndBand()
    {
        const DynoCurve dyno = TwoPoints();
        QCOMPARE(dyno.GetMaxPowerRpm(), (std::pair<int, double>{9000, 55.0}));
        // Torque peaks at 6000 (47.478 Nm), power at 9000: the band spans 6000 to 9000, as high as the
        // smaller of the two maxima.
        const SweetRange band = dyno.GetSweetRange();
        QCOMPARE(band.lowRpm, 6000.0);
        QCOMPARE(band.highRpm, 9000.0);
        QVERIFY(Near(band.height, 47.478, 0.001));

        // Equal maxima: the first (lowest) rpm wins.
        const DynoCurve flat({{u"6000"_s, u"50"_s}, {u"7000"_s, u"50"_s}});
        QCOMPARE(flat.GetMaxPowerRpm(), (std::pair<int, double>{6000, 50.0}));
        QCOMPARE(DynoCurve().GetMaxPowerRpm(), (std::pair<int, double>{0, 0.0}));
        QCOMPARE(DynoCurve().GetSweetRange(), SweetRange{});
    }

    void series()
    {
        QCOMPARE(TwoPoints().PowerSeries(), (QList<QPointF>{{6000, 40}, {9000, 55}}));
        const QList<QPointF> torque = TwoPoints().TorqueSeries();
        QCOMPARE(torque.size(), 2);
        QCOMPARE(torque[0].x(), 6000.0);
        // One point keeps the line's start at the origin; none leaves only the origin.
        const DynoCurve one({{u"6000"_s, u"40"_s}});
        QCOMPARE(one.PowerSeries(), (QList<QPointF>{{0, 0}, {6000, 40}}));
        QCOMPARE(DynoCurve().PowerSeries(), QList<QPointF>{QPointF(0, 0)});
    }

    void drivingForce_data()
    {
        QTest::addColumn<double>("hp");
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("mph");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("force");
        // 40 × 0.746 × 3600 / 100 = 1074.24 N
        QTest::newRow("newtons at 100 km/h") << 40.0 << 100.0 << false << true << 1074.24;
        // 1074.24 × 0.224809 = 241.50 lbf
        QTest::newRow("pounds-force") << 40.0 << 100.0 << false << false << 241.499;
        // 50 mph = 80.45 km/h: 107424 / 80.45 = 1335.29 N
        QTest::newRow("speed in mph") << 40.0 << 50.0 << true << true << 1335.289;
        QTest::newRow("standstill") << 40.0 << 0.0 << false << true << 0.0;
    }
    void drivingForce()
    {
        QFETCH(double, hp);
        QFETCH(double, speed);
        QFETCH(bool, mph);
        QFETCH(bool, metric);
        QFETCH(double, force);
        QVERIFY(Near(DrivingForce(hp, speed, mph ? SpeedUnit::Mph : SpeedUnit::Kmh, metric), force, 0.001));
    }

    void powerChartSeries()
    {
        PowerChartInputs in = RoadBikeChart();
        in.showPower = true;
        QVERIFY(Near(SpeedPerRpm(in), 0.0188, 1e-12));
        const QList<GearSeries> series = PowerChartSeries(in, TwoPoints());
        QCOMPARE(series.size(), 1);
        const GearSeries& g = series[0];
        QCOMPARE(g.gear, 1);
        // 0.0188 / 2.571 × 6000 = 43.874 km/h; the 8000 row counts by its interpolated 50 hp:
        // 0.0188 / 2.571 × 8000 = 58.499; 9000 rpm: 65.811.
        QCOMPARE(g.line.size(), 3);
        QVERIFY(Near(g.line[0].x(), 43.874, 0.001));
        QCOMPARE(g.line[0].y(), 40.0);
        QVERIFY(Near(g.line[1].x(), 58.499, 0.001));
        QCOMPARE(g.line[1].y(), 50.0);
        QVERIFY(Near(g.line[2].x(), 65.811, 0.001));
        // The low limit 7500 at 54.842 km/h with 47.5 hp; 10000 rpm lies beyond the curve.
        QCOMPARE(g.limits.size(), 2);
        QVERIFY(Near(g.limits[0].x(), 54.842, 0.001));
        QCOMPARE(g.limits[0].y(), 47.5);
        QVERIFY(Near(g.limits[1].x(), 73.123, 0.001));
        QCOMPARE(g.limits[1].y(), 0.0);
        // Band from 6000 to 9000 rpm, 1/6 of 47.478 high in 1st gear.
        QVERIFY(Near(g.bandFrom, 43.874, 0.001));
        QVERIFY(Near(g.bandTo, 65.811, 0.001));
        QVERIFY(Near(g.bandHeight, 7.913, 0.001));
    }

    void powerChartDrivingForce()
    {
        PowerChartInputs in = RoadBikeChart();
        in.gearRatio = {QString(), u"2.571"_s};
        const QList<GearSeries> series = PowerChartSeries(in, TwoPoints());
        QCOMPARE(series.size(), 1);
        QCOMPARE(series[0].gear, 2);
        // 40 hp at 43.874 km/h: 40 × 0.746 × 3600 / 43.874 = 2448.47 N
        QVERIFY(Near(series[0].line[0].y(), 2448.467, 0.01));
        // 2nd gear's band stands twice as high: 2 × 47.478 / 6
        QVERIFY(Near(series[0].bandHeight, 15.826, 0.001));

        in.speedUnit = SpeedUnit::Mph;
        in.metric = false;
        const QList<GearSeries> imperial = PowerChartSeries(in, TwoPoints());
        // 43.874 / 1.609 = 27.268 mph; the force in lbf: 2448.47 × 0.224809 = 550.44
        QVERIFY(Near(imperial[0].line[0].x(), 27.268, 0.001));
        QVERIFY(Near(imperial[0].line[0].y(), 550.438, 0.01));
    }

    void powerChartWithoutADrive_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("front 0") << u"front"_s << u"0"_s;
        QTest::newRow("rear 0") << u"rear"_s << u"0"_s;
        QTest::newRow("primary not a number") << u"primary"_s << QString();
        QTest::newRow("no circumference") << u"circumference"_s << QString();
        QTest::newRow("gear ratio 0") << u"gear"_s << u"0"_s;
    }
    void powerChartWithoutADrive()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        PowerChartInputs in = RoadBikeChart();
        if (field == u"front"_s)
            in.front = value;
        else if (field == u"rear"_s)
            in.rear = value;
        else if (field == u"primary"_s)
            in.primaryRatio = value;
        else if (field == u"circumference"_s)
            in.circumference = value;
        else
            in.gearRatio[0] = value;
        QVERIFY(PowerChartSeries(in, TwoPoints()).isEmpty());
    }

    void chartCaptions()
    {
        QCOMPARE(PowerChartAxisCaption(true, true), u"Power (bhp)"_s);
        QCOMPARE(PowerChartAxisCaption(false, true), u"Driving force (N)"_s);
        QCOMPARE(PowerChartAxisCaption(false, false), u"Driving force (lbf)"_s);
        QCOMPARE(PowerChartTitle(true), u"Graph of engine power on all gears"_s);
        QCOMPARE(PowerChartTitle(false), u"Graph of driving force on all gears"_s);
    }
};

QTEST_GUILESS_MAIN(TestDynoCurve)
#include "tst_dynocurve.moc"
