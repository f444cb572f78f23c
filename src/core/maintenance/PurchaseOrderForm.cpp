/*
 * Keeps the dialog's state apart from its widgets. A TickList pairs names with ticks. A stock form
 * starts on the ticked first page and builds its table in Next, while ForRows goes straight to a
 * ready table. SetCell edits the table, and Accept checks it before it may add pending order
 * lines.
 */
#include "core/maintenance/PurchaseOrderForm.h"

#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/SupplierList.h"

#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

void TickList::SetTicked(int index, bool tick)
{
    // Out-of-range indexes are ignored, and the resize lets a tick be set after items grew without
    // SetAll, with new entries unticked.
    if (index < 0 || index >= items.size())
        return;
    ticked.resize(static_cast<size_t>(items.size()), false);
    ticked[static_cast<size_t>(index)] = tick;
}

Qt::CheckState TickList::MasterState() const
{
    const auto count = std::count(ticked.begin(), ticked.end(), true);
    if (count == 0)
        return Qt::Unchecked;
    return count == items.size() ? Qt::Checked : Qt::PartiallyChecked;
}

QStringList TickList::Ticked() const
{
    QStringList names;
    // Stops at the shorter of items and ticked, so entries without a tick count as unticked.
    for (qsizetype i = 0; i < items.size() && i < static_cast<qsizetype>(ticked.size()); ++i) {
        if (ticked[static_cast<size_t>(i)])
            names << items[i];
    }
    return names;
}

PurchaseOrderForm PurchaseOrderForm::ForStock(const PartStatusStore& parts, const SupplierList& supplierList,
                                              const Settings& settings)
{
    PurchaseOrderForm form;
    form.mFromStock = true;
    form.groups.items = StockGroupNames(parts);
    form.groups.SetAll(true);
    form.suppliers.items = supplierList.CompanyNames();
    // Duplicates are removed before ticking, and the table's supplier choices are the same
    // deduplicated names.
    form.suppliers.items.removeDuplicates();
    form.suppliers.SetAll(true);
    form.texts = PurchaseOrderTexts::FromSettings(settings);
    form.mSupplierChoices = form.suppliers.items;
    return form;
}

PurchaseOrderForm PurchaseOrderForm::ForRows(std::vector<PurchaseOrderRow> rows,
                                             const SupplierList& supplierList, const Settings& settings)
{
    PurchaseOrderForm form;
    // No first page here, so Next does nothing and Back stays on the table.
    form.mSecondPage = true;
    form.mRows = std::move(rows);
    form.texts = PurchaseOrderTexts::FromSettings(settings);
    form.mSupplierChoices = supplierList.CompanyNames();
    form.mSupplierChoices.removeDuplicates();
    return form;
}

void PurchaseOrderForm::Next(const PartStatusStore& parts, const OrderStatusStore& orders,
                             IPrompter& prompter)
{
    if (!mFromStock)
        return;
    const bool exclude = AskExcludePending(orders, prompter);
    // The table is rebuilt on every Next, so edits made before going Back are lost.
    mRows = PurchaseRowsFromStock(parts, {groups.Ticked(), suppliers.Ticked(), exclude}, orders);
    mSecondPage = true;
}

QString PurchaseOrderForm::SecondPageText()
{
    return Tr(
        "Here are all parts you need to order. To change supplier just select a new one from the list, to "
        "remove a part from the order just set its quantity to 0.");
}

bool PurchaseOrderForm::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= static_cast<int>(mRows.size()) || !IsPurchaseColumnEditable(column))
        return false;
    // Line breaks become spaces before trimming, so a cell stays one line. For example, " 3\n"
    // becomes "3".
    QString value = text;
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    mRows[static_cast<size_t>(row)][static_cast<size_t>(column)] = value.trimmed();
    return true;
}

void PurchaseOrderForm::Accept(OrderStatusStore& orders, double today, IPrompter& prompter)
{
    // The check raises before anything is asked, so no pending line is added while an active row
    // lacks a supplier.
    CheckPurchaseOrderRows(mRows);
    AskAndAddPendingOrders(mRows, orders, today, prompter);
}

} // namespace pw
