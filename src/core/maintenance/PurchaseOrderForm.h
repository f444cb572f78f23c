// What the "Export purchase order" dialog holds and checks, apart from its widgets: for an order from
// the stock groups the first page (groups and suppliers to tick, the telefax details), then the table
// of the second page with its editable cells and live total, and OK with its checks and the pending
// order lines it may add.
#pragma once

#include "core/maintenance/PurchaseOrderPage.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IPrompter;
class OrderStatusStore;
class PartStatusStore;
class SupplierList;
struct Settings;

// A list with a tick per entry and a master box that ticks or unticks all.
struct TickList {
    QStringList items;
    std::vector<bool> ticked;

    void SetAll(bool tick) { ticked.assign(static_cast<size_t>(items.size()), tick); }
    void SetTicked(int index, bool tick);
    // The master box: ticked when all are, unticked when none is, undecided between.
    Qt::CheckState MasterState() const;
    QStringList Ticked() const;
};

class PurchaseOrderForm {
public:
    // From the stock groups: the first page lists the stock groups and the supplier names, all ticked,
    // and the telefax details of the settings.
    static PurchaseOrderForm ForStock(const PartStatusStore& parts, const SupplierList& suppliers,
                                      const Settings& settings);
    // From selected order lines or parts: straight to the table.
    static PurchaseOrderForm ForRows(std::vector<PurchaseOrderRow> rows, const SupplierList& suppliers,
                                     const Settings& settings);

    bool HasFirstPage() const { return mFromStock; }
    bool OnSecondPage() const { return mSecondPage; }

    // First page.
    TickList groups;
    TickList suppliers;
    PurchaseOrderTexts texts;
    // "Next >>": asks "Exclude already ordered parts?" when the order list is not empty, then fills the
    // table from the ticked groups and suppliers.
    void Next(const PartStatusStore& parts, const OrderStatusStore& orders, IPrompter& prompter);
    // "<< Back"
    void Back() { mSecondPage = !mFromStock; }

    // Second page.
    static QString SecondPageText();
    const std::vector<PurchaseOrderRow>& Rows() const { return mRows; }
    // Only the quantity, price per piece, remark and supplier take a new text; returns whether it did.
    bool SetCell(int row, int column, const QString& text);
    // The supplier cell's choices.
    const QStringList& SupplierChoices() const { return mSupplierChoices; }
    // "Total cost: " and the total with one decimal, as the second page shows it after every edit.
    QString TotalText() const { return PurchaseOrderTotalText(mRows); }

    // OK: raises "You have to enter a supplier for the active rows!" when an active row has none; then
    // asks "Update pending orders with these orders?" when some row has an integer quantity and adds
    // the lines on Yes. The dialog stays open on the error.
    void Accept(OrderStatusStore& orders, double today, IPrompter& prompter);

private:
    bool mFromStock = false;
    bool mSecondPage = false;
    std::vector<PurchaseOrderRow> mRows;
    QStringList mSupplierChoices;
};

} // namespace pw
