// The history lines of the one selected tire for a table view, nine cells per line in the shown units.
// Empty while no tire or several tires are selected.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace pw {

class TireHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TireHistoryModel(QObject* parent = nullptr);

    void SetRows(std::vector<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<QStringList> mRows;
};

} // namespace pw
