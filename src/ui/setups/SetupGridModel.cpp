/*
 * Presents a setup grid to a table view. mColumns lists grid column indexes in view order, while
 * rows map one to one. Reads go to the grid, with mMiles choosing the unit of display text, edit
 * text and row captions. Writes go through mEdit, and afterwards the whole row is reported
 * changed. SetGrid and SetColumns reset the model, while SetMiles and Refresh only signal changes.
 */
#include "ui/setups/SetupGridModel.h"

#include "core/setups/SetupValueGrid.h"

namespace pw {

SetupGridModel::SetupGridModel(SetupValueGrid* grid, QObject* parent)
    : QAbstractTableModel(parent), mGrid(grid)
{
    // Every grid column is shown at first, in grid order; the grid is dereferenced, so it must not
    // be null.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        mColumns << c;
}

void SetupGridModel::SetGrid(SetupValueGrid* grid)
{
    if (grid == mGrid)
        return;
    beginResetModel();
    mGrid = grid;
    // Keeps the current column choice but drops columns the new grid lacks. For example, columns
    // {0,2,3} on a grid of 3 columns leave {0,2}.
    QList<int> kept;
    for (int c : std::as_const(mColumns)) {
        if (c < grid->ColumnCount())
            kept << c;
    }
    mColumns = kept;
    endResetModel();
}

void SetupGridModel::SetColumns(const QList<int>& gridColumns)
{
    if (gridColumns == mColumns)
        return;
    beginResetModel();
    mColumns.clear();
    // Negative and out-of-range indexes are dropped silently; the given order is kept.
    for (int c : gridColumns) {
        if (c >= 0 && c < mGrid->ColumnCount())
            mColumns << c;
    }
    endResetModel();
}

int SetupGridModel::GridColumn(int viewColumn) const
{
    return viewColumn >= 0 && viewColumn < mColumns.size() ? mColumns[viewColumn] : -1;
}

int SetupGridModel::ViewColumn(int gridColumn) const
{
    // indexOf gives -1 when the grid column is not shown.
    return static_cast<int>(mColumns.indexOf(gridColumn));
}

void SetupGridModel::SetMiles(bool miles)
{
    if (miles == mMiles)
        return;
    mMiles = miles;
    Refresh();
}

void SetupGridModel::Refresh()
{
    // The check avoids building indexes at -1 when there are no rows or no shown columns.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SetupGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mGrid->RowCount();
}

int SetupGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mColumns.size());
}

QVariant SetupGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = GridColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit text both come from Shown in the current unit; StoredRole below gives
        // the text as it is kept in the file.
        return mGrid->Shown(index.row(), column, mMiles);
    case StoredRole:
        return mGrid->Cell(index.row(), column);
    case ListNameRole:
        return QString::fromLatin1(mGrid->Row(index.row()).listName);
    default:
        return {};
    }
}

bool SetupGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An edit needs an edit function, EditRole and a row the grid marks editable; otherwise the
    // view's change is refused.
    if (!index.isValid() || role != Qt::EditRole || !mEdit || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // An editor left as it was changes nothing, whatever unit it showed.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    // A false answer from the edit function means nothing changed, so no signal is emitted.
    if (!mEdit(index.row(), GridColumn(index.column()), text))
        return false;
    // Rules may change other cells of the row (the mirror corner).
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags SetupGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is decided per grid row, so every column of a row shares it.
    if (mGrid->Row(index.row()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SetupGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section >= 0 && section < mGrid->RowCount() ? mGrid->RowCaption(section, mMiles) : QVariant();
    const int column = GridColumn(section);
    // A horizontal section outside mColumns has no caption.
    return column >= 0 ? mGrid->ColumnCaption(column) : QVariant();
}

} // namespace pw
