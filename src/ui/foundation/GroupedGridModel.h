// The table model of every setup grid (core/setups/SetupGrid.h) that a page edits in place: a caption
// column, then the grid's value columns the page shows (the first n cylinders, the wheels of the
// vehicle, the corners beside the monoshock); a caption row before each group of item rows; rows the
// page hides left out (their values stay in the grid). Merged cells are reported as spans, which
// GroupedGridView applies. Lengths are shown in the distance unit; each cell names its row's
// remembered-values list and the list's length for MruCellDelegate.
//
// Use:
//   auto* model = new GroupedGridModel(&engine->TwoStrokeDetails(), this);
//   model->SetColumnCaption([](int c) { return tr("Cylinder %1").arg(c + 1); });
//   model->SetRowShown([engine](int row) { return TwoStrokeRowShown(engine->EngineType(), row); });
//   model->SetValueColumns(engine->Cylinders());       // each of these resets the view
//   connect(model, &GroupedGridModel::CellEdited, ...); // mark the category changed
// A category with rules of its own (mirror corners, number checks) sets an edit function instead of
// the grid's plain edit. Call Refresh() after the grid's values changed behind the model's back (a
// file was read), Rebuild() when its merges or shown rows did.
#pragma once

#include <QAbstractTableModel>
#include <QList>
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
    // The cell as stored in the file (QString), whatever unit is shown.
    static constexpr int StoredRole = Qt::UserRole + 3;
    // Value cells also answer kMruListNameRole and kMruListLimitRole (MruCellDelegate.h).

    // A user's text for a cell in the shown unit; answers whether the grid changed. It may change
    // other cells of the row as well.
    using EditFunction = std::function<bool(int gridRow, int gridColumn, const QString& text)>;

    // A rectangle of cells shown as one.
    struct Span {
        int row;
        int column;
        int columnCount;
    };

    explicit GroupedGridModel(SetupGrid* grid, QObject* parent = nullptr);

    // Another grid of the same page (the tire grids of two vehicle types); columns beyond it are
    // dropped. Resets the view.
    void SetGrid(SetupGrid* grid);
    // Captions of the value columns; without one a grid with a column table shows its captions,
    // others their numbers. Row captions likewise (the numbered rows of a gear's symbol table).
    void SetColumnCaption(std::function<QString(int gridColumn)> caption);
    void SetRowCaption(std::function<QString(int gridRow)> caption);
    void SetRowShown(std::function<bool(int gridRow)> shown);
    // The grid columns shown, in order, or the first `count` of them (clamped to the grid). Both lay
    // the rows out anew and reset the view.
    void SetColumns(const QList<int>& gridColumns);
    void SetValueColumns(int count);
    const QList<int>& Columns() const { return mColumns; }
    int ValueColumns() const { return static_cast<int>(mColumns.size()); }
    // Lengths in miles and inches instead of kilometres and millimetres.
    void SetMiles(bool miles);
    // Whether the cells can be edited (a page that shows values it did not load switches it off).
    void SetEditable(bool editable);
    void SetEditFunction(EditFunction edit) { mEdit = std::move(edit); }
    // Lays the rows out anew from the grid and the predicate; resets the view.
    void Rebuild();
    // Shows every cell and caption anew, keeping the layout and an open editor.
    void Refresh();

    // The model row of a grid row, or -1 when it is hidden.
    int ModelRow(int gridRow) const;
    int GridRow(int modelRow) const;
    // The model column of a grid column (-1 when it is not shown) and back; column 0 holds the captions.
    int ModelColumn(int gridColumn) const;
    int GridColumn(int modelColumn) const;
    // The cell of a grid row and column; invalid when it is not shown.
    QModelIndex CellIndex(int gridRow, int gridColumn) const;
    // Group caption rows across the whole width, and the grid's merges as far as their cells are shown
    // side by side.
    std::vector<Span> Spans() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A user's edit changed the grid.
    void CellEdited(int gridRow, int gridColumn);

private:
    struct Line {
        int gridRow; // -1: group caption
        QString group;
    };
    void Layout();
    QString RowCaption(int gridRow) const;

    SetupGrid* mGrid;
    std::function<QString(int)> mColumnCaption;
    std::function<QString(int)> mRowCaption;
    std::function<bool(int)> mRowShown;
    QList<int> mColumns;
    bool mMiles = false;
    bool mEditable = true;
    EditFunction mEdit;
    std::vector<Line> mLines;
};

} // namespace pw
