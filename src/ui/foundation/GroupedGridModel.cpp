/*
 * Flattens a SetupGrid into table rows. Layout builds mLines with one entry per shown grid row,
 * plus a caption entry (gridRow -1) wherever the group changes. Row mapping, data, flags and spans
 * all work from that list. Column 0 holds captions, and the value columns after it become grid
 * columns through ValueColumn. A new row predicate, column count or editability resets the model.
 * setData passes the user's text to the grid and reports the cells it touched.
 */
#include "ui/foundation/GroupedGridModel.h"

#include "core/setups/SetupGrid.h"
#include "ui/foundation/MruCellDelegate.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QTextDocument>
#include <algorithm>

namespace pw {

GroupedGridModel::GroupedGridModel(SetupGrid* grid, QObject* parent)
    : QAbstractTableModel(parent), mGrid(grid)
{
    // Runs before any view is attached, so no reset signal is needed here.
    Layout();
}

void GroupedGridModel::SetColumnCaption(std::function<QString(int)> caption)
{
    mColumnCaption = std::move(caption);
    // Only the header texts change, so a header signal is enough and no reset is needed; with no
    // value columns there is no range to report.
    if (mValueColumns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, ModelColumn(0), ModelColumn(mValueColumns - 1));
}

void GroupedGridModel::SetRowShown(std::function<bool(int)> shown)
{
    mRowShown = std::move(shown);
    Rebuild();
}

void GroupedGridModel::SetValueColumns(int count)
{
    beginResetModel();
    // Example: asking for 6 columns of a 4-column grid gives 4; a negative count leaves only the
    // caption column.
    mValueColumns = std::clamp(count, 0, mGrid->ColumnCount());
    Layout();
    endResetModel();
}

void GroupedGridModel::SetEditable(bool editable)
{
    // An unchanged value skips the reset, which would otherwise clear a view's selection and
    // current cell.
    if (editable == mEditable)
        return;
    beginResetModel();
    mEditable = editable;
    endResetModel();
}

void GroupedGridModel::Rebuild()
{
    beginResetModel();
    Layout();
    endResetModel();
}

void GroupedGridModel::Layout()
{
    mLines.clear();
    const char* lastGroup = nullptr;
    for (int row = 0; row < mGrid->RowCount(); ++row) {
        // With no predicate every row is shown. Hidden rows are skipped before lastGroup is
        // updated, so they do not break a run of one group.
        if (mRowShown && !mRowShown(row))
            continue;
        // Groups are told apart by their source text, so that two groups translated alike stay apart.
        const char* group = mGrid->RowInfo(row).group;
        // A caption line goes in only when the group is non-empty and differs from the previous
        // shown row's group. Example: groups A, A, B, none, B give caption A, two rows, caption B,
        // a row, a row, caption B, a row.
        if (group && *group && (!lastGroup || qstrcmp(group, lastGroup) != 0))
            mLines.push_back({-1, mGrid->Group(row)});
        mLines.push_back({row, {}});
        lastGroup = group;
    }
}

int GroupedGridModel::ModelRow(int gridRow) const
{
    // Linear search; the gridRow >= 0 test keeps caption lines from matching, so asking for -1
    // gives -1.
    for (size_t i = 0; i < mLines.size(); ++i) {
        if (mLines[i].gridRow == gridRow && gridRow >= 0)
            return static_cast<int>(i);
    }
    return -1;
}

int GroupedGridModel::GridRow(int modelRow) const
{
    // Out-of-range rows give -1, the same value as a caption line.
    if (modelRow < 0 || modelRow >= static_cast<int>(mLines.size()))
        return -1;
    return mLines[static_cast<size_t>(modelRow)].gridRow;
}

std::vector<GroupedGridModel::Span> GroupedGridModel::Spans() const
{
    std::vector<Span> spans;
    const int columns = columnCount();
    for (size_t i = 0; i < mLines.size(); ++i) {
        // Each caption line spans the full width, but only when the table has more than the
        // caption column to join.
        if (mLines[i].gridRow < 0 && columns > 1)
            spans.push_back({static_cast<int>(i), 0, columns});
    }
    for (const CellMerge& m : mGrid->Merges()) {
        const int row = ModelRow(m.row);
        // A merge is cut off at the last shown value column. Example: a merge at column 2 of width
        // 3 with 4 value columns gives min(5,4)-2 = 2 and is kept; with 3 value columns it gives 1
        // and is dropped. A merge on a hidden row is dropped too.
        const int width = std::min(m.column + m.width, mValueColumns) - m.column;
        if (row >= 0 && width >= 2)
            spans.push_back({row, ModelColumn(m.column), width});
    }
    return spans;
}

int GroupedGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mLines.size());
}

int GroupedGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + mValueColumns;
}

QVariant GroupedGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Line& line = mLines[static_cast<size_t>(index.row())];
    const bool groupRow = line.gridRow < 0;
    // Roles that do not depend on the column are answered first; caption lines then give only
    // their text in column 0.
    switch (role) {
    case GridRowRole:
        return line.gridRow;
    case GroupRowRole:
        return groupRow;
    case Qt::FontRole:
        if (groupRow) {
            QFont font = QGuiApplication::font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // Caption lines use Midlight and the caption column uses Window, so value cells keep the
        // default background and stand apart.
        if (groupRow)
            return QGuiApplication::palette().brush(QPalette::Active, QPalette::Midlight);
        if (index.column() == 0)
            return QGuiApplication::palette().brush(QPalette::Active, QPalette::Window);
        return {};
    default:
        break;
    }
    if (groupRow)
        return role == Qt::DisplayRole && index.column() == 0 ? QVariant(line.group) : QVariant();
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(mGrid->Caption(line.gridRow)) : QVariant();
    const int column = ValueColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return mGrid->Cell(line.gridRow, column);
    // The delegate reads this to attach the row's remembered-values list.
    case kMruListNameRole:
        return mGrid->ListName(line.gridRow);
    case Qt::ToolTipRole: { // a long value cut by the column is still readable
        const QString text = mGrid->Cell(line.gridRow, column);
        // Empty cells show no tool tip; other texts get the same escaping as PlainToolTip.
        if (text.isEmpty())
            return {};
        // Cell texts come from files: never let them render as markup.
        return Qt::mightBeRichText(text)
                   ? QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>")
                   : text;
    }
    default:
        return {};
    }
}

bool GroupedGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags test turns away caption lines, the caption column and a read-only model.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int gridRow = GridRow(index.row());
    const int column = ValueColumn(index.column());
    // A text the grid rejects or that changes nothing still returns true, but sends no signals.
    if (!mGrid->EditCell(gridRow, column, value.toString()))
        return true;
    int first = index.column();
    int last = index.column();
    // In a merged cell the whole merge is repainted, from its first model column to its last,
    // capped at the table's last column.
    if (const auto merge = mGrid->MergeAt(gridRow, column)) {
        first = ModelColumn(merge->column);
        last = std::min(ModelColumn(merge->column + merge->width - 1), columnCount() - 1);
    }
    Q_EMIT dataChanged(this->index(index.row(), first), this->index(index.row(), last));
    // Sent after dataChanged, with grid coordinates rather than model ones.
    Q_EMIT CellEdited(gridRow, column);
    return true;
}

Qt::ItemFlags GroupedGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    // Caption cells are enabled but neither selectable nor editable, so GroupedGridView's Tab walk
    // skips them.
    if (GridRow(index.row()) < 0 || index.column() == 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (mEditable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GroupedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Section 0 (the caption column) and sections out of range get an empty string instead of
        // a number.
        if (section <= 0 || section >= columnCount())
            return QString();
        const int column = ValueColumn(section);
        // Without a caption function, columns are numbered from 1: grid column 0 shows "1".
        return mColumnCaption ? mColumnCaption(column) : QString::number(column + 1);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pw
