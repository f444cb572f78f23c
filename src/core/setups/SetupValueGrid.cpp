/*
 * Implements the grid as one row-major vector of stored texts, sized rows × columns when the grid
 * is built. Every cell access goes through a bounds check, so a read outside the grid gives the
 * empty text and a write there is dropped. Shown and Edit move between the stored value and the
 * shown distance unit through ShownLength and StoredLength, using the row's unit. ReadColumns
 * fills every cell from its column's own section, and WriteColumn writes one column in an order
 * the caller chooses.
 */
#include "core/setups/SetupValueGrid.h"

#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

namespace pw {

SetupValueGrid::SetupValueGrid(std::span<const SetupGridItem> rows, std::span<const SetupGridColumn> columns)
    : mRows(rows), mColumns(columns), mCells(rows.size() * columns.size())
{
}

QString SetupValueGrid::RowCaption(int row, bool miles) const
{
    const SetupGridItem& item = Row(row);
    // The miles caption is used only when miles are asked for and the row has one; otherwise the
    // metric caption is translated.
    return Tr(miles && item.milesCaption ? item.milesCaption : item.caption);
}

QString SetupValueGrid::ColumnCaption(int column) const
{
    return Tr(Column(column).caption);
}

int SetupValueGrid::FindRow(const QString& key) const
{
    for (int r = 0; r < RowCount(); ++r) {
        // Keys match without regard to case, so "Camber" finds the row keyed "camber".
        if (key.compare(QLatin1String(Row(r).key), Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

bool SetupValueGrid::Contains(int row, int column) const
{
    return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

QString SetupValueGrid::Cell(int row, int column) const
{
    // Row-major index: in a grid of 5 columns, row 2 column 3 sits at 2 * 5 + 3 = 13.
    return Contains(row, column) ? mCells[static_cast<size_t>(row * ColumnCount() + column)] : QString();
}

void SetupValueGrid::SetCell(int row, int column, const QString& text)
{
    if (Contains(row, column))
        mCells[static_cast<size_t>(row * ColumnCount() + column)] = text;
}

QString SetupValueGrid::Shown(int row, int column, bool miles) const
{
    if (!Contains(row, column))
        return {};
    return ShownLength(Row(row).unit, Cell(row, column), miles);
}

bool SetupValueGrid::Edit(int row, int column, const QString& shown, bool miles)
{
    // A text equal to what is shown returns early, so committing an untouched editor never
    // converts the value back and rewrites the stored text.
    if (!Contains(row, column) || shown == Shown(row, column, miles))
        return false;
    const QString stored = StoredLength(Row(row).unit, shown, miles);
    // After conversion the stored text is compared again, so two shown texts that map to the same
    // stored value do not count as a change.
    if (stored == Cell(row, column))
        return false;
    SetCell(row, column, stored);
    return true;
}

bool SetupValueGrid::IsEmpty() const
{
    for (const QString& cell : mCells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

bool SetupValueGrid::ColumnIsEmpty(int column) const
{
    for (int r = 0; r < RowCount(); ++r) {
        if (!Cell(r, column).trimmed().isEmpty())
            return false;
    }
    return true;
}

void SetupValueGrid::Clear()
{
    for (QString& cell : mCells)
        cell.clear();
}

void SetupValueGrid::ReadColumns(TTxtParser& reader)
{
    for (int c = 0; c < ColumnCount(); ++c) {
        // Each column has its own section, and every row key is looked up there.
        const QString section = QLatin1String(Column(c).section);
        for (int r = 0; r < RowCount(); ++r)
            SetCell(r, c, reader.ReadId(section, QLatin1String(Row(r).key)));
    }
}

void SetupValueGrid::WriteColumn(TTxtParser& writer, int column, std::span<const char* const> keys) const
{
    for (const char* key : keys) {
        // Keys with no row in this grid are skipped silently, so an order list may name keys
        // another grid holds.
        const int row = FindRow(QLatin1String(key));
        if (row >= 0)
            writer.WriteId(QLatin1String(key), Cell(row, column));
    }
}

} // namespace pw
