/*
 * Carries what arrived with an order into the part status store and the maintenance log.
 * OrderPartUpdate's constructor works out, for each applied order line, how many pieces newly
 * arrived. Next then resolves each line to a part row of the chosen group by trimmed part number
 * and name, asking a chooser when several match, or to a new part. Apply adds the pieces to the
 * found rows before sending new parts through the add-part dialog. OrderMaintenanceUpdate::Start
 * seeds a maintenance item form from the same lines, and its Apply appends one item per line to
 * the chosen log group.
 */
#include "core/maintenance/OrderReceiving.h"

#include "core/maintenance/MaintenanceLog.h"
#include "core/maintenance/OrderForm.h"
#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/PartStatusStore.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

namespace {

// The received quantity of the stored lines the form edits (0 for a line being added), in the order
// of AppliedLines.
std::vector<int> ReceivedBeforeEdit(const OrderForm& form, const OrderStatusStore& orders)
{
    // For an added line the store holds nothing yet, so a single 0 is returned. For an edit, IDs
    // no longer in the store add no entry, so the result can be shorter than the form's lines; the
    // constructor's loop stops at the shorter of the two.
    std::vector<int> before;
    if (form.IsAdd()) {
        before.push_back(0);
        return before;
    }
    for (const int id : form.Ids()) {
        const int index = orders.IndexOfId(id);
        if (index >= 0)
            before.push_back(ReceivedQuantity(orders.At(index)));
    }
    return before;
}

// Pieces that arrived with the edit: the received quantity less the one before, or the received
// quantity itself when that is lower than before.
int NewlyReceived(int received, int before)
{
    // With received 5 and before 3 this gives 2. With received 2 and before 5 the difference is
    // -3, so 2 is returned.
    const int diff = received - before;
    return diff < 0 ? received : diff;
}

void RequireGroup(int group)
{
    // GetPartStatusIndexForGroup gives a negative index when the chosen name no longer names a
    // group of the store.
    if (group < 0)
        throw PwError(Tr("Could not find this group!"));
}

} // namespace

std::vector<int> MatchingParts(const PartStatusStore& store, int group, const QString& partNo,
                               const QString& name)
{
    std::vector<int> rows;
    // With an invalid group there are no matches.
    if (!store.IsValidGroup(group))
        return rows;
    const QString pn = partNo.trimmed();
    const QString nm = name.trimmed();
    const std::vector<PartRow>& parts = store.Group(group).parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Comparison is exact after trimming and case-sensitive, so "ab-1" and "AB-1" are
        // different parts.
        if (parts[i][partcol::PartNo].trimmed() == pn && parts[i][partcol::Name].trimmed() == nm)
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

OrderPartUpdate::OrderPartUpdate(const OrderForm& form, const OrderStatusStore& orders,
                                 const PartStatusStore& parts)
{
    using namespace ordercol;
    // An empty or non-numeric received quantity counts as 0.
    const int received = TryTextToInt(form.Value(ReceivedQty)).value_or(0);
    // Passes when "All received" is ticked, or when the received quantity is applied to the edit
    // and above 0. For example, a field of "0" with "All received" unticked raises the error.
    if (!form.AllReceived() && !(form.IsApplied(ReceivedQty) && received > 0))
        throw PwError(Tr("No quantity selected!"));
    mGroups = parts.GroupNames();
    const std::vector<OrderLine> lines = form.AppliedLines(orders);
    const std::vector<int> before = ReceivedBeforeEdit(form, orders);
    for (size_t i = 0; i < lines.size() && i < before.size(); ++i) {
        const OrderLine& line = lines[i];
        Source source{line, 0};
        if (lines.size() == 1) {
            // A single line uses the form's own received-before count. With 10 ordered and 4
            // received before, "All received" gives 6. Without it, a received field of 7 gives 3.
            source.quantity = form.AllReceived() ? OrderedQuantity(line).value_or(0) - form.ReceivedBefore()
                                                 : NewlyReceived(received, form.ReceivedBefore());
        } else if (form.AllReceived()) {
            // With 5 ordered and 5 received before, missing is 0, and the line still counts 1
            // piece.
            const int missing = OrderedQuantity(line).value_or(0) - before[i];
            source.quantity = missing <= 0 ? 1 : missing;
        } else {
            // Each line counts what arrived on it, as a single line does.
            source.quantity = NewlyReceived(ReceivedQuantity(line), before[i]);
        }
        mLines.push_back(std::move(source));
    }
    // Only a single line fills the editable inputs. With several lines they stay empty, and Next
    // reads each line's own fields and quantity instead.
    if (mLines.size() == 1) {
        const OrderLine& line = mLines.front().line;
        partNo = line[PartNo];
        name = line[Name];
        supplier = line[Supplier];
        location = line[Location];
        quantity = mLines.front().quantity;
    }
}

QString OrderPartUpdate::Title()
{
    return Tr("Update Part Status");
}

QString OrderPartUpdate::FirstPageTitle()
{
    return Tr("Select what to update");
}

QString OrderPartUpdate::SecondPageTitle()
{
    return Tr("Selected parts to update");
}

QString OrderPartUpdate::SecondPageText()
{
    return Tr(
        "Press OK to update/add parts. Note that the Qty value is already updated in the next dialog, just "
        "press OK if it looks ok.");
}

void OrderPartUpdate::ChooseGroup(const QString& group)
{
    mGroup = mGroups.contains(group) ? group : QString();
}

bool OrderPartUpdate::CanGoNext() const
{
    // The quantity input is checked only for one line. With several lines, their computed
    // quantities are taken as they are.
    return !mGroup.isEmpty() && !mLines.empty() && (!ShowsLineInputs() || quantity > 0);
}

bool OrderPartUpdate::Next(const PartStatusStore& parts, const PartMatchChooser& choose)
{
    // The group is looked up again by name, so a store changed after ChooseGroup is caught here.
    const int group = parts.GetPartStatusIndexForGroup(mGroup);
    RequireGroup(group);
    std::vector<OrderPartTarget> targets;
    for (const Source& source : mLines) {
        using namespace ordercol;
        // For a single line, the user-edited inputs replace the line's fields and quantity.
        const bool one = ShowsLineInputs();
        const QString pn = (one ? partNo : source.line[PartNo]).trimmed();
        const QString nm = (one ? name : source.line[Name]).trimmed();
        OrderPartTarget target;
        target.quantity = one ? quantity : source.quantity;
        const std::vector<int> matches = MatchingParts(parts, group, pn, nm);
        // A missing chooser, a cancel, or a row outside the matches all return false. Targets are
        // built locally, so mTargets and the page stay as they were.
        if (matches.size() > 1) {
            const std::optional<int> chosen =
                choose ? choose(Tr("Select part status item to update"),
                                Tr("More than one match found, please select what part to update."), matches)
                       : std::nullopt;
            if (!chosen || std::find(matches.begin(), matches.end(), *chosen) == matches.end())
                return false;
            target.row = *chosen;
        } else if (matches.size() == 1) {
            target.row = matches.front();
        }
        // A found part is copied whole. A new part gets only part number, name, supplier and
        // location set.
        if (target.row >= 0) {
            target.part = parts.Group(group).parts[static_cast<size_t>(target.row)];
        } else {
            target.part[partcol::PartNo] = pn;
            target.part[partcol::Name] = nm;
            target.part[partcol::Supplier] = (one ? supplier : source.line[Supplier]).trimmed();
            target.part[partcol::Location] = (one ? location : source.line[Location]).trimmed();
        }
        // Qty shows the arriving pieces, not the new total. Apply adds the target's quantity to
        // the stored row, not this text.
        target.part[partcol::Qty] = QString::number(target.quantity);
        targets.push_back(std::move(target));
    }
    mTargets = std::move(targets);
    mSecondPage = true;
    return true;
}

void OrderPartUpdate::Back()
{
    mSecondPage = false;
    mTargets.clear();
}

QString OrderPartUpdate::Apply(PartStatusStore& parts, const QStringList& supplierNames, double now,
                               const AddPartDialog& addPart)
{
    // Checked before anything changes, so a read-only store is left untouched.
    parts.RequireWritable();
    const int group = parts.GetPartStatusIndexForGroup(mGroup);
    RequireGroup(group);
    // Found parts first: adding a part may merge and re-sort the rows the others were found at.
    {
        PartGroup& g = parts.EditGroup(group);
        for (const OrderPartTarget& t : mTargets) {
            // A row index from Next that is now out of range is skipped.
            if (t.row < 0 || t.row >= static_cast<int>(g.parts.size()))
                continue;
            PartRow& part = g.parts[static_cast<size_t>(t.row)];
            // The sum is taken in 64 bits and clamped. For example, a stored "abc" counts 0, so
            // adding 3 gives 3, and a negative sum becomes 0.
            const qint64 sum = qint64(FieldInt(part[partcol::Qty]).value_or(0)) + t.quantity;
            part[partcol::Qty] = QString::number(std::clamp<qint64>(sum, 0, kMaxPartQuantity));
            // The row's status is recomputed from its new quantity and the group's stock setting.
            SetPartStatusState(part, g.stock);
        }
    }
    for (const OrderPartTarget& t : mTargets) {
        if (t.row >= 0)
            continue;
        const PartRow& p = t.part;
        const PartDialogState preset =
            AddPartPresets(parts.IsStockGroup(group), t.quantity, p[partcol::Location], p[partcol::Supplier],
                           p[partcol::Name], p[partcol::PartNo], supplierNames, now);
        // With no dialog the preset is added as it is. A cancelled dialog skips that part only.
        const std::optional<PartDialogState> state = addPart ? addPart(preset) : std::optional(preset);
        if (state)
            AddPartToGrid(parts, group, *state);
    }
    // The group is stamped and the store marked unsaved even when every new part was cancelled.
    parts.SetLastUpdated(group, now);
    parts.PartStatusIsDirty();
    return Tr("Part Status has been updated!");
}

std::optional<OrderMaintenanceUpdate> OrderMaintenanceUpdate::Start(const OrderForm& order,
                                                                    const OrderStatusStore& orders,
                                                                    const MaintenanceLog& log,
                                                                    const QString& shownPartGroup,
                                                                    double today, IPrompter& prompter)
{
    using namespace ordercol;
    OrderMaintenanceUpdate update;
    update.mLines = order.AppliedLines(orders);
    // With no applied lines, nothing is asked and no dialog starts.
    if (update.mLines.empty())
        return std::nullopt;
    const QString first = update.mLines.front()[Supplier].trimmed();
    // Suppliers are compared trimmed and case-sensitive, so a single line never differs.
    update.mSuppliersDiffer = std::any_of(update.mLines.begin(), update.mLines.end(),
                                          [&](const OrderLine& l) { return l[Supplier].trimmed() != first; });
    if (update.mSuppliersDiffer &&
        prompter.Ask(
            PromptKind::Warning,
            Tr("These order items have different suppliers, continue using their respective suppliers "
               "anyway?"),
            PromptButtons::YesNo) != PromptAnswer::Yes)
        return std::nullopt;

    // Today is kept unless the received date is applied, ticked and parses. Text that fails to
    // parse silently keeps today.
    QDate date = ValueToDateTime(today).date();
    double received = 0;
    if (order.IsApplied(ReceivedDate) && order.ReceivedDateTicked() &&
        ParseDateText(order.Value(ReceivedDate).trimmed(), &received))
        date = ValueToDateTime(received).date();
    update.form = MaintenanceItemForm::ForNewItem(date, log.KnownSuppliers());
    update.form.ShowGroups(log.GroupNames(), shownPartGroup);
    // When suppliers differ, the form's supplier is left at its default, and Apply uses each
    // line's own.
    if (!update.mSuppliersDiffer)
        update.form.SetSupplier(order.Value(Supplier).trimmed());
    if (update.ShowsDescriptionAndCost()) {
        update.form.description = update.mLines.front()[Name];
        update.form.SetCost(update.mLines.front()[Price]);
    }
    return update;
}

QString OrderMaintenanceUpdate::Apply(MaintenanceLog& log)
{
    using namespace ordercol;
    // Accept runs the dialog's checks and can throw before anything is appended.
    form.Accept();
    std::vector<MaintenanceItem> items;
    if (ShowsDescriptionAndCost()) {
        items.push_back(form.ToItem());
    } else {
        // With several lines, every item shares the dialog's date. Price, supplier and name come
        // per line, trimmed.
        const QString date = MaintenanceDateText(form.date);
        for (const OrderLine& line : mLines) {
            const QString supplierName =
                mSuppliersDiffer ? line[Supplier].trimmed() : form.Supplier().trimmed();
            items.push_back({date, line[Price].trimmed(), supplierName, line[Name].trimmed()});
        }
    }
    // One call appends all the items to the group chosen in the form.
    log.AppendItemsToGroup(form.ChosenGroup(), items, true);
    if (items.size() == 1)
        return Tr("This item has been added to the maintenance log");
    return Fmt(Tr("%d items has been added to the maintenance log"), {QString::number(items.size())});
}

} // namespace pw
