// What the part status page shows of a group: the search filter, rows grouped under "value (n rows)"
// headings, the column chooser's rule, the grouping button and which commands a selection allows.
#include "Fakes.h"
#include "core/maintenance/PartStatusView.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::partcol;

// Registers std::vector<int> with the meta-type system so QTest data columns and QFETCH can carry
// lists of row indices.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Builds one row with the same date, a quantity of "1" and the status " Ok", whose leading blank
// is part of the text; only name, location and comment differ between rows.
PartRow Row(const QString& name, const QString& location, const QString& comment = QString())
{
    PartRow row;
    row[Changed] = u"2024-04-01"_s;
    row[Name] = name;
    row[Location] = location;
    row[Comments] = comment;
    row[Qty] = u"1"_s;
    row[Status] = u" Ok"_s;
    return row;
}

// Five rows whose indices the tests use: 0 Piston/Cylinder, 1 Chain/Rear with comment, 2
// Sprocket/Rear, 3 Plug with a blank-only location, 4 Pad with an empty location.
PartGroup Engine()
{
    PartGroup g;
    g.name = u"Engine"_s;
    g.parts = {Row(u"Piston"_s, u"Cylinder"_s), Row(u"Chain"_s, u"Rear"_s, u"O-ring type"_s),
               Row(u"Sprocket"_s, u"Rear"_s), Row(u"Plug"_s, u" "_s), Row(u"Pad"_s, QString())};
    g.parts[3][Storage] = u"Box chain"_s; // a hidden column in a normal group
    return g;
}

} // namespace

class TestPartStatusView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the search text and the indices FilterPartRows must return, in group order;
    // text made only of blanks filters like no text at all.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<int>>("rows");
        QTest::newRow("empty lets all through") << QString() << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("blanks let all through") << u"  "_s << std::vector<int>{0, 1, 2, 3, 4};
        // "CHA" finds only row 1, although row 3's hidden Storage cell "Box chain" also contains
        // it, so hidden cells are not searched here either.
        QTest::newRow("part of a name, any case") << u"CHA"_s << std::vector<int>{1};
        QTest::newRow("in another column") << u"rear"_s << std::vector<int>{1, 2};
        QTest::newRow("in the comment") << u"o-ring"_s << std::vector<int>{1};
        // Every row has the status " Ok", so "ok" matching all five shows the Status column is
        // searched, case-insensitively.
        QTest::newRow("the status word") << u"ok"_s << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("hidden columns are not searched") << u"box"_s << std::vector<int>{};
        QTest::newRow("nothing matches") << u"gearbox"_s << std::vector<int>{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(std::vector<int>, rows);
        // Engine() is rebuilt for each data row, so no row sees another's group.
        QCOMPARE(FilterPartRows(Engine(), text), rows);
    }

    // GroupPartRows headings read "value (n rows)"; the blank-only cell of row 3 and the empty
    // cell of row 4 share one group whose value part is empty, giving " (2 rows)".
    void grouping_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<std::vector<int>>>("rows");
        QTest::newRow("by location, empty cells together")
            << int(Location) << QStringList{u"Cylinder (1 rows)"_s, u"Rear (2 rows)"_s, u" (2 rows)"_s}
            << QList<std::vector<int>>{{0}, {1, 2}, {3, 4}};
        QTest::newRow("by date, one heading") << int(Changed) << QStringList{u"2024-04-01 (5 rows)"_s}
                                              << QList<std::vector<int>>{{0, 1, 2, 3, 4}};
        // A column of -1 yields no groups at all.
        QTest::newRow("no column") << -1 << QStringList{} << QList<std::vector<int>>{};
    }
    void grouping()
    {
        QFETCH(int, column);
        QFETCH(QStringList, headings);
        QFETCH(QList<std::vector<int>>, rows);
        const std::vector<RowGroup> groups = GroupPartRows(Engine(), column);
        // Checking the count first keeps headings[i] and rows[i] in range in the loop.
        QCOMPARE(int(groups.size()), headings.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            QCOMPARE(groups[i].heading, headings[int(i)]);
            QCOMPARE(groups[i].rows, rows[int(i)]);
        }
    }

    void groupingButton()
    {
        PartGroup g = Engine();
        GroupingButton b = GroupingButtonState(g);
        QVERIFY(!b.enabled);
        QCOMPARE(b.hint, u"Sort on a column to be able to group on that column"_s);
        // The hint names the column of the first sort key, Location, not the later Name key.
        g.sort = {{Location, true}, {Name, false}};
        b = GroupingButtonState(g);
        QVERIFY(b.enabled);
        QCOMPARE(b.hint, u"Group by Location"_s);
        // With only one row left the button is disabled again, even though the sort is still set.
        g.parts.resize(1);
        QVERIFY(!GroupingButtonState(g).enabled);
    }

    void columnChoices()
    {
        PartGroup normal = Engine();
        QStringList offered;
        for (const ColumnChoice& c : ColumnChoices(normal)) {
            offered << c.title;
            // In a normal group a choice is locked exactly when it is Changed, PartNo or Name.
            QCOMPARE(c.locked, c.column == Changed || c.column == PartNo || c.column == Name);
        }
        QVERIFY(!offered.contains(u"Supplier"_s));
        QVERIFY(!offered.contains(u"Req. Qty"_s));
        QVERIFY(offered.contains(u"Hours since inspection"_s));
        QCOMPARE(offered.size(), 21); // the 25 titled columns less the four stock columns

        // Marking the copy as a stock group raises the locked count from three to seven.
        PartGroup stock = normal;
        stock.stock = true;
        int locked = 0;
        for (const ColumnChoice& c : ColumnChoices(stock))
            locked += c.locked ? 1 : 0;
        QCOMPARE(locked, 7);
    }

    // OK hides everything and shows the ticked columns again; the fixed ones stay whatever is ticked.
    void applyColumnChoice()
    {
        PartGroup g = Engine();
        g.stock = true;
        // The stock group's result lacks the ticked HoursLimit but holds Supplier, Price and
        // ReqQty although none of them was ticked.
        const ColumnLayout layout = ApplyColumnChoice(g, {Hours, HoursLimit, Storage});
        std::vector<int> shown;
        // Collects the shown columns in column order over all kPartFieldCount fields, so the
        // comparison below fixes order as well as membership.
        for (int c = 0; c < kPartFieldCount; ++c) {
            if (layout.shown[static_cast<size_t>(c)])
                shown.push_back(c);
        }
        QCOMPARE(shown, (std::vector<int>{Changed, PartNo, Name, Supplier, Storage, Price, ReqQty, Hours}));
        // Once the layout is stored in the group, ShownPartColumns must report the same columns.
        g.columns = layout;
        QCOMPARE(ShownPartColumns(g), shown);
    }

    void commands()
    {
        test::FakeClock clock;
        QTemporaryDir dir;
        // The store lives in a temporary directory and takes the fake clock.
        PartStatusStore store(dir.path(), clock);
        // With no group selected (-1) neither adding parts nor saving is allowed.
        PartCommandStates none = PartCommands(store, -1, -1);
        QVERIFY(!none.addPart);
        QVERIFY(!none.save);

        const int g = store.AddGroup(u"Engine"_s);
        PartCommandStates empty = PartCommands(store, g, -1);
        QVERIFY(empty.addPart);
        // In an empty group, editing is allowed but runs the add command instead.
        QVERIFY(empty.editPart && empty.editRunsAdd);
        QVERIFY(!empty.deletePart && !empty.movePart && !empty.duplicatePart && !empty.updateGroup);
        QVERIFY(empty.save);

        // The second row is default-constructed, so every cell is empty; row 0 is a real part.
        store.EditGroup(g).parts = {Row(u"Chain"_s, u"Rear"_s), PartRow{}};
        PartCommandStates part = PartCommands(store, g, 0);
        QVERIFY(part.deletePart && part.duplicatePart && part.purchaseOrder && part.updateGroup);
        QVERIFY(!part.editRunsAdd);
        // Moving needs a second group to move into, so it is refused while the store holds only
        // this one.
        QVERIFY(!part.movePart); // only one group
        store.AddGroup(u"Shelf"_s);
        QVERIFY(PartCommands(store, g, 0).movePart);
        // Selecting the all-empty row turns editing into adding and disables delete and move.
        PartCommandStates blank = PartCommands(store, g, 1);
        QVERIFY(blank.editRunsAdd);
        QVERIFY(!blank.deletePart && !blank.movePart);
    }
};

QTEST_GUILESS_MAIN(TestPartStatusView)
#include "tst_partstatusview.moc"
