/*
 * Supplies remembered-values combo boxes as the setup grid's in-place editors and tracks the one
 * that is open, so that CommitOpenEditor can push its text into the model on demand. createEditor
 * points each box at the list named by the cell's ListNameRole. setModelData adds the text to that
 * list before writing it with EditRole.
 */
#include "ui/setups/SetupCellDelegate.h"

#include "ui/foundation/MruComboBox.h"
#include "ui/setups/SetupGridModel.h"

namespace pw {

SetupCellDelegate::SetupCellDelegate(QSettings* settings, int limit, QObject* parent)
    : QStyledItemDelegate(parent), mSettings(settings), mLimit(limit)
{
}

QWidget* SetupCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    auto* box = new TMRUComboBox(mSettings, parent);
    box->SetListName(index.data(SetupGridModel::ListNameRole).toString(), mLimit);
    box->setFrame(false);
    // The member is mutable because createEditor is const; being a QPointer, it becomes null by
    // itself if the box is deleted.
    mOpenEditor = box;
    return box;
}

void SetupCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<TMRUComboBox*>(editor))
        box->setEditText(index.data(Qt::EditRole).toString());
}

void SetupCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    auto* box = qobject_cast<TMRUComboBox*>(editor);
    if (!box)
        return;
    const QString text = box->currentText();
    // The text goes into the remembered list even when it equals the model's value.
    box->AddText(text);
    model->setData(index, text, Qt::EditRole);
}

void SetupCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Only the tracked editor is forgotten; closing some other editor leaves the tracked one in
    // place.
    if (editor == mOpenEditor)
        mOpenEditor.clear();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void SetupCellDelegate::CommitOpenEditor()
{
    // The view deletes a closed editor later: clear it first, so that it is never committed twice.
    QWidget* editor = mOpenEditor.data();
    mOpenEditor.clear();
    if (editor) {
        Q_EMIT commitData(editor);
        // NoHint closes the editor without moving on to another cell.
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace pw
