// The item dialog's rules without its widgets: the cost that only a supplier enables, the cost and
// group checks with their messages, the supplier list that learns new names, and the date shown for
// an item whose stored date cannot be read.
#include "core/foundation/PwError.h"
#include "core/maintenance/MaintenanceItemForm.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {
const QDate kToday(2024, 3, 15);
const QStringList kKnown{u"Acme"_s, u"Brake Co"_s};
} // namespace

class TestMaintenanceItemForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newItemStartsTodayAndEmpty()
    {
        const MaintenanceItemForm form = MaintenanceItemForm::ForNewItem(kToday, kKnown);
        QCOMPARE(form.ToItem(), (MaintenanceItem{u"2024-03-15"_s, {}, {}, {}}));
        QVERIFY(!form.CostEnabled());
        QCOMPARE(form.SupplierChoices(), kKnown);
        QVERIFY(!form.GroupsShown());
        QVERIFY(form.UnreadableDateNotice().isEmpty());
    }

    // Leaving the supplier empty empties and disables the cost.
    void costFollowsTheSupplier()
    {
        MaintenanceItemForm form = MaintenanceItemForm::ForNewItem(kToday, kKnown);
        form.SetCost(u"10"_s);
        QVERIFY(form.Cost().isEmpty()); // disabled: typing does nothing
        form.SetSupplier(u"Acme"_s);
        QVERIFY(form.CostEnabled());
        form.SetCost(u"10"_s);
        QCOMPARE(form.Cost(), u"10"_s);
        form.SetSupplier(u"  "_s);
        QVERIFY(!form.CostEnabled());
        QVERIFY(form.Cost().isEmpty());
    }

    void costCheck_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("point") << u"12.50"_s << true;
        QTest::newRow("comma") << u"12,50"_s << true;
        QTest::newRow("negative") << u"-3"_s << true;
        QTest::newRow("word") << u"twelve"_s << false;
        QTest::newRow("currency sign") << u"12 €"_s << false;
        QTest::newRow("grouping") << u"1,234.50"_s << false;
    }
    void costCheck()
    {
        QFETCH(QString, cost);
        QFETCH(bool, accepted);
        MaintenanceItemForm form = MaintenanceItemForm::ForNewItem(kToday, kKnown);
        form.SetSupplier(u"Acme"_s);
        form.SetCost(cost);
        for (const bool onOk : {false, true}) {
            try {
                if (onOk)
                    form.Accept();
                else
                    form.CheckCost();
                QVERIFY(accepted);
            } catch (const PwError& e) {
                QVERIFY(!accepted);
                QCOMPARE(e.Message(), u"Bad format of cost, must be a floating point value!"_s);
            }
        }
    }

    // From the part dialog or an order: a group must be chosen; the shown part's group is preselected
    // when the log has one of that exact name.
    void groupList_data()
    {
        QTest::addColumn<QString>("preselect");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("matching group") << u"Engine"_s << u"Engine"_s;
        QTest::newRow("other case is another group") << u"engine"_s << QString();
        QTest::newRow("no group named") << QString() << QString();
    }
    void groupList()
    {
        QFETCH(QString, preselect);
        QFETCH(QString, chosen);
        MaintenanceItemForm form = MaintenanceItemForm::ForNewItem(kToday, kKnown);
        form.ShowGroups({u"Chassis"_s, u"Engine"_s}, preselect);
        QVERIFY(form.GroupsShown());
        QCOMPARE(form.ChosenGroup(), chosen);
        if (chosen.isEmpty()) {
            try {
                form.Accept();
                QFAIL("OK without a group must be refused");
            } catch (const PwError& e) {
                QCOMPARE(e.Message(), u"You have to select a group!"_s);
            }
            form.ChooseGroup(u"Wheels"_s); // not offered
            QVERIFY(form.ChosenGroup().isEmpty());
            form.ChooseGroup(u"Chassis"_s);
        }
        form.Accept();
    }

    // A supplier typed anew joins the list on OK; another spelling of a known one does not.
    void newSupplierJoinsTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("new") << u" Tyre World "_s << QStringList{u"Acme"_s, u"Brake Co"_s, u"Tyre World"_s};
        QTest::newRow("known in another case") << u"BRAKE CO"_s << kKnown;
        QTest::newRow("none") << QString() << kKnown;
    }
    void newSupplierJoinsTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, choices);
        MaintenanceItemForm form = MaintenanceItemForm::ForNewItem(kToday, kKnown);
        form.SetSupplier(typed);
        form.Accept();
        QCOMPARE(form.SupplierChoices(), choices);
        QCOMPARE(form.ToItem().supplier, typed);
    }

    // An item opened for editing shows its own values; a date that cannot be read shows today and
    // says what was stored, so that OK stores a real date.
    void editingPresets_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("notice");
        QTest::newRow("readable") << u"2023-11-02"_s << QDate(2023, 11, 2) << QString();
        QTest::newRow("short form") << u"2023-1-2"_s << QDate(2023, 1, 2) << QString();
        QTest::newRow("no such month")
            << u"2023-13-45"_s << kToday
            << u"The stored date \"2023-13-45\" could not be read; today's date is shown instead."_s;
        QTest::newRow("another form")
            << u"02.11.2023"_s << kToday
            << u"The stored date \"02.11.2023\" could not be read; today's date is shown instead."_s;
    }
    void editingPresets()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, shown);
        QFETCH(QString, notice);
        const MaintenanceItem item{stored, u"5,5"_s, u"Acme"_s, u"Chain"_s};
        const MaintenanceItemForm form = MaintenanceItemForm::ForItem(item, kToday, kKnown);
        QCOMPARE(form.date, shown);
        QCOMPARE(form.UnreadableDateNotice(), notice);
        QCOMPARE(form.Cost(), u"5,5"_s);
        QCOMPARE(form.Supplier(), u"Acme"_s);
        QCOMPARE(form.description, u"Chain"_s);
        QCOMPARE(form.ToItem().date, shown.toString(Qt::ISODate));
    }

    // A hand-edited item with a cost but no supplier keeps its cost when the dialog is confirmed
    // unchanged.
    void costWithoutSupplierIsKept()
    {
        const MaintenanceItem item{u"2024-01-01"_s, u"9"_s, QString(), u"x"_s};
        MaintenanceItemForm form = MaintenanceItemForm::ForItem(item, kToday, kKnown);
        form.Accept();
        QCOMPARE(form.ToItem(), item);
    }
};

QTEST_GUILESS_MAIN(TestMaintenanceItemForm)
#include "tst_maintenanceitemform.moc"
