/*
 * Implements the part dialog's state and the commands that change the rows of a PartStatusStore
 * group. StoredInput turns a dialog input into stored text, and ApplyInputs writes those inputs,
 * recomputes only the derived fields whose actual value or limit was written, and resets the
 * status. Whether two rows are the same part is decided field by field through MergeForm, which
 * trims and treats a numeric zero as empty. MergePartStatusRows orders rows by part number and
 * merge key so that equal parts become neighbours, then folds them. Changing commands reach the
 * group through EditGroup, log through the memo calls and mark the store dirty.
 */
#include "core/maintenance/PartEditing.h"

#include "core/maintenance/PartStatusStore.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <numeric>

namespace pw {

namespace {

using namespace partcol;

// The inputs of the dialog in the order it shows them.
const std::vector<int>& CommonInputs()
{
    // Built once. The order of this list is the dialog's order and also the order in which
    // ApplyInputs writes the inputs.
    static const std::vector<int> columns{Changed,
                                          PartNo,
                                          Id,
                                          Name,
                                          Qty,
                                          Sessions,
                                          Location,
                                          Comments,
                                          Hours,
                                          HoursLimit,
                                          Mileage,
                                          MileageLimit,
                                          Starts,
                                          StartsLimit,
                                          HoursSinceInspection,
                                          InspectionHours,
                                          MileageSinceInspection,
                                          InspectionMileage,
                                          StartsSinceInspection,
                                          InspectionStarts,
                                          InspectionTasks,
                                          Link};
    return columns;
}

const std::vector<int>& StockInputs()
{
    // Appended after the common inputs only for a stock group; see PartInputColumns.
    static const std::vector<int> columns{ReqQty, Price, Supplier, Storage};
    return columns;
}

// A text compared for merging: trimmed, and a number equal to 0 is no value.
QString MergeForm(const QString& text)
{
    // Worked cases: "0.00" has no digit from 1 to 9, parses to 0 and becomes empty; "10" returns
    // at its '1'; "007" is returned as it is, so it does not equal "7".
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Only a text without the digits 1 to 9 can be a zero; most fields are skipped cheaply.
    for (QChar c : t) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return t;
    }
    const std::optional<double> v = TryTextToFloat(t);
    return v && *v == 0.0 ? QString() : t;
}

bool IsComparedField(int column)
{
    // Columns before Changed are never compared, and neither are Status or Qty, so rows that
    // differ only in quantity or status still count as one part.
    return column >= Changed && column != Status && column != Qty;
}

// The compared fields of a row as one text, so that rows of the same part sort next to each other.
QString MergeKey(const PartRow& row)
{
    // Each field is followed by the 0x1f separator, so the field boundaries count: "ab" then ""
    // gives a different key from "a" then "b".
    QString key;
    for (int c = Changed; c < kPartFieldCount; ++c) {
        if (IsComparedField(c)) {
            key += MergeForm(row[static_cast<size_t>(c)]);
            key += QChar(0x1f);
        }
    }
    return key;
}

std::vector<int> ValidRows(const PartStatusStore& store, int group, const std::vector<int>& rows)
{
    std::vector<int> valid;
    // An invalid group gives no rows. Positions outside the group are dropped, and repeats are
    // kept once in first-seen order, so the first caller row that is valid stays first and acts as
    // the reference.
    if (!store.IsValidGroup(group))
        return valid;
    const int count = static_cast<int>(store.Group(group).parts.size());
    for (int r : rows) {
        if (r >= 0 && r < count && std::find(valid.begin(), valid.end(), r) == valid.end())
            valid.push_back(r);
    }
    return valid;
}

QString StoredInput(int column, const QString& text, bool stock)
{
    // Only a quantity that parses as an integer is clamped. For example, Qty "-5" in a normal
    // group becomes 0 and then 1, while a non-integer text is stored as typed.
    const QString value = SingleLineField(text).trimmed();
    if (column == Qty || column == ReqQty) {
        if (const std::optional<int> n = FieldInt(value))
            return QString::number(ClampQuantity(*n, column == ReqQty || stock));
    }
    return value;
}

void ApplyInputs(PartRow& row, const PartDialogState& state, bool stock)
{
    // Records which columns were written, so a derived field is recomputed only when its actual
    // value or its limit was applied. The status is set every time.
    std::bitset<kPartFieldCount> applied;
    for (int column : PartInputColumns(stock)) {
        if (!state.IsApplied(column))
            continue;
        row[static_cast<size_t>(column)] =
            StoredInput(column, state.values[static_cast<size_t>(column)], stock);
        applied.set(static_cast<size_t>(column));
    }
    for (const DerivedField& d : DerivedFields()) {
        if (applied.test(static_cast<size_t>(d.actual)) || applied.test(static_cast<size_t>(d.limit)))
            RecomputeDerived(row, d.result);
    }
    SetPartStatusState(row, stock);
}

// Returns the first row equal to the part by IsSamePart, or -1 when there is none.
int FindPart(const std::vector<PartRow>& parts, const PartRow& part)
{
    for (size_t i = 0; i < parts.size(); ++i) {
        if (IsSamePart(part, parts[i]))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool PartDialogState::IsApplied(int column) const
{
    // A column that is no input for this group kind is never applied, even if it is ticked.
    // Outside multi-edit every input is applied.
    const std::vector<int> inputs = PartInputColumns(stock);
    if (std::find(inputs.begin(), inputs.end(), column) == inputs.end())
        return false;
    return !multi || ticked.test(static_cast<size_t>(column));
}

int ClampQuantity(int value, bool stock)
{
    // Examples: (150000, false) gives 100000, (-3, true) gives 0, and (0, false) gives 1.
    return std::clamp(std::max(value, 0), stock ? 0 : 1, kMaxPartQuantity);
}

std::vector<int> PartInputColumns(bool stock)
{
    std::vector<int> columns = CommonInputs();
    if (stock)
        columns.insert(columns.end(), StockInputs().begin(), StockInputs().end());
    return columns;
}

PartDialogState AddPartPresets(bool stock, int quantity, const QString& location, const QString& supplier,
                               const QString& name, const QString& partNo, const QStringList& supplierNames,
                               double today)
{
    PartDialogState state;
    state.stock = stock;
    state.values[Changed] = FormatDateValue(today);
    state.values[Location] = location.trimmed();
    state.values[PartNo] = partNo.trimmed();
    state.values[Name] = name.trimmed();
    state.values[Qty] = QString::number(ClampQuantity(quantity, stock));
    if (stock) {
        state.values[ReqQty] = QStringLiteral("1");
        // The supplier is preset only when its trimmed text is exactly one of the listed names;
        // otherwise it stays empty.
        if (supplierNames.contains(supplier.trimmed()))
            state.values[Supplier] = supplier.trimmed();
    }
    return state;
}

PartDialogState EditPartPresets(const PartStatusStore& store, int group, const std::vector<int>& rows,
                                int quantityIncrease, const QStringList& supplierNames)
{
    PartDialogState state;
    // An invalid group or no valid rows returns the default state: not multi, not stock, every
    // input empty.
    const std::vector<int> valid = ValidRows(store, group, rows);
    if (valid.empty())
        return state;
    const PartGroup& g = store.Group(group);
    state.stock = g.stock;
    state.multi = valid.size() > 1;
    const PartRow& reference = g.parts[static_cast<size_t>(valid.front())];
    for (int column : PartInputColumns(g.stock)) {
        const QString value = reference[static_cast<size_t>(column)].trimmed();
        // An input whose rows disagree stays empty, so in multi-edit nothing is preset for it.
        const bool same = std::all_of(valid.begin(), valid.end(), [&](int r) {
            return g.parts[static_cast<size_t>(r)][static_cast<size_t>(column)].trimmed() == value;
        });
        if (same)
            state.values[static_cast<size_t>(column)] = value;
    }
    // Qty is set even when the rows disagree. A reference of "3" with an increase of 2 gives 5,
    // and a reference of "x" gives 1 + 2 = 3, both clamped for the group kind.
    const int quantity = FieldInt(reference[Qty]).value_or(1);
    state.values[Qty] = QString::number(ClampQuantity(quantity + quantityIncrease, g.stock));
    if (g.stock) {
        state.values[ReqQty] = QString::number(ClampQuantity(FieldInt(reference[ReqQty]).value_or(1), true));
        // A preset supplier that is no longer listed is cleared.
        if (!supplierNames.contains(state.values[Supplier]))
            state.values[Supplier] = QString();
    }
    return state;
}

void InspectionDone(PartDialogState& state)
{
    // Through IsApplied, unticked inputs in multi-edit keep their values.
    for (int column : {HoursSinceInspection, MileageSinceInspection, StartsSinceInspection}) {
        if (state.IsApplied(column))
            state.values[static_cast<size_t>(column)] = QString();
    }
}

void SetAsNew(PartDialogState& state, double today)
{
    for (int column : {Sessions, Hours, Mileage, Starts, HoursSinceInspection, MileageSinceInspection,
                       StartsSinceInspection}) {
        if (state.IsApplied(column))
            state.values[static_cast<size_t>(column)] = QString();
    }
    if (state.IsApplied(Changed))
        state.values[Changed] = FormatDateValue(today);
}

int AddPartToGrid(PartStatusStore& store, int group, const PartDialogState& state)
{
    store.RequireWritable();
    if (!store.IsValidGroup(group))
        return -1;
    PartGroup& g = store.EditGroup(group);
    // The copy is forced to single-edit and to the group's kind, so every input of this group is
    // applied whatever the ticks say.
    PartDialogState all = state;
    all.multi = false;
    all.stock = g.stock;
    PartRow row;
    ApplyInputs(row, all, g.stock);
    // A fresh row has no earlier derived values, so all of them are computed here, not only those
    // whose inputs ApplyInputs saw.
    RecomputeAllDerived(row);
    SetPartStatusState(row, g.stock);
    g.parts.push_back(row);
    // The merge may fold the new row into an existing one, and the sort may move it, so its
    // position is searched for afterwards. When it is not found, the last row is returned.
    MergePartStatusRows(store, group, std::nullopt);
    store.PartStatusMemoUpdate(g.name, row, PartAction::Added);
    store.SortGroup(group);
    store.PartStatusIsDirty();
    const int at = FindPart(g.parts, row);
    return at >= 0 ? at : static_cast<int>(g.parts.size()) - 1;
}

void EditSelectedPartsInGrid(PartStatusStore& store, int group, const std::vector<int>& rows,
                             const PartDialogState& state)
{
    const std::vector<int> valid = ValidRows(store, group, rows);
    if (valid.empty())
        return;
    PartGroup& g = store.EditGroup(group);
    PartDialogState applied = state;
    applied.stock = g.stock;
    // Ticks count only when several valid rows are edited; a single row gets every input.
    applied.multi = valid.size() > 1 && state.multi;
    // Kept as a copy to compare the sort columns' values after the edit.
    const PartRow before = g.parts[static_cast<size_t>(valid.front())];
    for (int r : valid) {
        PartRow& row = g.parts[static_cast<size_t>(r)];
        ApplyInputs(row, applied, g.stock);
        store.PartStatusMemoUpdate(g.name, row, PartAction::Edited);
    }
    store.PartStatusIsDirty();
    if (valid.size() > 1) {
        MergePartStatusRows(store, group, std::nullopt);
        store.SortGroup(group);
        return;
    }
    const PartRow after = g.parts[static_cast<size_t>(valid.front())];
    // Example: when the group sorts by Name and the edit changes "Chain" to "Belt", the trimmed
    // texts differ and the group is sorted again.
    const bool sortValueChanged = std::any_of(g.sort.begin(), g.sort.end(), [&](const SortSetting& s) {
        return before[static_cast<size_t>(s.column)].trimmed() !=
               after[static_cast<size_t>(s.column)].trimmed();
    });
    if (sortValueChanged)
        store.SortGroup(group);
    // Keyed on the edited values: an edit that makes the part equal to another one folds them.
    if (MergePartStatusRows(store, group, after))
        store.SortGroup(group);
}

bool SamePartField(const QString& a, const QString& b)
{
    return MergeForm(a) == MergeForm(b);
}

bool IsSamePart(const PartRow& first, const PartRow& second)
{
    // Only the first row has to be a part row; the second one is not checked.
    if (!IsPartRow(first))
        return false;
    for (int c = Changed; c < kPartFieldCount; ++c) {
        if (IsComparedField(c) &&
            MergeForm(first[static_cast<size_t>(c)]) != MergeForm(second[static_cast<size_t>(c)]))
            return false;
    }
    return true;
}

bool MergePartStatusRows(PartStatusStore& store, int group, const std::optional<PartRow>& reference)
{
    store.RequireWritable();
    if (!store.IsValidGroup(group))
        return false;
    PartGroup& g = store.EditGroup(group);
    std::vector<PartRow>& parts = g.parts;
    // With a reference that matches fewer than two rows, the call returns early: no reordering and
    // no dirty mark.
    if (reference && std::count_if(parts.begin(), parts.end(),
                                   [&](const PartRow& row) { return IsSamePart(*reference, row); }) < 2)
        return false;

    std::vector<QString> keys;
    keys.reserve(parts.size());
    for (const PartRow& row : parts)
        keys.push_back(MergeKey(row));
    std::vector<int> order(parts.size());
    std::iota(order.begin(), order.end(), 0);
    // Part number decides first, through CompareSortCells; ties are broken by merge key so that
    // equal parts end up adjacent. The stable sort keeps stored order among identical keys.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = CompareSortCells(parts[static_cast<size_t>(a)][PartNo],
                                       parts[static_cast<size_t>(b)][PartNo], false);
        if (c != 0)
            return c < 0;
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    // When the order is still the identity, the rows are left untouched.
    bool changed = !std::is_sorted(order.begin(), order.end());
    if (changed) {
        std::vector<PartRow> sorted;
        sorted.reserve(parts.size());
        for (int i : order)
            sorted.push_back(std::move(parts[static_cast<size_t>(i)]));
        parts = std::move(sorted);
    }

    bool merged = false;
    // Walks upward so that erasing row i+1 never shifts a row still to be visited, and chains fold
    // into one. For example, quantities 2, 3 and 4 become 7 at i=1 and then 9 at i=0.
    for (int i = static_cast<int>(parts.size()) - 2; i >= 0; --i) {
        PartRow& upper = parts[static_cast<size_t>(i)];
        const PartRow& lower = parts[static_cast<size_t>(i + 1)];
        if (!IsSamePart(upper, lower))
            continue;
        const std::optional<int> a = FieldInt(upper[Qty]);
        const std::optional<int> b = FieldInt(lower[Qty]);
        // A quantity that is no integer cannot be summed: both rows stay.
        if (!a || !b)
            continue;
        // Adds in qint64 so that two large ints do not overflow; the sum is not clamped to
        // kMaxPartQuantity.
        upper[Qty] = QString::number(qint64(*a) + *b);
        SetPartStatusState(upper, g.stock);
        parts.erase(parts.begin() + i + 1);
        merged = true;
    }
    // The store is marked dirty for a reorder alone, even though the call then returns false.
    if (changed || merged)
        store.PartStatusIsDirty();
    return merged;
}

void DeleteParts(PartStatusStore& store, int group, const std::vector<int>& rows)
{
    std::vector<int> valid = ValidRows(store, group, rows);
    if (valid.empty())
        return;
    PartGroup& g = store.EditGroup(group);
    // Sorted so that the reverse erasure below removes the highest position first and the lower
    // positions stay valid.
    std::sort(valid.begin(), valid.end());
    for (int r : valid) {
        // Only part rows are logged, but every valid row is removed.
        if (IsPartRow(g.parts[static_cast<size_t>(r)]))
            store.PartStatusMemoUpdate(g.name, g.parts[static_cast<size_t>(r)], PartAction::Deleted);
    }
    for (auto it = valid.rbegin(); it != valid.rend(); ++it)
        g.parts.erase(g.parts.begin() + *it);
    store.PartStatusIsDirty();
}

bool ConfirmDeleteParts(PartStatusStore& store, int group, const std::vector<int>& rows, IPrompter& prompter)
{
    store.RequireWritable();
    const std::vector<int> valid = ValidRows(store, group, rows);
    if (valid.empty())
        return false;
    // The wording follows the number of valid rows, not the number of positions passed in.
    const QString question = valid.size() == 1 ? Tr("Delete this part?") : Tr("Delete these parts?");
    if (prompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteParts(store, group, valid);
    return true;
}

int DuplicatePart(PartStatusStore& store, int group, int row)
{
    const std::vector<int> valid = ValidRows(store, group, {row});
    if (valid.empty())
        return -1;
    PartGroup& g = store.EditGroup(group);
    // The copy goes to the end without a merge or a sort, so it stays a separate row equal to its
    // original; the last position is returned.
    PartRow copy = g.parts[static_cast<size_t>(row)];
    SetPartStatusState(copy, g.stock);
    g.parts.push_back(copy);
    store.PartStatusMemoUpdate(g.name, copy, PartAction::Added);
    store.PartStatusIsDirty();
    return static_cast<int>(g.parts.size()) - 1;
}

} // namespace pw
