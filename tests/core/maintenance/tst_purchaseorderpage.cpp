// The purchase order page: a two-supplier order with hostile names against its golden page, the pages
// of a long section, the price column left out, nothing written without ordered rows, the logotype
// beside the page, the telefax texts of the settings, and the order from the stock groups that
// `pacewright purchase-order` writes.
#include "../reports/ReportTestSupport.h"
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Settings.h"
#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/PurchaseOrderPage.h"
#include "core/maintenance/SupplierList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

namespace {

// Builds one order row. The part number is made from the length of the name, so "Pads" gets
// "PN-4". Location and remark are empty unless given.
PurchaseOrderRow Row(const QString& supplier, const QString& name, const QString& qty, const QString& price,
                     const QString& location = QString(), const QString& remark = QString())
{
    PurchaseOrderRow row;
    row[purchasecol::Supplier] = supplier;
    row[purchasecol::Name] = name;
    row[purchasecol::PartNo] = u"PN-"_s + QString::number(name.size());
    row[purchasecol::Qty] = qty;
    row[purchasecol::PricePerPiece] = price;
    row[purchasecol::Location] = location;
    row[purchasecol::Remark] = remark;
    return row;
}

// The two company names contain the characters that HTML escaping must handle: angle brackets,
// ampersand, double quote, apostrophe, tilde and caret.
const QString kMoto = u"Moto <Parts> & \"Sons\""_s;
const QString kKart = u"Kart Shop's ~^"_s;

} // namespace

// Each test builds its own supplier list in one shared temporary folder, and the page tests get
// their context from test::ReportSetup.
class TestPurchaseOrderPage : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    QTemporaryDir mDir;

    // The two suppliers, the second first in the list.
    std::unique_ptr<SupplierList> Suppliers(const QString& moto = kMoto, const QString& kart = kKart)
    {
        // Kart Shop is added before Moto, so it is first in the supplier list.
        auto list = std::make_unique<SupplierList>(mDir.path(), mClock);
        Supplier k;
        k[suppliercol::Company] = kart;
        list->AddSupplier(k);
        Supplier m;
        m[suppliercol::Company] = moto;
        // Only Moto gets a contact, telefax and phone, and these also contain characters the page
        // must escape.
        m[suppliercol::Contact] = u"Eva & Bo"_s;
        m[suppliercol::Telefax] = u"+46 <fax>"_s;
        m[suppliercol::Phone] = u"+46 8 123"_s;
        list->AddSupplier(m);
        return list;
    }

    // The hostile and the plain texts have the same number of lines and fields. This lets the two
    // pages of the golden test be compared tag for tag.
    static PurchaseOrderTexts Texts(bool hostile)
    {
        PurchaseOrderTexts texts;
        texts.sender = hostile ? u"\u00c5sa <Racing>"_s : u"Asa Racing"_s;
        texts.freeText = hostile ? QStringList{u"Please deliver <b>asap</b>"_s, u"Thanks & bye"_s}
                                 : QStringList{u"Please deliver asap"_s, u"Thanks and bye"_s};
        texts.billingAddress = {u"Box 1"_s, hostile ? u"<Town>"_s : u"Town"_s};
        texts.deliveryAddress = {hostile ? u"Pit 5 & 6"_s : u"Pit 5 and 6"_s};
        return texts;
    }

    // Moto gets Chain (2 pieces at 20,5), Plug (0 pieces) and Filter (3 pieces at 1.25). Kart gets
    // Pads at the price "cheap", which is not a number. Plug's quantity of 0 keeps it off the
    // order.
    static std::vector<PurchaseOrderRow> Rows(bool hostile, const QString& moto = kMoto,
                                              const QString& kart = kKart)
    {
        return {Row(moto, hostile ? u"<script>alert(1)</script>"_s : u"Chain"_s, u"2"_s, u"20,5"_s, u"Rear"_s,
                    hostile ? u"a \"quoted\" remark"_s : u"a remark"_s),
                Row(kart, u"Pads"_s, u"1"_s, u"cheap"_s, hostile ? u"Rear & \"left\""_s : u"Rear left"_s),
                Row(moto, u"Plug"_s, u"0"_s, u"3"_s), Row(moto, u"Filter"_s, u"3"_s, u"1.25"_s)};
    }

    // A logotype whose file name needs escaping, outside the exports folder.
    QString HostileLogo()
    {
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        // The file name has a space and an ampersand.
        const QString logo = mDir.filePath(u"logo & co.png"_s);
        QFile::remove(logo);
        QFile::copy(test::ReportFixture(u"logo.png"_s), logo);
        return logo;
    }

private Q_SLOTS:
    void twoSuppliersWithHostileNamesMatchTheGoldenPage()
    {
        test::ReportSetup setup;
        // The page is written as order.htm inside this exports folder.
        ReportContext context = setup.Context(mDir.filePath(u"Exports"_s));
        context.logotype = HostileLogo();
        // The font family contains a double quote, so it would end an attribute early if it were
        // written unescaped.
        context.fontFamily = u"Verdana\" onload=\"x"_s;
        auto suppliers = Suppliers();
        const PurchaseOrderDocument document =
            WritePurchaseOrder(Rows(true), *suppliers, Texts(true), context);
        QCOMPARE(document.path, mDir.filePath(u"Exports/order.htm"_s));
        // Kart Shop is the first recipient, although the first row belongs to Moto.
        QCOMPARE(document.recipients, (QStringList{kKart, kMoto}));
        QVERIFY(test::MatchesGolden(document.path, u"../maintenance/purchase_order_two_suppliers.htm"_s));
        // The logotype is copied into the exports folder under its own name.
        QVERIFY(QFile::exists(mDir.filePath(u"Exports/logo & co.png"_s)));

        // No text became markup: the same order with plain texts has the same tags.
        QTemporaryDir plainDir;
        // The plain order goes to its own folder, so the two order.htm files do not overwrite each
        // other.
        ReportContext plainContext = setup.Context(plainDir.filePath(u"Exports"_s));
        plainContext.logotype = context.logotype;
        auto plainSuppliers = Suppliers(u"Moto Parts"_s, u"Kart Shop"_s);
        const PurchaseOrderDocument plain = WritePurchaseOrder(Rows(false, u"Moto Parts"_s, u"Kart Shop"_s),
                                                               *plainSuppliers, Texts(false), plainContext);
        const QByteArray hostileBytes = test::ReadBytes(document.path);
        // The hostile and plain pages must give the same result from test::TagSkeleton. The raw
        // bytes of the hostile page must not contain the script tag or the sender's bracketed
        // text.
        QCOMPARE(test::TagSkeleton(hostileBytes), test::TagSkeleton(test::ReadBytes(plain.path)));
        QVERIFY(!hostileBytes.contains("<script>"));
        QVERIFY(!hostileBytes.contains("<Racing>"));
    }

    // Six rows fit on one page. A seventh row pushes the addresses onto a second page, and 40 rows
    // make three pages. The pages column lists the "Page" values shown on each continuation page.
    void longSectionsAreSplitIntoPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("6 rows, one page") << 6 << QStringList{};
        QTest::newRow("7 rows, the addresses on a second page") << 7 << QStringList{u"2/2"_s};
        QTest::newRow("40 rows, three pages") << 40 << QStringList{u"2/3"_s, u"3/3"_s};
    }
    void longSectionsAreSplitIntoPages()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, pages);
        test::ReportSetup setup;
        ReportContext context = setup.Context(mDir.filePath(u"Exports"_s));
        // Clearing the logotype means no image is copied beside these pages.
        context.logotype.clear();
        std::vector<PurchaseOrderRow> table;
        for (int i = 0; i < rows; ++i)
            table.push_back(Row(u"Kart Shop"_s, u"Item "_s + QString::number(i), u"1"_s, u"1"_s));
        PurchaseOrderTexts texts;
        texts.sender = u"Asa"_s;
        auto suppliers = Suppliers(u"Moto Parts"_s, u"Kart Shop"_s);
        const QString page =
            QString::fromLatin1(test::ReadBytes(WritePurchaseOrder(table, *suppliers, texts, context).path));
        // The values of a caption in the page's lists, in order.
        const auto values = [&](const QString& caption) {
            // This is the exact markup between a caption and its value in the page's lists. The
            // value is the text from the end of that markup up to the next '<'.
            const QString cell = u"<B>"_s + caption +
                                 u"</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n"
                                 u"<TD ALIGN=\"left\"><FONT FACE=\"Arial, Helvetica, sans-serif\" "
                                 u"COLOR=\"#000000\" SIZE=\"2\">"_s;
            QStringList found;
            // Each search starts one character after the last match, so every occurrence is found,
            // in page order.
            for (qsizetype at = page.indexOf(cell); at >= 0; at = page.indexOf(cell, at + 1))
                found << page.mid(at + cell.size()).section(u'<', 0, 0);
            return found;
        };
        // "Pages" appears once and holds the total page count. For 40 rows, {"2/3", "3/3"} gives 2
        // + 1 = "3".
        QCOMPARE(values(u"Pages"_s), QStringList{QString::number(pages.size() + 1)});
        const QStringList continued = values(u"Page"_s);
        QCOMPARE(continued, pages);
        // Each continuation page begins with one page-break paragraph.
        QCOMPARE(page.count(u"<P CLASS=\"breakhere\">"_s), pages.size());
        // Every page after a break but the last starts with the column titles again.
        QCOMPARE(page.count(u"<B>Location</B>"_s), std::max<qsizetype>(1, pages.size()));
        // Each item is written exactly once, so no row is lost or repeated at a page break.
        QCOMPARE(page.count(u"Item "_s), rows);
    }

    void priceColumnLeftOut()
    {
        test::ReportSetup setup;
        ReportContext context = setup.Context(mDir.filePath(u"Exports"_s));
        context.logotype.clear();
        PurchaseOrderTexts texts = Texts(false);
        // With the price left out, the Price column and the total price are gone. So is "41.00",
        // Chain's 2 × 20,5 line price, which appears only in the price column.
        texts.includePrice = false;
        texts.keepEnglish = true;
        auto suppliers = Suppliers();
        const QByteArray page =
            test::ReadBytes(WritePurchaseOrder(Rows(false), *suppliers, texts, context).path);
        QVERIFY(page.contains("<TITLE>Pacewright Purchase Order</TITLE>"));
        QVERIFY(!page.contains("<B>Price</B>"));
        QVERIFY(!page.contains("Total price:"));
        QVERIFY(!page.contains("41.00"));
    }

    void nothingOrderedWritesNothing()
    {
        test::ReportSetup setup;
        ReportContext context = setup.Context(mDir.filePath(u"Nothing"_s));
        auto suppliers = Suppliers();
        // Chain has a supplier but no quantity, and Pads has a quantity but no supplier. So no row
        // is both ordered and supplied.
        const PurchaseOrderDocument document = WritePurchaseOrder(
            {Row(kMoto, u"Chain"_s, u"0"_s, u"1"_s), Row(QString(), u"Pads"_s, u"2"_s, u"1"_s)}, *suppliers,
            Texts(false), context);
        // Without an ordered row, the path is empty, there are no recipients and the exports
        // folder is not even created. NoPurchaseOrderDataMessage gives the text the caller can
        // show instead.
        QCOMPARE(document.path, QString());
        QVERIFY(document.recipients.isEmpty());
        QVERIFY(!QFileInfo::exists(context.exportsFolder));
        QCOMPARE(NoPurchaseOrderDataMessage(), u"No matching data found!"_s);
    }

    // The logotype goes beside the page wherever it is written; one already there is not copied onto
    // itself.
    void logotypeBesideThePage()
    {
        test::ReportSetup setup;
        ReportContext context = setup.Context(mDir.filePath(u"Exports"_s));
        auto suppliers = Suppliers();
        // An explicit output path outside the exports folder is used as given. The logotype is
        // copied next to it as logo.png, and the page refers to that copy by its bare file name.
        const QString out = mDir.filePath(u"elsewhere/po.htm"_s);
        QCOMPARE(WritePurchaseOrder(Rows(false), *suppliers, Texts(false), context, out).path, out);
        const QString copy = mDir.filePath(u"elsewhere/logo.png"_s);
        QCOMPARE(test::ReadBytes(copy), test::ReadBytes(context.logotype));
        QVERIFY(test::ReadBytes(out).contains("<IMG SRC=\"logo.png\" WIDTH=3 HEIGHT=2 ALT=\"Logotype\">"));

        // The second run uses the copy itself as the logotype. The page goes to the same place, so
        // the file is neither written again nor changed: its time and bytes stay as they were.
        context.logotype = copy;
        const QDateTime before = QFileInfo(copy).lastModified();
        WritePurchaseOrder(Rows(false), *suppliers, Texts(false), context, out);
        QCOMPARE(QFileInfo(copy).lastModified(), before);
        QCOMPARE(test::ReadBytes(copy), test::ReadBytes(test::ReportFixture(u"logo.png"_s)));
    }

    void pageThatCannotBeWritten()
    {
        test::ReportSetup setup;
        ReportContext context = setup.Context(mDir.filePath(u"Exports"_s));
        context.logotype.clear();
        auto suppliers = Suppliers();
        // A plain file named "blocked" stands where a folder would be needed. No page can be
        // written below it, so WritePurchaseOrder throws PwError.
        const QString blocked = mDir.filePath(u"blocked"_s);
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(PwError, WritePurchaseOrder(Rows(false), *suppliers, Texts(false), context,
                                                             blocked + u"/order.htm"_s));
    }

    void telefaxTextsOfTheSettings()
    {
        Settings settings;
        settings.mNameOfUser = u"Asa"_s;
        settings.mBillingAddressStringList = {u"Box 1"_s};
        // FromSettings fills the texts from the settings' user name and billing address.
        PurchaseOrderTexts texts = PurchaseOrderTexts::FromSettings(settings);
        QCOMPARE(texts.sender, u"Asa"_s);
        QCOMPARE(texts.billingAddress, QStringList{u"Box 1"_s});
        // StoreInto returns true only when it changes the settings. Nothing differs at first, the
        // new free text is written once, and a second call with the same texts finds nothing to
        // change.
        QVERIFY(!texts.StoreInto(settings));
        texts.freeText = {u"Deliver to the pits"_s};
        QVERIFY(texts.StoreInto(settings));
        QCOMPARE(settings.mOrderFreeTextStringList, QStringList{u"Deliver to the pits"_s});
        QVERIFY(!texts.StoreInto(settings));
    }

    // `pacewright purchase-order --from-stock`: every stock group and supplier; parts without a supplier
    // are left out with a warning; the order list stays as it was.
    void orderFromTheStockGroups()
    {
        // Both parts need 4 and cost 10. Chain has 1 in stock and Kart Shop as its supplier. Pads
        // has none in stock and no supplier.
        PartStatusStore parts(mDir.path(), mClock);
        int g = parts.AddGroup(u"Spares"_s);
        parts.SetStockGroup(g, true);
        g = parts.GetPartStatusIndexForGroup(u"Spares"_s);
        const auto part = [](const QString& name, const QString& qty, const QString& supplier) {
            PartRow row;
            row[partcol::Changed] = u"2023-01-01"_s;
            row[partcol::PartNo] = u"PN"_s;
            row[partcol::Name] = name;
            row[partcol::Qty] = qty;
            row[partcol::ReqQty] = u"4"_s;
            row[partcol::Supplier] = supplier;
            row[partcol::Price] = u"10"_s;
            return row;
        };
        parts.EditGroup(g).parts = {part(u"Chain"_s, u"1"_s, u"Kart Shop"_s),
                                    part(u"Pads"_s, u"0"_s, QString())};
        OrderStatusStore orders(mDir.path(), mClock);
        // Chain already has a pending order for 2 pieces. Clearing the dirty flag lets the end of
        // the test show that writing the order does not touch the order list.
        OrderLine pending;
        pending[ordercol::PartNo] = u"PN"_s;
        pending[ordercol::Name] = u"Chain"_s;
        pending[ordercol::Qty] = u"2"_s;
        orders.AddLine(pending);
        orders.SetDirty(false);
        auto suppliers = Suppliers(u"Moto Parts"_s, u"Kart Shop"_s);

        test::ReportSetup setup;
        ReportContext context = setup.Context(mDir.filePath(u"Exports"_s));
        context.logotype.clear();
        // The warning is registered with the setup's sink before the call that is expected to
        // raise it.
        setup.sink.ExpectWarning(u"1 parts without a supplier are left out of the purchase order."_s);
        const QString out = mDir.filePath(u"stock.htm"_s);
        const StockPurchaseOrder order =
            WriteStockPurchaseOrder(parts, *suppliers, orders, Texts(false), true, out, context);
        QCOMPARE(order.document.path, out);
        QCOMPARE(order.document.recipients, QStringList{u"Kart Shop"_s});
        QCOMPARE(order.rowsWithoutSupplier, 1);
        // The result keeps both rows and counts the one without a supplier, but the written page
        // has only Chain.
        QCOMPARE(order.rows.size(), size_t(2));
        QCOMPARE(order.rows[0][purchasecol::Qty], u"1"_s); // 4 required, 1 held, 2 pending
        const QByteArray page = test::ReadBytes(out);
        QVERIFY(page.contains("Chain"));
        QVERIFY(!page.contains("Pads"));
        // The order list still has its single line and is not dirty, so writing the stock order
        // added no pending lines.
        QCOMPARE(orders.Count(), 1);
        QVERIFY(!orders.IsDirty());
    }
};

QTEST_GUILESS_MAIN(TestPurchaseOrderPage)
#include "tst_purchaseorderpage.moc"
