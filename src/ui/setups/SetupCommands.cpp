/*
 * Carries out the main window's setup commands over a SetupStore, showing PwError messages through
 * the prompter instead of letting them escape. The store's defaults asker is pointed at the owned
 * UseAsDefaultDialog while both exist, and is unset when either the dialog or this object goes
 * first. Opening from a session first settles unsaved changes through the session hooks, then asks
 * for a file. Compose and Manage build a short-lived model and dialog on the stack and run it
 * through mRunDialog, which defaults to a modal exec.
 */
#include "ui/setups/SetupCommands.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/setups/SetupStore.h"
#include "ui/setups/ComposeSetupDialog.h"
#include "ui/setups/PartSetupDialog.h"
#include "ui/setups/UseAsDefaultDialog.h"

#include <QDir>
#include <QFileDialog>

namespace pw {

SetupCommands::SetupCommands(SetupStore& store, IPrompter& prompter, QWidget* dialogParent, QObject* parent)
    : QObject(parent), mStore(store), mStoreAlive(&store), mPrompter(prompter), mDialogParent(dialogParent),
      mParts(store), mDefaultsDialog(new UseAsDefaultDialog(dialogParent)),
      mRunDialog([](QDialog& d) { return d.exec(); })
{
    mStore.Defaults().SetAsker(mDefaultsDialog);
    // The window may delete the dialog with its other children before this object goes.
    connect(mDefaultsDialog, &QObject::destroyed, this, [this] {
        if (mStoreAlive)
            mStoreAlive->Defaults().SetAsker(nullptr);
    });
}

SetupCommands::~SetupCommands()
{
    if (mStoreAlive)
        mStoreAlive->Defaults().SetAsker(nullptr);
    // The destroyed handler is disconnected first, so deleting the dialog here does not run it a
    // second time.
    if (mDefaultsDialog) {
        disconnect(mDefaultsDialog, &QObject::destroyed, this, nullptr);
        delete mDefaultsDialog.data();
    }
}

UseAsDefaultDialog* SetupCommands::DefaultsDialog() const
{
    return mDefaultsDialog;
}

QString SetupCommands::SessionsFolder() const
{
    const QString data = mStore.Environment().dataFolder;
    // For example, a data folder D gives the start folder D/Sessions; with no data folder, an
    // empty start folder is used.
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Sessions"));
}

QString SetupCommands::ChooseSessionFile()
{
    // A chooser set through SetSessionFileChooser replaces the file dialog.
    if (mChooser)
        return mChooser(SessionsFolder());
    return QFileDialog::getOpenFileName(mDialogParent, Tr("Open Session"), SessionsFolder(),
                                        Tr("Session files") + QStringLiteral(" (*.ses)"));
}

bool SetupCommands::OpenSetupFromSession()
{
    // A missing isDirty hook counts as clean, leaving only the store's own dirty flag.
    const bool dirty = (mSession.isDirty && mSession.isDirty()) || mStore.IsSetupDirty();
    if (dirty) {
        switch (mPrompter.Ask(PromptKind::Question, Tr("Unsaved changes exists, save now?"),
                              PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            // Go on only when the session really was saved: a cancelled or failed save keeps it all.
            if (!mSession.save || !mSession.save())
                return false;
            break;
        case PromptAnswer::No:
            break;
        // Cancel, or any other answer, stops the command with nothing opened.
        default:
            return false;
        }
    }
    const QString fileName = ChooseSessionFile();
    // A cancelled file choice returns false without calling OpenSetupFile.
    return !fileName.isEmpty() && OpenSetupFile(fileName);
}

bool SetupCommands::OpenSetupFile(const QString& fileName)
{
    try {
        return mStore.OpenSetup(fileName);
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }
}

bool SetupCommands::ComposeSetupCommand()
{
    try {
        ComposeSetup model(mParts);
        ComposeSetupDialog dialog(model, mDialogParent);
        if (mRunDialog(dialog) != QDialog::Accepted)
            return false;
        // Only an accepted dialog loads anything, and LoadSetups' result tells whether a part
        // setup was loaded.
        return model.LoadSetups();
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }
}

ManagePartSetups::Outcome SetupCommands::ManagePartSetupsCommand(SetupCategoryId id)
{
    ManagePartSetups model(mParts, id);
    // The lambda ignores the folder that the dialog passes and goes through ChooseSessionFile, so
    // an injected session chooser also serves this dialog.
    PartSetupDialog dialog(
        model, mPrompter, [this](const QString&) { return ChooseSessionFile(); }, SessionsFolder(),
        mDialogParent);
    mRunDialog(dialog);
    // Emitted after the dialog has closed, and only when a delete closed it.
    if (dialog.Deleted())
        Q_EMIT PartSetupDeleted();
    return dialog.Result();
}

} // namespace pw
