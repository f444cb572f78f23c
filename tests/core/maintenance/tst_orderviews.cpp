// The views of the order list: the tree of entries for a set of lines, the lines each entry shows,
// finding the remembered entry again after a change, the sort of a clicked column and the total.
#include "core/maintenance/OrderViews.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Lets QTest data columns hold std::vector<int> lists of line positions.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The price may be left out and then stays empty; every other column keeps its default.
OrderLine Line(const QString& date, const QString& supplier, const QString& qty, const QString& received,
               const QString& price = QString())
{
    OrderLine line;
    line[ordercol::OrderDate] = date;
    line[ordercol::Supplier] = supplier;
    line[ordercol::Qty] = qty;
    line[ordercol::ReceivedQty] = received;
    line[ordercol::Price] = price;
    return line;
}

// Two years, a supplier spelled in two cases, pending and received lines, a line without supplier and
// one whose date and quantity cannot be read.
std::vector<OrderLine> Lines()
{
    // Position 0 is pending (5 ordered, 2 received), 1 is received (1 of 1), 2 is pending with
    // price "abc", 3 is received with no supplier, and 4 has neither a readable date nor a
    // readable quantity.
    return {Line(u"2023-11-05"_s, u"Moto Parts AB"_s, u"5"_s, u"2"_s, u"10,5"_s),
            Line(u"2023-11-05"_s, u"moto parts ab"_s, u"1"_s, u"1"_s, u"2.25"_s),
            Line(u"2024-02-10"_s, u"Kart Shop"_s, u"2"_s, u"0"_s, u"abc"_s),
            Line(u"2024-03-01"_s, QString(), u"1"_s, u"1"_s, u"100"_s),
            Line(u"not a date"_s, u"Kart Shop"_s, u"x"_s, QString())};
}

// Writes each entry before its children, adding two spaces of indent per level, so the list reads
// like the drawn tree.
void Dump(const std::vector<OrderViewNode>& nodes, const QString& indent, QStringList& out)
{
    for (const OrderViewNode& n : nodes) {
        out << indent + n.text;
        Dump(n.children, indent + u"  "_s, out);
    }
}

QStringList Dump(const OrderViewTree& tree)
{
    QStringList out;
    Dump(tree, QString(), out);
    return out;
}

// The entry reached by its texts from the top: "By year/2024".
const OrderViewNode* Find(const OrderViewTree& tree, const QString& path)
{
    // Walks one level per path part and returns nullptr as soon as a part is missing. If two
    // siblings share a text, the later one is taken.
    const std::vector<OrderViewNode>* level = &tree;
    const OrderViewNode* found = nullptr;
    for (const QString& text : path.split(QLatin1Char('/'))) {
        found = nullptr;
        for (const OrderViewNode& n : *level) {
            if (n.text == text)
                found = &n;
        }
        if (!found)
            return nullptr;
        level = &found->children;
    }
    return found;
}

} // namespace

class TestOrderViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void treeOfViews_data()
    {
        QTest::addColumn<std::vector<int>>("lines"); // positions in Lines()
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("no lines: only All") << std::vector<int>{} << QStringList{u"All"_s};
        // With one year and one supplier, the "By year" and "By supplier" entries are not built.
        // The received supplier shows the spelling of the line under it.
        QTest::newRow("one year, one supplier, received: no year or supplier entries")
            << std::vector<int>{1}
            << QStringList{u"All"_s, u"Received"_s, u"  moto parts ab"_s, u"    2023-11-05"_s};
        QTest::newRow("a line of no readable quantity is neither pending nor received")
            << std::vector<int>{4} << QStringList{u"All"_s};
        QTest::newRow("a supplier in two cases is one supplier")
            << std::vector<int>{0, 1}
            << QStringList{u"All"_s,      u"Pending"_s,         u"  Moto Parts AB"_s, u"    2023-11-05"_s,
                           u"Received"_s, u"  moto parts ab"_s, u"    2023-11-05"_s};
        QTest::newRow("every entry") << std::vector<int>{0, 1, 2, 3, 4}
                                     << QStringList{u"All"_s,
                                                    u"By year"_s,
                                                    u"  2023"_s,
                                                    u"    2023-11-05"_s,
                                                    u"  2024"_s,
                                                    u"    2024-02-10"_s,
                                                    u"    2024-03-01"_s,
                                                    u"By supplier"_s,
                                                    u"  Kart Shop"_s,
                                                    u"    2024-02-10"_s,
                                                    u"    not a date"_s,
                                                    u"  Moto Parts AB"_s,
                                                    u"    2023-11-05"_s,
                                                    u"Pending"_s,
                                                    u"  Kart Shop"_s,
                                                    u"    2024-02-10"_s,
                                                    u"  Moto Parts AB"_s,
                                                    u"    2023-11-05"_s,
                                                    u"Received"_s,
                                                    u"  moto parts ab"_s,
                                                    u"    2023-11-05"_s};
    }
    void treeOfViews()
    {
        QFETCH(std::vector<int>, lines);
        QFETCH(QStringList, tree);
        std::vector<OrderLine> chosen;
        for (const int i : lines)
            chosen.push_back(Lines()[static_cast<size_t>(i)]);
        const OrderViewTree built = BuildOrderViewTree(chosen);
        QCOMPARE(Dump(built), tree);
        // Every entry is found again by its number.
        QCOMPARE(OrderViewNodeCount(built), tree.size());
        for (int i = 0; i < OrderViewNodeCount(built); ++i) {
            const OrderViewNode* node = OrderViewNodeAt(built, i);
            QVERIFY(node);
            QCOMPARE(OrderViewNodeIndex(built, node->kind, node->filter), i);
        }
        QCOMPARE(OrderViewNodeAt(built, OrderViewNodeCount(built)), nullptr);
    }

    void linesOfEachEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<std::vector<int>>("shown");
        QTest::newRow("All") << u"All"_s << std::vector<int>{0, 1, 2, 3, 4};
        // "By year" filters nothing, so it shows the same lines as "All".
        QTest::newRow("By year shows all") << u"By year"_s << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("a year") << u"By year/2024"_s << std::vector<int>{2, 3};
        QTest::newRow("a date of a year") << u"By year/2023/2023-11-05"_s << std::vector<int>{0, 1};
        QTest::newRow("a supplier in either case")
            << u"By supplier/Moto Parts AB"_s << std::vector<int>{0, 1};
        QTest::newRow("a supplier's unreadable date")
            << u"By supplier/Kart Shop/not a date"_s << std::vector<int>{4};
        QTest::newRow("pending") << u"Pending"_s << std::vector<int>{0, 2};
        QTest::newRow("pending of a supplier") << u"Pending/Moto Parts AB"_s << std::vector<int>{0};
        QTest::newRow("pending of a supplier and date")
            << u"Pending/Kart Shop/2024-02-10"_s << std::vector<int>{2};
        QTest::newRow("received, the line without supplier too") << u"Received"_s << std::vector<int>{1, 3};
        QTest::newRow("received of a supplier")
            << u"Received/moto parts ab/2023-11-05"_s << std::vector<int>{1};
    }
    void linesOfEachEntry()
    {
        QFETCH(QString, entry);
        QFETCH(std::vector<int>, shown);
        const std::vector<OrderLine> lines = Lines();
        const OrderViewTree tree = BuildOrderViewTree(lines);
        const OrderViewNode* node = Find(tree, entry);
        QVERIFY2(node, qPrintable(entry));
        QCOMPARE(OrderLinesShown(lines, node->filter), shown);
    }

    // Ordered 5 and received 2 the line is pending; 3 more arrive and it moves to "Received". The entry
    // of its supplier under "Pending" is gone then, and the page falls back to "All".
    void receivingMovesTheLine()
    {
        // A single line ordered 5 and received 2, so it is pending.
        std::vector<OrderLine> lines{Line(u"2024-05-01"_s, u"Kart Shop"_s, u"5"_s, u"2"_s)};
        OrderViewTree tree = BuildOrderViewTree(lines);
        QCOMPARE(OrderLineStyleOf(lines[0]), OrderLineStyle::BoldItalic);
        // A copy is kept, so the remembered entry outlives the tree rebuilt below.
        const OrderViewNode remembered = *Find(tree, u"Pending/Kart Shop"_s);
        QCOMPARE(OrderLinesShown(lines, remembered.filter), std::vector<int>{0});
        // One year and one supplier give All=0, Pending=1 and Kart Shop=2.
        QCOMPARE(ReselectOrderView(tree, &remembered), 2);

        // Received now equals ordered, so the line counts as received.
        lines[0][ordercol::ReceivedQty] = u"5"_s;
        tree = BuildOrderViewTree(lines);
        QVERIFY(!Find(tree, u"Pending"_s));
        QCOMPARE(OrderLinesShown(lines, Find(tree, u"Received/Kart Shop"_s)->filter), std::vector<int>{0});
        // The remembered entry no longer exists, and no remembered entry at all also falls back to
        // 0, which is "All".
        QCOMPARE(ReselectOrderView(tree, &remembered), 0);
        QCOMPARE(ReselectOrderView(tree, nullptr), 0);
    }

    void sortOfAClickedColumn()
    {
        const std::vector<OrderLine> lines = Lines();
        // The first click on a column sorts it ascending.
        OrderSort sort = ClickOrderSort({}, ordercol::Qty);
        QCOMPARE(sort, (OrderSort{ordercol::Qty, true}));
        // Numbers by value before texts; equal cells keep their order.
        QCOMPARE(OrderLinesShown(lines, {}, sort), (std::vector<int>{1, 3, 2, 0, 4}));
        sort = ClickOrderSort(sort, ordercol::Qty);
        QCOMPARE(sort, (OrderSort{ordercol::Qty, false}));
        // A second click on the same column flips to descending. The equal quantities still stay
        // in order 1 then 3.
        QCOMPARE(OrderLinesShown(lines, {}, sort), (std::vector<int>{4, 0, 2, 1, 3}));
        // Clicking a different column starts it ascending again.
        sort = ClickOrderSort(sort, ordercol::Supplier);
        QCOMPARE(sort, (OrderSort{ordercol::Supplier, true}));
        OrderFilter pending;
        pending.state = OrderState::Pending;
        QCOMPARE(OrderLinesShown(lines, pending, sort), (std::vector<int>{2, 0}));
        // Column 12 is not taken: the sort comes back unchanged.
        QCOMPARE(ClickOrderSort(sort, 12), sort);
    }

    void totalOfTheShownLines()
    {
        const std::vector<OrderLine> lines = Lines();
        OrderFilter pending;
        pending.state = OrderState::Pending;
        // "10,5" counts 10.5, "abc" nothing.
        QCOMPARE(OrderTotalText(OrderLinesTotal(lines, OrderLinesShown(lines, pending))),
                 u"Total cost: 10.50"_s);
        // All lines: 10.5 + 2.25 + 100 = 112.75. "abc" and the empty price add nothing.
        QCOMPARE(OrderTotalText(OrderLinesTotal(lines, OrderLinesShown(lines, {}))), u"Total cost: 112.75"_s);
        // Zero still prints with two decimals.
        QCOMPARE(OrderTotalText(0), u"Total cost: 0.00"_s);
    }
};

QTEST_GUILESS_MAIN(TestOrderViews)
#include "tst_orderviews.moc"
