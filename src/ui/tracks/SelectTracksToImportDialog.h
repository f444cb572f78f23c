// "Import Tracks": the tracks of another tracks file, ticked for import; the names already in the
// database are shown but cannot be chosen.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;

namespace pw {

class SelectTracksToImportDialog : public QDialog {
    Q_OBJECT
public:
    // `names` are listed in the given order; a name in `existing` (regardless of letter case) is
    // disabled and unticked, every other one ticked.
    SelectTracksToImportDialog(const QStringList& names, const QStringList& existing,
                               QWidget* parent = nullptr);

    QStringList ChosenNames() const;
    QListWidget* List() const { return mList; }
    QCheckBox* SelectAllBox() const { return mSelectAll; }

private:
    void SelectAllToggled(bool checked);

    QListWidget* mList;
    QCheckBox* mSelectAll;
};

} // namespace pw
