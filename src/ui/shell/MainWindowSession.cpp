// The session document commands of the main window: open, save, smart save, reopen, new session, the
// unsaved mark, and the close sequence that asks about every unsaved store.
#include "ui/shell/MainWindow.h"

#include "core/foundation/DataFolder.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionTiming.h"
#include "core/sessions/SmartSave.h"
#include "core/shell/UnsavedGuard.h"
#include "core/timing/TimingController.h"
#include "ui/sessions/PrepareNewSessionDialog.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/tracks/TracksPage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>

namespace pw {

namespace {

QString SessionFilter()
{
    return Tr("Session files") + QStringLiteral(" (*.ses)");
}

} // namespace

Units TPaceWrightForm::CurrentUnits() const
{
    return Units::FromSettings(mSettings);
}

QString TPaceWrightForm::SessionsFolder() const
{
    return QDir(mDataFolder).filePath(QStringLiteral("Sessions"));
}

void TPaceWrightForm::SessionIsDirty()
{
    if (mTiming->GetState() == 1)
        return; // loading a file is no edit
    mSessionDirty = true;
    UpdatePageCaptions();
}

void TPaceWrightForm::ClearSessionIsDirty()
{
    mSessionDirty = false;
    UpdatePageCaptions();
}

void TPaceWrightForm::SessionFileDone(const QString& path)
{
    mSessionFileName = path;
    SetStatusText(1, Tr("Session:") + QLatin1Char(' ') + QFileInfo(path).fileName());
    mRecentSessions.Add(path);
    RebuildRecentMenu();
    ClearSessionIsDirty();
}

bool TPaceWrightForm::SaveSession(const QString& path)
{
    SessionDocument doc = mSessionExtras;
    doc.vehicle = mVehicleType.CodeText();
    mNotesPanel->StoreToDocument(doc);
    CollectTimingIntoSession(*mTiming, doc);
    try {
        SaveSessionFile(doc, path, CurrentUnits(), mClock->Now());
    } catch (const PwError& e) {
        mPrompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false; // the session stays unsaved
    }
    SessionFileDone(path);
    return true;
}

bool TPaceWrightForm::OpenSession(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // The whole file is read into a new document first: a refused or damaged file changes nothing.
    SessionDocument doc;
    try {
        doc = LoadSessionFile(path, CurrentUnits(), mVehicleType.CodeText(), mSink.get());
    } catch (const PwError& e) {
        mPrompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }
    mTiming->SetState(1);
    const QString track = doc.Field(QStringLiteral("track"));
    if (mTracksPage->TrackNames().contains(track))
        mTracksPage->SelectTrackByName(track);
    mNotesPanel->LoadFromDocument(doc);
    mNotesPanel->SelectTrack(track);
    ApplySessionToTiming(doc, *mTiming);
    mSessionExtras = SessionDocument{};
    mSessionExtras.partStatusUpdated = doc.partStatusUpdated;
    mTiming->SetState(0);

    SessionFileDone(path);
    return true;
}

bool TPaceWrightForm::SaveSessionCommand()
{
    QString proposed = QDir(SessionsFolder()).filePath(QFileInfo(mSessionFileName).fileName());
    if (QFileInfo(mSessionFileName).isFile())
        proposed = mSessionFileName;
    const QString path =
        mSaveChooser ? mSaveChooser(proposed)
                     : QFileDialog::getSaveFileName(this, Tr("Save session"), proposed, SessionFilter());
    if (path.isEmpty())
        return false;
    return SaveSession(
        path.endsWith(QLatin1String(".ses"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".ses"));
}

bool TPaceWrightForm::SmartSaveCommand()
{
    const QString track = mNotesPanel->Track();
    const QString name =
        SmartSaveFileName(track, mTiming->SessionStartTime(1),
                          mNotesPanel->FieldText(QStringLiteral("session_type")), mClock->Now());
    QString folder;
    try {
        folder = SmartSaveFolder(mDataFolder, track, mSettings.mSmartSaveUsingTrackFolders);
    } catch (const PwError& e) {
        mPrompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }
    const QString proposed = QDir(folder).filePath(name);
    const QString path = mSaveChooser ? mSaveChooser(proposed)
                                      : QFileDialog::getSaveFileName(this, Tr("Save session (smart)"),
                                                                     proposed, SessionFilter());
    if (path.isEmpty())
        return false;
    return SaveSession(path);
}

void TPaceWrightForm::OpenSessionCommand()
{
    if (!ConfirmUnsavedChanges(*mPrompter, Tr("Session"), mSessionDirty,
                               [this] { return SaveSessionCommand(); }))
        return;
    const QString path = mOpenChooser ? mOpenChooser(SessionsFolder())
                                      : QFileDialog::getOpenFileName(this, Tr("Open session"),
                                                                     SessionsFolder(), SessionFilter());
    if (!path.isEmpty())
        OpenSession(path);
}

void TPaceWrightForm::ReopenSession(const QString& entry)
{
    if (!ConfirmUnsavedChanges(*mPrompter, Tr("Session"), mSessionDirty,
                               [this] { return SaveSessionCommand(); }))
        return;
    const QString path = mRecentSessions.Resolve(entry);
    if (path.isEmpty()) {
        mPrompter->Ask(PromptKind::Error,
                       Fmt(Tr("File %s does not exist!"), {QDir::toNativeSeparators(entry)}),
                       PromptButtons::Ok);
        return;
    }
    OpenSession(path);
}

void TPaceWrightForm::NewSessionCommand()
{
    if (!ConfirmUnsavedChanges(*mPrompter, Tr("Session"), mSessionDirty,
                               [this] { return SaveSessionCommand(); }))
        return;
    PrepareNewSessionDialog dialog(mTracksPage->TrackNames(), mNotesPanel->Track(),
                                   mNotesPanel->FieldText(QStringLiteral("name_of_event")),
                                   mNotesPanel->FieldText(QStringLiteral("session_type")), mRegistry, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.ClearLapTimes())
        mTiming->ResetSessionsToolButtonClick();
    if (dialog.ClearSessionNotes())
        mNotesPanel->AskClearNotes();
    if (dialog.Track() != mNotesPanel->Track() && mTracksPage->SelectTrackByName(dialog.Track()))
        mNotesPanel->SelectTrack(dialog.Track());
    mNotesPanel->SetFieldText(QStringLiteral("name_of_event"), dialog.EventName());
    mNotesPanel->SetFieldText(QStringLiteral("session_type"), dialog.SessionType());
    mSessionFileName.clear();
    SetStatusText(1, QString());
    SessionIsDirty();
}

void TPaceWrightForm::SaveVisiblePage()
{
    QWidget* page = mMainPageControl->currentWidget();
    if (page == mActiveSessionPage)
        SaveSessionCommand();
    else if (page == mTracksPage)
        mTracksPage->SaveTracks();
    else if (page == mGeneralNotesPage)
        mGeneralNotesPage->SaveAll();
}

bool TPaceWrightForm::OkToClose()
{
    if (!mTracksPage->TracksTabSheetExit())
        return false;
    const std::vector<UnsavedStore> stores{
        {Tr("Session"), [this] { return mSessionDirty; }, [this] { return SaveSessionCommand(); }},
        {Tr("General notes"), [this] { return mGeneralNotesPage->IsDirty(); },
         [this] { return mGeneralNotesPage->SaveAll(); }},
    };
    if (!ConfirmAllUnsaved(*mPrompter, stores))
        return false;
    WriteIniFile();
    WriteWindowPlaces();
    return true;
}

QString TPaceWrightForm::SessionFuelAmountText() const
{
    // The estimate works in litres, as the tracks store their consumption.
    const QString shown = mNotesPanel->FieldText(QStringLiteral("amount_fuel"));
    return CurrentUnits().Stored(Quantity::Volume, shown);
}

} // namespace pw
