// The table view of a GroupedGridModel: applies its spans (group caption rows, merged cells) whenever
// the model is laid out anew, edits cells in place with an MruCellDelegate, and moves Tab and
// Shift+Tab only between cells that can be edited, so that Tab goes on editing in the next cell. An
// editor still open can be written into the model before the setup is read or written.
#pragma once

#include <QTableView>

class QSettings;

namespace pw {

class GroupedGridModel;
class MruCellDelegate;

class GroupedGridView : public QTableView {
    Q_OBJECT
public:
    // `settings` keeps the cell editors' remembered lists (null: in memory only).
    explicit GroupedGridView(QSettings* settings, QWidget* parent = nullptr);

    void SetGridModel(GroupedGridModel* model);
    GroupedGridModel* GridModel() const { return mModel; }

    // For grids of a few rows: the view is as tall as all its rows and never scrolls them.
    void ShowAllRows();

    // Writes a cell editor that is still open into the model and closes it.
    void CommitEditor();
    bool IsEditing() const { return state() == EditingState; }

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplySpans();
    // Captions as wide as their text; value columns share the rest, within a readable width.
    void FitColumns();
    bool IsCovered(int row, int column) const;

    GroupedGridModel* mModel = nullptr;
    MruCellDelegate* mDelegate;
};

} // namespace pw
