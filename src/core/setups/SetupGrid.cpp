/*
 * Stores a grid's cells in one row-major vector, sized rows times columns at construction. Every
 * public accessor checks the row and column against that size before touching a cell. Merges are a
 * separate list that only EditCell consults. A user's edit inside a merge is copied to every cell
 * the merge spans, while SetCell and ClearRow change single cells.
 */
#include "core/setups/SetupGrid.h"

#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

SetupGrid::SetupGrid(std::span<const SetupGridRow> rows, int columns)
    : mRows(rows), mColumns(std::max(0, columns)), mCells(rows.size() * static_cast<size_t>(mColumns))
{
}

QString SetupGrid::Group(int row) const
{
    return Tr(RowInfo(row).group);
}

QString SetupGrid::Caption(int row) const
{
    return Tr(RowInfo(row).caption);
}

QString SetupGrid::Key(int row) const
{
    return QString::fromLatin1(RowInfo(row).key);
}

QString SetupGrid::ListName(int row) const
{
    return QString::fromLatin1(RowInfo(row).listName);
}

bool SetupGrid::Contains(int row, int column) const
{
    return row >= 0 && row < RowCount() && column >= 0 && column < mColumns;
}

// Does no bounds check; every caller has already passed Contains.
QString& SetupGrid::At(int row, int column)
{
    // Row-major index: with 4 columns, cell (2, 1) sits at 2 * 4 + 1 = 9.
    return mCells[static_cast<size_t>(row) * static_cast<size_t>(mColumns) + static_cast<size_t>(column)];
}

QString SetupGrid::Cell(int row, int column) const
{
    if (!Contains(row, column))
        return {};
    return mCells[static_cast<size_t>(row) * static_cast<size_t>(mColumns) + static_cast<size_t>(column)];
}

void SetupGrid::SetCell(int row, int column, const QString& text)
{
    if (Contains(row, column))
        At(row, column) = text;
}

bool SetupGrid::EditCell(int row, int column, const QString& text)
{
    if (!Contains(row, column))
        return false;
    int first = column;
    int last = column;
    // Example: a merge at column 1 of width 2 covers columns 1 and 2, so an edit of column 2
    // writes both columns.
    if (const auto merge = MergeAt(row, column)) {
        first = merge->column;
        last = merge->column + merge->width - 1;
    }
    bool changed = false;
    for (int c = first; c <= last; ++c) {
        QString& cell = At(row, c);
        // Only cells that differ count, so retyping the same text returns false.
        if (cell != text) {
            cell = text;
            changed = true;
        }
    }
    return changed;
}

void SetupGrid::ClearRow(int row)
{
    for (int c = 0; c < mColumns; ++c)
        SetCell(row, c, QString());
}

void SetupGrid::Clear()
{
    std::fill(mCells.begin(), mCells.end(), QString());
}

void SetupGrid::SetMerges(const std::vector<CellMerge>& merges)
{
    mMerges.clear();
    for (const CellMerge& m : merges) {
        // A merge must start inside the grid, be at least two cells wide and end at the last
        // column or before it. With 4 columns, column 2 width 2 is kept and column 3 width 2 is
        // dropped.
        if (m.width >= 2 && Contains(m.row, m.column) && m.column + m.width <= mColumns)
            mMerges.push_back(m);
    }
}

std::optional<CellMerge> SetupGrid::MergeAt(int row, int column) const
{
    // The first merge that covers the cell is returned; SetMerges does not reject overlaps, so
    // list order decides.
    for (const CellMerge& m : mMerges) {
        if (m.row == row && column >= m.column && column < m.column + m.width)
            return m;
    }
    return std::nullopt;
}

} // namespace pw
