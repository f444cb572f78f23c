// The in-place cell editor of the setup grids: a remembered-values box (TMRUComboBox) that switches
// to the list of the row being edited each time a cell is entered, offers its last entries, and adds
// the text when the cell is left. Tab and Shift+Tab commit and go on editing in the next cell (with
// GroupedGridView, which skips the cells that cannot be edited).
//
// The model names each cell's list through kMruListNameRole (GroupedGridModel does); a cell without
// a list name gets a box that remembers nothing.
#pragma once

#include <QStyledItemDelegate>

class QSettings;

namespace pw {

inline constexpr int kMruListNameRole = Qt::UserRole + 40;

class MruCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `settings` holds the lists (may be null: lists in memory only); `limit` entries per list.
    MruCellDelegate(QSettings* settings, int limit, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QSettings* mSettings;
    int mLimit;
};

} // namespace pw
