// The tire list for a table view: one row per tire that the chosen tree entry lets through, in the
// shown units and the clicked sort order of the core view. Every change of those rows runs through
// Change(), so the view never sees a row count it was not told about.
#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace pw {

class TireListView;

class TireListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The list index of the tire a row shows (int), so selections survive sorting and filtering.
    static constexpr int TireIndexRole = Qt::UserRole + 1;

    explicit TireListModel(TireListView& view, QObject* parent = nullptr);

    // Runs a change of the rows (rebuild, filter, sort) and tells the views afterwards.
    void Change(const std::function<void()>& change);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TireListView& mView;
    int mRows = 0;
};

} // namespace pw
