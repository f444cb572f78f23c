#include "ui/foundation/MruCellDelegate.h"

#include "ui/foundation/MruComboBox.h"

#include <QLineEdit>

namespace pw {

namespace {

// Lists of models that do not say otherwise keep the usual five entries.
constexpr int kDefaultListLimit = 5;

} // namespace

MruCellDelegate::MruCellDelegate(QSettings* settings, QObject* parent)
    : QStyledItemDelegate(parent), mSettings(settings)
{
}

QWidget* MruCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    if (index.data(kMruListNameRole).toString().isEmpty()) {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        editor = edit;
    } else {
        auto* box = new TMRUComboBox(mSettings, parent);
        box->setFrame(false);
        editor = box;
    }
    editor->setObjectName(QStringLiteral("CellEditor"));
    mOpenEditor = editor;
    return editor;
}

void MruCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
        return;
    }
    auto* box = qobject_cast<TMRUComboBox*>(editor);
    if (!box)
        return;
    bool ok = false;
    const int limit = index.data(kMruListLimitRole).toInt(&ok);
    // Entering a cell switches to its row's list; reloading also picks up what other boxes added.
    box->SetListName(index.data(kMruListNameRole).toString(), ok ? limit : kDefaultListLimit);
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(text);
    if (box->lineEdit())
        box->lineEdit()->selectAll();
}

void MruCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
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

void MruCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == mOpenEditor)
        mOpenEditor.clear();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void MruCellDelegate::CommitOpenEditor()
{
    // The view deletes a closed editor later: forget it first, so that it is never committed twice.
    QWidget* editor = mOpenEditor.data();
    mOpenEditor.clear();
    if (editor) {
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace pw
