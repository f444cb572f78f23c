/*
 * Edits grid cells in a frameless TMRUComboBox that fills the cell. The editor is created without
 * a list; setEditorData attaches the list that kMruListNameRole names and shows the cell text
 * selected. setModelData adds the typed text to that list before writing it to the model.
 */
#include "ui/foundation/MruCellDelegate.h"

#include "ui/foundation/MruComboBox.h"

#include <QLineEdit>

namespace pw {

MruCellDelegate::MruCellDelegate(QSettings* settings, int limit, QObject* parent)
    : QStyledItemDelegate(parent), mSettings(settings), mLimit(limit)
{
}

QWidget* MruCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* box = new TMRUComboBox(mSettings, parent);
    box->setFrame(false);
    box->setObjectName(QStringLiteral("CellEditor"));
    return box;
}

void MruCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<TMRUComboBox*>(editor);
    if (!box)
        return;
    const QString listName = index.data(kMruListNameRole).toString();
    // Entering a cell switches to its row's list; reloading also picks up what other boxes added.
    box->SetListName(listName, mLimit);
    const QString text = index.data(Qt::EditRole).toString();
    // A text that is not in the list gives -1 and clears the current item; setEditText then shows
    // the cell text anyway.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(text);
    if (box->lineEdit())
        box->lineEdit()->selectAll();
}

void MruCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<TMRUComboBox*>(editor);
    if (!box)
        return;
    const QString text = box->currentText();
    box->AddText(text);
    model->setData(index, text, Qt::EditRole);
}

void MruCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace pw
