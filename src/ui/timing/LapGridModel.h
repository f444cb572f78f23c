// The lap grid of a driver slot for a table view. It follows the core grid row by row: a timing event
// inserts or changes one row; only a rebuild resets the view.
#pragma once

#include <QAbstractTableModel>

namespace pw {

class LapGrid;

class LapGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The milliseconds behind a time cell (qlonglong, 0 = no time), for editors: the "hh:nn:ss" form of
    // long times cannot be read back exactly.
    static constexpr int MsRole = Qt::UserRole + 1;
    // True for the cells of the best lap's row.
    static constexpr int BestLapRole = Qt::UserRole + 2;

    explicit LapGridModel(const LapGrid* grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void OnRowsInserted(int first, int last);
    void OnRowChanged(int row);
    void OnGridReset();

    const LapGrid* mGrid;
    // The view's idea of the grid's size, moved only between the begin and end notifications.
    int mRows = 0;
    int mColumns = 0;
};

} // namespace pw
