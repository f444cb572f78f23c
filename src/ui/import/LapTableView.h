// The table of the import dialog as the racer types into it: Enter goes to the next row (also out of
// a cell being edited), Delete empties the selected rows, and "Insert row" of the context menu opens
// an empty row at the selection.
#pragma once

#include <QTableView>

class QAction;

namespace pw {

class LapTable;
class LapTableModel;

class LapTableView : public QTableView {
    Q_OBJECT
public:
    LapTableView(LapTable& table, LapTableModel& model, QWidget* parent = nullptr);

    QAction* InsertRowAction() const { return mInsertRow; }
    // Empties the data cells of every row that holds a selected cell; the lap numbers stay.
    void ClearSelectedRows();
    // An empty row before the current one; the laps after it move down and are numbered again.
    void InsertRowAtSelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void MoveToNextRow();
    void FixLapColumn();

    LapTable& mTable;
    LapTableModel& mModel;
    QAction* mInsertRow;
};

} // namespace pw
