// The counted grid: a table of text cells with fixed heading rows and columns whose number of used
// data rows is kept beside it (the grid may hold more, empty, rows), with the insert, delete and
// three-key sort that every list of the program shares. Views show it through an item model.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class CountedGrid {
public:
    // rows and columns include the fixed ones; a grid always has at least one data row.
    explicit CountedGrid(int columns = 1, int rows = 2, int fixedRows = 1, int fixedColumns = 0);

    int RowCount() const { return static_cast<int>(mCells.size()); }
    int ColumnCount() const { return mColumns; }
    int FixedRows() const { return mFixedRows; }
    int FixedColumns() const { return mFixedColumns; }
    // Growing adds empty rows or columns; shrinking drops cells and clamps the used rows.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);

    // Cells are addressed by grid row (0 = first heading row) and column; outside the grid a read
    // gives the empty text and a write does nothing.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QStringList Row(int row) const;
    void SetRow(int row, const QStringList& texts);
    void ClearRow(int row);

    // Used data rows are FixedRows() .. FixedRows() + UsedRows() - 1.
    int UsedRows() const { return mUsedRows; }
    // Clamped to the data rows the grid has.
    void SetUsedRows(int used);
    int FirstDataRow() const { return mFixedRows; }

    int CurrentRow() const { return mCurrentRow; }
    void SetCurrentRow(int row);

    // Puts the used data rows in the given order of their indexes (grid rows); used by the sort.
    void ReorderUsedRows(const std::vector<int>& order);

private:
    bool Contains(int row, int column) const;

    std::vector<QStringList> mCells;
    int mColumns = 1;
    int mFixedRows = 1;
    int mFixedColumns = 0;
    int mUsedRows = 0;
    int mCurrentRow = 1;
};

// Orders two cell texts: numbers (IsFloatText) before other texts, numbers by value, other texts
// trimmed and compared case-sensitively by the collation of the current locale. A strict weak order,
// so it is safe for std::sort; descending reverses it. Returns -1, 0 or 1.
int CompareCellTexts(const QString& a, const QString& b, bool descending = false);

// A key column of a sort; a negative column (or one outside the grid) is no key.
struct GridSortKey {
    int column = -1;
    bool descending = false;
};

// Sorts the used data rows by up to three keys, each with its own direction; rows equal in the first
// key are ordered by the second, then the third. Rows move whole. Rows already in order are left as
// they are; otherwise the current row becomes the first data row. Rows with equal keys may change order.
void SortGridRows(CountedGrid& grid, GridSortKey key1, GridSortKey key2 = {}, GridSortKey key3 = {});

// Opens an empty used row at row (clamped to the used rows and the one after them), moving the rows
// from there down by one; the grid grows by one row when it is full. Returns the row opened.
int InsertGridRow(CountedGrid& grid, int row);

// Removes the used rows first..last (clamped to the used rows), moving later rows up and clearing the
// freed rows at the end.
void DeleteGridRows(CountedGrid& grid, int first, int last);

// True when any cell outside the fixed rows and columns holds non-blank text.
bool GridHasContent(const CountedGrid& grid);

} // namespace pw
