/*
 * Works out what the part status page shows of a PartGroup and which commands are enabled, using
 * only data and no widgets. The column functions fall back to DefaultPartColumnLayout whenever the
 * group's stored layout has a column count other than kPartFieldCount, so a short or stale layout
 * is never indexed past its end. FilterPartRows searches only the columns that ShownPartColumns
 * returns. PartCommands combines the store's dirty and read-only state with the selected row to
 * decide which commands are enabled.
 */
#include "core/maintenance/PartStatusView.h"

#include "core/foundation/Translate.h"

#include <QHash>
#include <algorithm>

namespace pw {

namespace {

// Locked columns are always ticked in the chooser, and ApplyColumnChoice keeps them shown whatever
// is ticked: Changed, Part No. and Name in every group, plus the stock columns in a stock group.
bool IsLockedColumn(int column, bool stock)
{
    return column == partcol::Changed || column == partcol::PartNo || column == partcol::Name ||
           (stock && IsStockColumn(column));
}

} // namespace

std::vector<int> ShownPartColumns(const PartGroup& group)
{
    std::vector<int> columns;
    // The layout must have exactly kPartFieldCount columns; any other layout is replaced by the
    // default, so every column in its order stays inside the field range.
    const ColumnLayout layout =
        group.columns.ColumnCount() == kPartFieldCount ? group.columns : DefaultPartColumnLayout();
    for (int column : layout.order) {
        if (IsPartColumnShown(layout, column, group.stock))
            columns.push_back(column);
    }
    return columns;
}

std::vector<ColumnChoice> ColumnChoices(const PartGroup& group)
{
    std::vector<ColumnChoice> choices;
    for (int c = 0; c < kPartFieldCount; ++c) {
        if (!PartColumnHasTitle(c) || (!group.stock && IsStockColumn(c)))
            continue;
        const bool locked = IsLockedColumn(c, group.stock);
        // The count check keeps shown[] from being read past the end of a short stored layout;
        // with such a layout, only the locked columns appear ticked.
        const bool shown =
            locked || (c < group.columns.ColumnCount() && group.columns.shown[static_cast<size_t>(c)]);
        choices.push_back({c, PartColumnTitle(c), shown, locked});
    }
    return choices;
}

ColumnLayout ApplyColumnChoice(const PartGroup& group, const std::vector<int>& ticked)
{
    ColumnLayout layout =
        group.columns.ColumnCount() == kPartFieldCount ? group.columns : DefaultPartColumnLayout();
    // Only the offered columns are rewritten, and an offered column missing from ticked is hidden
    // unless it is locked. For example, ticked {Name} on a normal group leaves Changed, Part No.
    // and Name shown and hides every other offered column.
    for (ColumnChoice& choice : ColumnChoices(group)) {
        const bool tick =
            choice.locked || std::find(ticked.begin(), ticked.end(), choice.column) != ticked.end();
        layout.shown[static_cast<size_t>(choice.column)] = tick;
    }
    // The columns without a title, and the stock columns of a normal group, are never offered: hidden.
    for (int c = 0; c < kPartFieldCount; ++c) {
        if (!PartColumnHasTitle(c) || (!group.stock && IsStockColumn(c)))
            layout.shown[static_cast<size_t>(c)] = false;
    }
    return layout;
}

bool PartRowMatches(const PartRow& row, const QString& text, const std::vector<int>& columns)
{
    // Surrounding spaces are dropped, so a text of only spaces lets every row through.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    return std::any_of(columns.begin(), columns.end(), [&](int c) {
        // Column numbers outside the field range are skipped, not indexed.
        return c >= 0 && c < kPartFieldCount && row[static_cast<size_t>(c)].contains(t, Qt::CaseInsensitive);
    });
}

std::vector<int> FilterPartRows(const PartGroup& group, const QString& text)
{
    const std::vector<int> columns = ShownPartColumns(group);
    std::vector<int> rows;
    for (size_t r = 0; r < group.parts.size(); ++r) {
        if (PartRowMatches(group.parts[r], text, columns))
            rows.push_back(static_cast<int>(r));
    }
    return rows;
}

std::vector<RowGroup> GroupPartRows(const PartGroup& group, int column)
{
    std::vector<RowGroup> groups;
    // A column outside the field range gives no groups at all.
    if (column < 0 || column >= kPartFieldCount)
        return groups;
    // Maps each trimmed value to its heading's position, so a row joins the heading that was first
    // created for its value. For example, cells " A", "B", "A" give "A (2 rows)" and then "B (1
    // rows)". The match is case-sensitive: "A" and "a" get separate headings.
    QHash<QString, size_t> index;
    for (size_t r = 0; r < group.parts.size(); ++r) {
        const QString value = group.parts[r][static_cast<size_t>(column)].trimmed();
        auto it = index.constFind(value);
        if (it == index.constEnd()) {
            it = index.insert(value, groups.size());
            groups.push_back({value, QString(), {}});
        }
        groups[*it].rows.push_back(static_cast<int>(r));
    }
    for (RowGroup& g : groups)
        g.heading = g.value + Fmt(Tr(" (%d rows)"), {QString::number(g.rows.size())});
    return groups;
}

GroupingButton GroupingButtonState(const PartGroup& group)
{
    // Only the first sort key names the column the button offers to group on.
    if (!group.sort.empty() && group.parts.size() >= 2)
        return {true, Tr("Group by") + QLatin1Char(' ') + PartColumnTitle(group.sort.front().column)};
    return {false, Tr("Sort on a column to be able to group on that column")};
}

PartCommandStates PartCommands(const PartStatusStore& store, int group, int selectedRow)
{
    PartCommandStates s;
    // Save depends only on the store, so it is set before the group check and is still right when
    // no group is shown.
    s.save = store.IsDirty() && !store.IsReadOnly();
    if (!store.IsValidGroup(group))
        return s;
    const PartGroup& g = store.Group(group);
    const bool writable = !store.IsReadOnly();
    // A selection counts only when it is in range and IsPartRow accepts the row. A row without a
    // date disables the per-part commands and makes Edit run Add instead.
    const bool hasDate = selectedRow >= 0 && selectedRow < static_cast<int>(g.parts.size()) &&
                         IsPartRow(g.parts[static_cast<size_t>(selectedRow)]);
    s.selectColumns = true;
    s.addPart = writable;
    s.editPart = writable;
    s.editRunsAdd = !hasDate;
    s.deletePart = writable && hasDate;
    s.duplicatePart = writable && hasDate;
    // Moving a part needs at least one other group to move it to.
    s.movePart = writable && hasDate && store.GroupCount() > 1;
    s.purchaseOrder = hasDate;
    s.editGroup = writable;
    s.deleteGroup = writable;
    s.updateGroup = writable && !g.parts.empty();
    return s;
}

} // namespace pw
