// One gear's symbol table for a table view: 25 rows of "Symbol", "Input", "Output" and "Ratio",
// edited in place. Each edit goes through the setup, which applies the symbol rules to the gear.
#pragma once

#include <QAbstractTableModel>

namespace pw {

class GearingSetup;

class GearingSymbolTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns in the order of SymbolColumn.
    GearingSymbolTableModel(GearingSetup& setup, int gear, QObject* parent = nullptr);

    int Gear() const { return mGear; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Refresh();

    GearingSetup& mSetup;
    int mGear;
};

} // namespace pw
