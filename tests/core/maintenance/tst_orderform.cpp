// The order dialog without its widgets: presets for adding, for one line and for several (a value only
// where all agree), the received date's box with the quantities it enables, the total price checked
// when left and on OK but never while typed, the questions after OK, and what OK writes.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/OrderForm.h"
#include "core/maintenance/OrderStatusStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::ordercol;

// Registers std::vector<int> with Qt's meta-type system so QTest::addColumn and QFETCH can carry
// the ID lists of the data-driven rows.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const QStringList kSuppliers{u"Moto Parts AB"_s, u"Kart Shop"_s};

// Builds an OrderLine from a list in column order; the loop stops at whichever of kOrderFieldCount
// and the list size is smaller, so short lists leave the remaining columns as a default OrderLine
// has them and extra fields are dropped.
OrderLine Line(const QStringList& fields)
{
    OrderLine line;
    for (int i = 0; i < kOrderFieldCount && i < fields.size(); ++i)
        line[static_cast<size_t>(i)] = fields[i];
    return line;
}

} // namespace

class TestOrderForm : public QObject {
    Q_OBJECT
    test::FakeClock mClock; // today is 2023-03-15
    QTemporaryDir mDir;
    // Owned here so Store() can hand out a reference; every Store() call replaces the previous
    // store, so a reference from an earlier call must not be used after the next one.
    std::unique_ptr<OrderStatusStore> mStore;

    // Lines 1..4, unchanged.
    OrderStatusStore& Store()
    {
        // Rebuilt on each call, so every test and every data row starts from the same four lines
        // whatever an earlier Apply wrote.
        mStore = std::make_unique<OrderStatusStore>(mDir.path(), mClock);
        mStore->AddLine(Line({u"2023-03-01"_s, u"Rear"_s, u"PN-1"_s, u"Chain"_s, u"5"_s, u"2"_s, u"89.90"_s,
                              u"2023-03-10"_s, u"Moto Parts AB"_s, u" note "_s, u"rush "_s}));
        mStore->AddLine(Line({u"2023-03-01"_s, u"Front"_s, u"PN-2"_s, u"Pads"_s, u"2"_s, u"0"_s, u"40"_s,
                              QString(), u"Moto Parts AB"_s, QString(), u"rush"_s}));
        mStore->AddLine(Line({u"2023-03-02"_s, u"Engine"_s, u"PN-3"_s, u"Piston"_s, u"3"_s, u"x"_s, u"120"_s,
                              u"someday"_s, u"Old Shop"_s}));
        mStore->AddLine(Line({u"2023-03-02"_s, u"Engine"_s, u"PN-4"_s, u"Ring"_s, u"4"_s, u"0"_s, u"12"_s,
                              u"2023-03-12"_s, u"Kart Shop"_s}));
        // Cleared so a later IsDirty check sees only what Apply changed.
        mStore->SetDirty(false);
        return *mStore;
    }

private Q_SLOTS:
    // A new order presets both dates to the clock's day, quantity 0 and an empty name; with the
    // received date's box unticked, neither the received quantity nor "All received" is enabled,
    // and no per-input ticks are shown as they are in a multi-line edit.
    void addPresets()
    {
        const OrderForm form = OrderForm::ForAdd(mClock.now, kSuppliers);
        QVERIFY(form.IsAdd());
        QVERIFY(!form.ShowsTicks());
        QCOMPARE(form.Value(OrderDate), u"2023-03-15"_s);
        QCOMPARE(form.Value(ReceivedDate), u"2023-03-15"_s);
        QVERIFY(!form.ReceivedDateTicked());
        QVERIFY(!form.ReceivedQuantityEnabled());
        QVERIFY(!form.AllReceivedEnabled());
        QCOMPARE(form.Value(Qty), u"0"_s);
        QCOMPARE(form.Value(Name), QString());
        QCOMPARE(form.UnknownSupplierNotice(), QString());
    }

    void editPresets_data()
    {
        QTest::addColumn<std::vector<int>>("ids");
        // Each list holds what the form shows for the columns before Id; receivedBefore is the
        // received quantity the form takes over from the stored line.
        QTest::addColumn<QStringList>("values"); // columns 0..10
        QTest::addColumn<bool>("receivedTicked");
        QTest::addColumn<int>("receivedBefore");
        QTest::addColumn<QString>("notice");
        // " note " and "rush " show trimmed; the box is ticked because the date reads and 2 pieces
        // were received, so receivedBefore is 2.
        QTest::newRow("one line, trimmed; its received date ticked")
            << std::vector<int>{1}
            << QStringList{u"2023-03-01"_s, u"Rear"_s,       u"PN-1"_s,          u"Chain"_s, u"5"_s,   u"2"_s,
                           u"89.90"_s,      u"2023-03-10"_s, u"Moto Parts AB"_s, u"note"_s,  u"rush"_s}
            << true << 2 << QString();
        QTest::newRow("two lines: only what they agree on")
            << std::vector<int>{1, 2}
            << QStringList{u"2023-03-01"_s, QString(),       QString(),          QString(), QString(), u"0"_s,
                           QString(),       u"2023-03-15"_s, u"Moto Parts AB"_s, QString(), u"rush"_s}
            << false << 0 << QString();
        // "x" shows as quantity "0" and "someday" as today; the stored supplier is kept but
        // reported as unknown.
        QTest::newRow("unreadable dates and quantity, unknown supplier")
            << std::vector<int>{3}
            << QStringList{u"2023-03-02"_s, u"Engine"_s,     u"PN-3"_s,     u"Piston"_s, u"3"_s,   u"0"_s,
                           u"120"_s,        u"2023-03-15"_s, u"Old Shop"_s, QString(),   QString()}
            << false << 0 << u"Unknown supplier"_s;
        // A readable date alone does not tick the box; with 0 received it stays unticked and
        // receivedBefore is 0.
        QTest::newRow("received date readable, nothing received: box unticked")
            << std::vector<int>{4}
            << QStringList{u"2023-03-02"_s, u"Engine"_s,     u"PN-4"_s,      u"Ring"_s, u"4"_s,   u"0"_s,
                           u"12"_s,         u"2023-03-12"_s, u"Kart Shop"_s, QString(), QString()}
            << false << 0 << QString();
        // ID 9 matches no line and the repeated 4 counts once, so the result equals the line-4
        // row.
        QTest::newRow("unknown IDs are left out")
            << std::vector<int>{9, 4, 4}
            << QStringList{u"2023-03-02"_s, u"Engine"_s,     u"PN-4"_s,      u"Ring"_s, u"4"_s,   u"0"_s,
                           u"12"_s,         u"2023-03-12"_s, u"Kart Shop"_s, QString(), QString()}
            << false << 0 << QString();
    }
    void editPresets()
    {
        QFETCH(std::vector<int>, ids);
        QFETCH(QStringList, values);
        QFETCH(bool, receivedTicked);
        QFETCH(int, receivedBefore);
        QFETCH(QString, notice);
        const OrderForm form = OrderForm::ForEdit(Store(), ids, mClock.now, kSuppliers);
        QStringList shown;
        // Reads every column before Id, matching the eleven values of each row.
        for (int c = 0; c < Id; ++c)
            shown << form.Value(c);
        QCOMPARE(shown, values);
        QCOMPARE(form.ReceivedDateTicked(), receivedTicked);
        QCOMPARE(form.ReceivedBefore(), receivedBefore);
        QCOMPARE(form.UnknownSupplierNotice(), notice);
    }

    // When none of the IDs matches a line, ForEdit yields an add form.
    void noKnownLineIsAnAdd()
    {
        const OrderForm form = OrderForm::ForEdit(Store(), {42}, mClock.now, kSuppliers);
        QVERIFY(form.IsAdd());
    }

    // The received quantity goes from 0 to the ordered quantity and follows it down; its input is
    // enabled by the received date's box and disabled by "All received".
    void receivedQuantityRules()
    {
        // Trace: quantity 4 clamps a received 9 to 4 and -2 to 0; received 3 then follows quantity
        // 2 down to 2; a typed "-5" sets quantity 0 and received 0.
        OrderForm form = OrderForm::ForAdd(mClock.now, kSuppliers);
        form.SetQuantity(4);
        form.SetReceivedQuantity(9);
        QCOMPARE(form.Value(ReceivedQty), u"4"_s);
        form.SetReceivedQuantity(-2);
        QCOMPARE(form.Value(ReceivedQty), u"0"_s);
        form.SetReceivedQuantity(3);
        form.SetQuantity(2);
        QCOMPARE(form.Value(ReceivedQty), u"2"_s);
        form.SetValue(Qty, u"-5"_s);
        QCOMPARE(form.Value(Qty), u"0"_s);
        QCOMPARE(form.Value(ReceivedQty), u"0"_s);

        // The received quantity is written only while the box is ticked and "All received" is off;
        // with "All received" the ordered quantity takes its place.
        QVERIFY(!form.IsApplied(ReceivedQty));
        form.SetReceivedDateTicked(true);
        QVERIFY(form.ReceivedQuantityEnabled());
        QVERIFY(form.AllReceivedEnabled());
        QVERIFY(form.IsApplied(ReceivedQty));
        form.SetAllReceived(true);
        QVERIFY(form.AllReceived());
        QVERIFY(!form.ReceivedQuantityEnabled());
        QVERIFY(!form.IsApplied(ReceivedQty));
        // "All received" counts only while the box enables it.
        form.SetReceivedDateTicked(false);
        // Unticking the box turns "All received" off in effect, though it was set.
        QVERIFY(!form.AllReceived());
        // The tooltip text is static, available without a form.
        QCOMPARE(OrderForm::AllReceivedHint(), u"Mark all order items as completely received"_s);
    }

    void multiEditTakesEachLinesMaximum()
    {
        OrderStatusStore& store = Store();
        OrderForm form = OrderForm::ForEdit(store, {1, 2}, mClock.now, kSuppliers);
        QVERIFY(form.ShowsTicks());
        QCOMPARE(form.ReceivedMaximum(), std::nullopt);
        form.SetReceivedDateTicked(true);
        form.SetReceivedQuantity(3);
        form.SetTicked(ReceivedQty, true);
        QCOMPARE(form.Value(ReceivedQty), u"3"_s);
        form.Apply(store);
        QCOMPARE(store.At(0)[ReceivedQty], u"3"_s); // ordered 5
        QCOMPARE(store.At(1)[ReceivedQty], u"2"_s); // ordered 2
        // Nothing else was ticked: the received dates stay as they were.
        QCOMPARE(store.At(0)[ReceivedDate], u"2023-03-10"_s);
        QCOMPARE(store.At(1)[ReceivedDate], QString());
    }

    void totalPriceIsCheckedWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Empty, a decimal comma and an exponent are accepted; a bare minus, an exponent without
        // digits and words are refused.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("a number") << u"12.50"_s << false;
        QTest::newRow("decimal comma") << u"12,50"_s << false;
        QTest::newRow("exponent") << u"1e3"_s << false;
        QTest::newRow("a minus only") << u"-"_s << true;
        QTest::newRow("exponent not finished") << u"1e"_s << true;
        QTest::newRow("text") << u"cheap"_s << true;
    }
    void totalPriceIsCheckedWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        OrderForm form = OrderForm::ForAdd(mClock.now, kSuppliers);
        // Typing takes every text; only leaving the input or OK checks it.
        for (qsizetype n = 0; n <= typed.size(); ++n)
            form.SetValue(Price, typed.left(n));
        QCOMPARE(form.Value(Price), typed);
        // Both checks run on the same form, the one for leaving the input and the one for OK; each
        // must throw the same PwError exactly for the refused rows.
        for (const auto& check : {std::function<void()>([&] { form.CheckTotalPrice(); }),
                                  std::function<void()>([&] { form.Accept(); })}) {
            try {
                check();
                QVERIFY(!refused);
            } catch (const PwError& e) {
                QVERIFY(refused);
                QCOMPARE(e.Message(), u"Bad format, it must be a floating point value!"_s);
            }
        }
    }

    void unappliedPriceIsNotChecked()
    {
        // In a two-line edit the price is written only when ticked, so an unticked "cheap" passes
        // OK; once ticked, OK refuses it.
        OrderForm form = OrderForm::ForEdit(Store(), {1, 2}, mClock.now, kSuppliers);
        form.SetValue(Price, u"cheap"_s);
        form.Accept();
        form.SetTicked(Price, true);
        QVERIFY_THROWS_EXCEPTION(PwError, form.Accept());
    }

    void questionsAfterOk_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("receivedTicked");
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("allReceived");
        QTest::addColumn<bool>("asksPartStatus");
        QTest::addColumn<bool>("asksMaintenance");
        QTest::newRow("box unticked: nothing asked") << 1 << false << 4 << true << false << false;
        QTest::newRow("more received than before") << 1 << true << 3 << false << true << true;
        QTest::newRow("received as before") << 1 << true << 2 << false << false << true;
        QTest::newRow("received less than before") << 1 << true << 1 << false << false << true;
        // "All received" counts the ordered 5 against the 2 before, so the part status is asked
        // even though the typed quantity equals 2.
        QTest::newRow("all received") << 1 << true << 2 << true << true << true;
        QTest::newRow("nothing received") << 2 << true << 0 << false << false << true;
    }
    void questionsAfterOk()
    {
        QFETCH(int, id);
        QFETCH(bool, receivedTicked);
        QFETCH(int, received);
        QFETCH(bool, allReceived);
        QFETCH(bool, asksPartStatus);
        QFETCH(bool, asksMaintenance);
        OrderForm form = OrderForm::ForEdit(Store(), {id}, mClock.now, kSuppliers);
        form.SetReceivedDateTicked(receivedTicked);
        form.SetReceivedQuantity(received);
        form.SetAllReceived(allReceived);
        QCOMPARE(form.AsksPartStatusUpdate(), asksPartStatus);
        QCOMPARE(form.AsksMaintenanceUpdate(), asksMaintenance);

        // The prompter is given only the questions the form says it asks; its Yes and No answers
        // show up in the returned steps, so updateMaintenance is false in each row.
        test::FakePrompter prompter;
        if (asksPartStatus)
            prompter.Expect(u"Update Part status?"_s, PromptAnswer::Yes);
        if (asksMaintenance)
            prompter.Expect(u"Update maintenance log?"_s, PromptAnswer::No);
        const OrderFollowUps steps = AskOrderFollowUps(form, prompter);
        QCOMPARE(steps.updatePartStatus, asksPartStatus);
        QVERIFY(!steps.updateMaintenance);
    }

    void addWritesTrimmedInputs()
    {
        OrderStatusStore& store = Store();
        OrderForm form = OrderForm::ForAdd(mClock.now, kSuppliers);
        form.SetValue(Name, u"  Chain 520 "_s);
        form.SetValue(PartNo, u"PN-9"_s);
        form.SetValue(Comment, u"two\nlines"_s);
        form.SetQuantity(3);
        form.SetReceivedQuantity(2); // the box is unticked: not written
        form.SetValue(Supplier, u"Kart Shop"_s);
        // Four lines already exist, so the new line gets ID 5 and Apply returns it.
        QCOMPARE(form.Apply(store), std::vector<int>{5});
        const OrderLine& added = store.At(store.IndexOfId(5));
        // The name is trimmed and the comment's line break becomes a space.
        QCOMPARE(added[Name], u"Chain 520"_s);
        QCOMPARE(added[Comment], u"two lines"_s);
        QCOMPARE(added[Qty], u"3"_s);
        // The typed received quantity 2 is not written while the box is unticked: the column holds
        // "0" and the received date stays empty.
        QCOMPARE(added[ReceivedQty], u"0"_s);
        QCOMPARE(added[ReceivedDate], QString());
        QCOMPARE(added[OrderDate], u"2023-03-15"_s);
        // Adding marks the store dirty; Store() had cleared it.
        QVERIFY(store.IsDirty());

        OrderForm received = OrderForm::ForAdd(mClock.now, kSuppliers);
        received.SetQuantity(2);
        received.SetReceivedDateTicked(true);
        received.SetValue(ReceivedDate, u"2023-03-14"_s);
        received.SetAllReceived(true);
        // AppliedTo writes the form onto a given line without a store; with the box ticked and
        // "All received" set, the received quantity becomes the ordered 2 and the typed date is
        // used.
        const OrderLine line = received.AppliedTo(OrderLine{});
        QCOMPARE(line[ReceivedDate], u"2023-03-14"_s);
        QCOMPARE(line[ReceivedQty], u"2"_s);
    }

    // Only the quantity changes: the comment and the remark stay as stored, blanks and all.
    void editOfOneLineKeepsWhatWasNotChanged()
    {
        OrderStatusStore& store = Store();
        OrderForm form = OrderForm::ForEdit(store, {1}, mClock.now, kSuppliers);
        form.SetQuantity(6);
        form.Apply(store);
        OrderLine expected =
            Line({u"2023-03-01"_s, u"Rear"_s, u"PN-1"_s, u"Chain"_s, u"6"_s, u"2"_s, u"89.90"_s,
                  u"2023-03-10"_s, u"Moto Parts AB"_s, u" note "_s, u"rush "_s, u"1"_s});
        // The expected line ends with the stored ID "1".
        QCOMPARE(store.At(0), expected);

        // A line whose received date cannot be read keeps it while the box is left alone.
        OrderForm other = OrderForm::ForEdit(store, {3}, mClock.now, kSuppliers);
        // Only the remark changes; the unreadable received date and quantity are written back as
        // stored because the box keeps its preset state.
        other.SetValue(Remark, u"call first"_s);
        other.Apply(store);
        QCOMPARE(store.At(2)[ReceivedDate], u"someday"_s);
        QCOMPARE(store.At(2)[ReceivedQty], u"x"_s);
        QCOMPARE(store.At(2)[Remark], u"call first"_s);

        // Unticking the box empties the received date.
        OrderForm unticked = OrderForm::ForEdit(store, {1}, mClock.now, kSuppliers);
        unticked.SetReceivedDateTicked(false);
        unticked.Apply(store);
        QCOMPARE(store.At(0)[ReceivedDate], QString());
        // The received quantity is kept as 2 although the date is emptied.
        QCOMPARE(store.At(0)[ReceivedQty], u"2"_s);
    }

    void multiEditWritesTickedInputsOnly()
    {
        OrderStatusStore& store = Store();
        OrderForm form = OrderForm::ForEdit(store, {1, 4}, mClock.now, kSuppliers);
        // Supplier and received date are ticked; the typed name is not, so it is not written.
        form.SetValue(Supplier, u"Kart Shop"_s);
        form.SetTicked(Supplier, true);
        form.SetValue(Name, u"not ticked"_s);
        form.SetReceivedDateTicked(true);
        form.SetValue(ReceivedDate, u"2023-03-14"_s);
        form.SetTicked(ReceivedDate, true);
        form.SetAllReceived(true);
        // Apply returns the IDs of the lines it wrote, in the order given.
        QCOMPARE(form.Apply(store), (std::vector<int>{1, 4}));
        // Store indexes 0 and 3 hold IDs 1 and 4.
        for (const int index : {0, 3}) {
            const OrderLine& line = store.At(index);
            QCOMPARE(line[Supplier], u"Kart Shop"_s);
            QCOMPARE(line[ReceivedDate], u"2023-03-14"_s);
            QCOMPARE(line[ReceivedQty], line[Qty]); // each its own ordered quantity
            QVERIFY(line[Name] != u"not ticked"_s);
        }
        QCOMPARE(store.At(0)[ReceivedQty], u"5"_s);
        QCOMPARE(store.At(3)[ReceivedQty], u"4"_s);
        // Index 1 holds ID 2, which was not in the edit.
        QCOMPARE(store.At(1)[Supplier], u"Moto Parts AB"_s); // not selected
    }
};

// Runs the test slots with a QCoreApplication, no widgets needed.
QTEST_GUILESS_MAIN(TestOrderForm)
#include "tst_orderform.moc"
