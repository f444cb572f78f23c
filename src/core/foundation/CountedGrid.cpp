/*
 * Keeps a grid of text rows with a used-row count and a current row, and builds the row insert,
 * delete and multi-key sort on top of it. The sort parses each key cell once into a number-or-text
 * key and compares keys with a cached per-thread collator. It sorts row indexes and hands the
 * resulting permutation to ReorderUsedRows, which moves whole rows. Insert and delete shift rows
 * one at a time through Row and SetRow.
 */
#include "core/foundation/CountedGrid.h"

#include "core/foundation/NumberText.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace pw {

CountedGrid::CountedGrid(int columns, int rows, int fixedRows, int fixedColumns)
    : mColumns(std::max(1, columns)), mFixedRows(std::max(0, fixedRows)),
      mFixedColumns(std::clamp(fixedColumns, 0, mColumns))
{
    // Fewer rows than the fixed rows plus one are raised to that, so a grid always has a data row;
    // the current row starts on the first data row.
    mCells.assign(static_cast<size_t>(std::max(rows, mFixedRows + 1)), QStringList(mColumns));
    mCurrentRow = mFixedRows;
}

void CountedGrid::SetRowCount(int rows)
{
    rows = std::max(rows, mFixedRows + 1);
    mCells.resize(static_cast<size_t>(rows), QStringList(mColumns));
    // The used count is cut to the data rows left; e.g. with 1 fixed row and 5 used, shrinking to
    // 4 rows leaves 3 used.
    mUsedRows = std::min(mUsedRows, rows - mFixedRows);
    mCurrentRow = std::min(mCurrentRow, rows - 1);
}

void CountedGrid::SetColumnCount(int columns)
{
    mColumns = std::max(1, columns);
    mFixedColumns = std::min(mFixedColumns, mColumns);
    // Each row is padded with empty cells or cut to the new column count.
    for (QStringList& row : mCells)
        row.resize(mColumns);
}

bool CountedGrid::Contains(int row, int column) const
{
    return row >= 0 && row < RowCount() && column >= 0 && column < mColumns;
}

QString CountedGrid::Cell(int row, int column) const
{
    return Contains(row, column) ? mCells[static_cast<size_t>(row)][column] : QString();
}

void CountedGrid::SetCell(int row, int column, const QString& text)
{
    if (Contains(row, column))
        mCells[static_cast<size_t>(row)][column] = text;
}

QStringList CountedGrid::Row(int row) const
{
    return Contains(row, 0) ? mCells[static_cast<size_t>(row)] : QStringList();
}

void CountedGrid::SetRow(int row, const QStringList& texts)
{
    if (!Contains(row, 0))
        return;
    QStringList& cells = mCells[static_cast<size_t>(row)];
    for (int c = 0; c < mColumns; ++c)
        cells[c] = c < texts.size() ? texts[c] : QString();
}

void CountedGrid::ClearRow(int row)
{
    if (Contains(row, 0))
        mCells[static_cast<size_t>(row)] = QStringList(mColumns);
}

void CountedGrid::SetUsedRows(int used)
{
    mUsedRows = std::clamp(used, 0, RowCount() - mFixedRows);
}

void CountedGrid::SetCurrentRow(int row)
{
    // Only the grid's row range bounds the current row, so it may be set to a heading row.
    mCurrentRow = std::clamp(row, 0, RowCount() - 1);
}

void CountedGrid::ReorderUsedRows(const std::vector<int>& order)
{
    if (order.size() != static_cast<size_t>(mUsedRows))
        return;
    std::vector<bool> seen(order.size(), false);
    for (int row : order) {
        const int i = row - mFixedRows;
        if (i < 0 || i >= mUsedRows || seen[static_cast<size_t>(i)])
            return; // not a permutation of the used rows
        seen[static_cast<size_t>(i)] = true;
    }
    // Rows are moved out in the new order and then moved back starting at the first data row; e.g.
    // with one fixed row and order {3, 1, 2}, rows 1..3 become the old rows 3, 1 and 2.
    std::vector<QStringList> moved;
    moved.reserve(order.size());
    for (int row : order)
        moved.push_back(std::move(mCells[static_cast<size_t>(row)]));
    std::move(moved.begin(), moved.end(), mCells.begin() + mFixedRows);
}

namespace {

// A cell as the comparison sees it, parsed once.
struct CellKey {
    std::optional<double> number;
    QString text;
};

CellKey MakeKey(const QString& cell)
{
    CellKey key;
    // A cell that reads as a number keeps only its value; only other cells keep their trimmed text
    // for the collator.
    key.number = TryTextToFloat(cell);
    if (!key.number)
        key.text = cell.trimmed();
    return key;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

int CompareKeys(const CellKey& a, const CellKey& b, const QCollator& collator)
{
    if (a.number && b.number)
        return (*a.number > *b.number) - (*a.number < *b.number);
    // When exactly one side is a number, the number sorts first.
    if (a.number || b.number)
        return a.number ? -1 : 1;
    return Sign(collator.compare(a.text, b.text));
}

// Opening a collator is not free and lists compare often, so one is kept per locale.
const QCollator& CurrentCollator()
{
    thread_local std::optional<QLocale> locale;
    thread_local std::optional<QCollator> collator;
    const QLocale current;
    // The collator is cached per thread and rebuilt on the first call and whenever the default
    // QLocale differs from the one it was built for.
    if (!collator || *locale != current) {
        locale = current;
        collator.emplace(current);
        collator->setCaseSensitivity(Qt::CaseSensitive);
    }
    return *collator;
}

} // namespace

int CompareCellTexts(const QString& a, const QString& b, bool descending)
{
    const int r = CompareKeys(MakeKey(a), MakeKey(b), CurrentCollator());
    return descending ? -r : r;
}

void SortGridRows(CountedGrid& grid, GridSortKey key1, GridSortKey key2, GridSortKey key3)
{
    std::vector<GridSortKey> keys;
    // Keys whose column lies outside the grid are dropped; the remaining keys keep their order.
    for (const GridSortKey& k : {key1, key2, key3}) {
        if (k.column >= 0 && k.column < grid.ColumnCount())
            keys.push_back(k);
    }
    const int used = grid.UsedRows();
    if (keys.empty() || used < 2)
        return;

    const int first = grid.FirstDataRow();
    // Every key cell is parsed once up front, indexed by row minus the first data row, so the
    // comparisons do no parsing.
    std::vector<std::vector<CellKey>> cellKeys(static_cast<size_t>(used));
    for (int i = 0; i < used; ++i) {
        for (const GridSortKey& k : keys)
            cellKeys[static_cast<size_t>(i)].push_back(MakeKey(grid.Cell(first + i, k.column)));
    }
    const QCollator& collator = CurrentCollator();
    const auto less = [&](int a, int b) {
        const auto& ka = cellKeys[static_cast<size_t>(a - first)];
        const auto& kb = cellKeys[static_cast<size_t>(b - first)];
        for (size_t k = 0; k < keys.size(); ++k) {
            const int r = CompareKeys(ka[k], kb[k], collator);
            if (r != 0)
                return keys[k].descending ? r > 0 : r < 0;
        }
        return false;
    };

    std::vector<int> order(static_cast<size_t>(used));
    for (int i = 0; i < used; ++i)
        order[static_cast<size_t>(i)] = first + i;
    // Rows already in order return here, so neither the rows nor the current row change.
    if (std::is_sorted(order.begin(), order.end(), less))
        return;
    // std::sort is not stable, which is why rows with equal keys may change order.
    std::sort(order.begin(), order.end(), less);
    grid.ReorderUsedRows(order);
    grid.SetCurrentRow(first);
}

int InsertGridRow(CountedGrid& grid, int row)
{
    const int first = grid.FirstDataRow();
    const int end = first + grid.UsedRows(); // one past the last used row
    // Example: one fixed row and 3 used rows give end 4; a grid of 4 rows grows to 5, and
    // inserting at 2 copies row 3 to 4 and row 2 to 3, clears row 2 and counts 4 used.
    row = std::clamp(row, first, end);
    if (end >= grid.RowCount())
        grid.SetRowCount(grid.RowCount() + 1);
    // Copying runs from the bottom up so that each row is read before it is overwritten.
    for (int r = end; r > row; --r)
        grid.SetRow(r, grid.Row(r - 1));
    grid.ClearRow(row);
    grid.SetUsedRows(grid.UsedRows() + 1);
    return row;
}

void DeleteGridRows(CountedGrid& grid, int first, int last)
{
    const int firstUsed = grid.FirstDataRow();
    const int end = firstUsed + grid.UsedRows();
    first = std::max(first, firstUsed);
    // Example: one fixed row and 4 used rows give end 5; deleting 2..3 copies row 4 to 2, clears
    // rows 3 and 4 and leaves 2 used.
    last = std::min(last, end - 1);
    if (first > last)
        return;
    const int removed = last - first + 1;
    for (int r = first; r + removed < end; ++r)
        grid.SetRow(r, grid.Row(r + removed));
    for (int r = end - removed; r < end; ++r)
        grid.ClearRow(r);
    grid.SetUsedRows(grid.UsedRows() - removed);
}

bool GridHasContent(const CountedGrid& grid)
{
    // All data rows are scanned, including the unused rows past the used count.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        for (int c = grid.FixedColumns(); c < grid.ColumnCount(); ++c) {
            if (!grid.Cell(r, c).trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace pw
