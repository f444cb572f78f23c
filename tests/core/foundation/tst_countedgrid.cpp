// The counted grid: the cell order of every sortable list, the three-key sort, insert and delete, and
// the content test.
#include "core/foundation/CountedGrid.h"

#include <QCollator>
#include <QLocale>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// A grid with one heading row whose data rows are the given rows.
CountedGrid MakeGrid(const QList<QStringList>& rows, int spareRows = 0)
{
    // An empty row list still makes a one-column grid; otherwise the first row's width sets the
    // column count.
    const int columns = rows.isEmpty() ? 1 : static_cast<int>(rows.first().size());
    // The grid holds the heading row, one row per data row and the spare rows, so data row r goes
    // to grid row 1 + r.
    CountedGrid grid(columns, 1 + static_cast<int>(rows.size()) + spareRows, 1);
    for (int c = 0; c < columns; ++c)
        grid.SetCell(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 0; r < rows.size(); ++r)
        grid.SetRow(1 + r, rows[r]);
    // Only the used rows are sorted, moved by insertion and returned by DataRows; the spare rows
    // stay below them.
    grid.SetUsedRows(static_cast<int>(rows.size()));
    return grid;
}

// Collects the rows from FirstDataRow through the used rows, leaving out the heading and any spare
// rows.
QList<QStringList> DataRows(const CountedGrid& grid)
{
    QList<QStringList> rows;
    for (int r = grid.FirstDataRow(); r < grid.FirstDataRow() + grid.UsedRows(); ++r)
        rows << grid.Row(r);
    return rows;
}

} // namespace

class TestCountedGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // CompareCellTexts collates by the default locale, so each test starts in US English and
    // cleanup restores the C locale so that no test passes its locale on to the next.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void compareCellTexts_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("numbers by value, not text") << "9"
                                                    << "10" << -1;
        QTest::newRow("texts alphabetically") << "a"
                                              << "b" << -1;
        QTest::newRow("number before text") << "10"
                                            << "a" << -1;
        QTest::newRow("text after number") << "a"
                                           << "10" << 1;
        QTest::newRow("empty after numbers") << ""
                                             << "5" << 1;
        QTest::newRow("empty before texts") << ""
                                            << "a" << -1;
        // 1,5 counts as the number 1.5 whichever separator is used, so it sorts after 1.25.
        QTest::newRow("either decimal separator") << "1,5"
                                                  << "1.25" << 1;
        QTest::newRow("equal numbers in other forms") << "10"
                                                      << "10.0" << 0;
        QTest::newRow("negative numbers") << "-2"
                                          << "-10" << 1;
        QTest::newRow("blanks trimmed") << "  abc "
                                        << "abc" << 0;
        QTest::newRow("case matters") << "a"
                                      << "A" << -1;
        QTest::newRow("collation, not code points") << "b"
                                                    << "C" << -1;
        // A colon keeps a cell from being a number, so lap times compare as texts and 1:23.456
        // comes after 1:05.000.
        QTest::newRow("lap times are texts") << "1:23.456"
                                             << "1:05.000" << 1;
    }
    void compareCellTexts()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // Each row is checked both ways, and passing true for descending must flip the sign
        // exactly: 9 against 10 gives -1, 10 against 9 gives 1, and 9 against 10 descending gives
        // 1.
        QCOMPARE(CompareCellTexts(a, b), order);
        QCOMPARE(CompareCellTexts(b, a), -order);
        QCOMPARE(CompareCellTexts(a, b, true), -order);
    }

    // Sorting with an inconsistent order is undefined behaviour, so check the laws on a mixed set.
    void compareCellTextsIsStrictWeakOrder()
    {
        // The set mixes values equal as numbers, texts that differ only by case or a leading
        // blank, blank cells, texts that start or end with digits, and an accented letter.
        const QStringList cells = {u"10"_s, u"9"_s, u"10.0"_s, u"1,5"_s,  u"1.5"_s,    u"-3"_s,
                                   u"0"_s,  u"a"_s, u"A"_s,    u" a"_s,   u"b"_s,      u"B"_s,
                                   u""_s,   u" "_s, u"10a"_s,  u"a10"_s,  u"1:23.4"_s, u"ä"_s,
                                   u"z"_s,  u"Z"_s, u"1e3"_s,  u"1000"_s, u"x y"_s};
        for (const bool descending : {false, true}) {
            const auto cmp = [descending](const QString& x, const QString& y) {
                return CompareCellTexts(x, y, descending);
            };
            // Reflexivity, antisymmetry and the transitivity of both less and equal are checked
            // over every triple, so the 23 cells give 12,167 triples in each direction.
            for (const QString& a : cells) {
                QCOMPARE(cmp(a, a), 0);
                for (const QString& b : cells) {
                    QCOMPARE(cmp(a, b), -cmp(b, a));
                    for (const QString& c : cells) {
                        if (cmp(a, b) < 0 && cmp(b, c) < 0)
                            QVERIFY2(cmp(a, c) < 0, qPrintable(a + u" < "_s + b + u" < "_s + c));
                        if (cmp(a, b) == 0 && cmp(b, c) == 0)
                            QVERIFY2(cmp(a, c) == 0, qPrintable(a + u" = "_s + b + u" = "_s + c));
                    }
                }
            }
            // A real sort over the same cells must then leave every neighbouring pair in order
            // under the comparator.
            QStringList sorted = cells;
            std::sort(sorted.begin(), sorted.end(),
                      [&](const QString& x, const QString& y) { return cmp(x, y) < 0; });
            for (qsizetype i = 1; i < sorted.size(); ++i)
                QVERIFY(cmp(sorted[i - 1], sorted[i]) <= 0);
        }
    }

    void collationFollowsLocale()
    {
        // Swedish puts "ä" after "z"; English collates it with "a".
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        QCOMPARE(CompareCellTexts(QStringLiteral("ä"), QStringLiteral("z")), 1);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(CompareCellTexts(QStringLiteral("ä"), QStringLiteral("z")), -1);
    }

    void sortByOneKey()
    {
        CountedGrid grid =
            MakeGrid({{u"3"_s, u"c"_s}, {u"10"_s, u"a"_s}, {u"x"_s, u"b"_s}, {u"9"_s, u"d"_s}}, 2);
        grid.SetCell(5, 0, QStringLiteral("spare")); // beyond the used rows: not sorted
        // The current row starts on a data row and must be back on the first data row after a sort
        // that moved rows.
        grid.SetCurrentRow(3);
        // Column 0 ascending puts the numbers by value, 3, 9, 10, and then the text x after them.
        SortGridRows(grid, {0, false});
        QCOMPARE(
            DataRows(grid),
            (QList<QStringList>{{u"3"_s, u"c"_s}, {u"9"_s, u"d"_s}, {u"10"_s, u"a"_s}, {u"x"_s, u"b"_s}}));
        QCOMPARE(grid.Row(0), (QStringList{u"H0"_s, u"H1"_s}));
        QCOMPARE(grid.Cell(5, 0), QStringLiteral("spare"));
        QCOMPARE(grid.CurrentRow(), grid.FirstDataRow());
    }

    void sortDescending()
    {
        CountedGrid grid = MakeGrid({{u"b"_s}, {u"2"_s}, {u"a"_s}, {u"10"_s}});
        // Descending reverses the whole order, so the texts b, a come before the numbers 10, 2.
        SortGridRows(grid, {0, true});
        QCOMPARE(DataRows(grid), (QList<QStringList>{{u"b"_s}, {u"a"_s}, {u"10"_s}, {u"2"_s}}));
    }

    void sortByThreeKeysWithOwnDirections()
    {
        // Track ascending, then driver descending, then lap time ascending.
        CountedGrid grid = MakeGrid({{u"Spa"_s, u"Ann"_s, u"83.4"_s, u"r1"_s},
                                     {u"Assen"_s, u"Bo"_s, u"90.1"_s, u"r2"_s},
                                     {u"Spa"_s, u"Bo"_s, u"85.0"_s, u"r3"_s},
                                     {u"Spa"_s, u"Ann"_s, u"82.9"_s, u"r4"_s},
                                     {u"Assen"_s, u"Ann"_s, u"91.0"_s, u"r5"_s},
                                     {u"Spa"_s, u"Bo"_s, u"84.2"_s, u"r6"_s}});
        // Each key is a column and a descending flag, and later keys only break ties left by
        // earlier ones: the two Spa Bo rows are split by lap time, 84.2 before 85.0.
        SortGridRows(grid, {0, false}, {1, true}, {2, false});
        QCOMPARE(DataRows(grid), (QList<QStringList>{{u"Assen"_s, u"Bo"_s, u"90.1"_s, u"r2"_s},
                                                     {u"Assen"_s, u"Ann"_s, u"91.0"_s, u"r5"_s},
                                                     {u"Spa"_s, u"Bo"_s, u"84.2"_s, u"r6"_s},
                                                     {u"Spa"_s, u"Bo"_s, u"85.0"_s, u"r3"_s},
                                                     {u"Spa"_s, u"Ann"_s, u"82.9"_s, u"r4"_s},
                                                     {u"Spa"_s, u"Ann"_s, u"83.4"_s, u"r1"_s}}));
    }

    void negativeColumnIsNoKey()
    {
        // Key 1 absent: key 2 alone decides; key 3 given.
        CountedGrid grid = MakeGrid({{u"b"_s, u"2"_s}, {u"a"_s, u"1"_s}, {u"c"_s, u"1"_s}});
        // A negative column makes the first key count for nothing; column 1 puts the 1s before the
        // 2, and column 0 descending puts c before a among the 1s.
        SortGridRows(grid, {-1, false}, {1, false}, {0, true});
        QCOMPARE(DataRows(grid), (QList<QStringList>{{u"c"_s, u"1"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}));
    }

    void noKeysOrColumnOutsideChangeNothing()
    {
        const QList<QStringList> rows = {{u"b"_s}, {u"a"_s}};
        CountedGrid grid = MakeGrid(rows);
        grid.SetCurrentRow(2);
        // Every key is absent or outside the grid (column 5 in a one-column grid), so neither the
        // rows nor the current row change.
        SortGridRows(grid, {-1, false}, {-2, false}, {5, false});
        QCOMPARE(DataRows(grid), rows);
        QCOMPARE(grid.CurrentRow(), 2);
    }

    void sortedRowsAreLeftAlone()
    {
        CountedGrid grid = MakeGrid({{u"1"_s}, {u"2"_s}, {u"3"_s}});
        grid.SetCurrentRow(3);
        // The rows are already in order, so the current row stays at 3 instead of moving to the
        // first data row as in sortByOneKey, where rows moved.
        SortGridRows(grid, {0, false});
        QCOMPARE(grid.CurrentRow(), 3);
    }

    void sortManyRowsIsOrdered()
    {
        QList<QStringList> rows;
        for (int i = 0; i < 500; ++i)
            rows << QStringList{QString::number((i * 7919) % 97), QString::number(i)};
        CountedGrid grid = MakeGrid(rows);
        SortGridRows(grid, {0, false}, {1, true});
        const QList<QStringList> sorted = DataRows(grid);
        QCOMPARE(sorted.size(), rows.size());
        for (qsizetype i = 1; i < sorted.size(); ++i) {
            const int k1 = CompareCellTexts(sorted[i - 1][0], sorted[i][0]);
            QVERIFY(k1 < 0 || (k1 == 0 && CompareCellTexts(sorted[i - 1][1], sorted[i][1], true) < 0));
        }
    }

    void insertGridRow_data()
    {
        QTest::addColumn<int>("spare");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("opened");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("rowCount");
        // at is the row asked for, opened the row where the empty row lands and rowCount the grid
        // size afterwards; the grid starts with a, b, c in rows 1 to 3 below the heading.
        const QStringList empty{u""_s};
        // With no spare row the grid grows by one, from a heading and 3 rows to 5 rows.
        QTest::newRow("in the middle of a full grid grows it")
            << 0 << 2 << 2 << QList<QStringList>{{u"a"_s}, empty, {u"b"_s}, {u"c"_s}} << 5;
        // Two spare rows make 6 rows; the insert takes one of them, so the size stays 6.
        QTest::newRow("with spare rows keeps the size")
            << 2 << 1 << 1 << QList<QStringList>{empty, {u"a"_s}, {u"b"_s}, {u"c"_s}} << 6;
        QTest::newRow("after the last row appends")
            << 0 << 4 << 4 << QList<QStringList>{{u"a"_s}, {u"b"_s}, {u"c"_s}, empty} << 5;
        // Row 99 lies past the used rows, so the new row goes just after them at row 4, and the
        // one spare row absorbs it, keeping 5 rows.
        QTest::newRow("far below is clamped to append")
            << 1 << 99 << 4 << QList<QStringList>{{u"a"_s}, {u"b"_s}, {u"c"_s}, empty} << 5;
        // Row 0 is the heading, so the insert moves to the first data row and the heading stays in
        // place.
        QTest::newRow("into the headings is clamped to the first row")
            << 0 << 0 << 1 << QList<QStringList>{empty, {u"a"_s}, {u"b"_s}, {u"c"_s}} << 5;
    }
    void insertGridRow()
    {
        QFETCH(int, spare);
        QFETCH(int, at);
        QFETCH(int, opened);
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, rowCount);
        CountedGrid grid = MakeGrid({{u"a"_s}, {u"b"_s}, {u"c"_s}}, spare);
        QCOMPARE(InsertGridRow(grid, at), opened);
        QCOMPARE(DataRows(grid), rows);
        QCOMPARE(grid.UsedRows(), 4);
        QCOMPARE(grid.RowCount(), rowCount);
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("H0"));
    }

    void insertIntoEmptyGridUsesItsEmptyRow()
    {
        // Two columns with a heading and one data row: the insert fills that existing row instead
        // of growing the grid.
        CountedGrid grid(2, 2, 1);
        QCOMPARE(InsertGridRow(grid, 1), 1);
        QCOMPARE(grid.UsedRows(), 1);
        QCOMPARE(grid.RowCount(), 2);
    }

    void deleteGridRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("one in the middle") << 2 << 2 << QList<QStringList>{{u"a"_s}, {u"c"_s}, {u"d"_s}};
        QTest::newRow("a range") << 2 << 3 << QList<QStringList>{{u"a"_s}, {u"d"_s}};
        QTest::newRow("the last") << 4 << 4 << QList<QStringList>{{u"a"_s}, {u"b"_s}, {u"c"_s}};
        // first and last are grid rows counted inclusively; 1 to 4 removes all four data rows.
        QTest::newRow("all") << 1 << 4 << QList<QStringList>{};
        // last is cut down to the last used row, 4, so 3 to 50 removes c and d.
        QTest::newRow("range beyond the used rows is clamped")
            << 3 << 50 << QList<QStringList>{{u"a"_s}, {u"b"_s}};
        // first is raised to the first data row, so 0 to 1 removes only a.
        QTest::newRow("headings are never deleted")
            << 0 << 1 << QList<QStringList>{{u"b"_s}, {u"c"_s}, {u"d"_s}};
        QTest::newRow("reversed range does nothing")
            << 3 << 2 << QList<QStringList>{{u"a"_s}, {u"b"_s}, {u"c"_s}, {u"d"_s}};
    }
    void deleteGridRows()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<QStringList>, rows);
        CountedGrid grid = MakeGrid({{u"a"_s}, {u"b"_s}, {u"c"_s}, {u"d"_s}});
        DeleteGridRows(grid, first, last);
        QCOMPARE(DataRows(grid), rows);
        // Deleting never shrinks the grid: the row count stays at the heading plus four rows.
        QCOMPARE(grid.RowCount(), 5);
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("H0"));
        for (int r = grid.FirstDataRow() + grid.UsedRows(); r < grid.RowCount(); ++r)
            QCOMPARE(grid.Cell(r, 0), QString()); // freed rows are cleared
    }

    void gridHasContent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("content");
        // Row and column -1 set no cell, leaving the grid empty.
        QTest::newRow("empty grid") << -1 << -1 << "" << false;
        QTest::newRow("heading row only") << 0 << 1 << "Lap" << false;
        // The last constructor argument makes column 0 fixed, and text there does not count as
        // content.
        QTest::newRow("fixed column only") << 2 << 0 << "1" << false;
        // A cell holding only blanks counts as empty.
        QTest::newRow("blank cell") << 1 << 1 << "  " << false;
        QTest::newRow("data cell") << 1 << 1 << "x" << true;
        // Row 3 lies below the used rows, yet its text still counts as content.
        QTest::newRow("data beyond the used rows") << 3 << 2 << "x" << true;
    }
    void gridHasContent()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, content);
        CountedGrid grid(3, 4, 1, 1);
        grid.SetCell(row, column, text);
        QCOMPARE(GridHasContent(grid), content);
    }

    void accessorsStayInsideTheGrid()
    {
        CountedGrid grid(2, 3, 1);
        // Writes outside the grid are dropped: row -1, row 3 of a 3-row grid and column 2 of a
        // 2-column grid all leave it empty.
        grid.SetCell(-1, 0, QStringLiteral("x"));
        grid.SetCell(3, 0, QStringLiteral("x"));
        grid.SetCell(0, 2, QStringLiteral("x"));
        QVERIFY(!GridHasContent(grid));
        QCOMPARE(grid.Cell(7, 7), QString());
        QCOMPARE(grid.Row(-1), QStringList());
        // The used count is capped at the data rows there are: 3 rows minus 1 heading gives 2.
        grid.SetUsedRows(50);
        QCOMPARE(grid.UsedRows(), 2);
        // Fields past the column count are dropped.
        grid.SetRow(1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("extra")});
        QCOMPARE(grid.Row(1), (QStringList{u"a"_s, u"b"_s}));
        // Shrinking to 2 rows leaves one data row, so the used count falls to 1.
        grid.SetRowCount(2);
        QCOMPARE(grid.UsedRows(), 1);
        grid.SetRowCount(0); // a grid keeps one data row
        QCOMPARE(grid.RowCount(), 2);
        // An added column gives each row an empty cell at its end.
        grid.SetColumnCount(3);
        QCOMPARE(grid.Row(1), (QStringList{u"a"_s, u"b"_s, u""_s}));
        // The current row is clamped to the last row, here 1.
        grid.SetCurrentRow(99);
        QCOMPARE(grid.CurrentRow(), 1);
    }

    void reorderRefusesWhatIsNoPermutation()
    {
        CountedGrid grid = MakeGrid({{u"a"_s}, {u"b"_s}, {u"c"_s}});
        // ReorderUsedRows wants one grid row per used row, each used once; a repeat, the heading
        // row 0 or a wrong count leaves the rows as they were.
        grid.ReorderUsedRows({1, 1, 2});
        grid.ReorderUsedRows({0, 1, 2});
        grid.ReorderUsedRows({1, 2});
        QCOMPARE(DataRows(grid), (QList<QStringList>{{u"a"_s}, {u"b"_s}, {u"c"_s}}));
        // 3, 1, 2 is a permutation of rows 1 to 3, and the new first row takes old row 3, giving
        // c, a, b.
        grid.ReorderUsedRows({3, 1, 2});
        QCOMPARE(DataRows(grid), (QList<QStringList>{{u"c"_s}, {u"a"_s}, {u"b"_s}}));
    }
};

QTEST_GUILESS_MAIN(TestCountedGrid)
#include "tst_countedgrid.moc"
