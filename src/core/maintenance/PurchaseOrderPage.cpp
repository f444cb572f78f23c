/*
 * Writes the purchase order as one HTML page with a section per supplier. WritePurchaseOrder finds
 * the recipients among the rows and points the exports folder at the target's directory. It then
 * prepares the logotype there, opens a single THTMLWriter document and passes each recipient's
 * Section to one shared PurchaseOrderWriter. For each section the writer asks
 * PagePurchaseOrderSection where the rows break, then writes the telefax header, the order grid
 * with a short repeated header after each break, the optional total, the addresses and the
 * greeting. WriteStockPurchaseOrder builds the rows from the stock parts and counts the active
 * rows without a supplier before passing them on.
 */
#include "core/maintenance/PurchaseOrderPage.h"

#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/SupplierList.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/PictureSize.h"
#include "core/reports/ReportContext.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

// The fixed texts of one document: English when kept so, else translated.
class Texts {
public:
    explicit Texts(bool english) : mEnglish(english) {}
    // Tr is called only when the texts are not kept in English; otherwise the source text itself
    // is the English wording.
    QString operator()(const char* text) const { return mEnglish ? QString::fromLatin1(text) : Tr(text); }

private:
    bool mEnglish;
};

// Puts <BR> between lines but not before the first or after the last, so {"A","B"} gives A<BR>B
// and an empty list gives an empty Html.
Html Lines(const QStringList& lines)
{
    Html html;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            html += Html("<BR>");
        html += Html(lines[i]);
    }
    return html;
}

Html CellText(const QString& text)
{
    // A blank or whitespace-only value becomes &nbsp; so the grid cell is never left empty.
    return text.trimmed().isEmpty() ? Html("&nbsp;") : Html(text);
}

// One recipient's section: the contact fields from the supplier list, or only the recipient name
// when no supplier matches, and the rows ordered from it.
struct Section {
    QString company, contact, telefax, phone;
    std::vector<PurchaseOrderRow> rows;
};

class PurchaseOrderWriter {
public:
    // The logo height is read once, from the logotype file in the folder, and is used by the
    // paging of every section. It stays 0 when there is no logotype or its size cannot be read.
    PurchaseOrderWriter(THTMLWriter& w, const PurchaseOrderTexts& texts, const QString& folder,
                        const QString& logotype, double now)
        : mW(w), mTexts(texts), mT(texts.keepEnglish), mFolder(folder), mLogotype(logotype), mNow(now)
    {
        if (!logotype.isEmpty())
            if (const auto size = PictureFileSize(QDir(folder).filePath(logotype)))
                mLogoHeight = size->height();
    }

    void Write(const Section& s)
    {
        // The paging depends on the row count, the number of free-text lines and the logo height.
        // paging.pages is printed in the first header and on each later page. breaksAfter holds
        // the row indexes after which a page ends.
        const PurchaseOrderPaging paging = PagePurchaseOrderSection(
            static_cast<int>(s.rows.size()), static_cast<int>(mTexts.freeText.size()), mLogoHeight);
        WriteLogotype(mW, mFolder, mLogotype);
        mW.WriteTag("<P ALIGN=\"center\" STYLE=\"letter-spacing: 2cm\">");
        mW.WriteHeader1(mT(PW_TR_NOOP("Telefax")));
        mW.WriteTag("</P>");
        mW.WriteTag("<BR><BR>");
        OpenPlainTable();
        mW.WriteTag("<TR VALIGN=\"top\"><TD WIDTH=\"50%\">");
        mW.InitList();
        mW.AddListItem(mT(PW_TR_NOOP("To")), s.company);
        mW.AddListItem(mT(PW_TR_NOOP("Att.")), s.contact);
        mW.AddListItem(mT(PW_TR_NOOP("Fax No.")), s.telefax);
        mW.AddListItem(mT(PW_TR_NOOP("Tel No.")), s.phone);
        mW.EndOfList();
        mW.WriteTag("</TD><TD WIDTH=\"50%\">");
        mW.InitList();
        mW.AddListItem(mT(PW_TR_NOOP("From")), mTexts.sender);
        mW.AddListItem(mT(PW_TR_NOOP("Date")), FormatDateValue(mNow));
        mW.AddListItem(mT(PW_TR_NOOP("Pages")), QString::number(paging.pages));
        mW.EndOfList();
        mW.WriteTag("</TD></TR>");
        mW.WriteTag("<TR><TD COLSPAN=\"2\">");
        mW.WriteTag("<HR>");
        mW.WriteHeader2(mT(PW_TR_NOOP("Purchase order")));
        if (!mTexts.freeText.isEmpty()) {
            mW.WriteTag("<BR>");
            mW.WriteText(Lines(mTexts.freeText));
        }
        mW.WriteTag("</TD></TR>");
        mW.WriteTag("</TABLE>");

        // The first grid always gets the column header row.
        OpenOrderTable(true);
        double total = 0.0;
        size_t nextBreak = 0;
        int page = 1;
        // Only the next entry of breaksAfter is compared, so the breaks are taken in the order
        // listed. Example: 25 rows with breaksAfter {9, 19} end page 1 after row 9 and page 2
        // after row 19, and the header reads "Page 3/3" on the last page.
        for (size_t r = 0; r < s.rows.size(); ++r) {
            WriteRow(s.rows[r], total);
            if (nextBreak < paging.breaksAfter.size() &&
                paging.breaksAfter[nextBreak] == static_cast<int>(r)) {
                ++nextBreak;
                ++page;
                mW.EndOfGrid();
                mW.PageBreakAdd();
                OpenPlainTable();
                mW.WriteTag("<TR><TD>");
                mW.InitList();
                mW.AddListItem(mT(PW_TR_NOOP("To")), s.company);
                mW.AddListItem(mT(PW_TR_NOOP("Att.")), s.contact);
                mW.AddListItem(mT(PW_TR_NOOP("Page")), QStringLiteral("%1/%2").arg(page).arg(paging.pages));
                mW.EndOfList();
                mW.WriteTag("</TD></TR>");
                mW.WriteTag("</TABLE>");
                // When a break follows the last row, the grid reopened here gets no header because
                // no rows follow. It still receives the total row and is closed after the loop.
                OpenOrderTable(r + 1 < s.rows.size());
            }
        }
        // The total row needs the price column and a sum above zero. COLSPAN 5 spans Location
        // through Price, and the cell after it sits under Remark.
        if (mTexts.includePrice && total > 0) {
            mW.SetGridRow();
            mW.WriteTag("<TD BGCOLOR=\"#FFFFFF\" COLSPAN=\"5\" ALIGN=\"right\">");
            mW.WriteText(mT(PW_TR_NOOP("Total price:")) + QLatin1Char(' ') + FormatFixed(total, 2));
            mW.WriteTag("<BR>");
            mW.WriteText(mT(PW_TR_NOOP("Note that these prices are just approximations")));
            mW.WriteTag("</TD>");
            mW.SetGridContent("&nbsp;");
            mW.EndGridRow();
        }
        mW.EndOfGrid();

        OpenPlainTable();
        mW.WriteTag("<TR VALIGN=\"top\"><TD WIDTH=\"50%\">");
        mW.WriteTextBold(mT(PW_TR_NOOP("Billing address")));
        mW.WriteTag("<BR>");
        mW.WriteText(Lines(mTexts.billingAddress));
        mW.WriteTag("</TD><TD WIDTH=\"50%\">");
        mW.WriteTextBold(mT(PW_TR_NOOP("Delivery address")));
        mW.WriteTag("<BR>");
        mW.WriteText(Lines(mTexts.deliveryAddress));
        mW.WriteTag("</TD></TR>");
        mW.WriteTag("<TR><TD COLSPAN=\"2\">");
        mW.WriteText(mT(PW_TR_NOOP("Best regards")));
        mW.WriteTag("<BR><BR><BR>");
        mW.WriteText(mTexts.sender);
        mW.WriteTag("</TD></TR>");
        mW.WriteTag("</TABLE>");
    }

private:
    void OpenPlainTable()
    {
        mW.WriteTag("<TABLE WIDTH=\"700\" CELLSPACING=\"2\" CELLPADDING=\"2\" ALIGN=\"center\">");
    }

    void OpenOrderTable(bool header)
    {
        mW.InitGrid("WIDTH=\"700\" ALIGN=\"center\"");
        if (!header)
            return;
        mW.SetGridRow();
        mW.SetGridHeaderContent(mT(PW_TR_NOOP("Location")));
        mW.SetGridHeaderContent(mT(PW_TR_NOOP("Part No.")));
        mW.SetGridHeaderContent(mT(PW_TR_NOOP("Name")));
        mW.SetGridHeaderContent(mT(PW_TR_NOOP("Qty")));
        if (mTexts.includePrice)
            mW.SetGridHeaderContent(mT(PW_TR_NOOP("Price")));
        mW.SetGridHeaderContent(mT(PW_TR_NOOP("Remark")));
        mW.EndGridRow();
    }

    // Cells follow the header order. The price cell is written by hand so it can be right-aligned.
    // A row without an amount adds nothing to the total and shows a blank cell.
    void WriteRow(const PurchaseOrderRow& row, double& total)
    {
        mW.SetGridRow();
        mW.SetGridContent(CellText(row[purchasecol::Location]));
        mW.SetGridContent(CellText(row[purchasecol::PartNo]));
        mW.SetGridContent(CellText(row[purchasecol::Name]));
        mW.SetGridContent(CellText(row[purchasecol::Qty]));
        if (mTexts.includePrice) {
            const std::optional<double> amount = PurchaseRowAmount(row);
            total += amount.value_or(0.0);
            mW.WriteTag("<TD BGCOLOR=\"#FFFFFF\" ALIGN=\"right\">");
            mW.WriteText(amount ? Html(FormatFixed(*amount, 2)) : Html("&nbsp;"));
            mW.WriteTag("</TD>");
        }
        mW.SetGridContent(CellText(row[purchasecol::Remark]));
        mW.EndGridRow();
    }

    // Both the writer and the texts are held by reference, so they must outlive this object. In
    // WritePurchaseOrder both are locals or parameters of the same call.
    THTMLWriter& mW;
    const PurchaseOrderTexts& mTexts;
    const Texts mT;
    QString mFolder;
    QString mLogotype;
    double mNow;
    int mLogoHeight = 0;
};

} // namespace

// Only the sender and the three texts come from the settings; keepEnglish and includePrice keep
// their defaults of false and true.
PurchaseOrderTexts PurchaseOrderTexts::FromSettings(const Settings& settings)
{
    PurchaseOrderTexts texts;
    texts.sender = settings.mNameOfUser;
    texts.freeText = settings.mOrderFreeTextStringList;
    texts.billingAddress = settings.mBillingAddressStringList;
    texts.deliveryAddress = settings.mDeliveryAddressStringList;
    return texts;
}

// The settings are compared before they are assigned, so the result tells whether any of the four
// values differed. The two flags are never stored.
bool PurchaseOrderTexts::StoreInto(Settings& settings) const
{
    const bool changed = settings.mNameOfUser != sender || settings.mOrderFreeTextStringList != freeText ||
                         settings.mBillingAddressStringList != billingAddress ||
                         settings.mDeliveryAddressStringList != deliveryAddress;
    settings.mNameOfUser = sender;
    settings.mOrderFreeTextStringList = freeText;
    settings.mBillingAddressStringList = billingAddress;
    settings.mDeliveryAddressStringList = deliveryAddress;
    return changed;
}

QString PurchaseOrderFileName()
{
    return QStringLiteral("order.htm");
}

QString NoPurchaseOrderDataMessage()
{
    return Tr("No matching data found!");
}

PurchaseOrderDocument WritePurchaseOrder(const std::vector<PurchaseOrderRow>& rows,
                                         const SupplierList& suppliers, const PurchaseOrderTexts& texts,
                                         const ReportContext& context, const QString& path)
{
    PurchaseOrderDocument document;
    // With no recipient, no file is created and the returned document keeps an empty path.
    document.recipients = PurchaseOrderRecipients(rows, suppliers);
    if (document.recipients.isEmpty())
        return document;

    // The logotype goes beside the page, wherever the page is written.
    ReportContext here = context;
    // With an explicit path, the exports folder becomes that path's absolute directory, so the
    // logotype prepared next lands beside the page.
    if (!path.isEmpty())
        here.exportsFolder = QFileInfo(path).absolutePath();
    const QString logotype = PrepareExportsFolder(here);
    // Without a path the page goes to PurchaseOrderFileName in the exports folder.
    const QString target = path.isEmpty() ? QDir(here.exportsFolder).filePath(PurchaseOrderFileName()) : path;

    THTMLWriter w;
    w.CreateFile(target, here.Now());
    w.BackgroundColor = "#FFFFFF";
    w.HeaderColor = "#FFFFCC";
    w.ContentColor = "#FFFFFF";
    w.FontColor = "#000000";
    w.FontFamily = here.fontFamily;
    w.InitDocument(texts.keepEnglish ? QStringLiteral("Pacewright Purchase Order")
                                     : QStringLiteral("Pacewright ") + Tr("Purchase Order"));
    // One section writer serves every recipient, so the logo height is looked up only once.
    PurchaseOrderWriter sections(w, texts, here.exportsFolder, logotype, here.Now());
    for (qsizetype i = 0; i < document.recipients.size(); ++i) {
        const QString& name = document.recipients[i];
        Section s;
        s.company = name;
        // FindByCompany tries the trimmed name exactly, then without regard to case. When a
        // supplier matches, its stored company spelling is shown; otherwise only the recipient
        // name appears and the other contact fields stay blank.
        if (const std::optional<Supplier> supplier = suppliers.FindByCompany(name)) {
            s.company = (*supplier)[suppliercol::Company];
            s.contact = (*supplier)[suppliercol::Contact];
            s.telefax = (*supplier)[suppliercol::Telefax];
            s.phone = (*supplier)[suppliercol::Phone];
        }
        s.rows = RecipientRows(rows, name);
        sections.Write(s);
        w.WriteSimpleNote(here.versionText);
        // Each section ends with the version note. A page break separates sections, and none
        // follows the last one.
        if (i + 1 < document.recipients.size())
            w.PageBreakAdd();
    }
    w.EndOfDocument();
    w.CloseFile();
    // The path is set only once CloseFile has returned. An exception thrown before that leaves the
    // caller without a document.
    document.path = target;
    return document;
}

StockPurchaseOrder WriteStockPurchaseOrder(const PartStatusStore& parts, const SupplierList& suppliers,
                                           const OrderStatusStore& orders, const PurchaseOrderTexts& texts,
                                           bool excludePending, const QString& path,
                                           const ReportContext& context)
{
    StockPurchaseOrder order;
    StockOrderSelection selection;
    // The selection covers every stock group and every supplier name in list order.
    selection.groups = StockGroupNames(parts);
    selection.suppliers = suppliers.CompanyNames();
    selection.excludePending = excludePending;
    order.rows = PurchaseRowsFromStock(parts, selection, orders);
    for (const PurchaseOrderRow& row : order.rows) {
        // Only active rows with a blank supplier are counted. They remain in order.rows, and the
        // page leaves them out.
        if (IsActivePurchaseRow(row) && row[purchasecol::Supplier].trimmed().isEmpty())
            ++order.rowsWithoutSupplier;
    }
    // The warning goes out only when a sink is set; the count fills the %d of the message.
    if (order.rowsWithoutSupplier > 0 && context.sink)
        context.sink->Warning(Fmt(Tr("%d parts without a supplier are left out of the purchase order."),
                                  {QString::number(order.rowsWithoutSupplier)}));
    order.document = WritePurchaseOrder(order.rows, suppliers, texts, context, path);
    return order;
}

} // namespace pw
