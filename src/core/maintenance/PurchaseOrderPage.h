// The purchase order as a printable HTML page: one telefax section per supplier with the addresses,
// the free text, the ordered rows split into pages, the total and the greeting, written through the
// report writer so that every value from the user or a file is escaped. Also the telefax texts kept in
// the settings, and the order built from the stock groups for `pacewright purchase-order`.
#pragma once

#include "core/maintenance/PurchaseOrder.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class OrderStatusStore;
class PartStatusStore;
class SupplierList;
struct ReportContext;
struct Settings;

// The telefax details of the purchase order dialog's first page.
struct PurchaseOrderTexts {
    QString sender; // "Name of sender"
    QStringList freeText;
    QStringList billingAddress;
    QStringList deliveryAddress;
    bool keepEnglish = false; // "Keep telefax text in English"
    bool includePrice = true; // "Include price column"

    static PurchaseOrderTexts FromSettings(const Settings& settings);
    // Keeps the sender and the three texts in the settings; returns whether any of them changed (the
    // settings are then to be written).
    bool StoreInto(Settings& settings) const;
};

// "order.htm"
QString PurchaseOrderFileName();
// "No matching data found!": no row is ordered from any supplier.
QString NoPurchaseOrderDataMessage();

struct PurchaseOrderDocument {
    QString path;           // empty when nothing was written
    QStringList recipients; // the suppliers with a section, in order
};

// Writes the purchase order of the active rows to `path` (by default "order.htm" in the context's
// exports folder), with the logotype copied beside it. Fixed texts are in English when the telefax text
// is kept in English, else translated. Nothing is written when no row is ordered. Raises PwError when
// the folder or the page cannot be written; an older page then stays.
PurchaseOrderDocument WritePurchaseOrder(const std::vector<PurchaseOrderRow>& rows,
                                         const SupplierList& suppliers, const PurchaseOrderTexts& texts,
                                         const ReportContext& context, const QString& path = QString());

struct StockPurchaseOrder {
    PurchaseOrderDocument document;
    std::vector<PurchaseOrderRow> rows; // the table, rows without a supplier included
    int rowsWithoutSupplier = 0;        // ordered from nobody: left out of the page
};
// `pacewright purchase-order --from-stock [--exclude-pending] -o OUT.htm`: the rows of every stock
// group and every supplier, written to `path`. Rows of parts without a supplier have nobody to go to;
// they are left out and the context's sink is told how many. The order list is not changed.
StockPurchaseOrder WriteStockPurchaseOrder(const PartStatusStore& parts, const SupplierList& suppliers,
                                           const OrderStatusStore& orders, const PurchaseOrderTexts& texts,
                                           bool excludePending, const QString& path,
                                           const ReportContext& context);

} // namespace pw
