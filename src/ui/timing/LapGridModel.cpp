/*
 * Mirrors a core LapGrid as a flat table. Row and column counts are cached and changed only inside
 * begin/end notifications. Appends become row insertions and single-row changes become
 * dataChanged; anything else resets the model.
 */
#include "ui/timing/LapGridModel.h"

#include "core/timing/LapGrid.h"

#include <QGuiApplication>
#include <QPalette>

namespace pw {

LapGridModel::LapGridModel(const LapGrid* grid, QObject* parent)
    : QAbstractTableModel(parent), mGrid(grid), mRows(grid->RowCount()), mColumns(grid->ColumnCount())
{
    connect(grid, &LapGrid::RowsInserted, this, &LapGridModel::OnRowsInserted);
    connect(grid, &LapGrid::RowChanged, this, &LapGridModel::OnRowChanged);
    connect(grid, &LapGrid::GridReset, this, &LapGridModel::OnGridReset);
}

int LapGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mRows;
}

int LapGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mColumns;
}

QVariant LapGridModel::data(const QModelIndex& index, int role) const
{
    // Indexes beyond the cached size are refused, even if the grid has already grown before its
    // signal arrives.
    if (!index.isValid() || index.row() >= mRows || index.column() >= mColumns)
        return {};
    // BestLap counts laps from 1 while rows count from 0, so a best lap of 3 marks row 2.
    const bool best = mGrid->BestLap() == index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return mGrid->Cell(index.row(), index.column());
    case MsRole:
        return static_cast<qlonglong>(mGrid->CellMs(index.row(), index.column()));
    case BestLapRole:
        return best;
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    // The background and foreground roles repeat the best-lap colours for views without
    // LapCellDelegate, which paints from BestLapRole instead.
    case Qt::BackgroundRole:
        return best ? QVariant(QGuiApplication::palette().brush(QPalette::Active, QPalette::Highlight))
                    : QVariant();
    case Qt::ForegroundRole:
        return best ? QVariant(QGuiApplication::palette().brush(QPalette::Active, QPalette::HighlightedText))
                    : QVariant();
    default:
        return {};
    }
}

QVariant LapGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < mColumns)
        return mGrid->Headings().value(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void LapGridModel::OnRowsInserted(int first, int last)
{
    // With 10 rows cached, an insert of rows 10 to 12 appends and leaves 13 rows, while an insert
    // starting at row 8 resets the model.
    if (first != mRows || last < first) { // not a plain append: start over rather than mislead the view
        OnGridReset();
        return;
    }
    beginInsertRows({}, first, last);
    mRows = last + 1;
    endInsertRows();
}

void LapGridModel::OnRowChanged(int row)
{
    // The signal covers every column of the row, so all of its cells repaint.
    if (row < 0 || row >= mRows || mColumns == 0)
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, mColumns - 1));
}

void LapGridModel::OnGridReset()
{
    beginResetModel();
    // The counts are read from the grid between the begin and end calls, because views must not
    // see them change outside that pair.
    mRows = mGrid->RowCount();
    mColumns = mGrid->ColumnCount();
    endResetModel();
}

} // namespace pw
