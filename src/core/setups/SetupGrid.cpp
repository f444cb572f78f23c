#include "core/setups/SetupGrid.h"

#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

namespace {

QString Latin(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace

SetupGrid::SetupGrid(std::span<const SetupGridRow> rows, int columns, int listLimit)
    : mRows(rows), mColumnCount(std::max(0, columns)), mListLimit(listLimit),
      mCells(rows.size() * static_cast<size_t>(mColumnCount))
{
}

SetupGrid::SetupGrid(std::span<const SetupGridRow> rows, std::span<const SetupGridColumn> columns,
                     int listLimit)
    : SetupGrid(rows, static_cast<int>(columns.size()), listLimit)
{
    mColumns = columns;
}

QString SetupGrid::Group(int row) const
{
    const char* group = RowInfo(row).group;
    return group && *group ? Tr(group) : QString();
}

QString SetupGrid::Caption(int row, bool miles) const
{
    const SetupGridRow& info = RowInfo(row);
    const char* caption = miles && info.milesCaption ? info.milesCaption : info.caption;
    return caption && *caption ? Tr(caption) : QString();
}

QString SetupGrid::Key(int row) const
{
    return Latin(RowInfo(row).key);
}

QString SetupGrid::ListName(int row) const
{
    return Latin(RowInfo(row).listName);
}

bool SetupGrid::IsEditableRow(int row) const
{
    return row >= 0 && row < RowCount() && RowInfo(row).editable;
}

QString SetupGrid::ColumnCaption(int column) const
{
    if (column < 0 || column >= static_cast<int>(mColumns.size()))
        return {};
    return Tr(mColumns[static_cast<size_t>(column)].caption);
}

QString SetupGrid::ColumnSection(int column) const
{
    if (column < 0 || column >= static_cast<int>(mColumns.size()))
        return {};
    return Latin(mColumns[static_cast<size_t>(column)].section);
}

int SetupGrid::FindRow(const QString& key) const
{
    for (int r = 0; r < RowCount(); ++r) {
        if (RowInfo(r).key && key.compare(QLatin1String(RowInfo(r).key), Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

bool SetupGrid::Contains(int row, int column) const
{
    return row >= 0 && row < RowCount() && column >= 0 && column < mColumnCount;
}

QString& SetupGrid::At(int row, int column)
{
    return mCells[static_cast<size_t>(row) * static_cast<size_t>(mColumnCount) + static_cast<size_t>(column)];
}

QString SetupGrid::Cell(int row, int column) const
{
    if (!Contains(row, column))
        return {};
    return mCells[static_cast<size_t>(row) * static_cast<size_t>(mColumnCount) + static_cast<size_t>(column)];
}

void SetupGrid::SetCell(int row, int column, const QString& text)
{
    if (Contains(row, column))
        At(row, column) = text;
}

QString SetupGrid::Shown(int row, int column, bool miles) const
{
    if (!Contains(row, column))
        return {};
    return ShownLength(RowInfo(row).unit, Cell(row, column), miles);
}

bool SetupGrid::EditCell(int row, int column, const QString& shown, bool miles)
{
    if (!Contains(row, column))
        return false;
    // A text left as it was shown keeps the stored value exactly, however the unit rounded it; in a
    // merge it still goes to the cells that differ (values read before the cells were merged).
    const QString stored = shown == Shown(row, column, miles) ? Cell(row, column)
                                                              : StoredLength(RowInfo(row).unit, shown, miles);
    int first = column;
    int last = column;
    if (const auto merge = MergeAt(row, column)) {
        first = merge->column;
        last = merge->column + merge->width - 1;
    }
    bool changed = false;
    for (int c = first; c <= last; ++c) {
        QString& cell = At(row, c);
        if (cell != stored) {
            cell = stored;
            changed = true;
        }
    }
    return changed;
}

void SetupGrid::ClearRow(int row)
{
    for (int c = 0; c < mColumnCount; ++c)
        SetCell(row, c, QString());
}

void SetupGrid::Clear()
{
    std::fill(mCells.begin(), mCells.end(), QString());
}

bool SetupGrid::IsEmpty() const
{
    return std::all_of(mCells.begin(), mCells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

bool SetupGrid::ColumnIsEmpty(int column) const
{
    for (int r = 0; r < RowCount(); ++r) {
        if (!Cell(r, column).trimmed().isEmpty())
            return false;
    }
    return true;
}

void SetupGrid::SetMerges(const std::vector<CellMerge>& merges)
{
    mMerges.clear();
    for (const CellMerge& m : merges) {
        if (m.width >= 2 && Contains(m.row, m.column) && m.column + m.width <= mColumnCount)
            mMerges.push_back(m);
    }
}

std::optional<CellMerge> SetupGrid::MergeAt(int row, int column) const
{
    for (const CellMerge& m : mMerges) {
        if (m.row == row && column >= m.column && column < m.column + m.width)
            return m;
    }
    return std::nullopt;
}

void SetupGrid::ReadColumn(TTxtParser& reader, int column, const QString& section)
{
    if (column < 0 || column >= mColumnCount)
        return;
    for (int r = 0; r < RowCount(); ++r)
        At(r, column) = reader.ReadId(section, Key(r));
}

void SetupGrid::ReadColumns(TTxtParser& reader)
{
    for (int c = 0; c < static_cast<int>(mColumns.size()); ++c)
        ReadColumn(reader, c, ColumnSection(c));
}

void SetupGrid::WriteColumn(TTxtParser& writer, int column) const
{
    for (int r = 0; r < RowCount(); ++r)
        writer.WriteId(Key(r), Cell(r, column));
}

void SetupGrid::WriteColumn(TTxtParser& writer, int column, std::span<const char* const> keys) const
{
    for (const char* key : keys) {
        const int row = FindRow(QLatin1String(key));
        if (row >= 0)
            writer.WriteId(QLatin1String(key), Cell(row, column));
    }
}

} // namespace pw
