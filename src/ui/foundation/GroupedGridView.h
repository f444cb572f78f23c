// The table view of a GroupedGridModel: applies its spans (group caption rows, merged cells) whenever
// the model is laid out anew, edits cells in place with an MruCellDelegate, and moves Tab and
// Shift+Tab only between cells that can be edited, so that Tab goes on editing in the next cell.
#pragma once

#include <QTableView>

class QSettings;

namespace pw {

class GroupedGridModel;

class GroupedGridView : public QTableView {
    Q_OBJECT
public:
    // The delegate's remembered lists hold up to `listLimit` entries per row.
    GroupedGridView(QSettings* settings, int listLimit, QWidget* parent = nullptr);

    void SetGridModel(GroupedGridModel* model);
    GroupedGridModel* GridModel() const { return mModel; }

    // Writes a cell editor that is still open into the model and closes it (before the setup is read
    // or written).
    void CommitEditor();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplySpans();
    // Captions as wide as their text; value columns share the rest, within a readable width.
    void FitColumns();
    bool IsCovered(int row, int column) const;

    GroupedGridModel* mModel = nullptr;
};

} // namespace pw
