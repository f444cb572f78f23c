// The "Power Chart" window: one line, limit points and band per gear with a ratio, power or driving
// force with their captions, the display choice of its pop-up menu, no series when the drive cannot be
// told, and the signal that clears the page's box when the window closes.
#include "core/calculators/DynoCurve.h"
#include "ui/calculators/PowerChartDialog.h"

#include <QAction>
#include <QAreaSeries>
#include <QChart>
#include <QDir>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>
#include <cmath>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Sprockets 15/45, primary 2 and 1880 mm: 0.0188 km/h per rpm at ratio 1. Gears 2.5 and 2.
PowerChartInputs RoadBike()
{
    PowerChartInputs in;
    in.front = u"15"_s;
    in.rear = u"45"_s;
    in.circumference = u"1880"_s;
    in.primaryRatio = u"2"_s;
    in.gearRatio[0] = u"2.5"_s;
    in.gearRatio[1] = u"2"_s;
    in.lowLimit = u"7500"_s;
    in.rpm = u"9000"_s;
    return in;
}

const DynoCurve kDyno({{u"6000"_s, u"40"_s}, {u"9000"_s, u"55"_s}});

QAbstractSeries* Named(QChart* chart, const QString& objectName)
{
    for (QAbstractSeries* s : chart->series()) {
        if (s->objectName() == objectName)
            return s;
    }
    return nullptr;
}

QString AxisTitle(QChart* chart, Qt::Alignment side)
{
    const QList<QAbstractAxis*> axes = chart->axes(side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

} // namespace

class TestPowerChartDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Gear 1 at 6000 rpm: 0.0188 / 2.5 × 6000 = 45.12 km/h. Power 40 hp there; as a force
    // 40 × 0.746 × 3600 / 45.12 = 2380.85 N, or × 0.224809 = 535.24 lbf.
    void display_data()
    {
        QTest::addColumn<bool>("showPower");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("firstPoint");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QString>("title");
        QTest::newRow("power") << true << true << 40.0 << u"Power (bhp)"_s
                               << u"Graph of engine power on all gears"_s;
        QTest::newRow("force in newtons") << false << true << 2380.851 << u"Driving force (N)"_s
                                          << u"Graph of driving force on all gears"_s;
        QTest::newRow("force in pounds") << false << false << 535.237 << u"Driving force (lbf)"_s
                                         << u"Graph of driving force on all gears"_s;
    }
    void display()
    {
        QFETCH(bool, showPower);
        QFETCH(bool, metric);
        QFETCH(double, firstPoint);
        QFETCH(QString, axis);
        QFETCH(QString, title);
        PowerChartDialog dialog;
        QVERIFY(!dialog.ShowPower());
        QVERIFY(dialog.ShowForceAction()->isChecked());
        PowerChartInputs in = RoadBike();
        in.metric = metric;
        dialog.UpdatePowerChart(in, kDyno);
        (showPower ? dialog.ShowPowerAction() : dialog.ShowForceAction())->trigger();
        QCOMPARE(dialog.ShowPower(), showPower);
        QVERIFY(dialog.ShowPowerAction()->isChecked() == showPower);

        QChart* chart = dialog.Chart();
        QCOMPARE(chart->title(), title);
        QCOMPARE(AxisTitle(chart, Qt::AlignLeft), axis);
        QCOMPARE(AxisTitle(chart, Qt::AlignBottom), u"Speed (km/h)"_s);
        auto* gear1 = qobject_cast<QLineSeries*>(Named(chart, u"Gear1"_s));
        QVERIFY(gear1);
        QCOMPARE(gear1->name(), u"1st Gear"_s);
        QVERIFY(qAbs(gear1->at(0).x() - 45.12) < 1e-9);
        QVERIFY(qAbs(gear1->at(0).y() - firstPoint) < 0.001);
        const QString dir = qEnvironmentVariable("PW_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            dialog.resize(900, 560);
            dialog.show();
            dialog.grab().save(
                QDir(dir).filePath(u"power_chart_%1.png"_s.arg(QLatin1String(QTest::currentDataTag()))
                                       .replace(QLatin1Char(' '), QLatin1Char('_'))));
        }
    }

    // Per gear a line in the legend, its limit points (low limit and rpm) and its band, which are not.
    void seriesPerGear()
    {
        PowerChartDialog dialog;
        dialog.SetShowPower(true);
        dialog.UpdatePowerChart(RoadBike(), kDyno);
        dialog.show();
        QChart* chart = dialog.Chart();
        QCOMPARE(chart->series().size(), 6);
        auto* limits = qobject_cast<QScatterSeries*>(Named(chart, u"Gear2 Limits"_s));
        QVERIFY(limits);
        // Gear 2: 0.0188 / 2 = 0.0094 km/h per rpm; 7500 rpm at 70.5 km/h with 47.5 hp, 9000 at 84.6
        QCOMPARE(limits->count(), 2);
        QVERIFY(qAbs(limits->at(0).x() - 70.5) < 1e-9);
        QCOMPARE(limits->at(0).y(), 47.5);
        QVERIFY(qAbs(limits->at(1).x() - 84.6) < 1e-9);
        auto* band = qobject_cast<QAreaSeries*>(Named(chart, u"Gear2 SweetRange"_s));
        QVERIFY(band);
        // Torque peaks at 6000, power at 9000: 56.4 to 84.6 km/h, 2 × 47.478 / 6 high
        QVERIFY(qAbs(band->upperSeries()->at(0).x() - 56.4) < 1e-9);
        QVERIFY(qAbs(band->upperSeries()->at(1).y() - 2 * 47.478 / 6) < 0.001);
        int shownMarkers = 0;
        for (QLegendMarker* marker : chart->legend()->markers())
            shownMarkers += marker->isVisible() ? 1 : 0;
        QCOMPARE(shownMarkers, 2);
    }

    // A drive that cannot be told (rear sprocket 0, no circumference) draws nothing, never NaN.
    void nothingToDraw_data()
    {
        QTest::addColumn<QString>("rear");
        QTest::addColumn<QString>("circumference");
        QTest::newRow("rear sprocket 0") << u"0"_s << u"1880"_s;
        QTest::newRow("no circumference") << u"45"_s << QString();
    }
    void nothingToDraw()
    {
        QFETCH(QString, rear);
        QFETCH(QString, circumference);
        PowerChartDialog dialog;
        dialog.UpdatePowerChart(RoadBike(), kDyno);
        PowerChartInputs in = RoadBike();
        in.rear = rear;
        in.circumference = circumference;
        dialog.UpdatePowerChart(in, kDyno);
        QVERIFY(dialog.Chart()->series().isEmpty());
        for (QAbstractAxis* axis : dialog.Chart()->axes()) {
            auto* value = qobject_cast<QValueAxis*>(axis);
            QVERIFY(value && std::isfinite(value->max()) && value->max() > value->min());
        }
    }

    void closingTellsThePage()
    {
        PowerChartDialog dialog;
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.windowTitle(), u"Power Chart"_s);
        QSignalSpy closed(&dialog, &PowerChartDialog::Closed);
        dialog.show();
        dialog.close();
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TestPowerChartDialog)
#include "tst_powerchartdialog.moc"
