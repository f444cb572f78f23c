// The import's lap table for a table view: column 0 the lap number, then one column per split time
// ("Lap time" without splits). The view always shows the dialog's 500 rows and one empty row beyond
// the data, so that a long session can be typed on.
#pragma once

#include <QAbstractTableModel>

namespace pw {

class LapTable;

class LapTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LapTableModel(LapTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The split count changed or rows were emptied or inserted: columns and rows follow the table and
    // every cell is shown again; the view keeps its place.
    void TableChanged();
    // The table was replaced as a whole (a file was read, a slot's laps were taken in).
    void TableReplaced();

private:
    void FollowShape();

    LapTable& mTable;
    // The view's idea of the table's size, moved only between the begin and end notifications.
    int mRows = 0;
    int mColumns = 0;
};

} // namespace pw
