// The editing commands of the part status page without their widgets: the part dialog's inputs with
// their presets and tick boxes, adding and editing parts (several at once), the derived values, the
// merging of rows that describe the same part, deleting and duplicating. Rows are positions in a
// group's parts; every change is logged and marks the store dirty.
#pragma once

#include "core/maintenance/PartRow.h"

#include <QString>
#include <QStringList>
#include <bitset>
#include <optional>
#include <vector>

namespace pw {

class IPrompter;
class PartStatusStore;

// The part dialog: the input of each field by column, in the form the row stores it (the inspection
// tasks as their comma text, see TasksToField). In multi-edit every input has a tick box and only
// ticked inputs are applied.
struct PartDialogState {
    PartRow values;
    std::bitset<kPartFieldCount> ticked;
    bool multi = false;
    bool stock = false;

    // Whether the input of the column is written by OK: an input of this group kind that is ticked
    // (single edits and adds apply every input).
    bool IsApplied(int column) const;
};

// Quantities range 1..100000 in a normal group and 0..100000 in a stock group; a negative value typed
// is taken as 0 first.
constexpr int kMaxPartQuantity = 100'000;
int ClampQuantity(int value, bool stock);
// The columns the dialog has an input for; the stock inputs (supplier, storage, price, required
// quantity) only in a stock group.
std::vector<int> PartInputColumns(bool stock);

// "Add part": the date is today, Qty. the given quantity in its range, Location, Part No. and Name as
// given, in a stock group the supplier when it is one of `supplierNames` and Req. Qty. 1.
PartDialogState AddPartPresets(bool stock, int quantity, const QString& location, const QString& supplier,
                               const QString& name, const QString& partNo, const QStringList& supplierNames,
                               double today);
// "Edit part" for the given rows, the first being the reference: an input is preset only when every
// row holds the same trimmed text; Qty. is the reference quantity (1 when no integer) plus
// `quantityIncrease`, Req. Qty. the reference value (1 when no integer), the supplier only when listed.
// With more than one row the tick boxes are shown, all unticked.
PartDialogState EditPartPresets(const PartStatusStore& store, int group, const std::vector<int>& rows,
                                int quantityIncrease, const QStringList& supplierNames);
// "Inspection done": empties the three since-inspection inputs (in multi-edit only the ticked ones).
void InspectionDone(PartDialogState& state);
// "Set as new": empties sessions, hours, mileage, starts and the since-inspection inputs and sets the
// date to today (in multi-edit only the ticked ones).
void SetAsNew(PartDialogState& state, double today);

// Appends a part with the dialog's values and its derived values and status, merges it with an equal
// part, logs "added" (the values as entered) and re-sorts when a sort is active. Returns the row that
// holds the part afterwards.
int AddPartToGrid(PartStatusStore& store, int group, const PartDialogState& state);
// Writes the applied inputs into every given row, recomputes the derived values whose actual value or
// limit was applied and the status, and logs "edited" for each. One row: re-sorted when a sort
// column's value changed, then merged with the rows its edited values now equal. Several rows: merged
// without a reference and re-sorted when a sort is active.
void EditSelectedPartsInGrid(PartStatusStore& store, int group, const std::vector<int>& rows,
                             const PartDialogState& state);

// Whether two field values count as equal for merging and moving: compared trimmed, with a number
// equal to 0 counting as empty ("0", "0.00" and "" are equal).
bool SamePartField(const QString& a, const QString& b);
// Whether two rows describe the same part: the first has a date, and fields 1 to 33 except the status
// and the quantity are equal, compared trimmed and with a number equal to 0 counting as empty.
bool IsSamePart(const PartRow& first, const PartRow& second);
// Folds rows that describe the same part into one with the summed quantity. Rows merge only when both
// quantities are integers, so no quantity is ever lost. With a reference, nothing happens unless at
// least two rows equal it. The rows end in part-number order. Returns whether rows were merged.
bool MergePartStatusRows(PartStatusStore& store, int group, const std::optional<PartRow>& reference);

// Removes the rows (invalid and repeated ones ignored), logging "deleted" for each part.
void DeleteParts(PartStatusStore& store, int group, const std::vector<int>& rows);
// Asks "Delete this part?" or "Delete these parts?" and deletes on OK. Returns whether it did.
bool ConfirmDeleteParts(PartStatusStore& store, int group, const std::vector<int>& rows, IPrompter& prompter);
// Appends a copy of the row with its status and logs "added". Returns the new row.
int DuplicatePart(PartStatusStore& store, int group, int row);

} // namespace pw
