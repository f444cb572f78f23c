// The "Dyno Data" window: the chart's power, torque, band and peak series built from the table and
// following its edits, rows that do not count kept out without NaN, rows moved by dragging, the
// changed mark of a run, and the axes; set PW_SCREENSHOT_DIR to look at the window.
#include "core/setups/DynoTable.h"
#include "ui/calculators/DynoBoxDialog.h"
#include "ui/calculators/DynoTableModel.h"
#include "ui/calculators/HoverChartView.h"

#include <QAreaSeries>
#include <QChart>
#include <QDir>
#include <QHeaderView>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <cmath>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

template <class T> T* SeriesNamed(QChart* chart, const QString& name)
{
    for (QAbstractSeries* s : chart->series()) {
        if (s->name() == name)
            return qobject_cast<T*>(s);
    }
    return nullptr;
}

bool AllFinite(QChart* chart)
{
    for (QAbstractSeries* s : chart->series()) {
        QList<QPointF> points;
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            points = xy->points();
        else if (auto* area = qobject_cast<QAreaSeries*>(s))
            points = area->upperSeries()->points() + area->lowerSeries()->points();
        for (const QPointF& p : points) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
        }
    }
    for (QAbstractAxis* axis : chart->axes()) {
        auto* value = qobject_cast<QValueAxis*>(axis);
        if (value &&
            (!std::isfinite(value->min()) || !std::isfinite(value->max()) || value->max() <= value->min()))
            return false;
    }
    return true;
}

// A two-stroke's curve: peak torque at 8000, peak power at 11000; rpm 0, a text power and an empty
// row in between.
const DynoTable::RowTexts kCurve{{u"6000"_s, u"30"_s},   {u"0"_s, u"30"_s},      {u"8000"_s, u"52"_s},
                                 {u"9000"_s, u"lots"_s}, {QString(), QString()}, {u"11000"_s, u"62"_s},
                                 {u"12500"_s, u"55"_s}};

} // namespace

class TestDynoBoxDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seriesFromTheTable()
    {
        DynoTable table;
        table.Load(kCurve);
        DynoBoxDialog box(table);
        QCOMPARE(box.windowTitle(), u"Dyno Data"_s);
        QChart* chart = box.Chart();
        auto* power = SeriesNamed<QLineSeries>(chart, u"Power"_s);
        auto* torque = SeriesNamed<QLineSeries>(chart, u"Torque"_s);
        auto* band = SeriesNamed<QAreaSeries>(chart, u"Best rpms"_s);
        auto* peak = SeriesNamed<QScatterSeries>(chart, u"Maximum power"_s);
        QVERIFY(power && torque && band && peak);
        QCOMPARE(power->points(), (QList<QPointF>{{6000, 30}, {8000, 52}, {11000, 62}, {12500, 55}}));
        // 52 × 1.356 × 5252 / 8000 = 46.291 Nm, the largest torque (30 hp at 6000 give 35.609)
        QCOMPARE(torque->count(), 4);
        QVERIFY(qAbs(torque->at(1).y() - 46.291) < 0.001);
        QCOMPARE(peak->points(), QList<QPointF>{QPointF(11000, 62)});
        // From the torque peak to the power peak, as high as the smaller maximum
        QCOMPARE(band->lowerSeries()->points(), (QList<QPointF>{{8000, 0}, {11000, 0}}));
        QCOMPARE(band->upperSeries()->at(0).x(), 8000.0);
        QVERIFY(qAbs(band->upperSeries()->at(0).y() - 46.291) < 0.001);
        QVERIFY(AllFinite(chart));
        QVERIFY(chart->legend()->isVisible());

        QStringList titles;
        for (QAbstractAxis* axis : chart->axes())
            titles << axis->titleText();
        titles.sort();
        QCOMPARE(titles, (QStringList{u"Engine speed (rpm)"_s, u"Power (hp)"_s, u"Torque (Nm)"_s}));

        const QString dir = qEnvironmentVariable("PW_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            box.resize(1000, 620);
            box.show();
            box.grab().save(QDir(dir).filePath(u"dyno_box.png"_s));
        }
    }

    // An edit in the table redraws at once; an empty table leaves the origin and sensible axes.
    void editsRedraw()
    {
        DynoTable table;
        DynoBoxDialog box(table);
        QChart* chart = box.Chart();
        auto* power = SeriesNamed<QLineSeries>(chart, u"Power"_s);
        QCOMPARE(power->points(), QList<QPointF>{QPointF(0, 0)});
        QCOMPARE(SeriesNamed<QScatterSeries>(chart, u"Maximum power"_s)->count(), 0);
        QVERIFY(AllFinite(chart));

        DynoTableModel* model = box.TableModel();
        QCOMPARE(model->rowCount(), DynoTable::kRows);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), u"Rpm"_s);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u"Power"_s);
        QVERIFY(model->setData(model->index(0, DynoTableModel::RpmColumn), u"7000"_s));
        QVERIFY(model->setData(model->index(0, DynoTableModel::PowerColumn), u"45,5"_s));
        QCOMPARE(table.GetPowerStr(1), u"45,5"_s);
        // One point keeps the line's start at the origin.
        QCOMPARE(power->points(), (QList<QPointF>{{0, 0}, {7000, 45.5}}));
        QVERIFY(model->setData(model->index(1, DynoTableModel::RpmColumn), u"-1"_s));
        QVERIFY(model->setData(model->index(1, DynoTableModel::PowerColumn), u"50"_s));
        QCOMPARE(power->count(), 2);
        QVERIFY(AllFinite(chart));
        QVERIFY(table.IsDirty());
    }

    // Dragging a row's number moves the row in the table; the header keeps its plain order.
    void rowsMoveByDragging()
    {
        DynoTable table;
        table.Load({{u"9000"_s, u"55"_s}, {u"6000"_s, u"40"_s}, {u"7500"_s, u"47"_s}});
        DynoBoxDialog box(table);
        QHeaderView* header = box.TableView()->verticalHeader();
        header->moveSection(0, 2);
        QCOMPARE((QStringList{table.GetRpmStr(1), table.GetRpmStr(2), table.GetRpmStr(3)}),
                 (QStringList{u"6000"_s, u"7500"_s, u"9000"_s}));
        QCOMPARE(header->visualIndex(0), 0);
        QCOMPARE(header->visualIndex(2), 2);
        QCOMPARE(box.TableModel()->index(2, 0).data().toString(), u"9000"_s);
        // Now in order: 8000 lies between 7500 and 9000
        QCOMPARE(table.Curve().GetPowerForRpm(8250), 51.0);
    }

    // A run reports whether the table was edited while the window was open, not before.
    void runReportsEdits_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("edited") << true;
        QTest::newRow("only looked at") << false;
    }
    void runReportsEdits()
    {
        QFETCH(bool, edit);
        DynoTable table;
        table.SetRpmStr(1, u"6000"_s); // before the window opens
        QVERIFY(table.IsDirty());
        DynoBoxDialog box(table);
        QTimer::singleShot(0, &box, [&] {
            if (edit)
                box.TableModel()->setData(box.TableModel()->index(0, DynoTableModel::PowerColumn), u"40"_s);
            box.accept();
        });
        QCOMPARE(box.Run(), edit);
    }

    void pointText_data()
    {
        QTest::addColumn<QPointF>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounded") << QPointF(8123.6, 51.49) << u"(8124, 51)"_s;
        QTest::newRow("halves to even") << QPointF(8122.5, 50.5) << u"(8122, 50)"_s;
        QTest::newRow("not finite") << QPointF(qInf(), 1.0) << QString();
    }
    void pointText()
    {
        QFETCH(QPointF, value);
        QFETCH(QString, text);
        QCOMPARE(HoverChartView::PointText(value), text);
    }
};

QTEST_MAIN(TestDynoBoxDialog)
#include "tst_dynoboxdialog.moc"
