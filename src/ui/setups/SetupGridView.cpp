#include "ui/setups/SetupGridView.h"

#include "ui/setups/SetupCellDelegate.h"
#include "ui/setups/SetupGridModel.h"

#include <QHeaderView>

namespace pw {

SetupGridView::SetupGridView(SetupGridModel* model, QSettings* mruSettings, int listLimit, QWidget* parent)
    : QTableView(parent), mModel(model), mDelegate(new SetupCellDelegate(mruSettings, listLimit, this))
{
    setModel(model);
    setItemDelegate(mDelegate);
    // Not on a mere change of the current cell: showing the page must not open an editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(70);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Every row and column is shown: the columns share the width and the view is as tall as its rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SetupGridView::CommitEditor()
{
    mDelegate->CommitOpenEditor();
}

} // namespace pw
