/*
 * Serves the history rows handed in by SetRows as a flat table. Each row is a QStringList whose
 * cells are shown as they are, the laps and mileage columns are right-aligned, and the titles come
 * from TireHistoryTitles().
 */
#include "ui/tires/TireHistoryModel.h"

#include "core/tires/TireRecord.h"

namespace pw {

namespace {

constexpr int kLapsColumn = 5;
constexpr int kMileageColumn = 6;

} // namespace

TireHistoryModel::TireHistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void TireHistoryModel::SetRows(std::vector<QStringList> rows)
{
    // A full reset, so attached views drop their old selection and row count instead of being told
    // about single rows.
    beginResetModel();
    mRows = std::move(rows);
    endResetModel();
}

int TireHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int TireHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kTireHistoryItemCount;
}

QVariant TireHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kTireHistoryItemCount)
        return {};
    if (role == Qt::DisplayRole)
        return mRows[static_cast<size_t>(index.row())].value(index.column());
    if (role == Qt::TextAlignmentRole)
        return index.column() == kLapsColumn || index.column() == kMileageColumn
                   ? int(Qt::AlignRight | Qt::AlignVCenter)
                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant TireHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kTireHistoryItemCount)
        return TireHistoryTitles().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pw
