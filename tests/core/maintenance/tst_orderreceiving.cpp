// What arrives with an order reaches the part status and the maintenance log: the pieces newly
// received (partly, all, several lines), the part each line updates (one match, a choice among several,
// a new part), and the maintenance items an order adds.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/MaintenanceLog.h"
#include "core/maintenance/OrderForm.h"
#include "core/maintenance/OrderReceiving.h"
#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Registers std::vector<int> so the severalLines rows can carry the expected piece counts.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const QStringList kSuppliers{u"Moto Parts AB"_s, u"Kart Shop"_s};

// Builds an order line dated 2023-03-01 with no received date; only the sprocket order passes a
// location.
OrderLine Order(const QString& partNo, const QString& name, const QString& qty, const QString& received,
                const QString& supplier, const QString& price, const QString& location = QString())
{
    OrderLine line;
    line[ordercol::OrderDate] = u"2023-03-01"_s;
    line[ordercol::PartNo] = partNo;
    line[ordercol::Name] = name;
    line[ordercol::Qty] = qty;
    line[ordercol::ReceivedQty] = received;
    line[ordercol::Supplier] = supplier;
    line[ordercol::Price] = price;
    line[ordercol::Location] = location;
    return line;
}

// Builds a stock part with a required quantity of 3, which decides its status after receiving.
PartRow Part(const QString& partNo, const QString& name, const QString& qty, const QString& location)
{
    PartRow row;
    row[partcol::Changed] = u"2023-01-01"_s;
    row[partcol::PartNo] = partNo;
    row[partcol::Name] = name;
    row[partcol::Qty] = qty;
    row[partcol::ReqQty] = u"3"_s;
    row[partcol::Location] = location;
    return row;
}

} // namespace

class TestOrderReceiving : public QObject {
    Q_OBJECT
    test::FakeClock mClock; // 2023-03-15 12.00
    QTemporaryDir mDir;
    std::unique_ptr<OrderStatusStore> mOrders;
    std::unique_ptr<PartStatusStore> mParts;
    // Index of the "Spares" group in the part store; -1 until Stores() runs.
    int mSpares = -1;

    // Orders 1 chain (5 ordered, 2 received), 2 pads (4, 0), 3 sprocket (1, 0); the stock group
    // "Spares" holds the chain once and the pads twice.
    void Stores()
    {
        mOrders = std::make_unique<OrderStatusStore>(mDir.path(), mClock);
        // AddLine gives these lines IDs 1, 2 and 3.
        mOrders->AddLine(Order(u"PN-1"_s, u"Chain"_s, u"5"_s, u"2"_s, u"Moto Parts AB"_s, u"89.90"_s));
        mOrders->AddLine(Order(u"PN-2"_s, u"Pads"_s, u"4"_s, u"0"_s, u"Moto Parts AB"_s, u"40"_s));
        mOrders->AddLine(Order(u"PN-7"_s, u"Sprocket"_s, u"1"_s, u"0"_s, u"Kart Shop"_s, u"25"_s, u"Rear"_s));
        mOrders->SetDirty(false);
        mParts = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        mParts->AddGroup(u"Engine"_s);
        mSpares = mParts->AddGroup(u"Spares"_s);
        mParts->SetStockGroup(mSpares, true);
        mSpares = mParts->GetPartStatusIndexForGroup(u"Spares"_s);
        auto& parts = mParts->EditGroup(mSpares).parts;
        // Row 0 matches order 1 by part number and name; its location "Shelf" is kept on the
        // target.
        parts.push_back(Part(u"PN-1"_s, u"Chain"_s, u"1"_s, u"Shelf"_s));
        // Rows 1 and 2 both match order 2 once blanks are trimmed; row 2's quantity "x" counts as
        // 0 when pieces are added.
        parts.push_back(Part(u" PN-2"_s, u"Pads "_s, u"2"_s, u"Front"_s));
        parts.push_back(Part(u"PN-2"_s, u"Pads"_s, u"x"_s, u"Rear"_s));
        // Statuses are computed first and the dirty flag cleared afterwards, so IsDirty later
        // reflects only the update.
        mParts->RecomputeStatuses(mSpares);
        mParts->ClearPartStatusIsDirty();
    }

    // Reads a part of the Spares group by row, without a range check.
    const PartRow& SparePart(int row) const { return mParts->Group(mSpares).parts[static_cast<size_t>(row)]; }

    // Builds an edit of the given lines with the box ticked and the received date 2023-03-14.
    OrderForm Received(const std::vector<int>& ids, int received, bool all)
    {
        OrderForm form = OrderForm::ForEdit(*mOrders, ids, mClock.now, kSuppliers);
        form.SetReceivedDateTicked(true);
        form.SetValue(ordercol::ReceivedDate, u"2023-03-14"_s);
        if (form.IsMulti()) {
            form.SetTicked(ordercol::ReceivedDate, true);
            // In a multi-line edit the received quantity is ticked only when a quantity is given;
            // otherwise "All received" alone decides.
            form.SetTicked(ordercol::ReceivedQty, received > 0);
        }
        form.SetReceivedQuantity(received);
        form.SetAllReceived(all);
        return form;
    }

private Q_SLOTS:
    // Qt calls init before each test slot, so every test starts from fresh stores.
    void init() { Stores(); }

    void noQuantitySelected()
    {
        // Order 2 had 0 received and gets 0 again without "All received": no new pieces, so the
        // constructor throws.
        const OrderForm form = Received({2}, 0, false);
        try {
            OrderPartUpdate update(form, *mOrders, *mParts);
            QFAIL("an update without pieces must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"No quantity selected!"_s);
        }
    }

    // One line: the pieces newly received go onto the one matching part.
    void receivingOneLine_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("pieces");
        // Pieces are the new received quantity minus the one before: 4 - 2 = 2.
        QTest::newRow("partly: 2 before, 4 now") << 4 << false << 2;
        // "All received" counts what was missing: 5 ordered - 2 before = 3.
        QTest::newRow("all received: 5 ordered, 2 before") << 0 << true << 3;
        // A received quantity below the previous one is taken as it is: 1 piece, not 1 - 2.
        QTest::newRow("fewer than before counts the quantity itself") << 1 << false << 1;
    }
    void receivingOneLine()
    {
        QFETCH(int, received);
        QFETCH(bool, all);
        QFETCH(int, pieces);
        const OrderForm form = Received({1}, received, all);
        OrderPartUpdate update(form, *mOrders, *mParts);
        QVERIFY(update.ShowsLineInputs());
        QCOMPARE(update.partNo, u"PN-1"_s);
        QCOMPARE(update.name, u"Chain"_s);
        QCOMPARE(update.supplier, u"Moto Parts AB"_s);
        QCOMPARE(update.quantity, pieces);
        // Groups lists every part group in store order, the non-stock "Engine" as well; Next is
        // allowed only after a group is chosen.
        QCOMPARE(update.Groups(), (QStringList{u"Engine"_s, u"Spares"_s}));
        QVERIFY(!update.CanGoNext());
        update.ChooseGroup(u"Spares"_s);
        QVERIFY(update.CanGoNext());

        // With a single matching part no choice is needed, so an empty chooser is passed.
        QVERIFY(update.Next(*mParts, {}));
        QVERIFY(update.OnSecondPage());
        QCOMPARE(update.Targets().size(), size_t(1));
        QCOMPARE(update.Targets()[0].row, 0);
        // The target already shows the pieces to add; Apply adds them to the stored quantity of 1.
        QCOMPARE(update.Targets()[0].part[partcol::Qty], QString::number(pieces));
        QCOMPARE(update.Targets()[0].part[partcol::Location], u"Shelf"_s);

        QCOMPARE(update.Apply(*mParts, kSuppliers, mClock.now), u"Part Status has been updated!"_s);
        QCOMPARE(SparePart(0)[partcol::Qty], QString::number(1 + pieces));
        // Required 3: "Too few" with 2 pieces, "Ok" from 3.
        QCOMPARE(SparePart(0)[partcol::Status], 1 + pieces < 3 ? u" Too few"_s : u" Ok"_s);
        // The group's time stamp comes from the clock.
        QCOMPARE(mParts->Group(mSpares).lastUpdated, u"2023-03-15 12.00"_s);
        QVERIFY(mParts->IsDirty());
    }

    void nothingToGoOnWith()
    {
        OrderPartUpdate update(Received({1}, 0, true), *mOrders, *mParts);
        update.ChooseGroup(u"Spares"_s);
        // With no pieces left, a chosen group is not enough to go on.
        update.quantity = 0;
        QVERIFY(!update.CanGoNext());
        // An unknown group name leaves no group chosen, even after "Spares" was chosen before.
        update.ChooseGroup(u"No such group"_s);
        QCOMPARE(update.ChosenGroup(), QString());
    }

    // Two parts match by trimmed part number and name: the user picks one; a cancelled choice stays on
    // the first page.
    void severalMatchingParts()
    {
        OrderPartUpdate update(Received({2}, 0, true), *mOrders, *mParts);
        update.ChooseGroup(u"Spares"_s);
        QString title, text;
        std::vector<int> offered;
        // A chooser returning an empty optional stands for a cancelled choice; it records what it
        // was shown.
        const auto cancel = [&](const QString& t, const QString& x, const std::vector<int>& rows) {
            title = t;
            text = x;
            offered = rows;
            return std::optional<int>();
        };
        QVERIFY(!update.Next(*mParts, cancel));
        QVERIFY(!update.OnSecondPage());
        QCOMPARE(title, u"Select part status item to update"_s);
        QCOMPARE(text, u"More than one match found, please select what part to update."_s);
        // The offered rows are the group's row indexes of both matches.
        QCOMPARE(offered, (std::vector<int>{1, 2}));

        QVERIFY(update.Next(*mParts, [](const QString&, const QString&, const std::vector<int>&) {
            return std::optional<int>(2);
        }));
        QCOMPARE(update.Targets()[0].row, 2);
        update.Apply(*mParts, kSuppliers, mClock.now);
        // "All received" on order 2 adds 4 - 0 = 4 to row 2's "x", counted 0; row 1 keeps its 2.
        QCOMPARE(SparePart(2)[partcol::Qty], u"4"_s); // "x" counted 0
        QCOMPARE(SparePart(1)[partcol::Qty], u"2"_s);
    }

    // No part matches: "Add part" opens preset from the line; a cancelled dialog adds nothing.
    void newPartFromTheLine()
    {
        // Runs once confirming and once cancelling; Stores() is called again because a confirmed
        // run adds a part.
        for (const bool confirmed : {true, false}) {
            Stores();
            OrderPartUpdate update(Received({3}, 1, false), *mOrders, *mParts);
            update.ChooseGroup(u"Spares"_s);
            QVERIFY(update.Next(*mParts, {}));
            // Row -1 marks a target with no existing part, so Apply adds one.
            QCOMPARE(update.Targets()[0].row, -1);
            QCOMPARE(update.Targets()[0].part[partcol::Name], u"Sprocket"_s);
            std::optional<PartDialogState> seen;
            update.Apply(*mParts, kSuppliers, mClock.now, [&](const PartDialogState& preset) {
                seen = preset;
                return confirmed ? std::optional(preset) : std::nullopt;
            });
            QVERIFY(seen);
            QCOMPARE(seen->values[partcol::Name], u"Sprocket"_s);
            QCOMPARE(seen->values[partcol::PartNo], u"PN-7"_s);
            QCOMPARE(seen->values[partcol::Location], u"Rear"_s);
            QCOMPARE(seen->values[partcol::Supplier], u"Kart Shop"_s);
            // The preset quantity is the 1 piece received.
            QCOMPARE(seen->values[partcol::Qty], u"1"_s);
            QCOMPARE(mParts->Group(mSpares).parts.size(), size_t(confirmed ? 4 : 3));
        }
    }

    void severalLines_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("all");
        QTest::addColumn<std::vector<int>>("pieces");
        QTest::newRow("all received: what each line still missed") << 0 << true << std::vector<int>{3, 1};
        QTest::newRow("a received quantity: what arrived on each line, at most its order")
            << 4 << false << std::vector<int>{2, 1};
    }
    void severalLines()
    {
        QFETCH(int, received);
        QFETCH(bool, all);
        QFETCH(std::vector<int>, pieces);
        // Line 1 had 2 of 5; line 3 none of 1.
        OrderPartUpdate update(Received({1, 3}, received, all), *mOrders, *mParts);
        // A multi-line update hides the single line's inputs.
        QVERIFY(!update.ShowsLineInputs());
        update.ChooseGroup(u"Spares"_s);
        QVERIFY(update.CanGoNext());
        QVERIFY(update.Next(*mParts, {}));
        QCOMPARE(update.Targets().size(), size_t(2));
        QCOMPARE(update.Targets()[0].quantity, pieces[0]);
        QCOMPARE(update.Targets()[1].quantity, pieces[1]);
        // The sprocket matches no part in Spares, so its target is new.
        QCOMPARE(update.Targets()[1].row, -1);
    }

    // A line whose received quantity already covers the order still counts one piece.
    void allReceivedOfACoveredLineCountsOne()
    {
        // Ordered 2 with 3 already received; it gets ID 4.
        OrderLine done = Order(u"PN-1"_s, u"Chain"_s, u"2"_s, u"3"_s, u"Moto Parts AB"_s, u"1"_s);
        const int id = mOrders->AddLine(done);
        OrderPartUpdate update(Received({1, id}, 0, true), *mOrders, *mParts);
        update.ChooseGroup(u"Spares"_s);
        QVERIFY(update.Next(*mParts, {}));
        QCOMPARE(update.Targets()[1].quantity, 1);
        update.Apply(*mParts, kSuppliers, mClock.now);
        QCOMPARE(SparePart(0)[partcol::Qty], u"5"_s); // 1 + 3 + 1
    }

    void groupGoneOnTheWay()
    {
        OrderPartUpdate update(Received({1}, 4, false), *mOrders, *mParts);
        update.ChooseGroup(u"Spares"_s);
        QVERIFY(update.Next(*mParts, {}));
        // The group is deleted between Next and Apply.
        mParts->DeleteGroup(mSpares);
        QVERIFY_THROWS_EXCEPTION(PwError, update.Apply(*mParts, kSuppliers, mClock.now));
        try {
            // Next, run again, looks up the chosen group anew and refuses with its own message.
            update.Next(*mParts, {});
            QFAIL("a missing group must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"Could not find this group!"_s);
        }
    }

    void backReturnsToTheFirstPage()
    {
        OrderPartUpdate update(Received({1}, 4, false), *mOrders, *mParts);
        update.ChooseGroup(u"Spares"_s);
        QVERIFY(update.Next(*mParts, {}));
        // Back leaves the second page and drops its targets, so Next must match again.
        update.Back();
        QVERIFY(!update.OnSecondPage());
        QVERIFY(update.Targets().empty());
        QCOMPARE(
            OrderPartUpdate::SecondPageText(),
            u"Press OK to update/add parts. Note that the Qty value is already updated in the next dialog, "
            u"just press OK if it looks ok."_s);
    }

    // One line: its name and price as the item, dated when it arrived.
    void maintenanceFromOneLine()
    {
        // The log is opened for the clock's day before groups are added.
        MaintenanceLog log(mDir.path());
        log.OpenMaintenanceFile(QDate(2023, 3, 15));
        log.AddGroup(u"Engine"_s);
        log.AddGroup(u"Spares"_s);
        test::FakePrompter prompter;
        const OrderForm order = Received({1}, 4, false);
        // The group name passed in is preselected because the log has it; the date is the one on
        // the form.
        auto update = OrderMaintenanceUpdate::Start(order, *mOrders, log, u"Spares"_s, mClock.now, prompter);
        QVERIFY(update);
        QVERIFY(update->ShowsDescriptionAndCost());
        QVERIFY(update->ShowsSupplier());
        QVERIFY(update->form.GroupsShown());
        QCOMPARE(update->form.ChosenGroup(), u"Spares"_s);
        QCOMPARE(update->form.date, QDate(2023, 3, 14));
        QCOMPARE(update->form.description, u"Chain"_s);
        QCOMPARE(update->form.Cost(), u"89.90"_s);
        QCOMPARE(update->form.Supplier(), u"Moto Parts AB"_s);
        QCOMPARE(update->Apply(log), u"This item has been added to the maintenance log"_s);
        const MaintenanceGroup& spares = log.Group(log.GroupIndex(u"Spares"_s));
        QCOMPARE(spares.items.size(), size_t(1));
        // Items hold date, cost, supplier and description in that order.
        QCOMPARE(spares.items[0],
                 (MaintenanceItem{u"2023-03-14"_s, u"89.90"_s, u"Moto Parts AB"_s, u"Chain"_s}));
        // Applying also records the supplier among the log's known suppliers.
        QVERIFY(log.KnownSuppliers().contains(u"Moto Parts AB"_s));
        QVERIFY(log.IsDirty());
    }

    // Several lines of different suppliers: asked first; each item keeps its line's supplier, price and
    // name. Without a received date written, the item is dated today.
    void maintenanceFromSeveralLines()
    {
        MaintenanceLog log(mDir.path());
        log.OpenMaintenanceFile(QDate(2023, 3, 15));
        log.AddGroup(u"Engine"_s);
        const QString question =
            u"These order items have different suppliers, continue using their respective suppliers anyway?"_s;
        OrderForm order = Received({1, 3}, 0, true);
        // The received date is not ticked, so it is not written and the item is dated the clock's
        // day.
        order.SetTicked(ordercol::ReceivedDate, false);
        {
            test::FakePrompter prompter;
            prompter.Expect(question, PromptAnswer::No);
            // Answering No to the different-suppliers question ends without an update.
            QVERIFY(!OrderMaintenanceUpdate::Start(order, *mOrders, log, u"Spares"_s, mClock.now, prompter));
        }
        test::FakePrompter prompter;
        prompter.Expect(question, PromptAnswer::Yes);
        auto update = OrderMaintenanceUpdate::Start(order, *mOrders, log, u"Spares"_s, mClock.now, prompter);
        QVERIFY(update);
        // Several lines keep their own description, cost and supplier, so these inputs are hidden.
        QVERIFY(!update->ShowsDescriptionAndCost());
        QVERIFY(!update->ShowsSupplier());
        QCOMPARE(update->form.date, QDate(2023, 3, 15));
        // "Spares" is not a group of this log, so none is preselected and Apply refuses until one
        // is chosen.
        try {
            update->Apply(log);
            QFAIL("a group must be chosen");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"You have to select a group!"_s);
        }
        update->form.ChooseGroup(u"Engine"_s);
        // One item is added per order line, each with its line's name, price and supplier.
        QCOMPARE(update->Apply(log), u"2 items has been added to the maintenance log"_s);
        const MaintenanceGroup& engine = log.Group(0);
        QCOMPARE(engine.items.size(), size_t(2));
        QCOMPARE(engine.items[0],
                 (MaintenanceItem{u"2023-03-15"_s, u"89.90"_s, u"Moto Parts AB"_s, u"Chain"_s}));
        QCOMPARE(engine.items[1], (MaintenanceItem{u"2023-03-15"_s, u"25"_s, u"Kart Shop"_s, u"Sprocket"_s}));
        QVERIFY(log.KnownSuppliers().contains(u"Kart Shop"_s));
    }

    void maintenanceGroupGone()
    {
        MaintenanceLog log(mDir.path());
        log.OpenMaintenanceFile(QDate(2023, 3, 15));
        const int group = log.AddGroup(u"Spares"_s);
        test::FakePrompter prompter;
        auto update = OrderMaintenanceUpdate::Start(Received({2}, 0, true), *mOrders, log, u"Spares"_s,
                                                    mClock.now, prompter);
        QVERIFY(update);
        // The group is deleted after Start; Apply then fails with the log's message, not the part
        // store's.
        log.DeleteGroup(group);
        try {
            update->Apply(log);
            QFAIL("a missing group must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"This group does not exist!"_s);
        }
    }
};

// Runs the test slots with a QCoreApplication, no widgets needed.
QTEST_GUILESS_MAIN(TestOrderReceiving)
#include "tst_orderreceiving.moc"
