// A setup grid of one column per wheel or corner: rows are items (caption, file key, remembered-values
// list, unit), columns are wheels, and each column is stored in a section of its own. Cells hold the
// values as the file stores them; lengths are shown in the distance unit like SetupFieldList's.
#pragma once

#include "core/setups/SetupFieldList.h"

#include <QString>
#include <span>
#include <vector>

namespace pw {

struct SetupGridItem {
    const char* caption;  // English source text; for FieldUnit rows the caption in metric units
    const char* key;      // file key in the column's section
    const char* listName; // remembered-values list of the row's cell editor (stored name: keep exact)
    FieldUnit unit = FieldUnit::None;
    const char* milesCaption = nullptr;
    bool editable = true; // false: the row is filled by the program only
};

struct SetupGridColumn {
    const char* caption; // English source text
    const char* section; // the section that stores the column
};

class SetupValueGrid {
public:
    // The tables must outlive the grid (they are static).
    SetupValueGrid(std::span<const SetupGridItem> rows, std::span<const SetupGridColumn> columns);

    int RowCount() const { return static_cast<int>(mRows.size()); }
    int ColumnCount() const { return static_cast<int>(mColumns.size()); }
    const SetupGridItem& Row(int row) const { return mRows[static_cast<size_t>(row)]; }
    const SetupGridColumn& Column(int column) const { return mColumns[static_cast<size_t>(column)]; }
    QString RowCaption(int row, bool miles) const; // translated
    QString ColumnCaption(int column) const;       // translated
    // The row of a file key, or -1.
    int FindRow(const QString& key) const;

    // Outside the grid a read gives the empty text and a write does nothing.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QString Shown(int row, int column, bool miles) const;
    // A user's text in the shown unit; a text equal to the shown one keeps the stored value. Returns
    // whether the stored value changed.
    bool Edit(int row, int column, const QString& shown, bool miles);

    bool IsEmpty() const; // no cell holds more than blanks
    bool ColumnIsEmpty(int column) const;
    void Clear();

    // Each column from its section: every row's key, a missing one giving the empty text.
    void ReadColumns(TTxtParser& reader);
    // One column's values under the given keys, in the order of `keys` (rows not found are skipped).
    void WriteColumn(TTxtParser& writer, int column, std::span<const char* const> keys) const;

private:
    bool Contains(int row, int column) const;

    std::span<const SetupGridItem> mRows;
    std::span<const SetupGridColumn> mColumns;
    std::vector<QString> mCells; // row-major
};

} // namespace pw
