// "Import lap times": lap times typed by hand or read from a logger file into the import's lap table,
// with the driver, the session start, the split count and the pit time, then put into the driver's
// slot as if they had been timed live. One dialog lives for the whole run and keeps its table, source
// and folder between uses; the source and folder are remembered in the settings.
#pragma once

#include "core/import/LapTable.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

namespace pw {

class IPrompter;
class LapTableModel;
class LapTableView;
class TimingController;
struct Settings;

class ImportManualSessionDialog : public QDialog {
    Q_OBJECT
public:
    // The open-file chooser, replaceable by tests: (title, start folder, filter, preselected filter) ->
    // the chosen file, "" when cancelled.
    using FileChooser = std::function<QString(const QString& title, const QString& startFolder,
                                              const QString& filter, const QString& selectedFilter)>;

    // `now` is the session start shown until the user changes it.
    ImportManualSessionDialog(TimingController& timing, Settings& settings, IPrompter& prompter, double now,
                              QWidget* parent = nullptr);
    ~ImportManualSessionDialog() override;

    // Selects the remembered source again (after the settings were read).
    void ApplySettings();

    // "Import lap times" of the File menu: the session's driver names and split count.
    void PrepareForImport();
    // From slot d's lap table: "Enter lap times manually" (edit false) preselects that driver; "Edit
    // lap times" (edit true) also fills the table from the slot's own splits.
    void PrepareForSlot(int slot, bool edit);
    // Prepare, then show modally; true when laps were put into a slot.
    bool ImportManualSessionMenuItemClick();
    bool OpenLapTimeEntry(int slot, bool edit);

    // The commands of the dialog's buttons.
    void ImportDataButtonClick();
    void ClearAllButtonClick();
    // "OK": checks the table, confirms, and puts the laps into their slot; the dialog stays open when
    // anything is refused.
    void accept() override;

    // What the last OK put into which slot.
    const LapImport& Result() const { return mResult; }
    int ImportedSlot() const { return mImportedSlot; }

    void SetFileChooser(FileChooser chooser) { mFileChooser = std::move(chooser); }

    LapTable& Table() { return mTable; }
    LapTableModel* Model() const { return mModel; }
    LapTableView* View() const { return mView; }
    QComboBox* DriverBox() const { return mDriverBox; }
    QDateTimeEdit* StartEdit() const { return mStartEdit; }
    QComboBox* SplitCountBox() const { return mSplitCountBox; }
    QLineEdit* PitTimeEdit() const { return mPitTimeEdit; }
    QComboBox* SourceBox() const { return mSourceBox; }
    QPushButton* ImportButton() const { return mImportButton; }
    QPushButton* ClearAllButton() const { return mClearAllButton; }
    QPushButton* OkButton() const { return mOkButton; }

private:
    enum class Opening { Menu, SlotEntry, SlotEdit };

    void BuildDialog();
    void Prepare(Opening opening, int slot);
    void FillDriverNames();
    // Shows the table's driver, start, split count and pit time in the boxes.
    void ShowTableFields();
    void SplitCountEdited(const QString& text);
    void SourceChosen(int index);
    QString ChooseFile(int sourceIndex);

    TimingController& mTiming;
    Settings& mSettings;
    IPrompter& mPrompter;
    LapTable mTable;
    Opening mOpening = Opening::Menu;
    int mSlot = 0;
    LapImport mResult;
    int mImportedSlot = 0;
    FileChooser mFileChooser;

    LapTableModel* mModel = nullptr;
    LapTableView* mView = nullptr;
    QComboBox* mDriverBox = nullptr;
    QDateTimeEdit* mStartEdit = nullptr;
    QComboBox* mSplitCountBox = nullptr;
    QLineEdit* mPitTimeEdit = nullptr;
    QComboBox* mSourceBox = nullptr;
    QPushButton* mImportButton = nullptr;
    QPushButton* mClearAllButton = nullptr;
    QPushButton* mOkButton = nullptr;
};

} // namespace pw
