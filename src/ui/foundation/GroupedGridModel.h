// A table model over a setup grid (core/setups/SetupGrid.h) for the setup pages: a caption column,
// then one column per value column in use; a caption row before each group of item rows; rows the
// page hides left out (their values stay in the grid). Merged cells are reported as spans, which
// GroupedGridView applies.
//
// Use:
//   auto* model = new GroupedGridModel(&engine->TwoStrokeDetails(), this);
//   model->SetColumnCaption([](int c) { return tr("Cylinder %1").arg(c + 1); });
//   model->SetRowShown([engine](int row) { return TwoStrokeRowShown(engine->EngineType(), row); });
//   model->SetValueColumns(engine->Cylinders());       // each of these resets the view
//   connect(model, &GroupedGridModel::CellEdited, ...); // mark the category changed
// Call Rebuild() after the grid's values or merges changed behind the model's back (a file was read).
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace pw {

class SetupGrid;

class GroupedGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid row behind a model row (int), -1 for a group caption row.
    static constexpr int GridRowRole = Qt::UserRole + 1;
    // True on the cells of a group caption row.
    static constexpr int GroupRowRole = Qt::UserRole + 2;
    // Value cells also answer kMruListNameRole (MruCellDelegate.h) with their row's list name.

    // A rectangle of cells shown as one.
    struct Span {
        int row;
        int column;
        int columnCount;
    };

    explicit GroupedGridModel(SetupGrid* grid, QObject* parent = nullptr);

    void SetColumnCaption(std::function<QString(int valueColumn)> caption);
    void SetRowShown(std::function<bool(int gridRow)> shown);
    // How many of the grid's value columns are shown (clamped to the grid).
    void SetValueColumns(int count);
    int ValueColumns() const { return mValueColumns; }
    // Whether the cells can be edited (a page that shows values it did not load switches it off).
    void SetEditable(bool editable);
    // Lays the rows out anew from the grid and the predicate; resets the view.
    void Rebuild();

    // The model row of a grid row, or -1 when it is hidden.
    int ModelRow(int gridRow) const;
    int GridRow(int modelRow) const;
    // The model column of a value column and back (column 0 holds the captions).
    static int ModelColumn(int valueColumn) { return valueColumn + 1; }
    static int ValueColumn(int modelColumn) { return modelColumn - 1; }
    // Group caption rows across the whole width, and the grid's merges that lie in shown cells.
    std::vector<Span> Spans() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A user's edit changed the grid (a merged cell changes all cells of its merge).
    void CellEdited(int gridRow, int valueColumn);

private:
    struct Line {
        int gridRow; // -1: group caption
        QString group;
    };
    void Layout();

    SetupGrid* mGrid;
    std::function<QString(int)> mColumnCaption;
    std::function<bool(int)> mRowShown;
    int mValueColumns = 1;
    bool mEditable = true;
    std::vector<Line> mLines;
};

} // namespace pw
