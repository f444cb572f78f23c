// A setup grid (core/setups/SetupValueGrid.h) for a table view: one view row per item, one view
// column per wheel the page shows, cells in the current distance unit. A user's edit goes through the
// page's edit function, which applies the category's rules (mirror corners, number checks) and
// answers whether anything changed; the row is then shown anew.
//
// The cell editor reads the row's remembered-values list through ListNameRole, so a shared grouped
// grid model that offers the same role can take this model's place.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <functional>

namespace pw {

class SetupValueGrid;

class SetupGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The remembered-values list of the cell's row (QString).
    static constexpr int ListNameRole = Qt::UserRole + 40;
    // The cell as stored in the file (QString), whatever unit is shown.
    static constexpr int StoredRole = Qt::UserRole + 41;

    using EditFunction = std::function<bool(int row, int gridColumn, const QString& text)>;

    explicit SetupGridModel(SetupValueGrid* grid, QObject* parent = nullptr);

    // Another grid of the same page (the tire grids of two vehicle types); resets the view.
    void SetGrid(SetupValueGrid* grid);
    SetupValueGrid* Grid() const { return mGrid; }
    // The grid columns shown, in order; resets the view.
    void SetColumns(const QList<int>& gridColumns);
    int GridColumn(int viewColumn) const;
    int ViewColumn(int gridColumn) const; // -1 when not shown
    void SetMiles(bool miles);
    void SetEditFunction(EditFunction edit) { mEdit = std::move(edit); }
    // Shows every cell and heading anew (after a file was read).
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SetupValueGrid* mGrid;
    QList<int> mColumns;
    bool mMiles = false;
    EditFunction mEdit;
};

} // namespace pw
