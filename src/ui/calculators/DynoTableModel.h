// The dyno table for a table view: 42 rows of "Rpm" and "Power" as typed, edited in place. It follows
// the core table, which rebuilds the curve on every edit.
#pragma once

#include <QAbstractTableModel>

namespace pw {

class DynoTable;

class DynoTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RpmColumn, PowerColumn };

    explicit DynoTableModel(DynoTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    DynoTable& mTable;
};

} // namespace pw
