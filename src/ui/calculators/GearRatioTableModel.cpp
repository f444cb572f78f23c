/*
 * Serves a list of gear ratio rows to a table view. SetRows swaps the whole list and resets the
 * model, and SetUseGears renames only the first two headers. data and headerData share one mapping
 * of the speed columns, so the highest gear stands leftmost.
 */
#include "ui/calculators/GearRatioTableModel.h"

#include "core/setups/GearingSetup.h"

namespace pw {

GearRatioTableModel::GearRatioTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void GearRatioTableModel::SetUseGears(bool useGears)
{
    mUseGears = useGears;
    // Only the Front and Rear captions depend on the flag, so only those two header sections are
    // announced.
    Q_EMIT headerDataChanged(Qt::Horizontal, FrontColumn, RearColumn);
}

void GearRatioTableModel::SetRows(const QList<GearRatioRow>& rows)
{
    // A reset rather than row inserts, since the new list may share nothing with the old one.
    beginResetModel();
    mRows = rows;
    endResetModel();
}

int GearRatioTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int GearRatioTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RatioColumn + 1 + kGears;
}

QVariant GearRatioTableModel::data(const QModelIndex& index, int role) const
{
    // Also rejects a row beyond the current list before it is indexed.
    if (!index.isValid() || index.row() >= mRows.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const GearRatioRow& row = mRows[index.row()];
    switch (index.column()) {
    case FrontColumn:
        return QString::number(row.front);
    case RearColumn:
        return QString::number(row.rear);
    case RatioColumn:
        return row.ratio;
    // Example: the first gear column (3) reads gearSpeeds[kGears - 1], and the last column (2 +
    // kGears) reads gearSpeeds[0].
    default:
        // The gear columns run from the 7th gear down to the 1st.
        return row.gearSpeeds[kGears - 1 - (index.column() - GearColumns)];
    }
}

QVariant GearRatioTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FrontColumn:
        return mUseGears ? tr("Front") : tr("Input");
    case RearColumn:
        return mUseGears ? tr("Rear") : tr("Output");
    case RatioColumn:
        return tr("Ratio");
    default:
        // Same mapping as data, so each header names the gear its column shows; GearCaption takes
        // a zero-based gear index.
        return GearCaption(kGears - 1 - (section - GearColumns));
    }
}

} // namespace pw
