/*
 * Keeps the texts and millisecond values of a per-lap table and signals which rows a view must
 * redraw. SetSplitCount rebuilds the headings and empties the rows. SetLapRow writes one row and
 * grows the vector when a later lap arrives. ReplaceRows swaps in every row at once. The best lap
 * is stored apart from the rows as a 1-based number, and a change of it is sent as RowChanged on
 * the rows it left and entered.
 */
#include "core/timing/LapGrid.h"

#include "core/foundation/Translate.h"

namespace pw {

LapGrid::LapGrid(QObject* parent) : QObject(parent)
{
    SetSplitCount(0);
}

void LapGrid::SetSplitCount(int splits)
{
    mSplitCount = splits < 0 ? 0 : splits;
    mHeadings = QStringList{Tr("Lap"), Tr("Total")};
    // With 2 splits the headings are Lap, Total, Split 1, Split 2, Finish (5 columns); with 0 only
    // Lap and Total remain.
    if (mSplitCount > 0) {
        for (int i = 1; i <= mSplitCount; ++i)
            mHeadings << Fmt(Tr("Split %d"), {QString::number(i)});
        mHeadings << Tr("Finish");
    }
    mRows.clear();
    mBestLap = 0;
    Q_EMIT GridReset();
}

QString LapGrid::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return {};
    const QStringList& cells = mRows[static_cast<size_t>(row)].cells;
    return column < cells.size() ? cells[column] : QString();
}

qint64 LapGrid::CellMs(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return 0;
    const QList<qint64>& ms = mRows[static_cast<size_t>(row)].ms;
    return column < ms.size() ? ms[column] : 0;
}

void LapGrid::SetLapRow(int lapNbr, LapGridRow row)
{
    if (lapNbr < 1)
        return;
    const int index = lapNbr - 1;
    const int oldCount = RowCount();
    if (index >= oldCount) {
        // Writing lap 5 into a 2-row grid also creates empty rows 2 and 3, so RowsInserted(2, 4)
        // covers all three.
        mRows.resize(static_cast<size_t>(index) + 1);
        mRows[static_cast<size_t>(index)] = std::move(row);
        Q_EMIT RowsInserted(oldCount, index);
    } else {
        mRows[static_cast<size_t>(index)] = std::move(row);
        Q_EMIT RowChanged(index);
    }
    // Sent after the insert or change signal, so the view already holds the row it scrolls to.
    Q_EMIT RowWritten(index);
}

void LapGrid::ReplaceRows(std::vector<LapGridRow> rows, int bestLap)
{
    mRows = std::move(rows);
    // A best lap outside the new rows falls back to 0, none.
    mBestLap = (bestLap >= 1 && bestLap <= RowCount()) ? bestLap : 0;
    Q_EMIT GridReset();
}

void LapGrid::SetBestLap(int lapNbr)
{
    if (lapNbr < 0 || lapNbr > RowCount())
        lapNbr = 0;
    if (lapNbr == mBestLap)
        return;
    const int old = mBestLap;
    mBestLap = lapNbr;
    // Both the old and the new row are redrawn, so the mark moves without a reset.
    if (old > 0)
        Q_EMIT RowChanged(old - 1);
    if (lapNbr > 0)
        Q_EMIT RowChanged(lapNbr - 1);
}

} // namespace pw
