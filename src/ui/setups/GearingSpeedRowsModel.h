// The seven result rows of the gearing page for a table view: speed, rpm and difference per gear,
// with the rpm of a row that is off the limits in bold red.
#pragma once

#include "core/calculators/GearingCalc.h"

#include <QAbstractTableModel>
#include <array>

namespace pw {

class GearingSpeedRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SpeedColumn, RpmColumn, DeltaColumn };
    // True on the cells of a highlighted rpm.
    static constexpr int HighlightRole = Qt::UserRole + 1;

    explicit GearingSpeedRowsModel(QObject* parent = nullptr);

    void SetRows(const std::array<SpeedRow, kGears>& rows);
    // The rpm column's caption follows the mode.
    void SetMode(CalcMode mode);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::array<SpeedRow, kGears> mRows;
    CalcMode mMode = CalcMode::Normal;
};

} // namespace pw
