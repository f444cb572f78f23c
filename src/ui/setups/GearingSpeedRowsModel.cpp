/*
 * Serves the gearing page's seven result rows to a table view. SetRows replaces the whole array
 * and signals one change over every cell, SetMode only renames the rpm column's header, and data
 * and headerData read from the stored copy. A row's highlight flag affects only its rpm cell,
 * which then reports HighlightRole as true, a bold font and red text.
 */
#include "ui/setups/GearingSpeedRowsModel.h"

#include "core/setups/GearingSetup.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace pw {

GearingSpeedRowsModel::GearingSpeedRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void GearingSpeedRowsModel::SetRows(const std::array<SpeedRow, kGears>& rows)
{
    // Identical rows return without a signal, so a recalculation that gives the same result does
    // not repaint the view.
    if (rows == mRows)
        return;
    mRows = rows;
    // One signal spans rows 0 to kGears - 1 and columns Speed through Delta, which is the whole
    // table.
    Q_EMIT dataChanged(index(0, 0), index(kGears - 1, DeltaColumn));
}

void GearingSpeedRowsModel::SetMode(CalcMode mode)
{
    mMode = mode;
    // Cells keep their text; only the rpm header is asked for again.
    Q_EMIT headerDataChanged(Qt::Horizontal, RpmColumn, RpmColumn);
}

int GearingSpeedRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : kGears;
}

int GearingSpeedRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : DeltaColumn + 1;
}

QVariant GearingSpeedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= kGears)
        return {};
    const SpeedRow& row = mRows[index.row()];
    // The speed and difference cells of a highlighted row stay plain.
    const bool highlighted = row.highlighted && index.column() == RpmColumn;
    switch (role) {
    case Qt::DisplayRole:
        // Any column other than speed and rpm shows the difference.
        return index.column() == SpeedColumn ? row.speed : index.column() == RpmColumn ? row.rpm : row.delta;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case HighlightRole:
        return highlighted;
    case Qt::FontRole:
        if (highlighted) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        return highlighted ? QVariant(QBrush(QColor(Qt::red))) : QVariant();
    default:
        return {};
    }
}

QVariant GearingSpeedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Each row is captioned with GearCaption of its section, one per gear.
    if (orientation == Qt::Vertical)
        return GearCaption(section);
    switch (section) {
    case SpeedColumn:
        return tr("Speed");
    case RpmColumn:
        return RpmColumnCaption(mMode);
    default:
        return tr("Difference");
    }
}

} // namespace pw
