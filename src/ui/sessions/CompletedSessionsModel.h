// The list of the "Completed" page: a table model over the rows the session browser lists (all 22
// index columns, the last four for the program only) and the proxy that sorts it the way every list of
// the program sorts, through the core cell comparison of each column's sort key.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace pw {

class SessionBrowser;
struct SessionIndexRow;

// The hover tip of a session as plain text: "Session: " + the file name, a line break, its notes.
QString SessionHoverText(const SessionIndexRow& row);

class CompletedSessionsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortKeyRole = Qt::UserRole + 1, // the text the column sorts by
        PathRole,                       // full path of the session file
    };

    explicit CompletedSessionsModel(const SessionBrowser& browser, QObject* parent = nullptr);

    // Shows the rows the browser lists now.
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SessionIndexRow* RowAt(int row) const;

    const SessionBrowser& mBrowser;
    std::vector<int> mRows; // index positions, as listed when last reloaded
    QStringList mHeadings;
};

// Sorts with CompareCellTexts on the sort key; equal keys go by the order of the index (reversed when
// descending).
class CompletedSessionsSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace pw
