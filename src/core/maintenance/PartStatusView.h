// What the part status page shows of a group and which of its commands apply, without widgets: the
// shown columns and the column chooser, the search filter, the rows grouped under "value (n rows)"
// headings, the grouping button, and the enabled commands for a selection.
#pragma once

#include "core/maintenance/PartStatusStore.h"

#include <QString>
#include <vector>

namespace pw {

// The columns a group shows, in display order.
std::vector<int> ShownPartColumns(const PartGroup& group);

// One entry of "Select columns": a titled column, whether it is ticked, and whether the tick is fixed
// ("Changed", "Part No." and "Name" always; a stock group's stock columns too).
struct ColumnChoice {
    int column;
    QString title;
    bool shown;
    bool locked;
};
// A normal group does not offer the stock columns.
std::vector<ColumnChoice> ColumnChoices(const PartGroup& group);
// The group's layout with only the ticked columns (and the locked ones) shown.
ColumnLayout ApplyColumnChoice(const PartGroup& group, const std::vector<int>& ticked);

// The "Find" filter: the row holds the text (without regard to case) in one of the columns; an empty
// text lets every row through.
bool PartRowMatches(const PartRow& row, const QString& text, const std::vector<int>& columns);
// The rows of the group that the filter lets through, searching the shown columns.
std::vector<int> FilterPartRows(const PartGroup& group, const QString& text);

// The rows under one heading of a grouped view.
struct RowGroup {
    QString value;   // the trimmed cell text the rows share
    QString heading; // value and " (%d rows)"
    std::vector<int> rows;
};
// Rows grouped by the trimmed text of a column, headings in the order their first row comes.
std::vector<RowGroup> GroupPartRows(const PartGroup& group, int column);

struct GroupingButton {
    bool enabled = false;
    QString hint;
};
// Enabled when a sort is active and the group has at least two parts, with the hint "Group by" and
// the first sort column's title; otherwise "Sort on a column to be able to group on that column".
GroupingButton GroupingButtonState(const PartGroup& group);

struct PartCommandStates {
    bool addPart = false;
    bool editPart = false; // runs "Add part" when the selected row has no date
    bool editRunsAdd = false;
    bool deletePart = false;
    bool movePart = false;
    bool duplicatePart = false;
    bool purchaseOrder = false;
    bool selectColumns = false;
    bool editGroup = false;
    bool deleteGroup = false;
    bool updateGroup = false;
    bool save = false;
};
// For the shown group (-1 for none) and the row the selection starts at (-1 for none).
PartCommandStates PartCommands(const PartStatusStore& store, int group, int selectedRow);

} // namespace pw
