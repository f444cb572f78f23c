// The "Manage %s Setups" dialog of one setup category: the name worked on, the list of the category's
// part setups, and Load, Save, Delete, Copy from any setup and Cancel. A view of ManagePartSetups: the
// buttons call the model and close the dialog as it says.
#pragma once

#include "core/setups/PartSetups.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace pw {

class IPrompter;

class PartSetupDialog : public QDialog {
    Q_OBJECT
public:
    using Outcome = ManagePartSetups::Outcome;
    // The session file to copy from, chosen in a folder; empty when the choice was cancelled.
    using FileChooser = std::function<QString(const QString& startFolder)>;

    PartSetupDialog(ManagePartSetups& model, IPrompter& prompter, FileChooser sessionChooser,
                    const QString& sessionsFolder, QWidget* parent = nullptr);

    // How the dialog ended (Cancel until a button closed it).
    Outcome Result() const { return mOutcome; }
    // Whether it ended by deleting a part setup.
    bool Deleted() const { return mDeleted; }

    QComboBox* PartSetupComboBox() const { return mCombo; }
    QListWidget* ListBox1() const { return mList; }
    QPushButton* LoadPartSetupButton() const { return mLoad; }
    QPushButton* AddPartSetupButton() const { return mSave; }
    QPushButton* DeletePartSetupButton() const { return mDelete; }
    QPushButton* CopySetupButton() const { return mCopy; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    void LoadPartSetupButtonClick();
    void AddPartSetupButtonClick();
    void DeletePartSetupButtonClick();
    void CopySetupButtonClick();
    // Runs a button's work; a failure is shown and keeps the dialog open.
    void Run(const std::function<Outcome()>& work, bool deleting = false);
    void ComboTextChanged(const QString& text);
    void ListClicked(int row);

    ManagePartSetups& mModel;
    IPrompter& mPrompter;
    FileChooser mChooser;
    QString mSessionsFolder;
    Outcome mOutcome = Outcome::Cancel;
    bool mDeleted = false;
    QComboBox* mCombo;
    QListWidget* mList;
    QPushButton* mLoad;
    QPushButton* mSave;
    QPushButton* mDelete;
    QPushButton* mCopy;
    QPushButton* mCancel;
};

} // namespace pw
