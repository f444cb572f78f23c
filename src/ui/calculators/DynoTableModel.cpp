/*
 * Presents the core dyno table as two editable text columns, Rpm and Power, of DynoTable::kRows
 * rows. Reads and writes go straight to the table with 1-based row numbers. The model sends no
 * change signal itself; it marks every cell changed whenever the table emits RowsChanged.
 */
#include "ui/calculators/DynoTableModel.h"

#include "core/setups/DynoTable.h"

namespace pw {

DynoTableModel::DynoTableModel(DynoTable& table, QObject* parent) : QAbstractTableModel(parent), mTable(table)
{
    // Every change (an edit here, a move, a setup loaded) may touch any row.
    connect(&mTable, &DynoTable::RowsChanged, this,
            [this] { Q_EMIT dataChanged(index(0, 0), index(DynoTable::kRows - 1, PowerColumn)); });
}

int DynoTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: valid parents have no children.
    return parent.isValid() ? 0 : DynoTable::kRows;
}

int DynoTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant DynoTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The table's rows are 1-based, view rows 0-based.
    const int row = index.row() + 1;
    return index.column() == RpmColumn ? mTable.GetRpmStr(row) : mTable.GetPowerStr(row);
}

bool DynoTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row() + 1;
    if (index.column() == RpmColumn)
        mTable.SetRpmStr(row, value.toString());
    else
        mTable.SetPowerStr(row, value.toString());
    // Reports success without checking the text; the view refreshes through the RowsChanged
    // connection when the table sends it.
    return true;
}

Qt::ItemFlags DynoTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant DynoTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == RpmColumn ? tr("Rpm") : tr("Power");
}

} // namespace pw
