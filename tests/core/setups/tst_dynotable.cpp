// The dyno table: rows in and out as text pairs, the row accessors' bounds, moving rows, the changed
// mark of the window, and the curve rebuilt from every edit (worked points of power, torque and
// driving force, rows that do not count).
#include "core/calculators/PowerChart.h"
#include "core/setups/DynoTable.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace pw;
using namespace Qt::StringLiterals;

class TestDynoTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadAndStore()
    {
        DynoTable table;
        QSignalSpy changed(&table, &DynoTable::RowsChanged);
        DynoTable::RowTexts rows{{u"6000"_s, u"40"_s}, {QString(), QString()}, {u"9000"_s, u"55,5"_s}};
        for (int i = 0; i < 45; ++i)
            rows.append({u"99999"_s, u"1"_s});
        table.Load(rows);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!table.IsDirty());

        const DynoTable::RowTexts stored = table.Store();
        QCOMPARE(stored.size(), DynoTable::kRows);
        QCOMPARE(stored[0], (std::pair{u"6000"_s, u"40"_s}));
        QCOMPARE(stored[2], (std::pair{u"9000"_s, u"55,5"_s}));
        QCOMPARE(stored[41], (std::pair{u"99999"_s, u"1"_s}));
        QCOMPARE(table.Curve().GetPowerForRpm(9000), 55.5);

        // A shorter load empties the rest.
        table.Load({{u"5000"_s, u"30"_s}});
        QCOMPARE(table.GetRpmStr(3), QString());
        QCOMPARE(table.GetPowerStr(1), u"30"_s);
        QCOMPARE(table.Curve().GetMaxPowerRpm(), (std::pair<int, double>{5000, 30.0}));
    }

    // Rows count from 1 to 42; others neither read nor write.
    void accessorsStayInsideTheTable()
    {
        DynoTable table;
        for (const int row : {0, -1, 43, 1000}) {
            table.SetRpmStr(row, u"7000"_s);
            table.SetPowerStr(row, u"50"_s);
            QCOMPARE(table.GetRpmStr(row), QString());
            QCOMPARE(table.GetPowerStr(row), QString());
        }
        QVERIFY(!table.IsDirty());
        QCOMPARE(table.Store(), DynoTable::RowTexts(DynoTable::kRows));
        table.SetRpmStr(42, u"7000"_s);
        QCOMPARE(table.GetRpmStr(42), u"7000"_s);
        QVERIFY(table.IsDirty());
        table.ClearDirty();
        table.SetRpmStr(42, u"7000"_s); // the same text is no edit
        QVERIFY(!table.IsDirty());
    }

    void moveRow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("rpms"); // rows 1 to 4 afterwards
        QTest::addColumn<double>("powerAt7500");
        // 6000/40, 9000/55, 7000/45, empty: 7500 needs a row below it before the first row above it.
        QTest::newRow("down") << 1 << 3 << QStringList{u"9000"_s, u"7000"_s, u"6000"_s, QString()} << 0.0;
        QTest::newRow("up into order")
            << 3 << 2 << QStringList{u"6000"_s, u"7000"_s, u"9000"_s, QString()} << 47.5;
        QTest::newRow("to the last row")
            << 1 << 42 << QStringList{u"9000"_s, u"7000"_s, QString(), QString()} << 0.0;
        QTest::newRow("outside the table")
            << 0 << 2 << QStringList{u"6000"_s, u"9000"_s, u"7000"_s, QString()} << 47.5;
    }
    void moveRow()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, rpms);
        QFETCH(double, powerAt7500);
        DynoTable table;
        table.Load({{u"6000"_s, u"40"_s}, {u"9000"_s, u"55"_s}, {u"7000"_s, u"45"_s}});
        table.MoveRow(from, to);
        QStringList got;
        for (int row = 1; row <= 4; ++row)
            got << table.GetRpmStr(row);
        QCOMPARE(got, rpms);
        QCOMPARE(table.Curve().GetPowerForRpm(7500), powerAt7500);
        if (from == 1 && to == 42)
            QCOMPARE(table.GetRpmStr(42), u"6000"_s);
    }

    // Worked points of a curve typed row by row: 6000/40, a row without power, 9000/55, and rows that
    // must be skipped without dividing by zero.
    void editedCurve_data()
    {
        QTest::addColumn<qint64>("rpm");
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("torque");
        QTest::addColumn<double>("forceAt100");
        // 40 × 1.356 × 5252 / 6000 = 47.478 Nm; 40 × 0.746 × 3600 / 100 = 1074.24 N
        QTest::newRow("on a point") << qint64(6000) << 40.0 << 47.478 << 1074.24;
        // Halfway: 47.5 hp; torque halfway between 47.478 and 43.522 (55 hp at 9000): 45.500
        QTest::newRow("between two points") << qint64(7500) << 47.5 << 45.500 << 1275.66;
        QTest::newRow("below the curve") << qint64(5000) << 0.0 << 0.0 << 0.0;
        QTest::newRow("above the curve") << qint64(9500) << 0.0 << 0.0 << 0.0;
    }
    void editedCurve()
    {
        QFETCH(qint64, rpm);
        QFETCH(double, power);
        QFETCH(double, torque);
        QFETCH(double, forceAt100);
        DynoTable table;
        table.SetRpmStr(1, u"0"_s);
        table.SetPowerStr(1, u"30"_s);
        table.SetRpmStr(2, u"6000"_s);
        table.SetPowerStr(2, u"40"_s);
        table.SetRpmStr(3, u"-500"_s);
        table.SetPowerStr(3, u"20"_s);
        table.SetRpmStr(4, u"8000"_s);
        table.SetPowerStr(4, u"lots"_s);
        table.SetRpmStr(5, u"9000"_s);
        table.SetPowerStr(5, u"55"_s);
        const DynoCurve& curve = table.Curve();
        QCOMPARE(curve.GetPowerForRpm(rpm), power);
        QVERIFY(qAbs(curve.GetTorqueForRpm(rpm) - torque) < 0.001);
        QVERIFY(qAbs(DrivingForce(curve.GetPowerForRpm(rpm), 100.0, SpeedUnit::Kmh, true) - forceAt100) <
                0.01);
        for (const QPointF& p : curve.PowerSeries() + curve.TorqueSeries())
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        QCOMPARE(curve.PowerSeries(), (QList<QPointF>{{6000, 40}, {9000, 55}}));
    }
};

QTEST_GUILESS_MAIN(TestDynoTable)
#include "tst_dynotable.moc"
