// The gear ratio window's table: every sprocket pair of the ranges sorted by ratio with its speeds,
// the starting pair selected, and ranges it leaves alone or refuses.
#include "core/calculators/GearRatioTable.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

// Registering SprocketRange as a metatype lets rangesRefused_data use it as a column type and lets
// rangesRefused read it back with QFETCH.
Q_DECLARE_METATYPE(pw::SprocketRange)

namespace {

// The gears of a road bike from teeth (36/14, 29/16, 25/18, 23/21, 21/22, 20/23, no 7th) and 188 km/h at
// an overall ratio of 1 times a final drive of 3: 564.
GearRatioCopies RoadBikeCopies()
{
    GearRatioCopies c;
    // The seventh ratio is 0, so the seventh speed comes out as an empty string, and every
    // expected row in nineRowsSortedByRatio ends with a space where that cell would be.
    c.ratios = {36.0 / 14, 29.0 / 16, 25.0 / 18, 23.0 / 21, 21.0 / 22, 20.0 / 23, 0.0};
    c.preMagic = 564.0;
    return c;
}

// "front/rear ratio 1st 6th 7th"
QString Describe(const GearRatioRow& row)
{
    // The several-argument QString::arg fills %3 to %6 in one pass from the ratio and speed
    // strings, while front and rear are numbers formatted by their own arg calls.
    return u"%1/%2 %3 %4 %5 %6"_s.arg(row.front).arg(row.rear).arg(row.ratio, row.gearSpeeds[0],
                                                                   row.gearSpeeds[5], row.gearSpeeds[6]);
}

// The rows are described in table order, so comparing these lists checks the sort as well as every
// printed value.
QStringList Describe(const GearRatioTable& table)
{
    QStringList rows;
    for (const GearRatioRow& row : table.rows)
        rows.append(Describe(row));
    return rows;
}

} // namespace

class TestGearRatioTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Front 14 to 16 and rear 40 to 42 give 3 × 3 = 9 pairs, with the ratio taken as rear over
    // front, so 40/16 = 2.5 is the smallest.
    void nineRowsSortedByRatio()
    {
        const GearRatioTable t =
            UpdateRatioGrid({u"14"_s, u"16"_s, u"40"_s, u"42"_s}, RoadBikeCopies(), u"15"_s, u"41"_s);
        QCOMPARE(t.status, GearRatioTable::Status::Filled);
        // Speed in gear k: 564 / (rear / front) / ratio k. 16/40: 564 / 2.5 × 14/36 = 87.73 and
        // 564 / 2.5 × 23/20 = 259.44; 41/16 = 2.5625 shows as 2.563; 15/40: 211.5 × 1.15 = 243.225.
        QCOMPARE(Describe(t), (QStringList{
                                  u"16/40 2.500 87.73 259.44 "_s,
                                  u"16/41 2.563 85.59 253.11 "_s,
                                  u"16/42 2.625 83.56 247.09 "_s,
                                  u"15/40 2.667 82.25 243.23 "_s,
                                  u"15/41 2.733 80.24 237.29 "_s,
                                  u"15/42 2.800 78.33 231.64 "_s,
                                  u"14/40 2.857 76.77 227.01 "_s,
                                  u"14/41 2.929 74.89 221.47 "_s,
                                  u"14/42 3.000 73.11 216.20 "_s,
                              }));
        // The starting pair is front 15 with rear 41, and 15/41 sits at zero-based index 4 of the
        // sorted list above.
        QCOMPARE(t.selectedRow, 4);
    }

    void equalRatiosKeepTheirOrder()
    {
        // 42/14 and 45/15 are both 3: the 14-tooth pair, filled first, stays first.
        const GearRatioTable t =
            UpdateRatioGrid({u"14"_s, u"15"_s, u"42"_s, u"45"_s}, GearRatioCopies{}, u"15"_s, u"45"_s);
        QStringList pairs;
        for (const GearRatioRow& row : t.rows)
            pairs.append(u"%1/%2 %3"_s.arg(row.front).arg(row.rear).arg(row.ratio));
        QCOMPARE(pairs,
                 (QStringList{u"15/42 2.800"_s, u"15/43 2.867"_s, u"15/44 2.933"_s, u"14/42 3.000"_s,
                              u"15/45 3.000"_s, u"14/43 3.071"_s, u"14/44 3.143"_s, u"14/45 3.214"_s}));
        // Index 4 is 15/45, the second of the two pairs whose ratio is 3.000, so the selection
        // follows the exact starting pair and not merely its ratio.
        QCOMPARE(t.selectedRow, 4);
    }

    void speedsNeedASpeedAndAGear()
    {
        GearRatioCopies copies = RoadBikeCopies();
        // With no speed to divide, every speed cell stays empty, but the ratio column is still
        // filled.
        copies.preMagic = 0.0; // no circumference or rpm on the gearing page
        // Equal minimum and maximum on both ranges give a single pair, 45/15, with a ratio of 3.
        const GearRatioTable t =
            UpdateRatioGrid({u"15"_s, u"15"_s, u"45"_s, u"45"_s}, copies, u"15"_s, u"45"_s);
        QCOMPARE(t.rows.size(), 1);
        // A value-initialised array holds kGears null strings, so no gear gets a speed, not even
        // the six with a nonzero ratio.
        QCOMPARE(t.rows[0].gearSpeeds, (std::array<QString, kGears>{}));
        QCOMPARE(t.rows[0].ratio, u"3.000"_s);
    }

    void startingPairOutsideTheRanges()
    {
        const GearRatioTable t =
            UpdateRatioGrid({u"14"_s, u"16"_s, u"40"_s, u"42"_s}, RoadBikeCopies(), u"17"_s, u"41"_s);
        // Front 17 lies outside 14 to 16, so the table is still filled with all 9 pairs, but none
        // of them can be selected.
        QCOMPARE(t.rows.size(), 9);
        QCOMPARE(t.selectedRow, -1);
        // Empty strings for the starting pair also leave the selection at -1.
        const GearRatioTable noStart =
            UpdateRatioGrid({u"14"_s, u"16"_s, u"40"_s, u"42"_s}, RoadBikeCopies(), QString(), QString());
        QCOMPARE(noStart.selectedRow, -1);
    }

    void rangesLeftAlone_data()
    {
        QTest::addColumn<QString>("frontMin");
        QTest::addColumn<QString>("frontMax");
        QTest::addColumn<QString>("rearMin");
        QTest::addColumn<QString>("rearMax");
        QTest::newRow("front maximum below minimum") << u"16"_s << u"14"_s << u"40"_s << u"42"_s;
        QTest::newRow("rear maximum below minimum") << u"14"_s << u"16"_s << u"42"_s << u"40"_s;
        QTest::newRow("a range of 0") << u"0"_s << u"16"_s << u"40"_s << u"42"_s;
        QTest::newRow("negative teeth") << u"14"_s << u"16"_s << u"-40"_s << u"42"_s;
        QTest::newRow("decimal teeth") << u"14.5"_s << u"16"_s << u"40"_s << u"42"_s;
        QTest::newRow("empty range cell") << u"14"_s << QString() << u"40"_s << u"42"_s;
    }
    void rangesLeftAlone()
    {
        QFETCH(QString, frontMin);
        QFETCH(QString, frontMax);
        QFETCH(QString, rearMin);
        QFETCH(QString, rearMax);
        const GearRatioTable t =
            UpdateRatioGrid({frontMin, frontMax, rearMin, rearMax}, RoadBikeCopies(), u"15"_s, u"41"_s);
        // Unchanged differs from Refused because it comes with no message, so these ranges produce
        // neither rows nor a reason.
        QCOMPARE(t.status, GearRatioTable::Status::Unchanged);
        QVERIFY(t.message.isEmpty());
        QVERIFY(t.rows.isEmpty());
    }

    void rangesRefused_data()
    {
        QTest::addColumn<SprocketRange>("range");
        QTest::addColumn<QString>("message");
        QTest::newRow("more than 500 teeth")
            << SprocketRange{u"14"_s, u"16"_s, u"40"_s, u"501"_s} << u"Sprockets can have 1 to 500 teeth."_s;
        // Both ends are the largest 32-bit int, and the expected text is the teeth message rather
        // than the combination count, so the teeth limit is the check that reports this range.
        QTest::newRow("a file's absurd range")
            << SprocketRange{u"1"_s, u"2147483647"_s, u"1"_s, u"2147483647"_s}
            << u"Sprockets can have 1 to 500 teeth."_s;
        // 101 × 101 pairs
        QTest::newRow("more than 10000 rows")
            << SprocketRange{u"100"_s, u"200"_s, u"300"_s, u"400"_s}
            << u"The sprocket ranges give 10201 combinations; the table shows at most 10000."_s;
    }
    void rangesRefused()
    {
        QFETCH(SprocketRange, range);
        QFETCH(QString, message);
        const GearRatioTable t = UpdateRatioGrid(range, RoadBikeCopies(), u"15"_s, u"41"_s);
        QCOMPARE(t.status, GearRatioTable::Status::Refused);
        QCOMPARE(t.message, message);
        QVERIFY(t.rows.isEmpty());
    }

    void largestTableIsFilled()
    {
        // 100 × 100 pairs: the bound itself is allowed.
        const GearRatioTable t =
            UpdateRatioGrid({u"101"_s, u"200"_s, u"301"_s, u"400"_s}, RoadBikeCopies(), u"150"_s, u"350"_s);
        QCOMPARE(t.status, GearRatioTable::Status::Filled);
        QCOMPARE(t.rows.size(), 10'000);
        QCOMPARE(t.rows.first().front, 200); // 301/200 is the smallest ratio
        QCOMPARE(t.rows.first().rear, 301);
        // Checking for -1 first lets the indexing below fail as a test failure instead of reading
        // outside rows.
        QVERIFY(t.selectedRow >= 0);
        QCOMPARE(t.rows[t.selectedRow].front, 150);
        QCOMPARE(t.rows[t.selectedRow].rear, 350);
    }
};

// The tests run with a non-GUI application object, since the table needs no widgets.
QTEST_GUILESS_MAIN(TestGearRatioTable)
#include "tst_gearratiotable.moc"
