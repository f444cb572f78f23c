// What `pacewright orders` prints: the JSON object with its keys as scripts read them, the lines each
// filter lets through with their total, and the text table.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/OrdersJson.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Registers std::vector<int> with the meta-type system so the filters table can hold the expected
// IDs as a column and QFETCH can read them back.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Builds an order line with the order date fixed to 2024-05-01 and the five given fields; every
// other column keeps the value a default OrderLine holds.
OrderLine Line(const QString& name, const QString& supplier, const QString& qty, const QString& received,
               const QString& price)
{
    OrderLine line;
    line[ordercol::OrderDate] = u"2024-05-01"_s;
    line[ordercol::Name] = name;
    line[ordercol::Supplier] = supplier;
    line[ordercol::Qty] = qty;
    line[ordercol::ReceivedQty] = received;
    line[ordercol::Price] = price;
    return line;
}

} // namespace

class TestOrdersJson : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    // Each Store() call builds its store in this directory, and the directory lasts as long as the
    // test object.
    QTemporaryDir mDir;

    // Returns a fresh store with four lines, so every test starts from the same data. The tests
    // expect IDs 1 to 4 in the order the lines are added, and expect Chain (5 ordered, 2 received)
    // and Filter (1 ordered, 0 received) to be pending and Pads (2 of 2) to be received.
    std::unique_ptr<OrderStatusStore> Store()
    {
        auto store = std::make_unique<OrderStatusStore>(mDir.path(), mClock);
        store->AddLine(Line(u"Chain"_s, u"Moto Parts AB"_s, u"5"_s, u"2"_s, u"0.1"_s));
        store->AddLine(Line(u"Pads"_s, u"Kart Shop"_s, u"2"_s, u"2"_s, u"0.2"_s));
        store->AddLine(Line(u"Plug"_s, u"moto parts ab "_s, u"some"_s, QString(), u"n/a"_s));
        store->AddLine(Line(u"Filter"_s, u"Moto Parts AB"_s, u"1"_s, u"0"_s, u"12,5"_s));
        return store;
    }

private Q_SLOTS:
    void theObjectScriptsRead()
    {
        // An empty query lists every line.
        const QJsonObject o = OrdersJson(*Store(), {});
        // QJsonObject keeps its keys sorted, so the expected key lists here and below are in
        // alphabetical order rather than column order.
        QCOMPARE(o.keys(), (QStringList{u"orders"_s, u"total"_s}));
        const QJsonArray orders = o.value(u"orders"_s).toArray();
        QCOMPARE(orders.size(), 4);
        const QJsonObject first = orders.at(0).toObject();
        QCOMPARE(first.keys(), (QStringList{u"fields"_s, u"id"_s, u"state"_s}));
        QCOMPARE(first.value(u"id"_s).toInt(), 1);
        QCOMPARE(first.value(u"state"_s).toString(), u"pending"_s);
        const QJsonObject fields = first.value(u"fields"_s).toObject();
        QCOMPARE(fields.keys(), (QStringList{u"Comment"_s, u"Location"_s, u"Name"_s, u"Order date"_s,
                                             u"Part No."_s, u"Price"_s, u"Qty"_s, u"Rec. Qty"_s,
                                             u"Received date"_s, u"Remark"_s, u"Supplier"_s}));
        QCOMPARE(fields.value(u"Name"_s).toString(), u"Chain"_s);
        QCOMPARE(fields.value(u"Rec. Qty"_s).toString(), u"2"_s);
        QCOMPARE(orders.at(1).toObject().value(u"state"_s).toString(), u"received"_s);
        QVERIFY(orders.at(2).toObject().value(u"state"_s).isNull());
        QCOMPARE(orders.at(2).toObject().value(u"fields"_s).toObject().value(u"Supplier"_s).toString(),
                 u"moto parts ab"_s);
        // 0.1 + 0.2 + 12.5, without binary noise.
        QCOMPARE(o.value(u"total"_s).toDouble(), 12.8);
    }

    void filters_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("received");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<std::vector<int>>("ids");
        QTest::addColumn<double>("total");
        // Pending lists Chain and Filter: 0.1 + 12.5 = 12.6. Received lists only Pads: 0.2.
        QTest::newRow("pending") << true << false << QString() << std::vector<int>{1, 4} << 12.6;
        QTest::newRow("received") << false << true << QString() << std::vector<int>{2} << 0.2;
        QTest::newRow("a supplier in any case")
            << false << false << u"MOTO PARTS AB"_s << std::vector<int>{1, 3, 4} << 12.6;
        // The state and supplier filters must both hold. Kart Shop's only line, Pads, is received,
        // so nothing is listed and the total is 0.
        QTest::newRow("pending of a supplier")
            << true << false << u"Kart Shop"_s << std::vector<int>{} << 0.0;
    }
    void filters()
    {
        QFETCH(bool, pending);
        QFETCH(bool, received);
        QFETCH(QString, supplier);
        QFETCH(std::vector<int>, ids);
        QFETCH(double, total);
        // The filter rows go through MakeOrdersQuery, the same path the command options take, so
        // its checks apply to them.
        const QJsonObject o = OrdersJson(*Store(), MakeOrdersQuery(pending, received, supplier));
        std::vector<int> listed;
        for (const QJsonValue& v : o.value(u"orders"_s).toArray())
            listed.push_back(v.toObject().value(u"id"_s).toInt());
        QCOMPARE(listed, ids);
        QCOMPARE(o.value(u"total"_s).toDouble(), total);
    }

    // If MakeOrdersQuery returns instead of throwing, QFAIL ends the test. The catch then checks
    // the exact message shown to the user.
    void pendingAndReceivedTogetherAreRefused()
    {
        try {
            MakeOrdersQuery(true, true, QString());
            QFAIL("both filters must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"Use either --pending or --received, not both."_s);
        }
    }

    void textTable()
    {
        // The query is filled in directly, so MakeOrdersQuery's checks are not used here.
        OrdersQuery query;
        query.state = OrderState::Received;
        const QStringList text = OrdersText(*Store(), query);
        // Expected text: one header line, one line per received order (only Pads), and the total
        // line.
        QCOMPARE(text.size(), 3);
        // Only the start of the header is checked, because more tab-separated column names follow
        // Price.
        QVERIFY(text[0].startsWith(u"Order date\tLocation\tPart No.\tName\tQty\tRec. Qty\tPrice"_s));
        // Eleven tab-separated cells in header order. Empty location, part number, received date,
        // comment and remark are empty cells, and the ID is not printed.
        QCOMPARE(text[1], u"2024-05-01\t\t\tPads\t2\t2\t0.2\t\tKart Shop\t\t"_s);
        // The table's total has two decimals, unlike the JSON number 0.2.
        QCOMPARE(text[2], u"Total cost: 0.20"_s);
    }
};

// Runs the test with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestOrdersJson)
#include "tst_ordersjson.moc"
