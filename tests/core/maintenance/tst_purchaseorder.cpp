// The table of a purchase order: rows from the stock groups (equal parts folded, pending pieces
// subtracted when asked), from order lines and from parts; the total, the checks of OK, the pending
// lines it adds, the suppliers it goes to, and the pages of a supplier's section.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/PurchaseOrder.h"
#include "core/maintenance/SupplierList.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Registers std::vector<int> so the paging test can fetch lists of break positions.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// A stock row with its quantity in stock and its required quantity; a purchase row is needed only
// when Qty falls below ReqQty.
PartRow Part(const QString& partNo, const QString& name, const QString& location, const QString& qty,
             const QString& req, const QString& supplier, const QString& price = QString())
{
    PartRow row;
    row[partcol::Changed] = u"2023-01-01"_s;
    row[partcol::PartNo] = partNo;
    row[partcol::Name] = name;
    row[partcol::Location] = location;
    row[partcol::Qty] = qty;
    row[partcol::ReqQty] = req;
    row[partcol::Supplier] = supplier;
    row[partcol::Price] = price;
    return row;
}

// An order line with its ordered quantity and the quantity received so far.
OrderLine Order(const QString& partNo, const QString& name, const QString& location, const QString& qty,
                const QString& received)
{
    OrderLine line;
    line[ordercol::PartNo] = partNo;
    line[ordercol::Name] = name;
    line[ordercol::Location] = location;
    line[ordercol::Qty] = qty;
    line[ordercol::ReceivedQty] = received;
    return line;
}

// A purchase row for a chain with the given quantity, price per piece and supplier.
PurchaseOrderRow Row(const QString& qty, const QString& price, const QString& supplier = u"Moto Parts AB"_s)
{
    PurchaseOrderRow row;
    row[purchasecol::Name] = u"Chain"_s;
    row[purchasecol::Qty] = qty;
    row[purchasecol::PricePerPiece] = price;
    row[purchasecol::Supplier] = supplier;
    return row;
}

// "supplier: name qty/req @price" per row.
QStringList Summary(const std::vector<PurchaseOrderRow>& rows)
{
    QStringList out;
    for (const PurchaseOrderRow& r : rows)
        out << r[purchasecol::Supplier] + u": "_s + r[purchasecol::Name] + u' ' + r[purchasecol::Qty] + u'/' +
                   r[purchasecol::ReqQty] + u" @"_s + r[purchasecol::PricePerPiece];
    return out;
}

} // namespace

class TestPurchaseOrder : public QObject {
    Q_OBJECT
    test::FakeClock mClock; // 2023-03-15
    // Stores are built over this same directory by several tests, so each test builds them again
    // through Parts() and Orders().
    QTemporaryDir mDir;

    // Three chains of one part number, name and location (1 of 2, 0 of 2, 2 of 2) and other parts in
    // the stock group "Spares"; a stock group "Old" not chosen; a normal group never taken.
    std::unique_ptr<PartStatusStore> Parts()
    {
        auto store = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        // The group is looked up again by name after SetStockGroup instead of reusing the index
        // from AddGroup.
        const auto stockGroup = [&](const QString& name, bool stock, const std::vector<PartRow>& parts) {
            int g = store->AddGroup(name);
            store->SetStockGroup(g, stock);
            g = store->GetPartStatusIndexForGroup(name);
            store->EditGroup(g).parts = parts;
        };
        // The chains are 1 short and 2 short, and the third has its full 2; Filter's quantity "x"
        // and missing supplier, Plug's surplus and Cable's supplier "Other Shop" cover the other
        // cases.
        stockGroup(u"Spares"_s, true,
                   {Part(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"1"_s, u"2"_s, u"Moto Parts AB"_s, u"20"_s),
                    Part(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"0"_s, u"2"_s, u"Moto Parts AB"_s, u"21"_s),
                    Part(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"2"_s, u"2"_s, u"Moto Parts AB"_s, u"22"_s),
                    Part(u"PN-2"_s, u"Pads"_s, u"Front"_s, u"0"_s, u"1"_s, u"Kart Shop"_s, u"15"_s),
                    Part(u"PN-3"_s, u"Filter"_s, QString(), u"x"_s, u"2"_s, QString()),
                    Part(u"PN-4"_s, u"Plug"_s, QString(), u"5"_s, u"1"_s, u"Moto Parts AB"_s),
                    Part(u"PN-6"_s, u"Cable"_s, QString(), u"0"_s, u"1"_s, u"Other Shop"_s)});
        stockGroup(u"Old"_s, true, {Part(u"PN-8"_s, u"Lever"_s, QString(), u"0"_s, u"1"_s, u"Kart Shop"_s)});
        stockGroup(u"Engine"_s, false,
                   {Part(u"PN-9"_s, u"Piston"_s, QString(), u"0"_s, u"9"_s, u"Kart Shop"_s)});
        return store;
    }

    // Two chains pending at the rear, one over-received there, and one pending at the front.
    std::unique_ptr<OrderStatusStore> Orders()
    {
        auto orders = std::make_unique<OrderStatusStore>(mDir.path(), mClock);
        // 3 ordered with 1 received leaves 2 pending at the rear.
        orders->AddLine(Order(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"3"_s, u"1"_s));
        // The blanks around " Chain" and "Rear " still match the rear chains, but 4 received of 1
        // ordered cancels nothing.
        orders->AddLine(Order(u"PN-1"_s, u" Chain"_s, u"Rear "_s, u"1"_s, u"4"_s));
        orders->AddLine(Order(u"PN-1"_s, u"Chain"_s, u"Front"_s, u"5"_s, u"0"_s));
        // The quantity "many" is not a number, so this line adds nothing pending.
        orders->AddLine(Order(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"many"_s, u"0"_s));
        return orders;
    }

private Q_SLOTS:
    void rowsFromStock_data()
    {
        QTest::addColumn<QStringList>("suppliers");
        QTest::addColumn<bool>("excludePending");
        QTest::addColumn<QStringList>("rows");
        // The two short chains fold into one row: Qty 1 + 2 = 3 of ReqQty 2 + 2 = 4, at the first
        // row's price of 20; Filter's "x" counts as 0 and it shows with no supplier, last.
        QTest::newRow("every supplier: the chains below their requirement folded, 4 - 1")
            << QStringList{u"Moto Parts AB"_s, u"Kart Shop"_s} << false
            << QStringList{u"Moto Parts AB: Chain 3/4 @20"_s, u"Kart Shop: Pads 1/1 @15"_s,
                           u": Filter 2/2 @"_s};
        // With the 2 pending rear chains subtracted, 3 − 2 = 1 remains to order, while ReqQty
        // stays 4.
        QTest::newRow("the 2 pending chains subtracted")
            << QStringList{u"Moto Parts AB"_s, u"Kart Shop"_s} << true
            << QStringList{u"Moto Parts AB: Chain 1/4 @20"_s, u"Kart Shop: Pads 1/1 @15"_s,
                           u": Filter 2/2 @"_s};
        // Rows with no supplier are listed even when only one supplier is chosen.
        QTest::newRow("one supplier, then the parts without one")
            << QStringList{u"Kart Shop"_s} << false
            << QStringList{u"Kart Shop: Pads 1/1 @15"_s, u": Filter 2/2 @"_s};
        // The surrounding blanks are ignored, so " Kart Shop " is the same supplier and its rows
        // appear once.
        QTest::newRow("a supplier named twice is one pass")
            << QStringList{u"Kart Shop"_s, u" Kart Shop "_s} << false
            << QStringList{u"Kart Shop: Pads 1/1 @15"_s, u": Filter 2/2 @"_s};
    }
    void rowsFromStock()
    {
        QFETCH(QStringList, suppliers);
        QFETCH(bool, excludePending);
        QFETCH(QStringList, rows);
        auto parts = Parts();
        auto orders = Orders();
        // The normal group "Engine" is among the chosen groups, yet its Piston never appears; the
        // stock group "Old" is not chosen.
        const StockOrderSelection selection{{u"Spares"_s, u"Engine"_s}, suppliers, excludePending};
        QCOMPARE(Summary(PurchaseRowsFromStock(*parts, selection, *orders)), rows);
    }

    void pendingPiecesOfAPart()
    {
        auto orders = Orders();
        // 3 - 1 pending; the over-received line cancels nothing; "many" is no quantity.
        QCOMPARE(PendingQuantity(*orders, u"PN-1"_s, u"Chain"_s, u"Rear"_s), 2);
        QCOMPARE(PendingQuantity(*orders, u"PN-1"_s, u"Chain"_s, u"Front"_s), 5);
        // The name is matched case-sensitively, so "chain" finds no pending pieces.
        QCOMPARE(PendingQuantity(*orders, u"PN-1"_s, u"chain"_s, u"Rear"_s), 0);
    }

    void excludeQuestionOnlyWithOrders()
    {
        test::FakePrompter prompter;
        OrderStatusStore empty(mDir.path(), mClock);
        // With no order lines the question is not asked and the answer is false.
        QVERIFY(!AskExcludePending(empty, prompter));
        prompter.Expect(u"Exclude already ordered parts?"_s, PromptAnswer::Yes);
        QVERIFY(AskExcludePending(*Orders(), prompter));
        // StockGroupNames lists only stock groups, here in name order.
        QCOMPARE(StockGroupNames(*Parts()), (QStringList{u"Old"_s, u"Spares"_s}));
    }

    void rowsFromOrderLines()
    {
        OrderLine a = Order(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"2"_s, u"0"_s);
        // The order line's price is for the whole line: 89.90 over 2 pieces gives the price per
        // piece 44.95.
        a[ordercol::Price] = u"89,90"_s;
        a[ordercol::Supplier] = u"Moto Parts AB"_s;
        a[ordercol::Remark] = u"rush"_s;
        OrderLine b = Order(u"PN-2"_s, u"Pads"_s, QString(), u"0"_s, u"0"_s);
        b[ordercol::Price] = u"15"_s;
        OrderLine c = Order(u"PN-3"_s, u"Filter"_s, QString(), u"3"_s, u"0"_s);
        c[ordercol::Price] = u"cheap"_s;
        // Qty and ReqQty both take the ordered quantity; a quantity of 0 keeps the price as it is
        // ("15.00"), and the unreadable "cheap" leaves it empty.
        const std::vector<PurchaseOrderRow> rows = PurchaseRowsFromOrderLines({a, b, c});
        QCOMPARE(Summary(rows), (QStringList{u"Moto Parts AB: Chain 2/2 @44.95"_s, u": Pads 0/0 @15.00"_s,
                                             u": Filter 3/3 @"_s}));
        QCOMPARE(rows[0][purchasecol::Remark], u"rush"_s);
        QCOMPARE(rows[0][purchasecol::Location], u"Rear"_s);
    }

    void rowsFromParts()
    {
        // A row built from a part gets 0 to order whatever its stock, so it starts inactive.
        const std::vector<PurchaseOrderRow> rows = PurchaseRowsFromParts(
            {Part(u"PN-1"_s, u"Chain"_s, u"Rear"_s, u"4"_s, u"2"_s, u"Kart Shop"_s, u"20"_s)});
        QCOMPARE(Summary(rows), QStringList{u"Kart Shop: Chain 0/0 @20"_s});
        QVERIFY(!IsActivePurchaseRow(rows[0]));
    }

    void totalOfTheTable()
    {
        // 2 × 10.25 + 1 × 0.05 = 20.55; the rows with price "x", quantity "y" and quantity 0 add
        // nothing.
        const std::vector<PurchaseOrderRow> rows{Row(u"2"_s, u"10,25"_s), Row(u"3"_s, u"x"_s),
                                                 Row(u"y"_s, u"5"_s), Row(u"0"_s, u"7"_s),
                                                 Row(u"1"_s, u"0.05"_s)};
        QCOMPARE(PurchaseOrderTotal(rows), 20.55);
        // The total text rounds to one decimal, so 20.55 is shown as "20.6".
        QCOMPARE(PurchaseOrderTotalText(rows), u"Total cost: 20.6"_s);
    }

    void activeRowsNeedASupplier()
    {
        // Rows with quantity 0 or a non-numeric quantity are inactive and pass without a supplier.
        CheckPurchaseOrderRows(
            {Row(u"0"_s, u"1"_s, QString()), Row(u"x"_s, u"1"_s, QString()), Row(u"1"_s, u"1"_s)});
        try {
            // A supplier of blanks only counts as missing for an active row.
            CheckPurchaseOrderRows({Row(u"1"_s, u"1"_s), Row(u"2"_s, u"1"_s, u"  "_s)});
            QFAIL("an active row without supplier must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"You have to enter a supplier for the active rows!"_s);
        }
    }

    void pendingOrdersFromTheTable_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("added");
        // Of the quantities 2, 0 and 1, only the two above zero become pending lines.
        QTest::newRow("yes: the active rows")
            << QStringList{u"2"_s, u"0"_s, u"1"_s} << true << int(PromptAnswer::Yes) << 2;
        QTest::newRow("no") << QStringList{u"2"_s} << true << int(PromptAnswer::No) << 0;
        // When no row has an integer quantity, the question is not asked and nothing is added.
        QTest::newRow("no integer quantity: not asked")
            << QStringList{u"x"_s, QString()} << false << int(PromptAnswer::Yes) << 0;
    }
    void pendingOrdersFromTheTable()
    {
        QFETCH(QStringList, quantities);
        QFETCH(bool, asked);
        QFETCH(int, answer);
        QFETCH(int, added);
        std::vector<PurchaseOrderRow> rows;
        for (const QString& q : quantities)
            rows.push_back(Row(q, u"10,125"_s));
        rows.front()[purchasecol::Remark] = u"rush"_s;
        rows.front()[purchasecol::Location] = u"Rear"_s;
        rows.front()[purchasecol::PartNo] = u"PN-1"_s;
        OrderStatusStore orders(mDir.path(), mClock);
        test::FakePrompter prompter;
        if (asked)
            prompter.Expect(u"Update pending orders with these orders?"_s, PromptAnswer(answer));
        // The return value is the number of lines added, and the store is marked dirty only when
        // at least one was added.
        QCOMPARE(AskAndAddPendingOrders(rows, orders, mClock.now, prompter), added);
        QCOMPARE(orders.Count(), added);
        QCOMPARE(orders.IsDirty(), added > 0);
        if (added == 0)
            return;
        OrderLine expected;
        expected[ordercol::OrderDate] = u"2023-03-15"_s;
        expected[ordercol::Location] = u"Rear"_s;
        expected[ordercol::PartNo] = u"PN-1"_s;
        expected[ordercol::Name] = u"Chain"_s;
        expected[ordercol::Qty] = u"2"_s;
        // The line price is quantity × price per piece: 2 × 10.125 = "20.25"; for the single piece
        // below, 10.125 is shown as "10.13".
        expected[ordercol::Price] = u"20.25"_s;
        expected[ordercol::Supplier] = u"Moto Parts AB"_s;
        expected[ordercol::Remark] = u"rush"_s;
        // The first added line gets the id "1" and the clock's day as its order date.
        expected[ordercol::Id] = u"1"_s;
        QCOMPARE(orders.At(0), expected);
        QCOMPARE(OrderLineState(orders.At(0)), OrderState::Pending);
        QCOMPARE(orders.At(1)[ordercol::Price], u"10.13"_s);
    }

    // In the order of the supplier list, then suppliers missing from it; rows not ordered count for
    // nobody.
    void recipients()
    {
        SupplierList suppliers(mDir.path(), mClock);
        for (const QString& company : {u"Kart Shop"_s, u"Moto Parts AB"_s, u"Idle Shop"_s}) {
            Supplier s;
            s[suppliercol::Company] = company;
            suppliers.AddSupplier(s);
        }
        // Typed Shop is missing from the supplier list; Idle Shop's only row has quantity 0; rows
        // 1 and 4 use the default supplier Moto Parts AB.
        const std::vector<PurchaseOrderRow> rows{Row(u"1"_s, u"1"_s, u"Typed Shop"_s), Row(u"2"_s, u"1"_s),
                                                 Row(u"0"_s, u"1"_s, u"Idle Shop"_s),
                                                 Row(u"1"_s, u"1"_s, u"Kart Shop"_s), Row(u"3"_s, u"1"_s)};
        QCOMPARE(PurchaseOrderRecipients(rows, suppliers),
                 (QStringList{u"Kart Shop"_s, u"Moto Parts AB"_s, u"Typed Shop"_s}));
        // Moto Parts AB gets its two active rows, while Idle Shop gets none because its only row
        // is inactive.
        QCOMPARE(RecipientRows(rows, u"Moto Parts AB"_s).size(), size_t(2));
        QVERIFY(RecipientRows(rows, u"Idle Shop"_s).empty());
    }

    void pagesOfASection_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("freeTextLines");
        QTest::addColumn<int>("logoHeight");
        QTest::addColumn<std::vector<int>>("breaksAfter");
        // Each row gives rows, free text lines and logo height, then the row indices after which a
        // page ends; a break after the last row moves only the closing addresses to the next page.
        QTest::newRow("6 rows fit one page") << 6 << 0 << 0 << std::vector<int>{};
        QTest::newRow("7 rows push the addresses over") << 7 << 0 << 0 << std::vector<int>{6};
        // The first page holds rows 0–18 and the second rows 19–39, and the addresses then go to a
        // third page.
        QTest::newRow("40 rows on three pages") << 40 << 0 << 0 << std::vector<int>{18, 39};
        QTest::newRow("19 rows fill the first page") << 19 << 0 << 0 << std::vector<int>{18};
        QTest::newRow("17 lines of free text take 12") << 1 << 17 << 0 << std::vector<int>{0};
        // 3 free text lines take the space of 2 rows, so 4 rows count as 6 and still fit, while 5
        // count as 7 and push the addresses over.
        QTest::newRow("3 lines of free text take 2") << 4 << 3 << 0 << std::vector<int>{};
        QTest::newRow("3 lines of free text take 2, one row more") << 5 << 3 << 0 << std::vector<int>{4};
        QTest::newRow("a logo of 15 pixels takes none") << 6 << 0 << 15 << std::vector<int>{};
        // A 45-pixel logo takes 2 rows of space, so 5 rows count as 7 and break after row 4; a
        // 60-pixel logo with 4 rows counts as 6 and fits.
        QTest::newRow("a logo of 45 pixels takes 2") << 5 << 0 << 45 << std::vector<int>{4};
        QTest::newRow("a logo of 60 pixels takes 2") << 4 << 0 << 60 << std::vector<int>{};
    }
    void pagesOfASection()
    {
        QFETCH(int, rows);
        QFETCH(int, freeTextLines);
        QFETCH(int, logoHeight);
        QFETCH(std::vector<int>, breaksAfter);
        const PurchaseOrderPaging paging = PagePurchaseOrderSection(rows, freeTextLines, logoHeight);
        QCOMPARE(paging.breaksAfter, breaksAfter);
        // The page count is always one more than the number of breaks.
        QCOMPARE(paging.pages, static_cast<int>(breaksAfter.size()) + 1);
    }

    void columnTitles()
    {
        QCOMPARE(PurchaseColumnTitle(purchasecol::PricePerPiece, true), u"Price/pcs"_s);
        QCOMPARE(PurchaseColumnTitle(purchasecol::ReqQty, false), u"Req. Qty"_s);
        // ReqQty has a title but its column is not shown, and of the two columns checked only
        // Supplier can be edited.
        QVERIFY(!IsPurchaseColumnShown(purchasecol::ReqQty));
        QVERIFY(IsPurchaseColumnEditable(purchasecol::Supplier));
        QVERIFY(!IsPurchaseColumnEditable(purchasecol::Name));
    }
};

QTEST_GUILESS_MAIN(TestPurchaseOrder)
#include "tst_purchaseorder.moc"
