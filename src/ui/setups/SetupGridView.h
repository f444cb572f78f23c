// The table view of a setup grid: cells are edited in place with remembered values, every cell that
// can be edited opens its editor on entry, and an editor still open can be written into the model
// before the setup is saved.
#pragma once

#include <QTableView>

class QSettings;

namespace pw {

class SetupCellDelegate;
class SetupGridModel;

class SetupGridView : public QTableView {
    Q_OBJECT
public:
    // The cell editors remember up to `listLimit` entries per row.
    SetupGridView(SetupGridModel* model, QSettings* mruSettings, int listLimit, QWidget* parent = nullptr);

    SetupGridModel* GridModel() const { return mModel; }
    // Writes an open cell editor into the model and closes it.
    void CommitEditor();
    bool IsEditing() const { return state() == EditingState; }

private:
    SetupGridModel* mModel;
    SetupCellDelegate* mDelegate;
};

} // namespace pw
