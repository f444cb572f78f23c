// The purchase order dialog without its widgets: the ticks of the first page, the table it fills with
// the question about pending parts, the cells that can be edited with the total that follows them, and
// OK with its check and the pending lines it may add.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Settings.h"
#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/PurchaseOrderForm.h"
#include "core/maintenance/SupplierList.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

namespace {

// Builds one part row for a stock group. Every part costs 2.5, so each total in these tests is the
// number of pieces times 2.5, and the part number is "PN-" plus the name.
PartRow Part(const QString& name, const QString& qty, const QString& req, const QString& supplier)
{
    PartRow row;
    row[partcol::Changed] = u"2023-01-01"_s;
    row[partcol::PartNo] = u"PN-"_s + name;
    row[partcol::Name] = name;
    row[partcol::Qty] = qty;
    row[partcol::ReqQty] = req;
    row[partcol::Supplier] = supplier;
    row[partcol::Price] = u"2.5"_s;
    return row;
}

} // namespace

// Each test gets new stores, built by init in the same temporary folder. The fake clock and the
// settings are shared by the stores and the form.
class TestPurchaseOrderForm : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    QTemporaryDir mDir;
    std::unique_ptr<PartStatusStore> mParts;
    std::unique_ptr<SupplierList> mSuppliers;
    std::unique_ptr<OrderStatusStore> mOrders;
    Settings mSettings;

private Q_SLOTS:
    // Qt Test runs init before every test function, so one test's added order lines never reach
    // another. Only Spares and Tools are marked as stock groups, and Engine is not, so the form's
    // first page lists just those two.
    void init()
    {
        mParts = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        for (const QString& name : {u"Spares"_s, u"Tools"_s}) {
            int g = mParts->AddGroup(name);
            mParts->SetStockGroup(g, true);
        }
        mParts->AddGroup(u"Engine"_s);
        // All three parts have nothing in stock and need at least one piece: Chain needs 2, and
        // Pads and Filter need 1 each. Filter has no supplier, which the supplier checks on OK
        // depend on.
        mParts->EditGroup(mParts->GetPartStatusIndexForGroup(u"Spares"_s)).parts = {
            Part(u"Chain"_s, u"0"_s, u"2"_s, u"Moto Parts AB"_s),
            Part(u"Pads"_s, u"0"_s, u"1"_s, u"Kart Shop"_s), Part(u"Filter"_s, u"0"_s, u"1"_s, QString())};
        mSuppliers = std::make_unique<SupplierList>(mDir.path(), mClock);
        // Moto Parts AB is added twice. firstPageTicks and SupplierChoices both expect it to
        // appear only once, at the place where it first occurs.
        for (const QString& company : {u"Moto Parts AB"_s, u"Kart Shop"_s, u"Moto Parts AB"_s}) {
            Supplier s;
            s[suppliercol::Company] = company;
            mSuppliers->AddSupplier(s);
        }
        // The order store starts empty, so Next asks no question until a test adds a pending line.
        mOrders = std::make_unique<OrderStatusStore>(mDir.path(), mClock);
        mSettings.mNameOfUser = u"Asa"_s;
    }

    // The group and supplier ticks all start ticked. Clearing one makes the master box partly
    // checked, and clearing all makes it unchecked. The sender is the settings' user name.
    void firstPageTicks()
    {
        PurchaseOrderForm form = PurchaseOrderForm::ForStock(*mParts, *mSuppliers, mSettings);
        QVERIFY(form.HasFirstPage());
        QVERIFY(!form.OnSecondPage());
        QCOMPARE(form.groups.items, (QStringList{u"Spares"_s, u"Tools"_s}));
        QCOMPARE(form.suppliers.items, (QStringList{u"Moto Parts AB"_s, u"Kart Shop"_s}));
        QCOMPARE(form.groups.MasterState(), Qt::Checked);
        form.suppliers.SetTicked(0, false);
        QCOMPARE(form.suppliers.MasterState(), Qt::PartiallyChecked);
        QCOMPARE(form.suppliers.Ticked(), QStringList{u"Kart Shop"_s});
        form.suppliers.SetAll(false);
        QCOMPARE(form.suppliers.MasterState(), Qt::Unchecked);
        QCOMPARE(form.texts.sender, u"Asa"_s);
    }

    // Without orders nothing is asked; an unticked supplier's parts stay out, those without a
    // supplier come last.
    void nextFillsTheTable()
    {
        PurchaseOrderForm form = PurchaseOrderForm::ForStock(*mParts, *mSuppliers, mSettings);
        // Unticking index 0 (Moto Parts AB) removes Chain from the table, leaving Pads from Kart
        // Shop and Filter with no supplier.
        form.suppliers.SetTicked(0, false);
        test::FakePrompter prompter;
        form.Next(*mParts, *mOrders, prompter);
        QVERIFY(form.OnSecondPage());
        QCOMPARE(form.Rows().size(), size_t(2));
        QCOMPARE(form.Rows()[0][purchasecol::Name], u"Pads"_s);
        QCOMPARE(form.Rows()[1][purchasecol::Name], u"Filter"_s);
        // Back returns to the first page with the ticks unchanged, so the second Next below
        // rebuilds the table from the same choices.
        form.Back();
        QVERIFY(!form.OnSecondPage());

        // A pending line for Pads is what makes Next ask the question. Answering Yes leaves Pads
        // out, so only Filter remains.
        OrderLine pending;
        pending[ordercol::PartNo] = u"PN-Pads"_s;
        pending[ordercol::Name] = u"Pads"_s;
        pending[ordercol::Qty] = u"1"_s;
        mOrders->AddLine(pending);
        // The fake prompter must be told the exact question and its answer before Next asks it.
        prompter.Expect(u"Exclude already ordered parts?"_s, PromptAnswer::Yes);
        form.Next(*mParts, *mOrders, prompter);
        QCOMPARE(form.Rows().size(), size_t(1));
        QCOMPARE(form.Rows()[0][purchasecol::Name], u"Filter"_s);
    }

    void editingCellsAndTheTotal()
    {
        PurchaseOrderForm form = PurchaseOrderForm::ForStock(*mParts, *mSuppliers, mSettings);
        test::FakePrompter prompter;
        // With every supplier ticked, the table has Chain 2, Pads 1 and Filter 1: 4 pieces at 2.5
        // is 10.0.
        form.Next(*mParts, *mOrders, prompter);
        QCOMPARE(form.TotalText(), u"Total cost: 10.0"_s); // 2 + 1 + 1 pieces at 2.5
        // Row 0 (Chain) becomes 5 pieces: (5 + 1 + 1) × 2.5 = 17.5.
        QVERIFY(form.SetCell(0, purchasecol::Qty, u"5"_s));
        QCOMPARE(form.TotalText(), u"Total cost: 17.5"_s);
        // A comma is read as the decimal point. Row 1 (Pads) at 1.2 gives 5 × 2.5 + 1 × 1.2 + 1 ×
        // 2.5 = 16.2.
        QVERIFY(form.SetCell(1, purchasecol::PricePerPiece, u"1,2"_s));
        QCOMPARE(form.TotalText(), u"Total cost: 16.2"_s);
        // SetCell returns false for a column that cannot be edited, such as Name, and for a row
        // outside the table. Neither call changes the total.
        QVERIFY(!form.SetCell(0, purchasecol::Name, u"Other"_s));
        QVERIFY(!form.SetCell(7, purchasecol::Qty, u"1"_s));
        // The supplier cell is stored trimmed.
        QVERIFY(form.SetCell(2, purchasecol::Supplier, u" Kart Shop "_s));
        QCOMPARE(form.Rows()[2][purchasecol::Supplier], u"Kart Shop"_s);
        // The choices for the supplier cell list each company once, in the order of the supplier
        // list.
        QCOMPARE(form.SupplierChoices(), (QStringList{u"Moto Parts AB"_s, u"Kart Shop"_s}));
    }

    // An active row without supplier keeps the dialog open; once it has one, the pending lines are
    // offered.
    void okChecksThenOffersPendingLines()
    {
        // The table holds Chain, Pads and Filter. Filter is active (1 piece) but has no supplier.
        PurchaseOrderForm form = PurchaseOrderForm::ForStock(*mParts, *mSuppliers, mSettings);
        test::FakePrompter prompter;
        form.Next(*mParts, *mOrders, prompter);
        try {
            // Accept throws before it asks anything or writes to the order store, as the count of
            // 0 below shows.
            form.Accept(*mOrders, mClock.now, prompter);
            QFAIL("the filter has no supplier");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"You have to enter a supplier for the active rows!"_s);
        }
        QCOMPARE(mOrders->Count(), 0);
        // A quantity of 0 makes Filter inactive, so the supplier check passes.
        form.SetCell(2, purchasecol::Qty, u"0"_s);
        prompter.Expect(u"Update pending orders with these orders?"_s, PromptAnswer::Yes);
        form.Accept(*mOrders, mClock.now, prompter);
        // Only the two rows with a quantity become pending lines. The first line's price is its
        // total, 2 × 2.5 = "5.00", written with two decimals. The store is left dirty and is not
        // saved.
        QCOMPARE(mOrders->Count(), 2);
        QCOMPARE(mOrders->At(0)[ordercol::Price], u"5.00"_s);
        QVERIFY(mOrders->IsDirty());
    }

    void orderLinesGoStraightToTheTable()
    {
        // ForRows fills the table directly from the given rows, so the dialog starts on the second
        // page and has no first page to return to.
        PurchaseOrderRow row;
        row[purchasecol::Qty] = u"1"_s;
        PurchaseOrderForm form = PurchaseOrderForm::ForRows({row}, *mSuppliers, mSettings);
        QVERIFY(!form.HasFirstPage());
        QVERIFY(form.OnSecondPage());
        // Back does nothing when there is no first page.
        form.Back();
        QVERIFY(form.OnSecondPage());
        QCOMPARE(form.Rows().size(), size_t(1));
        QCOMPARE(
            PurchaseOrderForm::SecondPageText(),
            u"Here are all parts you need to order. To change supplier just select a new one from the list, "
            u"to remove a part from the order just set its quantity to 0."_s);
    }
};

QTEST_GUILESS_MAIN(TestPurchaseOrderForm)
#include "tst_purchaseorderform.moc"
