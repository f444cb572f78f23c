/*
 * Builds, checks and pages the rows of a purchase order. Rows come from the stock groups' parts
 * that are short of their required quantity, minus what is still pending in the order store when
 * asked, or from order lines or parts. A row whose quantity is an integer above 0 is active. Only
 * active rows are checked for a supplier, turned into pending order lines, and split into supplier
 * sections. Each section is then counted line by line to find its page breaks.
 */
#include "core/maintenance/PurchaseOrder.h"

#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/SupplierList.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pw {

namespace {

// The titles are in purchasecol order and stay as English source text here, so PurchaseColumnTitle
// can return either the raw text or its translation.
const std::array<const char*, kPurchaseFieldCount>& Titles()
{
    static const std::array<const char*, kPurchaseFieldCount> titles{
        PW_TR_NOOP("Location"), PW_TR_NOOP("Part No."),  PW_TR_NOOP("Name"),     PW_TR_NOOP("Qty"),
        PW_TR_NOOP("Req. Qty"), PW_TR_NOOP("Price/pcs"), PW_TR_NOOP("Supplier"), PW_TR_NOOP("Remark")};
    return titles;
}

// A page holds 31 lines, and the table starts after 12 fixed lines on the first page and after 3
// on each later page.
constexpr int kLinesPerPage = 31;
constexpr int kFirstPageLines = 12;
constexpr int kNextPageLines = 3;
// What the addresses, the greeting and the sender's name need below the table.
constexpr int kLinesAfterTable = 13;

// Exact comparison, which works because PurchaseRowsFromStock trims all three fields first; price
// and supplier are ignored, so a folded row keeps the first part's price.
bool SamePart(const PurchaseOrderRow& a, const PurchaseOrderRow& b)
{
    return a[purchasecol::PartNo] == b[purchasecol::PartNo] && a[purchasecol::Name] == b[purchasecol::Name] &&
           a[purchasecol::Location] == b[purchasecol::Location];
}

// Halves go to the even neighbour: a logo 45 pixels high takes two lines, one 15 pixels high none.
int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QString PurchaseColumnTitle(int column, bool keepEnglish)
{
    // A column outside 0..7 gets an empty title.
    if (column < 0 || column >= kPurchaseFieldCount)
        return {};
    const char* title = Titles()[static_cast<size_t>(column)];
    return keepEnglish ? QString::fromLatin1(title) : Tr(title);
}

bool IsPurchaseColumnShown(int column)
{
    return column >= 0 && column < kPurchaseFieldCount && column != purchasecol::ReqQty;
}

bool IsPurchaseColumnEditable(int column)
{
    // Location, part number, name and required quantity stay fixed, and any column outside the
    // table is not editable.
    return column == purchasecol::Qty || column == purchasecol::PricePerPiece ||
           column == purchasecol::Remark || column == purchasecol::Supplier;
}

QStringList StockGroupNames(const PartStatusStore& store)
{
    QStringList names;
    // Keeps store order and does not drop repeated names.
    for (const PartGroup& g : store.Groups()) {
        if (g.stock)
            names << g.name;
    }
    return names;
}

bool AskExcludePending(const OrderStatusStore& orders, IPrompter& prompter)
{
    // With an empty order list nothing can be pending, so there is no question and nothing is
    // excluded.
    if (orders.Count() == 0)
        return false;
    // Any answer but Yes counts as No.
    return prompter.Ask(PromptKind::Question, Tr("Exclude already ordered parts?"), PromptButtons::YesNo) ==
           PromptAnswer::Yes;
}

int PendingQuantity(const OrderStatusStore& orders, const QString& partNo, const QString& name,
                    const QString& location)
{
    using namespace ordercol;
    // Summed in 64 bits and capped at the int maximum on return, so many large lines cannot
    // overflow.
    qint64 pending = 0;
    for (const OrderLine& line : orders.Lines()) {
        // Lines without an ordered quantity are skipped, and the three keys match after trimming
        // both sides, case-sensitively.
        const std::optional<int> ordered = OrderedQuantity(line);
        if (!ordered || line[ordercol::PartNo].trimmed() != partNo.trimmed() ||
            line[ordercol::Name].trimmed() != name.trimmed() ||
            line[ordercol::Location].trimmed() != location.trimmed())
            continue;
        // A line that received more than was ordered is done; it does not cancel another's pieces.
        pending += std::max(0, *ordered - ReceivedQuantity(line));
    }
    return static_cast<int>(std::min<qint64>(pending, std::numeric_limits<int>::max()));
}

std::vector<PurchaseOrderRow> PurchaseRowsFromStock(const PartStatusStore& store,
                                                    const StockOrderSelection& selection,
                                                    const OrderStatusStore& orders)
{
    // One pass per distinct, non-blank supplier in selection order. For example, " A", "A" and ""
    // give the passes "A" and then the empty one. Parts whose supplier is in no pass are never
    // ordered.
    QStringList passes;
    for (const QString& s : selection.suppliers) {
        const QString name = s.trimmed();
        if (!name.isEmpty() && !passes.contains(name))
            passes << name;
    }
    passes << QString(); // the parts without a supplier

    std::vector<PurchaseOrderRow> rows;
    for (const QString& supplier : passes) {
        std::vector<PurchaseOrderRow> pass;
        std::vector<qint64> held, required;
        // Only ticked stock groups count, in store order.
        for (const PartGroup& g : store.Groups()) {
            if (!g.stock || !selection.groups.contains(g.name))
                continue;
            for (const PartRow& part : g.parts) {
                if (!IsPartRow(part) || part[partcol::Supplier].trimmed() != supplier)
                    continue;
                // A quantity or requirement that is not an integer counts 0, so a part with
                // neither is never short.
                const int qty = FieldInt(part[partcol::Qty]).value_or(0);
                const int req = FieldInt(part[partcol::ReqQty]).value_or(0);
                // Parts at or above their requirement are dropped before folding. For example,
                // equal parts with 1 of 3 and 5 of 2 give one row of 1 held and 3 required, so 2
                // are ordered.
                if (qty >= req)
                    continue;
                PurchaseOrderRow row;
                row[purchasecol::Location] = part[partcol::Location].trimmed();
                row[purchasecol::PartNo] = part[partcol::PartNo].trimmed();
                row[purchasecol::Name] = part[partcol::Name].trimmed();
                row[purchasecol::Supplier] = supplier;
                row[purchasecol::PricePerPiece] = part[partcol::Price].trimmed();
                // held and required run parallel to pass, so a match adds into the same index.
                const auto same = std::find_if(pass.begin(), pass.end(),
                                               [&](const PurchaseOrderRow& r) { return SamePart(r, row); });
                if (same != pass.end()) {
                    const auto at = static_cast<size_t>(same - pass.begin());
                    held[at] += qty;
                    required[at] += req;
                    continue;
                }
                pass.push_back(row);
                held.push_back(qty);
                required.push_back(req);
            }
        }
        // Pending pieces are subtracted once per folded row. For example, 3 held, 10 required and
        // 4 pending orders 3, and a result of 0 or less drops the row.
        for (size_t i = 0; i < pass.size(); ++i) {
            PurchaseOrderRow& row = pass[i];
            qint64 have = held[i];
            if (selection.excludePending)
                have += PendingQuantity(orders, row[purchasecol::PartNo], row[purchasecol::Name],
                                        row[purchasecol::Location]);
            const qint64 toOrder = required[i] - have;
            if (toOrder <= 0)
                continue;
            // Qty shows what is to order, and ReqQty shows the summed requirement.
            row[purchasecol::Qty] = QString::number(toOrder);
            row[purchasecol::ReqQty] = QString::number(required[i]);
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<PurchaseOrderRow> PurchaseRowsFromOrderLines(const std::vector<OrderLine>& lines)
{
    std::vector<PurchaseOrderRow> rows;
    for (const OrderLine& line : lines) {
        PurchaseOrderRow row;
        row[purchasecol::Location] = line[ordercol::Location].trimmed();
        row[purchasecol::PartNo] = line[ordercol::PartNo].trimmed();
        row[purchasecol::Name] = line[ordercol::Name].trimmed();
        // The quantity text is copied unchecked, so a non-integer leaves the row inactive.
        row[purchasecol::Qty] = line[ordercol::Qty].trimmed();
        row[purchasecol::ReqQty] = row[purchasecol::Qty];
        row[purchasecol::Supplier] = line[ordercol::Supplier].trimmed();
        row[purchasecol::Remark] = line[ordercol::Remark].trimmed();
        // An order line's price holds the whole amount, as AddPendingOrders writes it, so it is
        // divided back. For example, 50 for 4 pieces gives "12.50".
        if (const std::optional<double> price = OrderLinePrice(line)) {
            const std::optional<double> qty = TryTextToFloat(row[purchasecol::Qty]);
            row[purchasecol::PricePerPiece] = FormatFixed(qty && *qty > 0 ? *price / *qty : *price, 2);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<PurchaseOrderRow> PurchaseRowsFromParts(const std::vector<PartRow>& parts)
{
    std::vector<PurchaseOrderRow> rows;
    for (const PartRow& part : parts) {
        PurchaseOrderRow row;
        row[purchasecol::Location] = part[partcol::Location].trimmed();
        row[purchasecol::PartNo] = part[partcol::PartNo].trimmed();
        row[purchasecol::Name] = part[partcol::Name].trimmed();
        // Rows start at quantity 0, so they stay inactive until a quantity is typed.
        row[purchasecol::Qty] = QStringLiteral("0");
        row[purchasecol::ReqQty] = QStringLiteral("0");
        row[purchasecol::Supplier] = part[partcol::Supplier].trimmed();
        row[purchasecol::PricePerPiece] = part[partcol::Price].trimmed();
        rows.push_back(row);
    }
    return rows;
}

bool IsActivePurchaseRow(const PurchaseOrderRow& row)
{
    // Text that TryTextToInt cannot read counts 0, so the row is inactive.
    return TryTextToInt(row[purchasecol::Qty]).value_or(0) > 0;
}

std::optional<double> PurchaseRowAmount(const PurchaseOrderRow& row)
{
    const std::optional<double> qty = TryTextToFloat(row[purchasecol::Qty]);
    const std::optional<double> price = TryTextToFloat(row[purchasecol::PricePerPiece]);
    if (!qty || !price)
        return std::nullopt;
    return *qty * *price;
}

// Adds every row whose quantity and price both read as numbers, active or not, so a row of
// quantity 0 adds nothing.
double PurchaseOrderTotal(const std::vector<PurchaseOrderRow>& rows)
{
    double total = 0.0;
    for (const PurchaseOrderRow& row : rows)
        total += PurchaseRowAmount(row).value_or(0.0);
    return total;
}

QString PurchaseOrderTotalText(const std::vector<PurchaseOrderRow>& rows)
{
    return Tr("Total cost") + QStringLiteral(": ") + FormatFixed(PurchaseOrderTotal(rows), 1);
}

void CheckPurchaseOrderRows(const std::vector<PurchaseOrderRow>& rows)
{
    // Stops at the first active row without a supplier, while inactive rows may have none.
    for (const PurchaseOrderRow& row : rows) {
        if (IsActivePurchaseRow(row) && row[purchasecol::Supplier].trimmed().isEmpty())
            throw PwError(Tr("You have to enter a supplier for the active rows!"));
    }
}

int AddPendingOrders(const std::vector<PurchaseOrderRow>& rows, OrderStatusStore& orders, double today)
{
    int added = 0;
    for (const PurchaseOrderRow& row : rows) {
        if (!IsActivePurchaseRow(row))
            continue;
        OrderLine line;
        // The price written is the row's whole amount. For example, 3 pieces at 12.5 give "37.50",
        // and the price is left empty when either number is unreadable.
        line[ordercol::OrderDate] = FormatDateValue(today);
        line[ordercol::PartNo] = row[purchasecol::PartNo].trimmed();
        line[ordercol::Name] = row[purchasecol::Name].trimmed();
        line[ordercol::Supplier] = row[purchasecol::Supplier].trimmed();
        line[ordercol::Location] = row[purchasecol::Location].trimmed();
        line[ordercol::Qty] = row[purchasecol::Qty].trimmed();
        line[ordercol::Remark] = row[purchasecol::Remark].trimmed();
        if (const std::optional<double> amount = PurchaseRowAmount(row))
            line[ordercol::Price] = FormatFixed(*amount, 2);
        orders.AddLine(line);
        ++added;
    }
    return added;
}

int AskAndAddPendingOrders(const std::vector<PurchaseOrderRow>& rows, OrderStatusStore& orders, double today,
                           IPrompter& prompter)
{
    // Asks only when some quantity is an integer, even "0", and then adds just the active rows,
    // which may be none.
    const bool anyQuantity = std::any_of(rows.begin(), rows.end(), [](const PurchaseOrderRow& r) {
        return IsIntegerText(r[purchasecol::Qty]);
    });
    if (!anyQuantity || prompter.Ask(PromptKind::Question, Tr("Update pending orders with these orders?"),
                                     PromptButtons::YesNo) != PromptAnswer::Yes)
        return 0;
    return AddPendingOrders(rows, orders, today);
}

QStringList PurchaseOrderRecipients(const std::vector<PurchaseOrderRow>& rows, const SupplierList& suppliers)
{
    // The active rows' suppliers, trimmed and deduplicated, in row order.
    QStringList wanted;
    for (const PurchaseOrderRow& row : rows) {
        const QString s = row[purchasecol::Supplier].trimmed();
        if (IsActivePurchaseRow(row) && !s.isEmpty() && !wanted.contains(s))
            wanted << s;
    }
    QStringList recipients;
    // Supplier-list order wins, and repeated company names in the list are kept once.
    for (const QString& company : suppliers.CompanyNames()) {
        if (wanted.contains(company) && !recipients.contains(company))
            recipients << company;
    }
    // A supplier typed in the table or kept in a part may be missing from the list; its rows are
    // ordered all the same.
    for (const QString& s : std::as_const(wanted)) {
        if (!recipients.contains(s))
            recipients << s;
    }
    return recipients;
}

std::vector<PurchaseOrderRow> RecipientRows(const std::vector<PurchaseOrderRow>& rows,
                                            const QString& supplier)
{
    // Callers pass trimmed names from PurchaseOrderRecipients, which match the trimmed row
    // suppliers.
    std::vector<PurchaseOrderRow> mine;
    for (const PurchaseOrderRow& row : rows) {
        if (IsActivePurchaseRow(row) && row[purchasecol::Supplier].trimmed() == supplier)
            mine.push_back(row);
    }
    return mine;
}

PurchaseOrderPaging PagePurchaseOrderSection(int rows, int freeTextLines, int logoHeight)
{
    PurchaseOrderPaging paging;
    // Negative inputs count 0. For example, 5 lines of free text give 60/17 = 3.53, rounded to 4,
    // and a 45-pixel logo gives 2, so the table starts at 18.
    int count = kFirstPageLines + RoundHalfEven(std::max(freeTextLines, 0) * 12.0 / 17.0) +
                RoundHalfEven(std::max(logoHeight, 0) / 30.0);
    for (int r = 0; r < rows; ++r) {
        ++count;
        const bool last = r == rows - 1;
        // With a start of 12, the last row forces a break once the count passes 18. For example, 7
        // rows reach 19 with 12 lines left, so a break comes after row 6 and a second page holds
        // only the closing lines. With 0 rows there are no breaks and 1 page.
        if (count >= kLinesPerPage || (last && kLinesPerPage - count < kLinesAfterTable)) {
            paging.breaksAfter.push_back(r);
            count = kNextPageLines;
        }
    }
    paging.pages = static_cast<int>(paging.breaksAfter.size()) + 1;
    return paging;
}

} // namespace pw
