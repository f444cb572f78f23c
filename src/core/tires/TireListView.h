// What the "Tire list" page shows: the tree of views with its remembered entry, the rows of the tires
// the chosen entry lets through (in the shown units, sorted by a clicked column), the hidden columns,
// the history rows of one tire and which commands apply to a selection. The page only draws this.
#pragma once

#include "core/tires/TireTree.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class TireList;

struct TireCommandStates {
    bool save = false;
    bool edit = false;        // also the double-click; see EditRunsAdd
    bool editRunsAdd = false; // without a selection, "Edit tire" adds one
    bool deleteTire = false;
    bool cloneTire = false;
    bool assign = false; // the assign buttons and "Use as" entries
    bool exportTags = false;
};

class TireListView {
public:
    explicit TireListView(const TireList& list) : mList(list) {}

    // With miles the lengths are shown in miles and inches.
    void SetMiles(bool miles) { mMiles = miles; }
    bool Miles() const { return mMiles; }
    // The IDs of the current tire setup's occupied positions.
    void SetMountedIds(const QStringList& ids) { mMountedIds = ids; }

    // Rebuilds the tree, selects the remembered entry when it still exists (else none: all tires) and
    // refills the rows: after loading, after each change, and for "Refresh".
    void Refresh();
    const TireTree& Tree() const { return mTree; }
    // `mSelectedTireNodeIndex`; -1 when no entry is selected.
    int SelectedNode() const { return mSelectedNode; }
    // Selects an entry (an index outside the tree selects none) and fills the rows from it.
    void SelectNode(int index);

    // `ShowTiresByColumn`: all tires, or (with a field) those whose field equals the value.
    void ShowTiresByColumn();
    void ShowTiresByColumn(TireField field, const QString& value);
    // `ShowCurrentTires`: the tires of the current setup.
    void ShowCurrentTires();

    int RowCount() const { return static_cast<int>(mRows.size()); }
    int TireIndexAt(int row) const;     // list index of the tire a row shows, -1 outside
    int RowOfTire(int tireIndex) const; // -1 when not shown
    static int ColumnCount() { return kTireFieldCount; }
    QString Text(int row, int column) const;
    // Circumferences for motorcycle and sidecar, and the field of a value entry.
    bool ColumnHidden(int column) const;

    // A click on a column title: the same column again reverses the order, another starts ascending.
    // Numbers compare as numbers, other texts trimmed and with case in the locale's order.
    void SortByColumn(int column);
    int SortColumn() const { return mSortColumn; }
    bool SortDescending() const { return mSortDescending; }

    // The history lines of a tire as table rows of nine cells, the mileage in miles with three
    // decimals when miles are shown.
    std::vector<QStringList> HistoryRows(int tireIndex) const;

    static TireCommandStates CommandStates(int selectedCount, bool dirty);

private:
    void Fill(const TireFilter& filter);
    void Sort();

    const TireList& mList;
    TireTree mTree;
    QStringList mMountedIds;
    bool mMiles = false;
    int mSelectedNode = -1;
    TireFilter mFilter;
    std::vector<int> mRows;
    int mSortColumn = -1;
    bool mSortDescending = false;
};

} // namespace pw
