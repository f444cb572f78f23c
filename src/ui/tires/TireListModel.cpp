/*
 * Adapts the core TireListView to Qt: display text, the tire index behind a row and the alignment
 * come from the view. The row count is cached in mRows and only refreshed inside Change(), between
 * beginResetModel and endResetModel.
 */
#include "ui/tires/TireListModel.h"

#include "core/tires/TireListView.h"
#include "core/tires/TireRecord.h"

namespace pw {

namespace {

// Length fields and heat cycles are right-aligned; the column number is cast straight to
// TireField, which treats column n as field n.
bool IsNumberColumn(int column)
{
    const auto field = static_cast<TireField>(column);
    return IsLengthField(field) || field == TireField::HeatCycles;
}

// A cell is one line: notes keep their line breaks in the store, the row shows them as blanks.
QString OneLine(QString text)
{
    // The CRLF pair is replaced first, otherwise it would become two blanks: "a\r\nb" gives "a b",
    // not "a  b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

TireListModel::TireListModel(TireListView& view, QObject* parent)
    : QAbstractTableModel(parent), mView(view), mRows(view.RowCount())
{
}

void TireListModel::Change(const std::function<void()>& change)
{
    beginResetModel();
    change();
    // Reread after the change, so rowCount never reports rows the view no longer has once the
    // reset ends.
    mRows = mView.RowCount();
    endResetModel();
}

int TireListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mRows;
}

int TireListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TireListView::ColumnCount();
}

QVariant TireListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mRows || index.column() >= TireListView::ColumnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return OneLine(mView.Text(index.row(), index.column()));
    case TireIndexRole:
        return mView.TireIndexAt(index.row());
    case Qt::TextAlignmentRole:
        return IsNumberColumn(index.column()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                              : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TireListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < TireListView::ColumnCount())
        return TireColumnTitles().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pw
