/*
 * Remembers one table's column widths. The constructor records the present widths and listens to
 * header resizes. Restore() copies the stored positive widths onto the columns, and each real
 * resize writes the whole width list back under the grid name. While Restore() applies widths,
 * mApplying makes the resize handler ignore the signals this raises.
 */
#include "ui/tires/ColumnWidthKeeper.h"

#include "core/foundation/RegistryValues.h"

#include <QHeaderView>
#include <QTableView>

namespace pw {

ColumnWidthKeeper::ColumnWidthKeeper(QTableView* table, QSettings* registry, QString grid)
    : QObject(table), mTable(table), mRegistry(registry), mGrid(std::move(grid))
{
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        mWidths << header->sectionSize(c);
    connect(header, &QHeaderView::sectionResized, this, &ColumnWidthKeeper::ColumnResized);
}

void ColumnWidthKeeper::Restore()
{
    if (!mRegistry)
        return;
    const QList<int> stored = ReadColumnWidths(*mRegistry, mGrid);
    // Without this flag each setColumnWidth below would fire sectionResized and write a
    // half-restored list back.
    mApplying = true;
    for (int c = 0; c < stored.size() && c < mWidths.size(); ++c) {
        if (stored[c] <= 0)
            continue;
        mWidths[c] = stored[c];
        mTable->setColumnWidth(c, stored[c]); // a hidden column takes it when shown again
    }
    mApplying = false;
}

void ColumnWidthKeeper::ColumnResized(int column, int, int newWidth)
{
    // Width 0 is a hidden column; its own width stays remembered.
    if (mApplying || newWidth <= 0 || column < 0 || column >= mWidths.size() || mWidths[column] == newWidth)
        return;
    mWidths[column] = newWidth;
    if (mRegistry)
        WriteColumnWidths(*mRegistry, mGrid, mWidths);
}

} // namespace pw
