// The table of a purchase order and where its rows come from: the stock groups' parts below their
// required quantity (equal parts folded, what is already on order subtracted when asked), selected
// order lines or selected parts. Also its total, the checks of OK, the pending order lines it can add,
// the suppliers it goes to, and how a supplier's section is split into pages.
#pragma once

#include "core/maintenance/OrderLine.h"
#include "core/maintenance/PartRow.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pw {

class IPrompter;
class OrderStatusStore;
class PartStatusStore;
class SupplierList;

namespace purchasecol {
enum : int { Location = 0, PartNo, Name, Qty, ReqQty, PricePerPiece, Supplier, Remark };
} // namespace purchasecol

constexpr int kPurchaseFieldCount = 8;
using PurchaseOrderRow = std::array<QString, kPurchaseFieldCount>;

// "Location", "Part No.", "Name", "Qty", "Req. Qty", "Price/pcs", "Supplier", "Remark": translated, or
// the English titles when the telefax text is kept in English.
QString PurchaseColumnTitle(int column, bool keepEnglish);
// The required quantity's column is not shown.
bool IsPurchaseColumnShown(int column);
// Quantity, price per piece and remark are typed; the supplier is chosen from the supplier names.
bool IsPurchaseColumnEditable(int column);

// What the first page chose for a purchase order from the stock groups.
struct StockOrderSelection {
    QStringList groups;    // stock groups by name
    QStringList suppliers; // one pass each, then one for the parts without a supplier
    bool excludePending = false;
};
// The stock groups, in store order: the groups the first page offers.
QStringList StockGroupNames(const PartStatusStore& store);
// "Exclude already ordered parts?" is asked when the order list is not empty.
bool AskExcludePending(const OrderStatusStore& orders, IPrompter& prompter);
// For each chosen supplier and then for the parts without one: the parts of the chosen stock groups
// with that supplier and a quantity below the required one (both 0 when no integer), parts of equal
// part number, name and location folded with their quantities summed, each showing what is to order:
// the required quantity less the quantity held and, when excluding, less what is pending for that
// part number, name and location. Rows with nothing to order are left out.
std::vector<PurchaseOrderRow> PurchaseRowsFromStock(const PartStatusStore& store,
                                                    const StockOrderSelection& selection,
                                                    const OrderStatusStore& orders);
// The pieces still to arrive on the order lines of that part number, name and location (trimmed):
// each pending line's ordered quantity less what it received.
int PendingQuantity(const OrderStatusStore& orders, const QString& partNo, const QString& name,
                    const QString& location);
// One row per order line: its quantity as quantity and required quantity, and the price per piece
// (the line's price over its quantity, the price itself for a quantity not above 0) with two
// decimals.
std::vector<PurchaseOrderRow> PurchaseRowsFromOrderLines(const std::vector<OrderLine>& lines);
// One row per part with quantity and required quantity "0".
std::vector<PurchaseOrderRow> PurchaseRowsFromParts(const std::vector<PartRow>& parts);

// A row that is ordered: its quantity is an integer above 0.
bool IsActivePurchaseRow(const PurchaseOrderRow& row);
// Quantity times price per piece, when both are numbers.
std::optional<double> PurchaseRowAmount(const PurchaseOrderRow& row);
// The sum of the amounts of the rows.
double PurchaseOrderTotal(const std::vector<PurchaseOrderRow>& rows);
// "Total cost" on the second page: the total with one decimal.
QString PurchaseOrderTotalText(const std::vector<PurchaseOrderRow>& rows);

// OK: raises "You have to enter a supplier for the active rows!" when an active row has no supplier.
void CheckPurchaseOrderRows(const std::vector<PurchaseOrderRow>& rows);
// When some row has an integer quantity, asks "Update pending orders with these orders?" and on Yes
// appends a pending order line for each active row: ordered today, its part number, name, supplier,
// location, quantity and remark, and the price per piece times the quantity with two decimals.
// Returns how many lines were added.
int AskAndAddPendingOrders(const std::vector<PurchaseOrderRow>& rows, OrderStatusStore& orders, double today,
                           IPrompter& prompter);
int AddPendingOrders(const std::vector<PurchaseOrderRow>& rows, OrderStatusStore& orders, double today);

// The suppliers that get a section: those of the active rows, in the order of the supplier list, then
// any not in that list in the order of the rows.
QStringList PurchaseOrderRecipients(const std::vector<PurchaseOrderRow>& rows, const SupplierList& suppliers);
// The active rows of one recipient, in table order.
std::vector<PurchaseOrderRow> RecipientRows(const std::vector<PurchaseOrderRow>& rows,
                                            const QString& supplier);

// How a supplier's section is split into pages of 31 lines. The first page starts at 12 lines plus the
// free text's share (12 lines per 17 of text) and the logo's (one line per 30 pixels); the next pages
// at 3. Each table row takes a line. A page ends after a row that fills it, and after the last row
// when fewer than 13 lines are left, which the addresses and the greeting need.
struct PurchaseOrderPaging {
    std::vector<int> breaksAfter; // the rows (from 0) after which a page ends
    int pages = 1;
};
PurchaseOrderPaging PagePurchaseOrderSection(int rows, int freeTextLines, int logoHeight);

} // namespace pw
