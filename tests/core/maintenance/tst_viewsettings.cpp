// The view settings kept with a group or the supplier list: the column layout and sort texts as the
// files hold them, damaged items, and the row order with empty cells last.
#include "core/maintenance/ViewSettings.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Registering SortSettings as a metatype lets it serve as a QTest data column, which addColumn and
// QFETCH need.
Q_DECLARE_METATYPE(pw::SortSettings)

namespace {
// Builds a layout from per-column widths, display order and visibility, in that field order, so a
// test can write one on a single line.
ColumnLayout Layout(std::vector<int> widths, std::vector<int> order, std::vector<bool> shown)
{
    return ColumnLayout{std::move(widths), std::move(order), std::move(shown)};
}
} // namespace

class TestViewSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is read with 3 columns. A wrong column count or a missing part rejects the whole
    // text. Damage inside one part is repaired item by item instead, so the written-back text
    // shows what was kept.
    void columnLayoutRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("expected"); // as written back
        QTest::newRow("as written") << u"3#64,80,20#0,2,1#1,0,1"_s << true << u"3#64,80,20#0,2,1#1,0,1"_s;
        QTest::newRow("blanks around the text")
            << u"  3#64,80,20#0,1,2#1,1,1 "_s << true << u"3#64,80,20#0,1,2#1,1,1"_s;
        QTest::newRow("other column count") << u"2#64,80#0,1#1,1"_s << false << QString();
        QTest::newRow("missing part") << u"3#64,80,20#0,1,2"_s << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("width not a number takes the default")
            << u"3#64,wide,20#0,1,2#1,1,1"_s << true << u"3#64,64,20#0,1,2#1,1,1"_s;
        // Both -5 and 99999 fall back to 64, while 20 in the same list is kept, so each width is
        // checked on its own.
        QTest::newRow("width out of range takes the default")
            << u"3#-5,99999,20#0,1,2#1,1,1"_s << true << u"3#64,64,20#0,1,2#1,1,1"_s;
        // Only the first width is given: 80 is kept and the two missing widths are filled with 64,
        // which gives 80,64,64.
        QTest::newRow("missing widths take the default")
            << u"3#80#0,1,2#1,1,1"_s << true << u"3#80,64,64#0,1,2#1,1,1"_s;
        // A duplicate does not repair just one item. The whole order is replaced by 0,1,2, because
        // 0,0,2 would leave column 1 without a place.
        QTest::newRow("order naming a column twice keeps the own order")
            << u"3#64,64,64#0,0,2#1,1,1"_s << true << u"3#64,64,64#0,1,2#1,1,1"_s;
        QTest::newRow("order too short keeps the own order")
            << u"3#64,64,64#2,1#1,1,1"_s << true << u"3#64,64,64#0,1,2#1,1,1"_s;
        // Only the readable 0 hides its column. The x and the empty item after the last comma both
        // become 1.
        QTest::newRow("damaged visibility shows the column")
            << u"3#64,64,64#0,1,2#0,x,"_s << true << u"3#64,64,64#0,1,2#0,1,1"_s;
    }
    void columnLayoutRead()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, expected);
        // The second argument is the expected column count, so 2#... fails here even though it is
        // well formed.
        const std::optional<ColumnLayout> layout = ColumnLayoutFromText(text, 3);
        QCOMPARE(layout.has_value(), valid);
        // The guard keeps *layout from being read when the text was refused.
        if (valid)
            QCOMPARE(ColumnLayoutToText(*layout), expected);
    }

    // Widths 0 and 300 come back unchanged, so both lie inside the accepted range. The text form
    // is count, widths, order and visibility as 1/0, separated by #.
    void columnLayoutRoundTrip()
    {
        const ColumnLayout layout = Layout({10, 0, 300, 64}, {3, 1, 0, 2}, {true, false, false, true});
        QCOMPARE(ColumnLayoutToText(layout), u"4#10,0,300,64#3,1,0,2#1,0,0,1"_s);
        const std::optional<ColumnLayout> read = ColumnLayoutFromText(ColumnLayoutToText(layout), 4);
        // The check short-circuits, so *read is only compared when reading succeeded.
        QVERIFY(read && *read == layout);
    }

    // An item is a direction letter followed by a column number, and true means ascending. With 34
    // columns, 33 is accepted but 34 and -1 are dropped. Dropped items leave the rest intact.
    void sortSettingsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SortSettings>("expected");
        QTest::newRow("file form") << u"u4:d2"_s << SortSettings{{4, true}, {2, false}};
        QTest::newRow("memory form") << u"u4;d2"_s << SortSettings{{4, true}, {2, false}};
        QTest::newRow("empty") << QString() << SortSettings{};
        QTest::newRow("empty items skipped") << u":u4::d2:"_s << SortSettings{{4, true}, {2, false}};
        // "u" has no column after its letter, so it is skipped rather than ending the read.
        QTest::newRow("short item skipped") << u"u:d7"_s << SortSettings{{7, false}};
        QTest::newRow("any letter but u is descending") << u"x3"_s << SortSettings{{3, false}};
        QTest::newRow("column not a number skipped") << u"uab:d1"_s << SortSettings{{1, false}};
        QTest::newRow("column out of range skipped") << u"u34:d-1:u33"_s << SortSettings{{33, true}};
    }
    void sortSettingsRead()
    {
        QFETCH(QString, text);
        QFETCH(SortSettings, expected);
        QCOMPARE(SortSettingsFromText(text, 34), expected);
    }

    void sortSettingsWrite()
    {
        // Without a separator argument, the file form with ':' is written. Empty settings give an
        // empty string, not a lone separator.
        const SortSettings s{{4, true}, {2, false}};
        QCOMPARE(SortSettingsToText(s), u"u4:d2"_s);
        QCOMPARE(SortSettingsToText(s, QLatin1Char(';')), u"u4;d2"_s);
        QCOMPARE(SortSettingsToText({}), QString());
    }

    void emptyCellsSortLast_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ascending") << false << QStringList{u"2"_s, u"10"_s, u"a"_s, u" "_s, u""_s};
        QTest::newRow("descending") << true << QStringList{u"a"_s, u"10"_s, u"2"_s, u" "_s, u""_s};
    }
    // Numbers compare as numbers, so 2 comes before 10. The blank cell counts as empty, and both
    // empty cells come last in either direction, in their input order (index 0 before index 2).
    void emptyCellsSortLast()
    {
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        const QStringList cells{u" "_s, u"10"_s, u""_s, u"a"_s, u"2"_s};
        // The key's flag means ascending, hence !descending. The callback returns the cell text
        // for a row and column.
        const std::vector<int> order = SortedRowOrder(static_cast<int>(cells.size()), {{0, !descending}},
                                                      [&](int row, int) { return cells[row]; });
        QStringList sorted;
        for (int r : order)
            sorted << cells[r];
        QCOMPARE(sorted, expected);
    }

    // Rows equal in the first key are ordered by the second; rows equal in both keep their order.
    void secondKeyAndStableOrder()
    {
        const QList<QStringList> rows{{u"b"_s, u"1"_s, u"first"_s},
                                      {u"a"_s, u"2"_s, u"second"_s},
                                      {u"b"_s, u"1"_s, u"third"_s},
                                      {u"b"_s, u"0"_s, u"fourth"_s}};
        // Column 0 ascends and column 1 descends. Row 1 ("a") comes first. Among the b rows, the
        // 1s (rows 0 and 2) precede the 0 (row 3), and rows 0 and 2 tie on both keys, which gives
        // 1,0,2,3.
        const std::vector<int> order = SortedRowOrder(4, {{0, true}, {1, false}},
                                                      [&](int row, int column) { return rows[row][column]; });
        QCOMPARE(order, (std::vector<int>{1, 0, 2, 3}));
    }

    // A click puts its column first. Clicking the column that is already first flips its
    // direction.
    void clickSortColumn_data()
    {
        QTest::addColumn<SortSettings>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<SortSettings>("after");
        QTest::newRow("first click") << SortSettings{} << 4 << SortSettings{{4, true}};
        QTest::newRow("same column reverses") << SortSettings{{4, true}} << 4 << SortSettings{{4, false}};
        QTest::newRow("reversed again") << SortSettings{{4, false}} << 4 << SortSettings{{4, true}};
        // Column 2 moves to the front and its old place is removed, so it is not listed twice.
        QTest::newRow("another column goes first")
            << SortSettings{{4, false}, {2, true}} << 2 << SortSettings{{2, true}, {4, false}};
        // A fourth key pushes the oldest one, column 3, off the end.
        QTest::newRow("at most three keys") << SortSettings{{1, true}, {2, true}, {3, true}} << 5
                                            << SortSettings{{5, true}, {1, true}, {2, true}};
    }
    void clickSortColumn()
    {
        QFETCH(SortSettings, before);
        QFETCH(int, column);
        QFETCH(SortSettings, after);
        QCOMPARE(ClickSortColumn(before, column), after);
    }
};

// The QtTest main runs without a GUI. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestViewSettings)
#include "tst_viewsettings.moc"
