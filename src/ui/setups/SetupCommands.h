// The setup commands of the main window: File "Open setup from session" and "Compose setup", a setup
// file named on the command line, and the "Manage %s Setups" dialog of a category. It also owns the
// "Set defaults" dialog that engine readers ask while this object lives. The window calls these;
// the dialogs are run through a replaceable runner so that tests answer them.
#pragma once

#include "core/setups/PartSetups.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

namespace pw {

class IPrompter;
class SetupStore;
class UseAsDefaultDialog;

class SetupCommands : public QObject {
    Q_OBJECT
public:
    using DialogRunner = std::function<int(QDialog&)>;
    // A session file chosen in a folder ("Open Session"); empty when the choice was cancelled.
    using FileChooser = std::function<QString(const QString& startFolder)>;
    // The session that holds the setup: whether it has unsaved changes, and saving it (false when the
    // save was cancelled or failed).
    struct SessionHooks {
        std::function<bool()> isDirty;
        std::function<bool()> save;
    };

    // `dialogParent` is the window the dialogs belong to (may be null). The store must outlive this.
    SetupCommands(SetupStore& store, IPrompter& prompter, QWidget* dialogParent, QObject* parent = nullptr);
    ~SetupCommands() override;

    PartSetups& Parts() { return mParts; }
    UseAsDefaultDialog* DefaultsDialog() const;

    void SetDialogRunner(DialogRunner runner) { mRunDialog = std::move(runner); }
    void SetSessionFileChooser(FileChooser chooser) { mChooser = std::move(chooser); }
    void SetSessionHooks(SessionHooks hooks) { mSession = std::move(hooks); }

    // File "Open setup from session": settles unsaved changes, then opens the whole setup of a chosen
    // session. True when a setup was opened.
    bool OpenSetupFromSession();
    // File "Compose setup": true when a part setup was loaded.
    bool ComposeSetupCommand();
    // A whole setup from a session or setup file (the command line's ".set"). False, with the user
    // told, when the file is missing, unreadable or of another vehicle.
    bool OpenSetupFile(const QString& fileName);
    // "Manage %s Setups" for the category; returns how the dialog ended.
    ManagePartSetups::Outcome ManagePartSetupsCommand(SetupCategoryId id);

Q_SIGNALS:
    // A part setup was deleted: the window writes the application settings.
    void PartSetupDeleted();

private:
    QString SessionsFolder() const;
    QString ChooseSessionFile();

    SetupStore& mStore;
    QPointer<SetupStore> mStoreAlive;
    IPrompter& mPrompter;
    QPointer<QWidget> mDialogParent;
    PartSetups mParts;
    QPointer<UseAsDefaultDialog> mDefaultsDialog;
    DialogRunner mRunDialog;
    FileChooser mChooser;
    SessionHooks mSession;
};

} // namespace pw
