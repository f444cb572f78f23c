/*
 * Holds the state of the maintenance item dialog: ForNewItem or ForItem fills it, the setters tie
 * the cost to the supplier, and Accept checks it before ToItem builds the item to store. Accept
 * also adds a newly typed supplier to the choices.
 */
#include "core/maintenance/MaintenanceItemForm.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

namespace pw {

MaintenanceItemForm MaintenanceItemForm::ForNewItem(const QDate& today, const QStringList& knownSuppliers)
{
    MaintenanceItemForm form;
    form.date = today;
    form.mSupplierChoices = knownSuppliers;
    return form;
}

MaintenanceItemForm MaintenanceItemForm::ForItem(const MaintenanceItem& item, const QDate& today,
                                                 const QStringList& knownSuppliers)
{
    MaintenanceItemForm form = ForNewItem(today, knownSuppliers);
    // An unreadable date keeps today's date from ForNewItem and records a notice quoting the
    // stored text.
    if (const std::optional<QDate> day = item.Day()) {
        form.date = *day;
    } else {
        form.mUnreadableDateNotice =
            Fmt(Tr("The stored date \"%s\" could not be read; today's date is shown instead."), {item.date});
    }
    form.mSupplier = item.supplier;
    // Kept even without a supplier (a hand-edited file), so that opening and confirming changes nothing.
    form.mCost = item.cost;
    form.description = item.description;
    return form;
}

void MaintenanceItemForm::SetSupplier(const QString& supplier)
{
    mSupplier = supplier;
    // Clearing the cost when the supplier becomes blank keeps the rule that only an item with a
    // supplier carries a cost.
    if (!CostEnabled())
        mCost.clear();
}

void MaintenanceItemForm::SetCost(const QString& cost)
{
    if (CostEnabled())
        mCost = cost;
}

void MaintenanceItemForm::ShowGroups(const QStringList& groups, const QString& preselect)
{
    mGroupsShown = true;
    mGroups = groups;
    // A preselect that is empty or not in the list leaves no group chosen, so Accept refuses until
    // ChooseGroup picks a listed one.
    mChosenGroup = groups.contains(preselect) ? preselect : QString();
}

void MaintenanceItemForm::ChooseGroup(const QString& group)
{
    mChosenGroup = mGroups.contains(group) ? group : QString();
}

void MaintenanceItemForm::CheckCost() const
{
    // A blank cost passes; any other text must satisfy IsFloatText.
    if (!mCost.trimmed().isEmpty() && !IsFloatText(mCost))
        throw PwError(Tr("Bad format of cost, must be a floating point value!"));
}

void MaintenanceItemForm::Accept()
{
    CheckCost();
    if (mGroupsShown && mChosenGroup.isEmpty())
        throw PwError(Tr("You have to select a group!"));
    // The supplier is compared trimmed and without regard to case, so "ab" is not added when "AB"
    // is offered; only the trimmed name joins the choices, while mSupplier itself stays as typed.
    const QString supplier = mSupplier.trimmed();
    if (supplier.isEmpty())
        return;
    for (const QString& known : std::as_const(mSupplierChoices)) {
        if (known.compare(supplier, Qt::CaseInsensitive) == 0)
            return;
    }
    mSupplierChoices << supplier;
}

MaintenanceItem MaintenanceItemForm::ToItem() const
{
    // Only the date is converted, through MaintenanceDateText; the other fields go in untrimmed.
    return {MaintenanceDateText(date), mCost, mSupplier, description};
}

} // namespace pw
