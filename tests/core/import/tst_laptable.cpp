// The import's lap table: the split count (only 0..3, on change and on OK), headings, a table that
// grows past the rows shown, the OK check (partial rows, cells beyond a day, the pit time, the driver,
// 64-bit sums) and the table filled from a timer's own splits.
#include "core/foundation/PwError.h"
#include "core/import/LapTable.h"
#include "core/timing/LapTimer.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Rows as "a|b|c" texts, from row 1.
void SetRows(LapTable& table, const QStringList& rows)
{
    // Rows and cell columns start at 1. Column 0 holds the lap number. A failing QVERIFY here
    // records the failure but returns only from SetRows.
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            QVERIFY(table.SetCell(r + 1, c + 1, cells[c]));
    }
}

QString PrepareMessage(const LapTable& table)
{
    // Prepare is called only for what it may throw; its result is discarded and an empty string
    // means no error.
    try {
        table.Prepare();
    } catch (const PwError& e) {
        return e.Message();
    }
    return {};
}

} // namespace

class TestLapTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitCountTakesOnlyZeroToThree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("count");
        QTest::newRow("0") << "0" << true << 0;
        QTest::newRow("3") << "3" << true << 3;
        QTest::newRow("4") << "4" << false << 2;
        QTest::newRow("-1") << "-1" << false << 2;
        QTest::newRow("not a number") << "two" << false << 2;
        QTest::newRow("empty") << "" << false << 2;
    }
    void splitCountTakesOnlyZeroToThree()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(int, count);
        LapTable table;
        table.SetDriverName(QStringLiteral("Anna"));
        // Starting from a valid count of 2 shows that each refused text leaves the earlier count
        // in place.
        QVERIFY(table.SetSplitCountText(QStringLiteral("2")));
        QCOMPARE(table.SetSplitCountText(text), taken);
        QCOMPARE(table.SplitCount(), count); // the columns keep the last good count
        // The typed text is kept as typed even when refused, so the field shows what the user
        // entered.
        QCOMPARE(table.SplitCountText(), text);
        // OK looks at the typed text again.
        QCOMPARE(PrepareMessage(table),
                 taken ? QString() : QStringLiteral("The number of split times must be 0, 1, 2 or 3!"));
    }

    void headings_data()
    {
        QTest::addColumn<int>("splits");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("whole laps") << 0 << QStringList{u"Lap"_s, u"Lap time"_s};
        QTest::newRow("one split") << 1 << QStringList{u"Lap"_s, u"Split 1"_s, u"Finish"_s};
        QTest::newRow("three splits")
            << 3 << QStringList{u"Lap"_s, u"Split 1"_s, u"Split 2"_s, u"Split 3"_s, u"Finish"_s};
    }
    void headings()
    {
        QFETCH(int, splits);
        QFETCH(QStringList, headings);
        QStringList shown;
        for (int c = 0; c <= splits + 1; ++c)
            shown << LapTable::ColumnHeading(c, splits);
        QCOMPARE(shown, headings);
    }

    void cellsStayWhenTheSplitCountChanges()
    {
        LapTable table;
        table.SetDriverName(QStringLiteral("Anna"));
        table.SetSplitCountText(QStringLiteral("2"));
        SetRows(table, {u"30.0|31.0|29.0"_s});
        table.SetSplitCountText(QStringLiteral("0"));
        QCOMPARE(table.Prepare().splits, (std::vector<qint32>{30'000})); // hidden columns are no laps
        table.SetSplitCountText(QStringLiteral("2"));
        // The third column's text survives being hidden while the count was 0.
        QCOMPARE(table.Cell(1, 3), QStringLiteral("29.0"));
        QCOMPARE(table.Prepare().splits, (std::vector<qint32>{30'000, 31'000, 29'000}));
    }

    void tableGrowsPastTheShownRows()
    {
        LapTable table;
        table.SetDriverName(QStringLiteral("Anna"));
        for (int r = 1; r <= 750; ++r)
            QVERIFY(table.SetCell(r, 1, QStringLiteral("1:00.000")));
        QCOMPARE(table.RowCount(), 750);
        // The shown count is the filled rows plus one free row, here 750 + 1.
        QCOMPARE(table.ShownRowCount(), 751); // always a free row to type into
        QCOMPARE(table.Cell(750, 0), QStringLiteral("750"));
        QCOMPARE(table.Prepare().splits.size(), size_t(750));
        // kMaxRows is the last row SetCell accepts. One past it is refused.
        QVERIFY(!table.SetCell(LapTable::kMaxRows + 1, 1, QStringLiteral("1:00.000")));

        LapTable small;
        // An empty table shows kShownRows rows.
        QCOMPARE(small.ShownRowCount(), LapTable::kShownRows);
    }

    void editingRows()
    {
        LapTable table;
        SetRows(table, {u"1:01"_s, u"1:02"_s, u"1:03"_s});
        // Inserting at row 2 shifts the rows below it down and leaves row 2 empty. The lap number
        // in column 0 follows the row, so row 4 reads "4".
        QVERIFY(table.InsertRow(2));
        QCOMPARE(table.Cell(2, 1), QString());
        QCOMPARE(table.Cell(3, 1), QStringLiteral("1:02"));
        QCOMPARE(table.Cell(4, 0), QStringLiteral("4"));
        // After the insert the rows are 1:01, empty, 1:02 and 1:03. Clearing rows 3 and 4 leaves
        // only row 1 filled.
        table.ClearRows(3, 4);
        QCOMPARE(table.RowCount(), 1); // empty rows at the end are no rows
        table.SetPitTimeText(QStringLiteral("30.0"));
        // ClearLapTimes keeps the pit time. ClearAll below also clears it.
        table.ClearLapTimes();
        QCOMPARE(table.RowCount(), 0);
        QCOMPARE(table.PitTimeText(), QStringLiteral("30.0"));
        SetRows(table, {u"1:01"_s});
        table.ClearAll();
        QCOMPARE(table.RowCount(), 0);
        QCOMPARE(table.PitTimeText(), QString());
    }

    void prepare_data()
    {
        QTest::addColumn<int>("splits");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("pit");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<qint64>("stopAfterMs"); // stop - start
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pitMs");
        // %1 is the number of the refused row.
        const QString missing =
            QStringLiteral("Row %1 is missing split times! Only the last row may hold a lap in progress.");

        QTest::newRow("whole laps") << 0 << QStringList{u"1:23.456"_s, u"1:22.900"_s} << ""
                                    << "Anna" << QList<int>{83'456, 82'900} << qint64(166'356) << "" << 0;
        QTest::newRow("pit time counts into the stop")
            << 0 << QStringList{u"1:23.456"_s, u"1:22.900"_s} << "45.5"
            << "Anna" << QList<int>{83'456, 82'900} << qint64(166'356 + 45'500) << "" << 45'500;
        QTest::newRow("splits row by row, left to right")
            << 2 << QStringList{u"30.0|31.0|29.0"_s, u"30.5|30.6|29.1"_s} << ""
            << "Anna" << QList<int>{30'000, 31'000, 29'000, 30'500, 30'600, 29'100} << qint64(180'200) << ""
            << 0;
        QTest::newRow("partial last row is a lap in progress")
            << 2 << QStringList{u"30.0|31.0|29.0"_s, u"30.5|"_s} << ""
            << "Anna" << QList<int>{30'000, 31'000, 29'000, 30'500} << qint64(120'500) << "" << 0;
        QTest::newRow("partial row before the last is refused")
            << 2 << QStringList{u"30.0|31.0|29.0"_s, u"30.0|31.0|"_s, u"30.0|31.0|29.0"_s} << ""
            << "Anna" << QList<int>{} << qint64(0) << missing.arg(2) << 0;
        // Only trailing cells of the last row may be empty. A gap inside it counts as missing
        // splits.
        QTest::newRow("gap in the last row is refused")
            << 2 << QStringList{u"30.0|31.0|29.0"_s, u"30.0||29.0"_s} << ""
            << "Anna" << QList<int>{} << qint64(0) << missing.arg(2) << 0;
        QTest::newRow("empty rows between laps are passed over")
            << 0 << QStringList{u"1:00.000"_s, u""_s, u" "_s, u"1:01.000"_s} << ""
            << "Anna" << QList<int>{60'000, 61'000} << qint64(121'000) << "" << 0;
        // 1440 minutes, 86400000 ms, is the largest cell taken. One millisecond more is refused.
        QTest::newRow("a cell of a full day")
            << 0 << QStringList{u"1440:00.000"_s} << ""
            << "Anna" << QList<int>{86'400'000} << qint64(86'400'000) << "" << 0;
        QTest::newRow("a cell beyond a day")
            << 0 << QStringList{u"1:00.000"_s, u"1440:00.001"_s} << ""
            << "Anna" << QList<int>{} << qint64(0) << "Bad format of time! (1440:00.001)" << 0;
        QTest::newRow("a cell that is no time")
            << 0 << QStringList{u"1:00.000"_s, u"fast"_s} << ""
            << "Anna" << QList<int>{} << qint64(0)
            << "Bad format of time!\nYou must have 1 or 2 delimiters. (fast)" << 0;
        QTest::newRow("a pit time that is no time")
            << 0 << QStringList{u"1:00.000"_s} << "x"
            << "Anna" << QList<int>{} << qint64(0)
            << "Bad format of time!\nYou must have 1 or 2 delimiters. (x)" << 0;
        QTest::newRow("a pit time beyond a day")
            << 0 << QStringList{u"1:00.000"_s} << "1500:00.0"
            << "Anna" << QList<int>{} << qint64(0) << "Bad format of time! (1500:00.0)" << 0;
        QTest::newRow("no driver") << 0 << QStringList{u"1:00.000"_s} << ""
                                   << "  " << QList<int>{} << qint64(0)
                                   << "You must enter a name for the driver!" << 0;
        // A bad cell is reported even when the driver is also missing, so cells are checked first.
        QTest::newRow("cells are checked before the driver")
            << 0 << QStringList{u"fast"_s} << ""
            << "" << QList<int>{} << qint64(0)
            << "Bad format of time!\nYou must have 1 or 2 delimiters. (fast)" << 0;
        // With no laps, the stop is the start plus the pit time alone, 60000 ms.
        QTest::newRow("no laps at all") << 1 << QStringList{} << "1:00.000"
                                        << "Anna" << QList<int>{} << qint64(60'000) << "" << 60'000;
    }
    void prepare()
    {
        QFETCH(int, splits);
        QFETCH(QStringList, rows);
        QFETCH(QString, pit);
        QFETCH(QString, driver);
        QFETCH(QList<int>, times);
        QFETCH(qint64, stopAfterMs);
        QFETCH(QString, message);
        QFETCH(int, pitMs);
        LapTable table;
        // The split count is set through its text, as a user types it.
        table.SetSplitCountText(QString::number(splits));
        SetRows(table, rows);
        table.SetPitTimeText(pit);
        table.SetDriverName(driver);
        const double start = 45'424.5; // 2024-05-12 12.00
        table.SetStartTime(start);
        QCOMPARE(PrepareMessage(table), message);
        if (!message.isEmpty())
            return;
        const LapImport laps = table.Prepare();
        QCOMPARE(laps.splits, std::vector<qint32>(times.begin(), times.end()));
        QCOMPARE(laps.splitCount, splits);
        QCOMPARE(laps.driverName, driver);
        QCOMPARE(laps.startTime, start);
        // Start and stop are counted in days, so the difference times 86400000 gives milliseconds.
        // qRound64 absorbs floating-point error.
        QCOMPARE(qRound64((laps.stopTime - start) * 86'400'000.0), stopAfterMs);
        QCOMPARE(laps.pitStopTimeMs, pitMs);
    }

    // Thirty laps of a day each: the sum passes 32 bits, the stop still lands thirty days on.
    void sumsBeyond32Bits()
    {
        LapTable table;
        table.SetDriverName(QStringLiteral("Anna"));
        for (int r = 1; r <= 30; ++r)
            table.SetCell(r, 1, QStringLiteral("1440:00.000"));
        table.SetStartTime(45'000.25);
        // 30 × 86400000 = 2592000000 ms exceeds 2^31 − 1. A 32-bit sum would wrap, but the stop
        // must land exactly 30 days after the start.
        QCOMPARE(table.Prepare().stopTime, 45'030.25);
    }

    void moreSplitsThanADriverHolds()
    {
        LapTable table;
        table.SetDriverName(QStringLiteral("Anna"));
        table.SetSplitCountText(QStringLiteral("1"));
        // With one split, each row gives two splits. kMaxSplitTimes / 2 + 1 rows give two more
        // than a driver can hold.
        for (int r = 1; r <= TLapTimer::kMaxSplitTimes / 2 + 1; ++r) {
            table.SetCell(r, 1, QStringLiteral("30.0"));
            table.SetCell(r, 2, QStringLiteral("31.0"));
        }
        QCOMPARE(PrepareMessage(table),
                 QStringLiteral("Too many lap times! One driver holds at most 100000 split times."));
    }

    void readerRowsReplaceTheTable()
    {
        LapTable table;
        SetRows(table, {u"9:99"_s, u"9:99"_s, u"9:99"_s});
        ImportRows read;
        // One row of two cells, matching splitCount 1.
        read.rows = {LapRow{QStringLiteral("30.0"), QStringLiteral("31.0")}};
        read.splitCount = 1;
        read.message = QStringLiteral("Too few split times in file!");
        // ApplyReaderRows returns the reader's message and replaces the three earlier rows, the
        // split count and its text.
        QCOMPARE(table.ApplyReaderRows(read), read.message);
        QCOMPARE(table.RowCount(), 1);
        QCOMPARE(table.SplitCount(), 1);
        QCOMPARE(table.SplitCountText(), QStringLiteral("1"));
        QCOMPARE(table.Cell(1, 2), QStringLiteral("31.0"));
    }

    // "Edit lap times": every stored split comes back as one cell, n+1 to a row, so that OK gives the
    // very same splits, never the grid's lap totals.
    void filledFromATimerGivesItsSplitsBack_data()
    {
        QTest::addColumn<int>("splits");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("two splits, a lap in progress")
            << 2 << "30000,31000,29000,30500" << QStringList{u"30.000|31.000|29.000"_s, u"30.500||"_s};
        QTest::newRow("whole laps") << 0 << "83456,84120" << QStringList{u"1:23.456"_s, u"1:24.120"_s};
        QTest::newRow("a stored zero stays a cell")
            << 1 << "0,31000,30000,0" << QStringList{u"0.000|31.000"_s, u"30.000|0.000"_s};
        QTest::newRow("a lap over an hour keeps its milliseconds")
            << 0 << "3600250" << QStringList{u"60:00.250"_s};
    }
    void filledFromATimerGivesItsSplitsBack()
    {
        QFETCH(int, splits);
        QFETCH(QString, stored);
        QFETCH(QStringList, rows);
        TLapTimer timer;
        timer.SetSplitTimesPerLap(splits);
        timer.ReadCommaSeparatedSplits(stored);
        LapTable table;
        // The table starts with count 3 and junk rows, so FillFromTimer must replace both the rows
        // and the count.
        table.SetSplitCountText(QStringLiteral("3"));
        SetRows(table, {u"9:99|9:99|9:99|9:99"_s, u"9:99"_s, u"9:99"_s, u"9:99"_s});
        table.FillFromTimer(timer);
        table.SetDriverName(QStringLiteral("Anna"));
        QCOMPARE(table.SplitCount(), splits);
        QStringList shown;
        for (int r = 1; r <= table.RowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= splits + 1; ++c)
                cells << table.Cell(r, c);
            shown << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(shown, rows);
        // Round trip: Prepare must give back as many splits as the timer recorded, with the same
        // values in the same order.
        QCOMPARE(table.Prepare().splits.size(), size_t(timer.RecordedCount()));
        QStringList back;
        for (qint32 ms : table.Prepare().splits)
            back << QString::number(ms);
        QCOMPARE(back.join(QLatin1Char(',')), stored);
    }
};

QTEST_GUILESS_MAIN(TestLapTable)
#include "tst_laptable.moc"
