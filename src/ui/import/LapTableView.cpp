/*
 * Table view over LapTableModel, set up for typing laps. Enter moves down a row, both outside an
 * editor and after an edit is committed, Delete empties whole rows, and a context-menu action
 * inserts an empty row. Row edits go straight to the LapTable, then the model's TableChanged
 * brings the view up to date, so every table change made here is followed by that call. Column 0
 * is kept at a fixed narrow width, set again whenever the model resets or inserts columns.
 */
#include "ui/import/LapTableView.h"

#include "core/foundation/Translate.h"
#include "core/import/LapTable.h"
#include "ui/import/LapTableModel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <set>

namespace pw {

LapTableView::LapTableView(LapTable& table, LapTableModel& model, QWidget* parent)
    : QTableView(parent), mTable(table), mModel(model), mInsertRow(new QAction(Tr("Insert row"), this))
{
    setModel(&mModel);
    verticalHeader()->hide(); // column 0 numbers the laps
    // Row height is the font height plus a small margin.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The time columns share the width beside the narrow lap number equally.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FixLapColumn();
    // The fixed mode of column 0 is applied again after every reset and column insertion, so the
    // lap column stays narrow while the others stretch.
    connect(&mModel, &QAbstractItemModel::modelReset, this, &LapTableView::FixLapColumn);
    connect(&mModel, &QAbstractItemModel::columnsInserted, this, &LapTableView::FixLapColumn);
    // AnyKeyPressed lets typing on a selected cell start editing it at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);

    connect(mInsertRow, &QAction::triggered, this, &LapTableView::InsertRowAtSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A fresh menu is built on each request; exec blocks until it closes, and the point is mapped
    // from viewport to screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(mInsertRow);
        menu.exec(viewport()->mapToGlobal(at));
    });
}

void LapTableView::ClearSelectedRows()
{
    // The set holds each row once however many of its cells are selected, already converted to
    // table rows (+1).
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row() + 1);
    // Without a selection, the row of the current cell is emptied.
    if (rows.empty() && currentIndex().isValid())
        rows.insert(currentIndex().row() + 1);
    for (const int row : rows)
        mTable.ClearRows(row, row);
    // One refresh after all rows are cleared.
    mModel.TableChanged();
}

void LapTableView::InsertRowAtSelection()
{
    const QModelIndex current = currentIndex();
    // Without a current cell, or when the table refuses the insert, nothing changes and no refresh
    // is sent.
    if (!current.isValid() || !mTable.InsertRow(current.row() + 1))
        return;
    mModel.TableChanged();
}

void LapTableView::keyPressEvent(QKeyEvent* event)
{
    // While a cell is being edited the editor gets these keys, and Enter arrives through
    // closeEditor instead.
    if (state() != EditingState) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveToNextRow();
            return;
        case Qt::Key_Delete:
            ClearSelectedRows();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void LapTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class commits the edit first, so the value is stored before the cursor moves.
    QTableView::closeEditor(editor, hint);
    // The editors end with this hint on Enter: the next lap is typed in the row below.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        MoveToNextRow();
}

void LapTableView::FixLapColumn()
{
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // Wide enough for six digits plus a margin.
    setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
}

void LapTableView::MoveToNextRow()
{
    const QModelIndex current = currentIndex();
    // Column at least 1, so leaving the lap-number column lands in the first time column; with no
    // current cell the move goes to row 0, column 1.
    const int column = current.isValid() ? std::max(current.column(), 1) : 1;
    const int row = current.isValid() ? current.row() + 1 : 0;
    // On the last row the cursor stays where it is.
    if (row < mModel.rowCount())
        setCurrentIndex(mModel.index(row, column));
}

} // namespace pw
