// The cost report over the maintenance log: which items count for the ticked groups, suppliers and
// dates, their sums per supplier and group, the costs per month, and the forms for the command line
// and the exports folder.
#include "../reports/ReportTestSupport.h"
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/CostReport.h"
#include "core/maintenance/CostReportPage.h"
#include "core/maintenance/MaintenanceLog.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// A fixed "today" goes to OpenMaintenanceFile, so defaults that depend on the date, such as the
// year-back range used in groupTotalIgnoresTheGroupTick, are the same on every run.
const QDate kToday(2024, 3, 15);

// The fixture's log. Engine: 2024-03-02 40 ACME, 2024-02-01 without supplier, 2024-01-31 100 Brake Co,
// 2024-01-15 "12,50" Acme, "2023-13-45" 5 acme. Chassis: 2024-02-10 "abc" Brake Co, 2024-01-01 30 Moto
// Shop.
struct FixtureLog {
    // Declared before log: members are built in declaration order, so the temporary folder exists
    // before log takes its path.
    QTemporaryDir dir;
    MaintenanceLog log{dir.path()};
    FixtureLog()
    {
        // The fixture is copied in as maintenance.ini before OpenMaintenanceFile runs, so the log
        // reads the fixture's groups and items.
        QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/maintenance/log.ini"),
                    dir.filePath(u"maintenance.ini"_s));
        log.OpenMaintenanceFile(kToday);
    }
};

// "name=amount;name=amount" in report order.
QString SumsText(const QList<QPair<QString, double>>& sums)
{
    QStringList parts;
    for (const auto& sum : sums)
        parts << sum.first + QLatin1Char('=') + QString::number(sum.second);
    return parts.join(QLatin1Char(';'));
}

CostSelection Select(const QStringList& groups, const QStringList& suppliers, const QDate& from = {},
                     const QDate& to = {})
{
    CostSelection s;
    s.groups = groups;
    // Suppliers are ticked through SetSupplierTicked rather than by assigning a list, the same way
    // the pages tick them.
    for (const QString& supplier : suppliers)
        s.SetSupplierTicked(supplier, true);
    // All dates are used only when neither bound is valid. One valid bound gives a range open at
    // the other end, as in the "range open" rows.
    s.useAllDates = !from.isValid() && !to.isValid();
    s.from = from;
    s.to = to;
    return s;
}

// These are the known spellings. The log itself also holds "ACME" and "acme".
const QStringList kAllSuppliers{u"Acme"_s, u"Brake Co"_s, u"Moto Shop"_s};
const QStringList kBothGroups{u"Engine"_s, u"Chassis"_s};

} // namespace

class TestCostReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("suppliers");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<QString>("bySupplier");
        QTest::addColumn<QString>("byGroup");

        // 57.5 is 40 (ACME) + 12.5 (Acme, "12,50") + 5 (acme). With every date selected, the item
        // dated "2023-13-45" is counted, and it is also the 1 unreadable date.
        QTest::newRow("every date; a supplier ticked in another case counts every spelling")
            << QStringList{u"Engine"_s} << QStringList{u"acme"_s} << QDate() << QDate() << 57.5 << 3 << 1
            << u"Acme=57.5"_s << u"Engine=57.5"_s;
        // 100 on 31 January + 12.5 on 15 January + 30 on 1 January = 142.5. The unreadable date
        // still counts as 1 even though it is left out of the items.
        QTest::newRow("January includes its last day")
            << kBothGroups << kAllSuppliers << QDate(2024, 1, 1) << QDate(2024, 1, 31) << 142.5 << 3 << 1
            << u"Acme=12.5;Brake Co=100;Moto Shop=30"_s << u"Chassis=30;Engine=112.5"_s;
        // The only February item that passes is Brake Co's "abc", so 1 item and a total of 0. The
        // 1 February item has no supplier and does not count.
        QTest::newRow("February leaves out the 31st of January; a cost that is no number adds nothing")
            << kBothGroups << kAllSuppliers << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 0.0 << 1 << 1
            << u"Acme=0;Brake Co=0;Moto Shop=0"_s << u"Chassis=0;Engine=0"_s;
        // 40 + 12.5 = 52.5. Acme's 5 with date "2023-13-45" falls outside even a range from 2000
        // to 2099.
        QTest::newRow("an unreadable date never lands in a range")
            << QStringList{u"Engine"_s} << QStringList{u"Acme"_s} << QDate(2000, 1, 1) << QDate(2099, 12, 31)
            << 52.5 << 2 << 1 << u"Acme=52.5"_s << u"Engine=52.5"_s;
        // With no supplier ticked, even the unreadable count drops to 0, so that count covers only
        // items that pass the group and supplier ticks.
        QTest::newRow("no supplier ticked: nothing counts, not even items without supplier")
            << kBothGroups << QStringList{} << QDate() << QDate() << 0.0 << 0 << 0 << QString()
            << u"Chassis=0;Engine=0"_s;
        QTest::newRow("no group ticked") << QStringList{} << kAllSuppliers << QDate() << QDate() << 0.0 << 0
                                         << 0 << u"Acme=0;Brake Co=0;Moto Shop=0"_s << QString();
        QTest::newRow("range open at the start")
            << kBothGroups << kAllSuppliers << QDate() << QDate(2024, 1, 15) << 42.5 << 2 << 1
            << u"Acme=12.5;Brake Co=0;Moto Shop=30"_s << u"Chassis=30;Engine=12.5"_s;
        QTest::newRow("range open at the end")
            << kBothGroups << kAllSuppliers << QDate(2024, 2, 1) << QDate() << 40.0 << 2 << 1
            << u"Acme=40;Brake Co=0;Moto Shop=0"_s << u"Chassis=0;Engine=40"_s;
        // A ticked supplier is listed with 0 even when no item names it.
        QTest::newRow("a ticked supplier no item names")
            << kBothGroups << QStringList{u"Nobody"_s} << QDate() << QDate() << 0.0 << 0 << 0 << u"Nobody=0"_s
            << u"Chassis=0;Engine=0"_s;
    }
    void totals()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, suppliers);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(double, total);
        QFETCH(int, items);
        QFETCH(int, unreadable);
        QFETCH(QString, bySupplier);
        QFETCH(QString, byGroup);
        FixtureLog f;
        // Groups in the order of their pages, whatever the order they were ticked in.
        QStringList ticked = groups;
        // Reversing the ticked groups checks that the group sums keep page order (Chassis before
        // Engine) rather than tick order.
        std::reverse(ticked.begin(), ticked.end());
        const CostReport report = ComputeCostReport(f.log, Select(ticked, suppliers, from, to));
        QCOMPARE(report.total, total);
        QCOMPARE(static_cast<int>(report.items.size()), items);
        QCOMPARE(report.unreadableDates, unreadable);
        QCOMPARE(SumsText(report.bySupplier), bySupplier);
        QCOMPARE(SumsText(report.byGroup), byGroup);
    }

    // "12,50" is 12.5 whichever decimal separator the locale uses; the total shows the locale's.
    void commaCostWithEitherSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point") << u"en_GB"_s << u"57.5"_s;
        QTest::newRow("comma") << u"de_DE"_s << u"57,5"_s;
    }
    void commaCostWithEitherSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        // Holds the default locale so it can be restored afterwards.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        FixtureLog f;
        const CostReport report = ComputeCostReport(f.log, Select({u"Engine"_s}, {u"Acme"_s}));
        // Formatted before the default locale is restored, because FormatCost is expected to use
        // the default locale.
        const QString text = FormatCost(report.total);
        // Restored ahead of the QCOMPAREs: a failing QCOMPARE returns from the function and would
        // otherwise leave the locale changed for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(report.total, 57.5);
        QCOMPARE(text, shown);
    }

    void formatCost_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120.0 << u"120"_s;
        // In binary, 0.1 + 0.2 is slightly above 0.3. The expected "0.3" requires FormatCost not
        // to show that residue.
        QTest::newRow("cents summed") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("negative refund") << -12.25 << u"-12.25"_s;
        // No group separator is expected in the C locale's output.
        QTest::newRow("large") << 1234567.5 << u"1234567.5"_s;
    }
    void formatCost()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        const QString shown = FormatCost(amount);
        QLocale::setDefault(before);
        QCOMPARE(shown, text);
    }

    // "Selected items": newest first across the groups, each with its group's name.
    void selectedItemsNewestFirstWithTheirGroup()
    {
        FixtureLog f;
        const CostReport report = ComputeCostReport(f.log, Select(kBothGroups, kAllSuppliers));
        QStringList rows;
        for (const SelectedMaintenanceItem& s : report.items)
            rows << s.item.date + QLatin1Char(' ') + s.group;
        // With every date selected, the unreadable "2023-13-45" item is listed last, after all
        // readable dates.
        QCOMPARE(rows,
                 (QStringList{u"2024-03-02 Engine"_s, u"2024-02-10 Chassis"_s, u"2024-01-31 Engine"_s,
                              u"2024-01-15 Engine"_s, u"2024-01-01 Chassis"_s, u"2023-13-45 Engine"_s}));
    }

    // A group page's total follows the report's suppliers and dates, not the group's own tick.
    void groupTotalIgnoresTheGroupTick()
    {
        FixtureLog f;
        const int engine = f.log.GroupIndex(u"Engine"_s);
        // Only the supplier is ticked. The selection's groups are left as they are, since
        // GroupTotal is expected to ignore them.
        f.log.Selection().SetSupplierTicked(u"ACME"_s, true);
        // 40 + 12.5 + 5 = 57.5: the ticked "ACME" also counts the "Acme" and "acme" items.
        QCOMPARE(f.log.GroupTotal(engine), 57.5);
        f.log.Selection().useAllDates = false; // one year back to 2024-03-15
        // 52.5 drops the 5 whose date cannot be read, since a date range never holds it.
        QCOMPARE(f.log.GroupTotal(engine), 52.5);
        f.log.Selection().SetSupplierTicked(u"acme"_s, false);
        QCOMPARE(f.log.GroupTotal(engine), 0.0);
    }

    // Months run without gaps from the first to the last counted month; undated costs stay apart.
    void monthlyCosts()
    {
        FixtureLog f;
        const int chassis = f.log.GroupIndex(u"Chassis"_s);
        // A Chassis cost in November 2023 moves the first month back to November.
        f.log.AddItem(chassis, {u"2023-11-20"_s, u"7"_s, u"Moto Shop"_s, u"early"_s});
        // This group is not in the selection. Its 2022 cost must neither stretch the months back
        // to 2022 nor add 1000.
        f.log.AddItem(f.log.AddGroup(u"Unticked"_s), {u"2022-01-01"_s, u"1000"_s, u"Acme"_s, {}});
        const MonthlyCosts costs = ComputeMonthlyCosts(f.log, Select(kBothGroups, kAllSuppliers));
        QCOMPARE(costs.months, (QList<QDate>{QDate(2023, 11, 1), QDate(2023, 12, 1), QDate(2024, 1, 1),
                                             QDate(2024, 2, 1), QDate(2024, 3, 1)}));
        QCOMPARE(costs.groups, (QStringList{u"Chassis"_s, u"Engine"_s}));
        // Rows follow costs.groups. Chassis has 7 in November, 30 in January and "abc" (0) in
        // February. Engine has 100 + 12.5 = 112.5 in January and 40 in March. December is 0 in
        // both.
        QCOMPARE(costs.amounts, (std::vector<std::vector<double>>{{7, 0, 30, 0, 0}, {0, 0, 112.5, 0, 40}}));
        // The 5 with the unreadable date is kept apart from the monthly rows.
        QCOMPARE(costs.undated, 5.0);

        const MonthlyCosts none = ComputeMonthlyCosts(f.log, Select(kBothGroups, {}));
        QVERIFY(none.months.isEmpty());
        // With nothing counted there are no months, yet amounts still holds one empty row per
        // selected group.
        QCOMPARE(none.amounts, (std::vector<std::vector<double>>{{}, {}}));
    }

    void json()
    {
        FixtureLog f;
        const QJsonObject o =
            CostsJson(ComputeCostReport(f.log, Select({u"Engine"_s}, {u"Acme"_s, u"Brake Co"_s})));
        // QJsonObject keeps its keys sorted, so this also fixes the exact set of keys.
        QCOMPARE(o.keys(), (QStringList{u"by_group"_s, u"by_supplier"_s, u"items"_s, u"total"_s,
                                        u"unreadable_dates"_s}));
        // 57.5 from the three Acme spellings + 100 from Brake Co = 157.5.
        QCOMPARE(o.value(u"total").toDouble(), 157.5);
        QCOMPARE(o.value(u"by_supplier").toObject(),
                 (QJsonObject{{u"Acme"_s, 57.5}, {u"Brake Co"_s, 100.0}}));
        QCOMPARE(o.value(u"by_group").toObject(), (QJsonObject{{u"Engine"_s, 157.5}}));
        QCOMPARE(o.value(u"unreadable_dates").toInt(), 1);
        const QJsonArray items = o.value(u"items").toArray();
        QCOMPARE(items.size(), 4);
        // The newest item comes first. Its supplier keeps the stored spelling "ACME", while the
        // cost becomes a JSON number.
        QCOMPARE(items[0].toObject(), (QJsonObject{{u"date"_s, u"2024-03-02"_s},
                                                   {u"cost"_s, 40.0},
                                                   {u"supplier"_s, u"ACME"_s},
                                                   {u"description"_s, u"Gasket set, head"_s},
                                                   {u"group"_s, u"Engine"_s}}));
        // Item 2 is 2024-01-15, whose stored "12,50" becomes the number 12.5.
        QCOMPARE(items[2].toObject().value(u"cost").toDouble(), 12.5);
        QVERIFY(items[3].toObject().value(u"date").isNull()); // "2023-13-45"
    }

    // Sums of cents reach scripts without binary noise.
    void jsonSumsAreExact()
    {
        QTemporaryDir dir;
        MaintenanceLog log(dir.path());
        // An empty folder gives a log with no groups, so the items below are the only ones.
        log.OpenMaintenanceFile(kToday);
        const int g = log.AddGroup(u"G"_s);
        log.AddItem(g, {u"2024-01-01"_s, u"0.1"_s, u"A"_s, {}});
        // One cost is written with a point and one with a comma. Both are read as numbers before
        // being summed.
        log.AddItem(g, {u"2024-01-02"_s, u"0,2"_s, u"A"_s, {}});
        const QJsonObject o = CostsJson(ComputeCostReport(log, Select({u"G"_s}, {u"A"_s})));
        QCOMPARE(o.value(u"total").toDouble(), 0.3);
        QCOMPARE(o.value(u"by_supplier").toObject().value(u"A").toDouble(), 0.3);
    }

    void commandSelection_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("suppliers");
        QTest::addColumn<bool>("allDates");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing given: every date, every known supplier")
            << QString() << QString() << QStringList{} << true << kAllSuppliers << QString();
        QTest::newRow("a supplier in another case takes the known spelling")
            << QString() << QString() << QStringList{u"brake co"_s} << true << QStringList{u"Brake Co"_s}
            << QString();
        QTest::newRow("an unknown supplier stays as named")
            << QString() << QString() << QStringList{u"Nobody"_s} << true << QStringList{u"Nobody"_s}
            << QString();
        QTest::newRow("first day only")
            << u"2024-01-01"_s << QString() << QStringList{} << false << kAllSuppliers << QString();
        // ISO format is checked, and so is whether the day exists: February has no 30th.
        QTest::newRow("no such day") << u"2024-02-30"_s << QString() << QStringList{} << false
                                     << QStringList{} << u"'2024-02-30' is not a valid date"_s;
        QTest::newRow("another date form") << QString() << u"15.03.2024"_s << QStringList{} << false
                                           << QStringList{} << u"'15.03.2024' is not a valid date"_s;
    }
    void commandSelection()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, suppliers);
        QFETCH(bool, allDates);
        QFETCH(QStringList, ticked);
        QFETCH(QString, refusal);
        FixtureLog f;
        try {
            const CostSelection s = CostsCommandSelection(f.log, from, to, suppliers);
            // Reached only when no exception was thrown, so a row that expects a refusal fails
            // here.
            QVERIFY(refusal.isEmpty());
            QCOMPARE(s.useAllDates, allDates);
            QCOMPARE(s.suppliers, ticked);
            // Every group of the log is selected, in Chassis, Engine order.
            QCOMPARE(s.groups, (QStringList{u"Chassis"_s, u"Engine"_s}));
            QCOMPARE(s.from, from.isEmpty() ? QDate() : QDate::fromString(from, Qt::ISODate));
            QVERIFY(!s.to.isValid());
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), refusal);
        }
    }

    void plainText()
    {
        QTemporaryDir dir;
        MaintenanceLog log(dir.path());
        log.OpenMaintenanceFile(kToday);
        const int g = log.AddGroup(u"Engine"_s);
        log.AddItem(g, {u"2024-01-15"_s, u"12.5"_s, u"Acme"_s, u"Rings"_s});
        // The unreadable date falls outside the range, so it is left out of the item lines but
        // counted in the last line.
        log.AddItem(g, {u"2023-13-45"_s, u"1"_s, u"Acme"_s, u"typo"_s});
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        const QString text = CostsText(ComputeCostReport(
            log, Select({u"Engine"_s}, {u"Acme"_s}, QDate(2024, 1, 1), QDate(2024, 12, 31))));
        QLocale::setDefault(before);
        // Each column is as wide as its widest cell plus two spaces. For example, Date is 10 + 2 =
        // 12 characters, and Group is "Engine" 6 + 2 = 8.
        QCOMPARE(text, u"Date        Cost  Supplier  Group   Description\n"
                       "2024-01-15  12.5  Acme      Engine  Rings\n"
                       "\n"
                       "Costs per supplier\n"
                       "  Acme  12.5\n"
                       "\n"
                       "Costs per group\n"
                       "  Engine  12.5\n"
                       "\n"
                       "Total cost: 12.5\n"
                       "Items whose date cannot be read: 1\n"_s);
    }

    // The page carries the range, the sums and every item, with texts from the log escaped: a page
    // of hostile texts has the same tags as one of plain texts.
    void htmlPage()
    {
        QTemporaryDir dir;
        test::ReportSetup setup;
        const ReportContext context = setup.Context(dir.filePath(u"Exports"_s));
        // Each call writes a fresh log with one group, one supplier and two January items. The
        // second item has no cost and no description. Every call writes the same
        // Exports/costs.htm, so each page's bytes are read before the next call overwrites the
        // file.
        const auto page = [&](const QString& supplier, const QString& description, const QString& group) {
            MaintenanceLog log(dir.path());
            log.OpenMaintenanceFile(kToday);
            const int g = log.AddGroup(group);
            log.AddItem(g, {u"2024-01-15"_s, u"12.5"_s, supplier, description});
            log.AddItem(g, {u"2024-01-20"_s, QString(), supplier, QString()});
            const CostSelection s = Select({group}, {supplier}, QDate(2024, 1, 1), QDate(2024, 1, 31));
            const QString path = WriteCostReportPage(ComputeCostReport(log, s), s, context);
            return test::ReadBytes(path);
        };
        const QByteArray plain = page(u"Acme"_s, u"Rings"_s, u"Engine"_s);
        QVERIFY(QFile::exists(dir.filePath(u"Exports/costs.htm"_s)));
        QVERIFY(plain.contains("<TITLE>Pacewright Cost report</TITLE>"));
        QVERIFY(plain.contains("2024-01-01 - 2024-01-31"));
        QVERIFY(plain.contains(">Rings<"));
        QVERIFY(plain.contains("<B>Total cost</B>"));
        QVERIFY(plain.contains(">12.5<"));

        const QByteArray hostile =
            page(u"<script>x</script>"_s, u"a <b>bold</b> & \"quoted\""_s, u"<TD>Engine</TD>"_s);
        QVERIFY(hostile.contains("&lt;script&gt;x&lt;/script&gt;"));
        QVERIFY(hostile.contains("a &lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;"));
        QVERIFY(!hostile.contains("<script>"));
        // Both pages must have the same tags, so nothing in the log's texts became markup.
        QCOMPARE(test::TagSkeleton(hostile), test::TagSkeleton(plain));
    }

    void htmlPageThatCannotBeWritten()
    {
        QTemporaryDir dir;
        // A plain file named Exports sits where the export folder should be, so writing the page
        // has to fail with PwError.
        QFile blocker(dir.filePath(u"Exports"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        test::ReportSetup setup;
        ReportContext context = setup.Context(dir.filePath(u"Exports"_s));
        context.logotype.clear();
        QVERIFY_THROWS_EXCEPTION(PwError, WriteCostReportPage(CostReport{}, CostSelection{}, context));
    }
};

QTEST_GUILESS_MAIN(TestCostReport)
#include "tst_costreport.moc"
