// The in-place cell editor of the setup grids: a remembered-values box that takes the list of the
// row being edited (SetupGridModel::ListNameRole) each time a cell is entered and adds the text when
// the cell is left. Tab commits and goes on editing in the next cell, as the view's own editing does.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QSettings;

namespace pw {

class SetupCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `settings` holds the lists (may be null: lists in memory only); up to `limit` entries per list.
    SetupCellDelegate(QSettings* settings, int limit, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Writes the editor that is open into the model and closes it, as leaving the cell does.
    void CommitOpenEditor();

private:
    QSettings* mSettings;
    int mLimit;
    mutable QPointer<QWidget> mOpenEditor;
};

} // namespace pw
