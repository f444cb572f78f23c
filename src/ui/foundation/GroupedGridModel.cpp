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
    for (int c = 0; c < grid->ColumnCount(); ++c)
        mColumns << c;
    Layout();
}

void GroupedGridModel::SetGrid(SetupGrid* grid)
{
    if (grid == mGrid)
        return;
    beginResetModel();
    mGrid = grid;
    mColumns.removeIf([grid](int c) { return c >= grid->ColumnCount(); });
    Layout();
    endResetModel();
}

void GroupedGridModel::SetColumnCaption(std::function<QString(int)> caption)
{
    mColumnCaption = std::move(caption);
    if (!mColumns.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 1, ValueColumns());
}

void GroupedGridModel::SetRowCaption(std::function<QString(int)> caption)
{
    mRowCaption = std::move(caption);
    Refresh();
}

void GroupedGridModel::SetRowShown(std::function<bool(int)> shown)
{
    mRowShown = std::move(shown);
    Rebuild();
}

void GroupedGridModel::SetColumns(const QList<int>& gridColumns)
{
    QList<int> columns;
    for (int c : gridColumns) {
        if (c >= 0 && c < mGrid->ColumnCount() && !columns.contains(c))
            columns << c;
    }
    // Always laid out anew: the caller may also have changed the rows shown or the merges.
    beginResetModel();
    mColumns = columns;
    Layout();
    endResetModel();
}

void GroupedGridModel::SetValueColumns(int count)
{
    QList<int> columns;
    for (int c = 0; c < std::min(count, mGrid->ColumnCount()); ++c)
        columns << c;
    SetColumns(columns);
}

void GroupedGridModel::SetMiles(bool miles)
{
    if (miles == mMiles)
        return;
    mMiles = miles;
    Refresh();
}

void GroupedGridModel::SetEditable(bool editable)
{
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

void GroupedGridModel::Refresh()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GroupedGridModel::Layout()
{
    mLines.clear();
    const char* lastGroup = nullptr;
    for (int row = 0; row < mGrid->RowCount(); ++row) {
        if (mRowShown && !mRowShown(row))
            continue;
        // Groups are told apart by their source text, so that two groups translated alike stay apart.
        const char* group = mGrid->RowInfo(row).group;
        if (group && *group && (!lastGroup || qstrcmp(group, lastGroup) != 0))
            mLines.push_back({-1, mGrid->Group(row)});
        mLines.push_back({row, {}});
        lastGroup = group;
    }
}

QString GroupedGridModel::RowCaption(int gridRow) const
{
    return mRowCaption ? mRowCaption(gridRow) : mGrid->Caption(gridRow, mMiles);
}

int GroupedGridModel::ModelRow(int gridRow) const
{
    for (size_t i = 0; i < mLines.size(); ++i) {
        if (mLines[i].gridRow == gridRow && gridRow >= 0)
            return static_cast<int>(i);
    }
    return -1;
}

int GroupedGridModel::GridRow(int modelRow) const
{
    if (modelRow < 0 || modelRow >= static_cast<int>(mLines.size()))
        return -1;
    return mLines[static_cast<size_t>(modelRow)].gridRow;
}

int GroupedGridModel::ModelColumn(int gridColumn) const
{
    const auto at = mColumns.indexOf(gridColumn);
    return at < 0 ? -1 : static_cast<int>(at) + 1;
}

int GroupedGridModel::GridColumn(int modelColumn) const
{
    return modelColumn >= 1 && modelColumn <= ValueColumns() ? mColumns[modelColumn - 1] : -1;
}

QModelIndex GroupedGridModel::CellIndex(int gridRow, int gridColumn) const
{
    const int row = ModelRow(gridRow);
    const int column = ModelColumn(gridColumn);
    return row < 0 || column < 0 ? QModelIndex() : index(row, column);
}

std::vector<GroupedGridModel::Span> GroupedGridModel::Spans() const
{
    std::vector<Span> spans;
    const int columns = columnCount();
    for (size_t i = 0; i < mLines.size(); ++i) {
        if (mLines[i].gridRow < 0 && columns > 1)
            spans.push_back({static_cast<int>(i), 0, columns});
    }
    for (const CellMerge& m : mGrid->Merges()) {
        const int row = ModelRow(m.row);
        if (row < 0)
            continue;
        // The merged cells that stand side by side from the first one shown.
        int first = -1;
        int width = 0;
        for (int c = 1; c <= ValueColumns(); ++c) {
            const int gridColumn = GridColumn(c);
            const bool inMerge = gridColumn >= m.column && gridColumn < m.column + m.width;
            if (inMerge && first < 0)
                first = c;
            if (first >= 0) {
                if (!inMerge)
                    break;
                ++width;
            }
        }
        if (width >= 2)
            spans.push_back({row, first, width});
    }
    return spans;
}

int GroupedGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mLines.size());
}

int GroupedGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + ValueColumns();
}

QVariant GroupedGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Line& line = mLines[static_cast<size_t>(index.row())];
    const bool groupRow = line.gridRow < 0;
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
        if (groupRow)
            return QGuiApplication::palette().brush(QPalette::Active, QPalette::Midlight);
        if (index.column() == 0 || !(flags(index) & Qt::ItemIsEditable))
            return QGuiApplication::palette().brush(QPalette::Active, QPalette::Window);
        return {};
    default:
        break;
    }
    if (groupRow)
        return role == Qt::DisplayRole && index.column() == 0 ? QVariant(line.group) : QVariant();
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(RowCaption(line.gridRow)) : QVariant();
    const int column = GridColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return mGrid->Shown(line.gridRow, column, mMiles);
    case StoredRole:
        return mGrid->Cell(line.gridRow, column);
    case kMruListNameRole:
        return mGrid->ListName(line.gridRow);
    case kMruListLimitRole:
        return mGrid->ListLimit();
    case Qt::ToolTipRole: { // a long value cut by the column is still readable
        const QString text = mGrid->Shown(line.gridRow, column, mMiles);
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
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // An editor left as it was changes nothing, whatever unit it showed: no rule of the category runs.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    const int gridRow = GridRow(index.row());
    const int column = GridColumn(index.column());
    const bool changed =
        mEdit ? mEdit(gridRow, column, text) : mGrid->EditCell(gridRow, column, text, mMiles);
    if (!changed)
        return false;
    // A merge or the category's rules may have changed other cells of the row.
    Q_EMIT dataChanged(this->index(index.row(), 1), this->index(index.row(), columnCount() - 1));
    Q_EMIT CellEdited(gridRow, column);
    return true;
}

Qt::ItemFlags GroupedGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    const int gridRow = GridRow(index.row());
    if (gridRow < 0 || index.column() == 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (mEditable && mGrid->IsEditableRow(gridRow))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GroupedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const int column = GridColumn(section);
        if (column < 0)
            return QString();
        if (mColumnCaption)
            return mColumnCaption(column);
        const QString caption = mGrid->ColumnCaption(column);
        return caption.isEmpty() ? QString::number(column + 1) : caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pw
