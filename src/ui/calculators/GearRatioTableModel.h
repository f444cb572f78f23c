// The "Gearing table" of the gear ratio window for a table view: one row per sprocket pair with its
// ratio and the speed in each gear, highest gear first.
#pragma once

#include "core/calculators/GearRatioTable.h"

#include <QAbstractTableModel>

namespace pw {

class GearRatioTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // GearColumns is the first of the seven speed columns, 7th gear first.
    enum Column { FrontColumn, RearColumn, RatioColumn, GearColumns };

    explicit GearRatioTableModel(QObject* parent = nullptr);

    // Chain drives name the pair "Front" and "Rear", shaft drives "Input" and "Output".
    void SetUseGears(bool useGears);
    void SetRows(const QList<GearRatioRow>& rows);
    const QList<GearRatioRow>& Rows() const { return mRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<GearRatioRow> mRows;
    bool mUseGears = true;
};

} // namespace pw
