/*
 * Sets up a single-selection table that edits through an MruCellDelegate. After every model reset
 * it applies the model's spans and column widths again, and it refits the widths on resize.
 * moveCursor replaces Tab and Shift+Tab with a row-by-row walk that wraps around and stops only on
 * editable cells not covered by a span; other cursor moves keep the table's behaviour.
 */
#include "ui/foundation/GroupedGridView.h"

#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/MruCellDelegate.h"

#include <QHeaderView>
#include <algorithm>

namespace pw {

namespace {

// Width limits in pixels for each value column; the minimum is also the default width of a new
// column.
constexpr int kMinValueWidth = 110;
constexpr int kMaxValueWidth = 260;

} // namespace

GroupedGridView::GroupedGridView(QSettings* settings, int listLimit, QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new MruCellDelegate(settings, listLimit, this));
    // AnyKeyPressed lets typing on a selected cell open its editor at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab stays inside the table, and moveCursor picks the cell it goes to.
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows as tall as a line of text plus the editor's frame: the detail grids hold nearly thirty.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(kMinValueWidth);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void GroupedGridView::SetGridModel(GroupedGridModel* model)
{
    // Disconnects the previous model, so its resets no longer apply spans to this view.
    if (mModel)
        disconnect(mModel, nullptr, this, nullptr);
    mModel = model;
    setModel(model);
    if (!model)
        return;
    // The spans name model rows, which a reset may lay out differently, so each reset rebuilds
    // them.
    connect(model, &QAbstractItemModel::modelReset, this, &GroupedGridView::ApplySpans);
    ApplySpans();
}

void GroupedGridView::ApplySpans()
{
    // Old spans are cleared first, so no span of the earlier layout remains.
    clearSpans();
    if (!mModel)
        return;
    for (const GroupedGridModel::Span& s : mModel->Spans())
        setSpan(s.row, s.column, 1, s.columnCount);
    FitColumns();
}

void GroupedGridView::FitColumns()
{
    if (!mModel || mModel->columnCount() == 0)
        return;
    resizeColumnToContents(0);
    const int columns = mModel->ValueColumns();
    if (columns <= 0)
        return;
    // Value columns share what the caption column leaves of the viewport. Example: a 700 px
    // viewport with 160 px of captions and 3 columns gives 180 each; 12 columns would give 45,
    // which is raised to 110 and scrolls.
    const int room = viewport()->width() - columnWidth(0);
    const int width = std::clamp(room / columns, kMinValueWidth, kMaxValueWidth);
    for (int c = 1; c <= columns; ++c)
        setColumnWidth(c, width);
}

void GroupedGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Refits after the base class has handled the resize, so the viewport width is already the new
    // one.
    FitColumns();
}

void GroupedGridView::CommitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        return;
    // commitData goes through the delegate's setModelData, which also adds the text to the row's
    // remembered list.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool GroupedGridView::IsCovered(int row, int column) const
{
    // A cell inside a span other than its first shows nothing of its own.
    for (const GroupedGridModel::Span& s : mModel->Spans()) {
        // Example: a span at column 1 of width 3 covers columns 2 and 3; column 1 is the cell that
        // shows the span.
        if (s.row == row && column > s.column && column < s.column + s.columnCount)
            return true;
    }
    return false;
}

QModelIndex GroupedGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Without a model, or for arrow keys and other moves, the table's own movement applies.
    if (!mModel || (cursorAction != MoveNext && cursorAction != MovePrevious))
        return QTableView::moveCursor(cursorAction, modifiers);
    const int rows = mModel->rowCount();
    const int columns = mModel->columnCount();
    const int cells = rows * columns;
    if (cells == 0)
        return {};
    const QModelIndex current = currentIndex();
    // Cells are numbered row by row: row 2, column 1 of a 3-column table is cell 7.
    int at = current.isValid() ? current.row() * columns + current.column() : -1;
    const int step = cursorAction == MoveNext ? 1 : -1;
    // With no current cell, Shift+Tab starts past the end so the walk begins at the last cell; Tab
    // starts at -1 and begins at cell 0.
    if (at < 0 && step < 0)
        at = cells;
    // Row by row, wrapping at the end, to the next cell that takes an edit.
    for (int n = 0; n < cells; ++n) {
        // The double modulo keeps a step back from cell 0 in range: (-1 % n + n) % n = n-1.
        at = ((at + step) % cells + cells) % cells;
        const int row = at / columns;
        const int column = at % columns;
        const QModelIndex candidate = mModel->index(row, column);
        if ((mModel->flags(candidate) & Qt::ItemIsEditable) && !IsCovered(row, column))
            return candidate;
    }
    // With no editable cell in the whole table, the cursor stays where it is.
    return current;
}

} // namespace pw
