// Keeps the column widths of one table under its "ColWidths" name in the registry: restores them on
// request and stores them whenever a column is given a new width. A hidden column keeps the width it
// had, so hiding a column for a while does not lose it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSettings;
class QTableView;

namespace pw {

class ColumnWidthKeeper : public QObject {
    Q_OBJECT
public:
    // Starts from the table's present widths; null `registry` keeps nothing.
    ColumnWidthKeeper(QTableView* table, QSettings* registry, QString grid);

    // Puts the stored widths (those above 0) onto the columns.
    void Restore();
    const QList<int>& Widths() const { return mWidths; }

private:
    void ColumnResized(int column, int oldWidth, int newWidth);

    QTableView* mTable;
    QSettings* mRegistry;
    QString mGrid;
    QList<int> mWidths;
    bool mApplying = false;
};

} // namespace pw
