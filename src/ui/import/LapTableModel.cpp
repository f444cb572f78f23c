/*
 * Adapts a LapTable to a Qt table view: model row r reads and writes table row r + 1, model column
 * 0 is read-only, and the other columns are edited through SetCell. The model keeps its own row
 * and column counts and changes them only between Qt's begin and end notifications. So FollowShape
 * must run whenever the table's ShownRowCount or DataColumns may have moved. setData and
 * TableChanged call it for edits and in-place changes, while TableReplaced resets the whole model
 * instead.
 */
#include "ui/import/LapTableModel.h"

#include "core/import/LapTable.h"

namespace pw {

// The counts come from the table once here; the extra column is the lap number, so a table with 3
// data columns shows 4.
LapTableModel::LapTableModel(LapTable& table, QObject* parent)
    : QAbstractTableModel(parent), mTable(table), mRows(table.ShownRowCount()),
      mColumns(table.DataColumns() + 1)
{
}

int LapTableModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: a valid parent has no children.
    return parent.isValid() ? 0 : mRows;
}

int LapTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mColumns;
}

QVariant LapTableModel::data(const QModelIndex& index, int role) const
{
    // Bounds are checked against the counts the view was told, so the view never reads a cell it
    // has not been notified of.
    if (!index.isValid() || index.row() >= mRows || index.column() >= mColumns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Model row 0 is table row 1, so model row 4 reads table row 5; the column passes through
        // unchanged.
        return mTable.Cell(index.row() + 1, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool LapTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole is taken, and column 0 is refused so lap numbers cannot be typed over.
    if (role != Qt::EditRole || !index.isValid() || index.column() == 0 || index.row() >= mRows ||
        index.column() >= mColumns)
        return false;
    // A value the table refuses leaves the cell as it was and reports failure to the view.
    if (!mTable.SetCell(index.row() + 1, index.column(), value.toString()))
        return false;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    FollowShape(); // a lap typed into the last row opens the next one
    return true;
}

Qt::ItemFlags LapTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? shown : shown | Qt::ItemIsEditable;
}

QVariant LapTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < mColumns ? LapTable::ColumnHeading(section, mTable.SplitCount())
                                                  : QVariant();
    // Vertical sections are numbered from 1.
    return section + 1;
}

void LapTableModel::TableChanged()
{
    // The shape is brought up to date first, so the dataChanged range below uses the new counts
    // and stays within them.
    FollowShape();
    if (mRows > 0 && mColumns > 0)
        Q_EMIT dataChanged(index(0, 0), index(mRows - 1, mColumns - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, mColumns - 1);
}

void LapTableModel::TableReplaced()
{
    // A reset instead of inserts and removals: the view drops its selection and rebuilds from
    // scratch.
    beginResetModel();
    mRows = mTable.ShownRowCount();
    mColumns = mTable.DataColumns() + 1;
    endResetModel();
}

void LapTableModel::FollowShape()
{
    const int columns = mTable.DataColumns() + 1;
    // Only the difference is announced, and columns come before rows: mColumns 3 and columns 5
    // inserts 3..4, while columns 2 removes 2..2.
    if (columns > mColumns) {
        beginInsertColumns({}, mColumns, columns - 1);
        mColumns = columns;
        endInsertColumns();
    } else if (columns < mColumns) {
        beginRemoveColumns({}, columns, mColumns - 1);
        mColumns = columns;
        endRemoveColumns();
    }
    const int rows = mTable.ShownRowCount();
    // For example, mRows 10 and rows 12 inserts rows 10..11, while rows 8 removes rows 8..9.
    if (rows > mRows) {
        beginInsertRows({}, mRows, rows - 1);
        mRows = rows;
        endInsertRows();
    } else if (rows < mRows) {
        beginRemoveRows({}, rows, mRows - 1);
        mRows = rows;
        endRemoveRows();
    }
}

} // namespace pw
