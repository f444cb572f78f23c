/*
 * Moves pieces of parts from one group of a PartStatusStore into another. MovePresets fills the
 * move dialog from the selection. MoveParts walks the selected rows from the highest position
 * down, because each move may erase its source row, and passes each row to HandlePartItemMove.
 * That function caps the quantity at what the row holds, clears empty entries of the same item in
 * a stock destination, and adds the pieces to an equal part or a new row. It then subtracts them
 * from the source and decides whether the emptied source row is erased, erased after a question,
 * or kept as an empty stock entry.
 */
#include "core/maintenance/PartMove.h"

#include "core/maintenance/PartEditing.h"
#include "core/maintenance/PartStatusStore.h"

#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

namespace {

using namespace partcol;

// An empty entry of the same stock item: the fields that name and price it are equal, and it holds
// no pieces.
bool IsEmptyStockEntryOf(const PartRow& entry, const PartRow& moved)
{
    // Dates, counters, Id and the quantity are left out, so an entry whose counters went with its
    // pieces still matches the moved part.
    static const std::vector<int> columns{
        Name,        PartNo,          Location,          Storage,          Supplier,
        Price,       ReqQty,          Comments,          HoursLimit,       MileageLimit,
        StartsLimit, InspectionHours, InspectionMileage, InspectionStarts, InspectionTasks,
        Link};
    const std::optional<int> qty = FieldInt(entry[Qty]);
    if (!(IsBlankField(entry[Qty]) || (qty && *qty == 0)))
        return false;
    return std::all_of(columns.begin(), columns.end(), [&](int c) {
        return SamePartField(entry[static_cast<size_t>(c)], moved[static_cast<size_t>(c)]);
    });
}

} // namespace

MoveDialogPresets MovePresets(const PartStatusStore& store, int group, const std::vector<int>& rows)
{
    MoveDialogPresets presets;
    if (!store.IsValidGroup(group))
        return presets;
    const PartGroup& g = store.Group(group);
    // Lists every other group in store order as a destination.
    for (int i = 0; i < store.GroupCount(); ++i) {
        if (i != group)
            presets.groups << store.Group(i).name;
    }
    std::vector<int> parts;
    for (int r : rows) {
        // Positions outside the group and rows that are not parts are skipped.
        if (r >= 0 && r < static_cast<int>(g.parts.size()) && IsPartRow(g.parts[static_cast<size_t>(r)]))
            parts.push_back(r);
    }
    if (parts.empty())
        return presets;
    const PartRow& first = g.parts[static_cast<size_t>(parts.front())];
    presets.several = parts.size() > 1;
    presets.partNo = presets.several ? Tr("Several parts selected") : first[PartNo].trimmed();
    presets.id = first[Id].trimmed();
    presets.name = first[Name].trimmed();
    presets.comments = first[Comments].trimmed();
    // With several parts the limit is 1 and the quantity input is hidden. A single part holding 5
    // gives a limit of 5 with the input shown, and one holding 1 hides it.
    presets.maxQuantity = presets.several ? 1 : std::max(1, PartQuantity(first));
    presets.quantityShown = !presets.several && presets.maxQuantity > 1;
    return presets;
}

void MoveParts(PartStatusStore& store, int group, const std::vector<int>& rows, const MoveRequest& request,
               IPrompter& prompter)
{
    store.RequireWritable();
    if (!store.IsValidGroup(group))
        return;
    // Repeats are removed, and the walk runs backward so that erasing a higher row never shifts a
    // lower one still to be moved.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        // Read again on each pass, because the previous move may have erased a row from this
        // vector.
        const std::vector<PartRow>& parts = store.Group(group).parts;
        if (*it < 0 || *it >= static_cast<int>(parts.size()) || !IsPartRow(parts[static_cast<size_t>(*it)]))
            continue;
        const PartRow& row = parts[static_cast<size_t>(*it)];
        // Move-all takes the row's integer quantity; when that is not an integer, the requested
        // quantity is used.
        const int quantity =
            request.moveAll ? FieldInt(row[Qty]).value_or(request.quantity) : request.quantity;
        const QString date = request.setDate ? request.date : row[Changed].trimmed();
        HandlePartItemMove(store, group, *it, date, quantity, request.destination, prompter);
    }
}

void HandlePartItemMove(PartStatusStore& store, int group, int row, const QString& dateText, int quantity,
                        const QString& destination, IPrompter& prompter)
{
    store.RequireWritable();
    // The destination is looked up by name. An unknown group, the source group itself or a bad row
    // does nothing.
    const int target = store.GetPartStatusIndexForGroup(destination);
    if (!store.IsValidGroup(group) || !store.IsValidGroup(target) || target == group || row < 0 ||
        row >= static_cast<int>(store.Group(group).parts.size()))
        return;
    // Copied, because the source row is changed or erased below while its original values are
    // still needed for matching, dating and the memo.
    const PartRow moved = store.Group(group).parts[static_cast<size_t>(row)];
    // Pieces that are not there cannot be moved.
    if (const std::optional<int> held = FieldInt(moved[Qty]))
        quantity = std::min(quantity, *held);
    // A source quantity that is no integer does not cap the request; a quantity of zero or less
    // moves nothing.
    if (quantity <= 0)
        return;

    PartGroup& dst = store.EditGroup(target);
    if (dst.stock) {
        // Empty entries of the same item are removed first, so the pieces are counted into a real
        // part or a new row.
        dst.parts.erase(
            std::remove_if(dst.parts.begin(), dst.parts.end(),
                           [&](const PartRow& entry) { return IsEmptyStockEntryOf(entry, moved); }),
            dst.parts.end());
    }
    // Compared with the row as it is (its own date), then dated as moved.
    int at = -1;
    for (size_t i = 0; i < dst.parts.size(); ++i) {
        if (IsSamePart(moved, dst.parts[i])) {
            at = static_cast<int>(i);
            break;
        }
    }
    if (at >= 0) {
        PartRow& equal = dst.parts[static_cast<size_t>(at)];
        // An existing quantity that is not an integer counts as 0. For example, "2" plus 3 moved
        // gives 5, while "x" plus 3 gives 3.
        equal[Qty] = QString::number(qint64(FieldInt(equal[Qty]).value_or(0)) + quantity);
        equal[Changed] = dateText;
    } else {
        PartRow copy = moved;
        copy[Changed] = dateText;
        copy[Qty] = QString::number(quantity);
        dst.parts.push_back(copy);
        at = static_cast<int>(dst.parts.size()) - 1;
    }
    SetPartStatusState(dst.parts[static_cast<size_t>(at)], dst.stock);

    PartGroup& src = store.EditGroup(group);
    PartRow& source = src.parts[static_cast<size_t>(row)];
    // Example: 5 held and 3 moved leave 2. A source quantity that is not an integer leaves 0, so
    // the row is handled as emptied.
    const int left = std::max(0, FieldInt(source[Qty]).value_or(0) - quantity);
    source[Qty] = QString::number(left);
    SetPartStatusState(source, src.stock);
    // Normal source: erased. Stock to stock: erased only on Yes. Stock to normal: kept as an empty
    // entry.
    if (left == 0) {
        if (!src.stock) {
            src.parts.erase(src.parts.begin() + row);
        } else if (dst.stock) {
            if (prompter.Ask(PromptKind::Question,
                             Fmt(Tr("Delete \"%s\" from original group?"), {moved[Name].trimmed()}),
                             PromptButtons::YesNo) == PromptAnswer::Yes)
                src.parts.erase(src.parts.begin() + row);
        } else {
            // The shelf keeps the item as an empty entry; its counters went with the piece.
            source[Id] = QString();
            for (int c = Hours; c <= StartsLeft; ++c)
                source[static_cast<size_t>(c)] = QString();
            for (int c = HoursSinceInspection; c <= StartsUntilInspection; ++c)
                source[static_cast<size_t>(c)] = QString();
            source[Sessions] = QStringLiteral("0");
            SetPartStatusState(source, src.stock);
        }
    }
    // Logs the moved part's name, the quantity and both group names after the rows are changed.
    store.PartStatusMemoMove(src.name, moved[Name], quantity, dst.name);
    store.PartStatusIsDirty();
}

} // namespace pw
