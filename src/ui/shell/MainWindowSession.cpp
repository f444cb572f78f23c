// The session commands of the main window (open, save, smart save, reopen, new session) and the close
// sequence that asks about every unsaved store. The work itself is the open session's; the window only
// runs it through the command boundary and opens the one dialog of its own.
#include "ui/shell/MainWindow.h"

#include "core/foundation/RegistryValues.h"
#include "core/foundation/Translate.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/shell/Workspace.h"
#include "ui/sessions/PrepareNewSessionDialog.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/ShellModules.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/tracks/TracksPage.h"

#include <QSettings>
#include <QTabWidget>

namespace pw {

bool TPaceWrightForm::SaveSessionCommand()
{
    return mWork->Commands().RunChecked([this] { return Session().SaveCommand(); });
}

bool TPaceWrightForm::SmartSaveCommand()
{
    return mWork->Commands().RunChecked([this] { return Session().SmartSaveCommand(); });
}

void TPaceWrightForm::OpenSessionCommand()
{
    mWork->Commands().Run([this] { Session().OpenCommand(); });
}

void TPaceWrightForm::ReopenSession(const QString& entry)
{
    mWork->Commands().Run([&] { Session().Reopen(entry); });
}

void TPaceWrightForm::NewSessionCommand()
{
    mWork->Commands().Run([this] {
        ActiveSession& session = Session();
        if (!session.ConfirmLeave())
            return;
        PrepareNewSessionDialog dialog(mWork->SelectedTrack().Names(), session.Track(),
                                       session.Field(QStringLiteral("name_of_event")),
                                       session.Field(QStringLiteral("session_type")), mRegistry, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        session.StartNew({dialog.Track(), dialog.EventName(), dialog.SessionType(), dialog.ClearLapTimes(),
                          dialog.ClearSessionNotes()});
    });
}

void TPaceWrightForm::SaveVisiblePage()
{
    QWidget* page = mMainPageControl->currentWidget();
    if (page == mActiveSessionPage)
        SaveSessionCommand();
    else if (page == mTracksHost)
        Tracks()->SaveTracks();
    else if (page == mGeneralNotesHost)
        GeneralNotes()->SaveAll();
}

bool TPaceWrightForm::OkToClose()
{
    // Pages never shown hold no edits of their own.
    if ((mTracksPage || mWork->Tracks().IsDirty()) && !Tracks()->TracksTabSheetExit())
        return false;
    const std::vector<UnsavedStore> stores{
        {Tr("Session"), [this] { return Session().IsDirty(); }, [this] { return SaveSessionCommand(); }},
        {Tr("General notes"), [this] { return mGeneralNotesPage && mGeneralNotesPage->IsDirty(); },
         [this] { return GeneralNotes()->SaveAll(); }},
    };
    if (!ConfirmAllUnsaved(*mPrompter, stores) || !mModules->OkToClose())
        return false;
    mModules->StoreViewState();
    WriteIniFile();
    WriteWindowPlaces();
    return true;
}

} // namespace pw
