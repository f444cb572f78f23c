/*
 * Keeps the open session's document in step with live timing, the program's one track selection
 * and the recent list, and runs the File-menu commands without widgets. Edits arrive through
 * SetField, Edit, ChooseTrack or timing's link and end in MarkChanged, which sets the dirty flag
 * unless timing is loading. A save writes a Snapshot, which is a copy of the document with live
 * timing's slots merged in. An open reads a whole new document before a TimingLoadingScope swaps
 * it in. Both end in FileDone, which records the path, adds it to the recent list and clears the
 * dirty flag.
 */
#include "core/sessions/ActiveSession.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/sessions/NotesTemplates.h"
#include "core/sessions/SessionTiming.h"
#include "core/sessions/SmartSave.h"
#include "core/tracks/SelectedTrackSource.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

// The session's track is this document field, not the selection itself, so the two can differ
// until ChooseTrack or TrackSelected brings them together.
const QString kTrackKey = QStringLiteral("track");

QString SessionFilter()
{
    // In English this gives "Session files (*.ses)" for the open and save dialogs.
    return Tr("Session files") + QStringLiteral(" (*.ses)");
}

} // namespace

ActiveSession::ActiveSession(IClock& clock, IBeeper& beeper, CommandRunner& commands, IDialogs& dialogs,
                             SelectedTrackSource& track, const QString& dataFolder, QObject* parent)
    : QObject(parent), mClock(clock), mCommands(commands), mDialogs(dialogs), mTrack(track),
      mDataFolder(dataFolder), mTiming(clock, beeper, commands.Prompter()), mRecent(dataFolder)
{
    // Timing reports edits, the dirty state, saves and fuel figures back through this object's
    // private ISessionLink and IFuelSource sides.
    mTiming.SetSessionLink(this);
    mTiming.SetFuelSource(this);
    mTiming.SetTrackSource(&mTrack);
    // This is written directly rather than through SetField, so a fresh session starts unchanged.
    mDocument.SetField(kTrackKey, mTrack.Name());
    connect(&mTrack, &SelectedTrackSource::SelectionChanged, this, &ActiveSession::TrackSelected);
}

ActiveSession::~ActiveSession() = default;

void ActiveSession::SetField(const QString& key, const QString& text)
{
    // Writing back the text a field already holds is no edit and leaves the dirty flag alone.
    if (mDocument.Field(key) == text)
        return;
    mDocument.SetField(key, text);
    MarkChanged();
}

void ActiveSession::Edit(const std::function<void(SessionDocument&)>& change)
{
    // This always marks the session changed, even when the change altered nothing (except while a
    // file is loading).
    change(mDocument);
    MarkChanged();
}

QString ActiveSession::Track() const
{
    return mDocument.Field(kTrackKey);
}

bool ActiveSession::ChooseTrack(const QString& name)
{
    // It returns early only when both the document and the program's selection already name this
    // track.
    if (name == Track() && name == mTrack.Name())
        return true;
    // The selection may refuse the choice, for example while the tracks page keeps unsettled
    // edits. The signal then makes the view's box show the session's own track again.
    if (!mTrack.Choose(name)) {
        Q_EMIT TrackChanged(Track()); // the box shows the session's track again
        return false;
    }
    // The field and the signal change only if the name still differs after Choose. The session is
    // marked changed even when only the selection had to catch up.
    if (Track() != name) {
        mDocument.SetField(kTrackKey, name);
        Q_EMIT TrackChanged(name);
    }
    MarkChanged();
    return true;
}

void ActiveSession::TrackSelected(const QString& name)
{
    // The tracks page chose another track, or renamed or deleted the session's one: the session
    // follows the selection without becoming changed by it.
    mDocument.SetField(kTrackKey, name);
    Q_EMIT TrackChanged(name);
    RedrawSlots(); // distances and speeds follow the track
}

void ActiveSession::RedrawSlots()
{
    // Slots are numbered from 1 to kSlots, as timing counts them.
    for (int d = 1; d <= TimingController::kSlots; ++d)
        mTiming.UpdateStringGrid(d);
}

void ActiveSession::SetUnits(const Units& units)
{
    if (units == mUnits)
        return;
    // The keys are taken as a list before the loop, which writes into the same fields. Only fields
    // with a quantity are converted, from the old units to the new ones.
    const QStringList keys = mDocument.Fields().keys();
    for (const QString& key : keys) {
        if (const auto quantity = SessionDocument::QuantityOf(key))
            mDocument.SetField(key, ReshowValue(*quantity, mDocument.Field(key), mUnits, units));
    }
    // The old units are replaced only after the loop, because ReshowValue needs them as the
    // source. MarkChanged is never called here, so the dirty state stays.
    mUnits = units;
    mTiming.SetUnits(units);
    RedrawSlots();
    Q_EMIT Loaded();
}

void ActiveSession::SetDirty(bool dirty)
{
    // DirtyChanged fires only on a real change of the flag.
    if (dirty == mDirty)
        return;
    mDirty = dirty;
    Q_EMIT DirtyChanged(dirty);
}

void ActiveSession::MarkChanged()
{
    if (mTiming.IsLoading())
        return; // opening a file is no edit
    SetDirty(true);
}

void ActiveSession::ClearChanged()
{
    SetDirty(false);
}

QString ActiveSession::SessionsFolder() const
{
    return QDir(mDataFolder).filePath(QStringLiteral("Sessions"));
}

void ActiveSession::LoadRecent(const QStringList& oldestFirst)
{
    // Adding oldest first lets each Add move its entry to the top, so the newest ends first.
    // Entries that name no file are dropped by Add.
    for (const QString& entry : oldestFirst)
        mRecent.Add(entry);
    Q_EMIT RecentChanged();
}

// Save and Open share this ending: the name is set, the recent list is updated, and then the
// session counts as saved.
void ActiveSession::FileDone(const QString& path)
{
    mFileName = path;
    Q_EMIT FileNameChanged(path);
    mRecent.Add(path);
    Q_EMIT RecentChanged();
    ClearChanged();
}

SessionDocument ActiveSession::Snapshot() const
{
    // mDocument keeps no slots, so the laps of live timing and the vehicle code are put into the
    // copy.
    SessionDocument doc = mDocument;
    doc.vehicle = mVehicle;
    CollectTimingIntoSession(mTiming, doc);
    return doc;
}

void ActiveSession::Save(const QString& path)
{
    // This check runs before anything is written. FileDone is reached only when SaveSessionFile
    // returns, so a raised error leaves the file name and the dirty flag as they were.
    if (mReadOnly)
        throw PwError(Tr("Pacewright runs read-only: nothing can be saved."));
    const SessionDocument doc = Snapshot();
    std::function<void(TTxtParser&)> appendSections;
    // The vehicle setup sections are added after the session's own sections, and only when a
    // provider was set.
    if (mSections)
        appendSections = [this](TTxtParser& writer) { mSections->WriteSections(writer); };
    SaveSessionFile(doc, path, mUnits, mClock.Now(), appendSections);
    FileDone(path);
}

bool ActiveSession::Open(const QString& path)
{
    // A missing file answers false without touching the session.
    if (!QFileInfo(path).isFile())
        return false;
    std::function<void(TTxtParser&)> readSections;
    if (mSections)
        readSections = [this](TTxtParser& reader) { mSections->ReadSections(reader); };
    // The whole file is read into a new document first: a refused or damaged file changes nothing.
    SessionDocument doc = LoadSessionFile(path, mUnits, mVehicle, &mCommands.Sink(), readSections);

    {
        // Loading state while the session goes in; left again whatever happens, or later edits would never
        // count as unsaved.
        const TimingLoadingScope loading(mTiming);
        // From here the new document only replaces mDocument. Edits made by timing while loading
        // are ignored by MarkChanged.
        const QString track = doc.Field(kTrackKey);
        // A track that is not in the tracks database selects nothing.
        const bool listed = mTrack.Names().contains(track);
        // A listed track also becomes the program's selection. An unknown one is stored empty.
        if (listed)
            mTrack.Choose(track);
        doc.SetField(kTrackKey, listed ? track : QString());
        ApplySessionToTiming(doc, mTiming);
        doc.slots = {}; // live timing holds them from now on
        mDocument = std::move(doc);
    }

    // This runs after the loading scope has ended, so ClearChanged leaves the freshly opened
    // session clean. The signals come last, so views show the new document.
    FileDone(path);
    Q_EMIT TrackChanged(Track());
    Q_EMIT Loaded();
    return true;
}

bool ActiveSession::SaveCommand()
{
    // The current file's name inside the Sessions folder is proposed, but the file itself when it
    // still exists. For example, a moved "C:/x/race.ses" proposes "Sessions/race.ses".
    QString proposed = QDir(SessionsFolder()).filePath(QFileInfo(mFileName).fileName());
    if (QFileInfo(mFileName).isFile())
        proposed = mFileName;
    const QString path = mDialogs.SaveFile(Tr("Save session"), proposed, SessionFilter());
    if (path.isEmpty())
        return false;
    // ".ses" is added unless already there in any case: "race" becomes "race.ses" and "RACE.SES"
    // is kept.
    Save(path.endsWith(QLatin1String(".ses"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".ses"));
    return true;
}

bool ActiveSession::SmartSaveCommand()
{
    // The name is built from the track, slot 1's start time, the session type and the clock. The
    // chosen path is saved as given, with no extension added.
    const QString name = SmartSaveFileName(Track(), mTiming.SessionStartTime(1),
                                           Field(QStringLiteral("session_type")), mClock.Now());
    const QString folder = SmartSaveFolder(mDataFolder, Track(), mSmartSaveIntoTrackFolders);
    const QString path =
        mDialogs.SaveFile(Tr("Save session (smart)"), QDir(folder).filePath(name), SessionFilter());
    if (path.isEmpty())
        return false;
    Save(path);
    return true;
}

bool ActiveSession::SaveSession()
{
    // Asked for by live timing, which knows no errors: they are shown here.
    return mCommands.RunChecked([this] { return SaveCommand(); });
}

bool ActiveSession::ConfirmLeave()
{
    // It asks only when the session is dirty. Yes goes through SaveSession, so a failed save is
    // shown rather than raised.
    return ConfirmUnsavedChanges(mCommands.Prompter(), Tr("Session"), mDirty,
                                 [this] { return SaveSession(); });
}

bool ActiveSession::OpenCommand()
{
    if (!ConfirmLeave())
        return false;
    const QString path = mDialogs.OpenFile(Tr("Open session"), SessionsFolder(), SessionFilter());
    // The answer is false when the user cancels either question or when the chosen file is gone.
    return !path.isEmpty() && Open(path);
}

bool ActiveSession::Reopen(const QString& entry)
{
    if (!ConfirmLeave())
        return false;
    // The entry is looked up as given, then under the Sessions folder.
    const QString path = mRecent.Resolve(entry);
    if (path.isEmpty())
        throw PwError(Fmt(Tr("File %s does not exist!"), {QDir::toNativeSeparators(entry)}));
    return Open(path);
}

bool ActiveSession::AskClearNotes()
{
    if (mCommands.Prompter().Ask(PromptKind::Question, Tr("Clear all session notes?"),
                                 PromptButtons::YesCancel) != PromptAnswer::Yes)
        return false;
    ClearNotes();
    return true;
}

void ActiveSession::ClearNotes()
{
    mDocument.ClearNotes();
    // The templates are read afresh each time. A missing template leaves its notes field as
    // ClearNotes emptied it.
    if (const auto text = ReadNotesTemplate(NotesTemplatePath(mDataFolder, NotesKind::Driver)))
        mDocument.driverNotes = NotesForStore(*text);
    if (const auto text = ReadNotesTemplate(NotesTemplatePath(mDataFolder, NotesKind::Vehicle)))
        mDocument.vehicleNotes = NotesForStore(*text);
    MarkChanged();
    Q_EMIT Loaded();
}

void ActiveSession::StartNew(const NewSessionChoice& choice)
{
    // Lap times are reset through timing's own reset handler.
    if (choice.clearLapTimes)
        mTiming.ResetSessionsToolButtonClick();
    // This asks the user, and No keeps the notes.
    if (choice.clearNotes)
        AskClearNotes();
    // A refused track choice keeps the old track.
    if (choice.track != Track())
        ChooseTrack(choice.track);
    mDocument.SetField(QStringLiteral("name_of_event"), choice.eventName);
    mDocument.SetField(QStringLiteral("session_type"), choice.sessionType);
    // With no file name, the next save proposes only a name in the Sessions folder.
    mFileName.clear();
    Q_EMIT FileNameChanged(mFileName);
    MarkChanged();
    Q_EMIT Loaded();
}

QString ActiveSession::SessionFuelAmountText() const
{
    // The shown text is turned into the stored volume unit.
    return mUnits.Stored(Quantity::Volume, Field(QStringLiteral("amount_fuel")));
}

void ActiveSession::SetFuelPlan(const QString& approxPerLap, const QString& requiredAfterRace)
{
    // The plan is kept as shown, outside the document, and never marks the session changed.
    mFuelApproxPerLap = approxPerLap;
    mFuelRequiredAfterRace = requiredAfterRace;
}

QString ActiveSession::ApproxConsumptionPerLapText() const
{
    return mUnits.Stored(Quantity::Volume, mFuelApproxPerLap);
}

QString ActiveSession::RequiredAfterRaceText() const
{
    return mUnits.Stored(Quantity::Volume, mFuelRequiredAfterRace);
}

} // namespace pw
