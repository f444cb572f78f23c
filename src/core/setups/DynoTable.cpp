/*
 * Keeps the dyno rows as typed text and, through PowerChange, rebuilds the curve after each load,
 * cell edit and row move. Cell edits and moves set the dirty flag; the constructor and Load
 * rebuild without setting it. Every rebuild emits RowsChanged once, after the curve is current.
 */
#include "core/setups/DynoTable.h"

namespace pw {

DynoTable::DynoTable(QObject* parent) : QObject(parent)
{
    // Builds the curve of the empty rows, so Curve() is valid before any load.
    PowerChange(false);
}

void DynoTable::Load(const RowTexts& rows)
{
    // Rows past the end of the given list are blanked, so a short load keeps nothing of the old
    // table.
    for (int i = 0; i < kRows; ++i)
        mRows[i] = i < rows.size() ? DynoRowText{rows[i].first, rows[i].second} : DynoRowText{};
    PowerChange(false);
}

DynoTable::RowTexts DynoTable::Store() const
{
    RowTexts rows;
    rows.reserve(kRows);
    for (const DynoRowText& row : mRows)
        rows.append({row.rpm, row.power});
    return rows;
}

QString DynoTable::GetRpmStr(int row) const
{
    return ValidRow(row) ? mRows[row - 1].rpm : QString();
}

QString DynoTable::GetPowerStr(int row) const
{
    return ValidRow(row) ? mRows[row - 1].power : QString();
}

void DynoTable::SetRpmStr(int row, const QString& text)
{
    // Writing the text a cell already holds is no edit: nothing is rebuilt and nothing is marked
    // dirty.
    if (!ValidRow(row) || mRows[row - 1].rpm == text)
        return;
    mRows[row - 1].rpm = text;
    PowerChange(true);
}

void DynoTable::SetPowerStr(int row, const QString& text)
{
    if (!ValidRow(row) || mRows[row - 1].power == text)
        return;
    mRows[row - 1].power = text;
    PowerChange(true);
}

void DynoTable::MoveRow(int from, int to)
{
    if (!ValidRow(from) || !ValidRow(to) || from == to)
        return;
    // Example: moving row 2 to 5 shifts rows 3..5 up to 2..4, then puts the saved row at 5. Moving
    // row 5 to 2 shifts rows 2..4 down to 3..5.
    const DynoRowText moved = mRows[from - 1];
    if (from < to)
        std::move(mRows.begin() + from, mRows.begin() + to, mRows.begin() + from - 1);
    else
        std::move_backward(mRows.begin() + to - 1, mRows.begin() + from - 1, mRows.begin() + from);
    mRows[to - 1] = moved;
    PowerChange(true);
}

void DynoTable::PowerChange(bool edited)
{
    // The curve is rebuilt from a copy of all rows, empty ones included.
    mCurve = DynoCurve(QList<DynoRowText>(mRows.begin(), mRows.end()));
    if (edited)
        mDirty = true;
    Q_EMIT RowsChanged();
}

} // namespace pw
