/*
 * Builds what the tire list page shows from a shared TireList: the tree of views, the list indexes
 * of the rows that the current filter lets through, their cell texts in km or miles, and the
 * hidden columns. Refresh rebuilds the tree and reselects the remembered entry; every way of
 * choosing rows (SelectNode, ShowTiresByColumn, ShowCurrentTires) sets mFilter and mRows and then
 * sorts them by the remembered column. Rows hold list indexes, so they go stale when the list
 * changes until Refresh is called.
 */
#include "core/tires/TireListView.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/CountedGrid.h"
#include "core/foundation/NumberText.h"
#include "core/tires/TireList.h"

#include <algorithm>

namespace pw {

namespace {

constexpr int kHistoryMileageItem = 6;
constexpr int kKmToMiles = 7;

} // namespace

void TireListView::Refresh()
{
    // The tree is rebuilt before reselecting, so a remembered index beyond the new tree selects
    // none and shows all tires.
    mTree.UpdateTireTreeView(mList, mMountedIds);
    SelectNode(mSelectedNode);
}

void TireListView::SelectNode(int index)
{
    mSelectedNode = mTree.IsValidNode(index) ? index : -1;
    if (mSelectedNode < 0) {
        Fill({});
        return;
    }
    const TireFilter& filter = mTree.Node(mSelectedNode).filter;
    if (filter.kind == TireNodeKind::CurrentSetup)
        ShowCurrentTires();
    else
        Fill(filter);
}

void TireListView::ShowTiresByColumn()
{
    Fill({});
}

void TireListView::ShowTiresByColumn(TireField field, const QString& value)
{
    Fill({TireNodeKind::Value, field, value});
}

void TireListView::ShowCurrentTires()
{
    // The Id field is just a placeholder here: HiddenColumn gives -1 for this kind, so no column
    // is hidden.
    mFilter = {TireNodeKind::CurrentSetup, TireField::Id, {}};
    mRows = MountedTireIndexes(mList, mMountedIds);
    Sort();
}

void TireListView::Fill(const TireFilter& filter)
{
    mFilter = filter;
    mRows.clear();
    // Rows start in list order; Sort then reorders them if a column was chosen.
    for (int i = 0; i < mList.Count(); ++i) {
        if (filter.Matches(mList.Tire(i)))
            mRows.push_back(i);
    }
    Sort();
}

int TireListView::TireIndexAt(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    const int index = mRows[static_cast<size_t>(row)];
    // The index is checked again because the list may have changed since the rows were filled.
    return mList.IsValidIndex(index) ? index : -1;
}

int TireListView::RowOfTire(int tireIndex) const
{
    const auto it = std::find(mRows.begin(), mRows.end(), tireIndex);
    return it == mRows.end() ? -1 : static_cast<int>(it - mRows.begin());
}

QString TireListView::Text(int row, int column) const
{
    const int index = TireIndexAt(row);
    if (index < 0 || column < 0 || column >= kTireFieldCount)
        return {};
    // Columns are the TireField values in order, so column 2 is Brand.
    const auto field = static_cast<TireField>(column);
    return TireShownValue(field, mList.Tire(index).Field(field), mMiles);
}

bool TireListView::ColumnHidden(int column) const
{
    if (column < 0 || column >= kTireFieldCount)
        return true;
    const VehicleKind kind = mList.Vehicle();
    if (IsCircumferenceField(static_cast<TireField>(column)) && kind != VehicleKind::Kart &&
        kind != VehicleKind::Car)
        return true;
    return column == mFilter.HiddenColumn();
}

void TireListView::SortByColumn(int column)
{
    if (column < 0 || column >= kTireFieldCount)
        return;
    // Clicking Brand, Brand, Dimension gives ascending, descending, then ascending by Dimension.
    mSortDescending = column == mSortColumn ? !mSortDescending : false;
    mSortColumn = column;
    Sort();
}

void TireListView::Sort()
{
    // Until a column is clicked, the rows keep their list order.
    if (mSortColumn < 0)
        return;
    const auto field = static_cast<TireField>(mSortColumn);
    // The stable sort keeps list order among equal cells. It compares stored texts, not the shown
    // miles.
    std::stable_sort(mRows.begin(), mRows.end(), [&](int a, int b) {
        return CompareCellTexts(mList.Tire(a).Field(field), mList.Tire(b).Field(field), mSortDescending) < 0;
    });
}

std::vector<QStringList> TireListView::HistoryRows(int tireIndex) const
{
    std::vector<QStringList> rows;
    if (!mList.IsValidIndex(tireIndex))
        return rows;
    for (const QString& line : mList.Tire(tireIndex).history) {
        // Lines are cut or padded to nine cells, so the mileage cell is always present.
        QStringList items = FromCommaText(line).mid(0, kTireHistoryItemCount);
        while (items.size() < kTireHistoryItemCount)
            items << QString();
        if (mMiles)
            items[kHistoryMileageItem] = ConvertLengthText(kKmToMiles, items[kHistoryMileageItem], false);
        rows.push_back(items);
    }
    return rows;
}

TireCommandStates TireListView::CommandStates(int selectedCount, bool dirty)
{
    TireCommandStates s;
    s.save = dirty;
    s.edit = selectedCount == 1;
    s.editRunsAdd = selectedCount == 0;
    s.deleteTire = selectedCount >= 1;
    s.cloneTire = selectedCount == 1;
    s.assign = selectedCount == 1;
    s.exportTags = selectedCount >= 1;
    return s;
}

} // namespace pw
