/*
 * Presents the rows the session browser lists. Reload copies the browser's list of index positions
 * and its headings, and each data call looks the row up live in the browser's index through RowAt.
 * Besides the display text, each cell answers a hover tip built from the file name and notes, a
 * sort key from the column SessionBrowser::SortKeyColumn gives, and the file's path.
 * CompletedSessionsSortProxy sorts on that key with CompareCellTexts and breaks ties by source
 * row.
 */
#include "ui/sessions/CompletedSessionsModel.h"

#include "core/foundation/CountedGrid.h"
#include "core/sessions/SessionBrowser.h"

#include <QFileInfo>

namespace pw {

namespace {

// Notes and names may hold tags: escaped rich text shows them exactly, with every line break (a tip
// that merely looks like rich text would be rendered as such).
QString PlainTip(const QString& text)
{
    // Escaping comes first so tags show as text, then line breaks become <br>; "a<b>\nc" becomes
    // "a&lt;b&gt;<br>c", and pre-wrap keeps runs of spaces.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + escaped + QStringLiteral("</p>");
}

// Figures line up on the right, as in every table of times.
bool IsFigureColumn(int column)
{
    // These five columns align right; all others align left.
    return column == kColAirDensity || column == kColLaps || column == kColDistance ||
           column == kColBestLap || column == kColTopSpeed;
}

} // namespace

QString SessionHoverText(const SessionIndexRow& row)
{
    QString notes = row.Cell(kColNotes);
    // Each carriage return becomes a line feed, so "a\r\nb" turns into "a\n\nb".
    notes.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only the file name is shown, without its folder.
    return CompletedSessionsModel::tr("Session") + QStringLiteral(": ") +
           QFileInfo(row.Cell(kColPath)).fileName() + QLatin1Char('\n') + notes;
}

CompletedSessionsModel::CompletedSessionsModel(const SessionBrowser& browser, QObject* parent)
    : QAbstractTableModel(parent), mBrowser(browser)
{
}

void CompletedSessionsModel::Reload()
{
    // A reset, because the listed rows may differ entirely from the previous ones.
    beginResetModel();
    // The listing is a copy: later changes to the browser's list stay unseen until the next
    // Reload, but cell texts are read from the index each time.
    mRows = mBrowser.ListedRows();
    mHeadings = mBrowser.Index().headings;
    endResetModel();
}

const SessionIndexRow* CompletedSessionsModel::RowAt(int row) const
{
    // A row outside the copied listing gives null.
    if (row < 0 || row >= static_cast<int>(mRows.size()))
        return nullptr;
    const auto& rows = mBrowser.Index().rows;
    const size_t at = static_cast<size_t>(mRows[static_cast<size_t>(row)]);
    // A position past the index's current end also gives null, so an index that shrank since
    // Reload yields empty cells.
    return at < rows.size() ? &rows[at] : nullptr;
}

int CompletedSessionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int CompletedSessionsModel::columnCount(const QModelIndex& parent) const
{
    // The column count is fixed and does not depend on how many headings were read.
    return parent.isValid() ? 0 : kSessionColumnCount;
}

QVariant CompletedSessionsModel::data(const QModelIndex& index, int role) const
{
    const SessionIndexRow* row = RowAt(index.row());
    // Rows that RowAt rejects and columns out of range answer every role with an empty value.
    if (!row || index.column() < 0 || index.column() >= kSessionColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->Cell(index.column());
    case Qt::ToolTipRole:
        return PlainTip(SessionHoverText(*row));
    case SortKeyRole:
        // The sort key may come from a different column than the one shown, as SortKeyColumn maps
        // it.
        return row->Cell(SessionBrowser::SortKeyColumn(index.column()));
    case PathRole:
        return row->Cell(kColPath);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(IsFigureColumn(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CompletedSessionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // QStringList::value gives an empty string for a section beyond the headings.
    return mHeadings.value(section);
}

bool CompletedSessionsSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // With a descending sort Qt reverses this comparison, so ties come in reversed index order
    // too.
    const int r = CompareCellTexts(left.data(CompletedSessionsModel::SortKeyRole).toString(),
                                   right.data(CompletedSessionsModel::SortKeyRole).toString());
    // Equal keys fall back to the index order, so that the result never depends on the previous sort.
    return r != 0 ? r < 0 : left.row() < right.row();
}

} // namespace pw
