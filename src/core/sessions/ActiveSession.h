// The open session: its document (conditions, notes, pit-stop plan), live timing of the four driver
// slots, the units its fields are shown in, the file it was opened from or saved to, and whether it has
// unsaved changes. Views write each edit into it and show it again when it says it was loaded; opening,
// saving and the questions around them run here, without a widget.
#pragma once

#include "core/foundation/Units.h"
#include "core/sessions/RecentSessions.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/TimingController.h"
#include "core/timing/TimingLinks.h"

#include <QObject>
#include <functional>

namespace pw {

class CommandRunner;
class IDialogs;
class SelectedTrackSource;
class TTxtParser;

// Sections that another part of the program keeps in the session file (the vehicle setup): written
// after the session's own sections, and read back from the same file when the session is opened.
class ISessionSections {
public:
    virtual ~ISessionSections() = default;
    virtual void WriteSections(TTxtParser& writer) = 0;
    // Called once the session's own sections were read without error and before anything of the open
    // session changes; a PwError raised here refuses the file.
    virtual void ReadSections(TTxtParser& reader) = 0;
};

// What "New session" keeps and clears.
struct NewSessionChoice {
    QString track;
    QString eventName;
    QString sessionType;
    bool clearLapTimes = true;
    bool clearNotes = true;
};

class ActiveSession : public QObject, private ISessionLink, private IFuelSource {
    Q_OBJECT
public:
    ActiveSession(IClock& clock, IBeeper& beeper, CommandRunner& commands, IDialogs& dialogs,
                  SelectedTrackSource& track, const QString& dataFolder, QObject* parent = nullptr);
    ~ActiveSession() override;

    TimingController& Timing() { return mTiming; }
    const TimingController& Timing() const { return mTiming; }

    // The conditions and notes as shown (in the units in use), the notes and the pit-stop plan. The
    // slots of the document are not kept here: live timing holds them.
    const SessionDocument& Document() const { return mDocument; }
    // The whole session as it would be saved, with the laps of live timing.
    SessionDocument Snapshot() const;
    QString Field(const QString& key) const { return mDocument.Field(key); }
    // An edit of one field: the session is changed.
    void SetField(const QString& key, const QString& text);
    // An edit made by a view that writes all it shows at once.
    void Edit(const std::function<void(SessionDocument&)>& change);
    // The plan is edited in place by its page, which then calls PitStopsEdited().
    PitStopPlan& PitStops() { return mDocument.pitStops; }
    void PitStopsEdited() { MarkChanged(); }

    // The session's track: chosen on the session page it is selected for the whole program first
    // (the tracks page may keep it when its own edits are not settled), and the session is changed.
    QString Track() const;
    bool ChooseTrack(const QString& name);
    // The one selection of the program, which the session follows.
    SelectedTrackSource& TrackSelection() const { return mTrack; }

    const Units& GetUnits() const { return mUnits; }
    // Shows the fields in other units: the shown values are converted, the stored ones stay, and the
    // unsaved state stays what it was.
    void SetUnits(const Units& units);
    // The vehicle type code that is written, and that a file must have to be opened ("mc", "car", ...).
    void SetVehicle(const QString& code) { mVehicle = code; }
    const QString& Vehicle() const { return mVehicle; }
    void SetSmartSaveIntoTrackFolders(bool on) { mSmartSaveIntoTrackFolders = on; }
    void SetSections(ISessionSections* sections) { mSections = sections; }
    // The lap-time entry window of the program, asked for by a slot's "Edit lap times".
    void SetLapTimeEntry(std::function<void(int slot, bool edit)> open) { mLapTimeEntry = std::move(open); }

    const QString& FileName() const { return mFileName; }
    bool IsDirty() const { return mDirty; }
    // No effect while a file is being opened.
    void MarkChanged();
    void ClearChanged();

    // Writes the session to `path`; raises PwError when the write fails or the program runs read-only
    // (the session stays unsaved).
    void Save(const QString& path);
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    // Reads the whole file first: a refused or damaged file raises PwError and changes nothing. A path
    // that names no file does nothing and answers false.
    bool Open(const QString& path);

    // The commands of the File menu. Each raises PwError when its write or read fails, and answers false
    // when the user cancelled.
    bool SaveCommand();
    bool SmartSaveCommand();
    bool OpenCommand();
    bool Reopen(const QString& entry);
    void StartNew(const NewSessionChoice& choice);
    // "Unsaved Session changes exists, save now?": Yes saves (with its dialog) and goes on only when it
    // was saved; No goes on; Cancel stays.
    bool ConfirmLeave();
    // "Clear all session notes?", and on Yes ClearNotes(); answers whether it cleared.
    bool AskClearNotes();
    // Empties every notes field and the pit-stop plan, then loads both notes templates.
    void ClearNotes();

    const RecentSessions& Recent() const { return mRecent; }
    // The list kept in the settings, oldest first.
    void LoadRecent(const QStringList& oldestFirst);
    // While set (a batch export opening one file after another), opens and saves leave the list.
    void SetRecentFrozen(bool frozen) { mRecent.SetFrozen(frozen); }
    QString SessionsFolder() const;

    // The fuel calculator's plan as its window shows it (volumes in the display unit): the approximate
    // consumption per lap and the fuel required after the race. Slot 1's time display counts the laps
    // the fuel allows by them.
    void SetFuelPlan(const QString& approxPerLap, const QString& requiredAfterRace);

Q_SIGNALS:
    // Lap times were reset: the laps the fuel consumption is measured over start again.
    void FuelLapsCleared();
    // The session was replaced or converted as a whole: views show it again.
    void Loaded();
    void DirtyChanged(bool dirty);
    // After a save, an open and a new session (empty then).
    void FileNameChanged(const QString& path);
    void RecentChanged();
    // The session's track changed, by a choice here or the selection of the tracks page.
    void TrackChanged(const QString& name);

private:
    // ISessionLink
    void MarkSessionChanged() override { MarkChanged(); }
    bool IsSessionDirty() const override { return mDirty; }
    bool SaveSession() override;
    void ClearPartStatusUpdateStamp() override { mDocument.partStatusUpdated = 0; }
    void OpenLapTimeEntry(int slot, bool edit) override
    {
        if (mLapTimeEntry)
            mLapTimeEntry(slot, edit);
    }
    // IFuelSource: volumes in litres, as the tracks store their consumption.
    QString SessionFuelAmountText() const override;
    QString ApproxConsumptionPerLapText() const override;
    QString RequiredAfterRaceText() const override;
    void ClearNumberOfLaps() override { Q_EMIT FuelLapsCleared(); }

    void SetDirty(bool dirty);
    void FileDone(const QString& path);
    void TrackSelected(const QString& name);
    void RedrawSlots();

    IClock& mClock;
    CommandRunner& mCommands;
    IDialogs& mDialogs;
    SelectedTrackSource& mTrack;
    QString mDataFolder;
    TimingController mTiming;
    SessionDocument mDocument;
    Units mUnits;
    QString mFuelApproxPerLap;      // as shown
    QString mFuelRequiredAfterRace; // as shown
    QString mVehicle = QStringLiteral("mc");
    QString mFileName;
    bool mDirty = false;
    bool mSmartSaveIntoTrackFolders = false;
    bool mReadOnly = false;
    RecentSessions mRecent;
    ISessionSections* mSections = nullptr;
    std::function<void(int, bool)> mLapTimeEntry;
};

} // namespace pw
