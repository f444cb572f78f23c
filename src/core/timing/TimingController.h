// Live timing of up to four driver slots: starts and stops each slot's session, turns key presses and
// button clicks into timing events, keeps each slot's lap grid and figures in step with its lap timer,
// tells the time displays and the pit board, and guards the lap data against accidental loss.
// Slots are numbered 1..4; calls with another number do nothing.
#pragma once

#include "core/foundation/Seams.h"
#include "core/foundation/Units.h"
#include "core/timing/DriverSlot.h"
#include "core/timing/TimingLinks.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace pw {

// What listeners of live timing (the lap announcer) hear of a slot's laps.
enum class LapEventKind {
    // The slot's session started and its laps of before are gone; told last, after the press that
    // starts the first lap when pit laps are included.
    Started,
    Timed,  // an accepted timing event
    PitIn,  // the car went into the pits; the press also timed its in-lap unless it came too soon
    Undone, // the slot's last timing event was undone
};

// Live: presses and edits of the user. Loading: stored times go in, which asks nothing and is no edit.
enum class TimingState { Live, Loading };

class TimingController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 4;
    static constexpr int kMaxSplitCount = 3;

    TimingController(IClock& clock, IBeeper& beeper, IPrompter& prompter, QObject* parent = nullptr);
    ~TimingController() override;

    // The parts around live timing; nullptr puts back the silent default.
    void SetTimeDisplayLink(ITimeDisplayLink* link);
    void SetPitBoardLink(IPitBoardLink* link);
    void SetTrackSource(ITrackSource* source);
    void SetFuelSource(IFuelSource* source);
    void SetSessionLink(ISessionLink* link);

    // Commands of slot d.
    bool StartSession(int d);
    void StopSession(int d);
    void StartStop(int d); // Start while Start is shown, else Stop
    bool TimeDriver(int d);
    void UndoDriver(int d);
    void PitIn(int d);
    void PitOut(int d);
    void PitInOut(int d); // pit in while the pit-in button is shown, else pit out
    void EditLapTimes(int d);
    // "Enter lap times manually": the entry dialog with slot d preselected.
    void EnterLapTimes(int d);
    // The running clock of the slot (every 100 ms while the session runs): refreshes the elapsed figure.
    void ClockTick(int d);
    // Full redraw of the slot's grid and figures from its lap timer.
    void UpdateStringGrid(int d);

    // Commands of the page.
    bool SetSplitCountText(const QString& text);
    bool SetSplitCount(int splits);
    int SplitCount() const { return mSplitCount; }
    void ResetSessionsToolButtonClick();

    // Driver names.
    QString DriverName(int d) const;
    void SetDriverName(int d, const QString& name);
    void DriverNameBoxLeft(int d, const QString& text);
    const QStringList& SelectableDriverNames() const { return mSelectableDriverNames; }
    void SetSelectableDriverNames(const QStringList& names);

    // What a slot shows and allows.
    SlotState GetSlotState(int d) const;
    bool StartShown(int d) const;
    bool StopShown(int d) const;
    bool TimingEnabled(int d) const;
    bool UndoEnabled(int d) const;
    bool PitInShown(int d) const;
    bool PitInEnabled(int d) const;
    bool PitOutShown(int d) const;
    bool PitOutEnabled(int d) const;
    bool ResetLapTimesEnabled() const { return !AnySlotRunning(); }
    bool SplitCountEnabled() const { return !AnySlotRunning(); }
    bool AnySlotRunning() const;

    // Laps the fuel still allows after the slot's current lap; only the main driver's fuel is known.
    std::optional<qint64> LapsRemaining(int d) const;

    const SlotFigures& Figures(int d) const;
    const LapGrid& Grid(int d) const;
    LapGrid& Grid(int d);
    const TLapTimer& LapTimer(int d) const;
    TLapTimer& LapTimer(int d);

    // Session times of a slot, as stored with the session; setting them (a loaded session) forgets the
    // ticks of a live run.
    double SessionStartTime(int d) const;
    double SessionStopTime(int d) const;
    qint32 TotalPitStopTimeMs(int d) const;
    void SetSessionTimes(int d, double start, double stop, qint32 totalPitStopTimeMs);
    // A whole session of slot d from stored times (lap times typed in or read from a logger), in the
    // loading state: it runs the slot's Start and Stop around the times as live timing would, without
    // its questions, windows or a lap timed at either end. `newSession` (not an edit of the slot's own
    // laps) also clears the stamp of the part-status update. False, with nothing changed, when the split
    // count is not 0..3, the times exceed a slot, or another slot is timed under a different split count.
    bool LoadSlotSession(int d, int splitCount, double start, double stop, qint32 totalPitStopTimeMs,
                         const std::vector<qint32>& splits, bool newSession);

    // Shared settings and state. Loading while a session file is opened or lap times are imported:
    // the confirmations are skipped and the changes count as no edit.
    TimingState GetState() const { return mState; }
    void SetState(TimingState state) { mState = state; }
    bool IsLoading() const { return mState == TimingState::Loading; }
    bool Driver1SessionActive() const { return mDriver1SessionActive; }
    bool SessionIncludePitLaps() const { return mSessionIncludePitLaps; }
    void SetSessionIncludePitLaps(bool include) { mSessionIncludePitLaps = include; }
    void SetPercentForMean(int percent);
    // The units distances and speeds are shown in; the caller redraws the slots after a change.
    const Units& GetUnits() const { return mUnits; }
    void SetUnits(const Units& units) { mUnits = units; }

Q_SIGNALS:
    // Figures, buttons or state of slot d changed.
    void SlotChanged(int slot);
    // The split count, the enabled state of Reset Lap Times and the split-count box, or the selectable
    // driver names changed.
    void PageChanged();
    // A press of slot d came too soon after the previous one and was refused (the timer has beeped).
    void TimingRefused(int slot);
    // Something happened to slot d's laps; told once its figures and the pit board show it.
    void LapEvent(int slot, pw::LapEventKind kind);

private:
    static bool ValidSlot(int d) { return d >= 1 && d <= kSlots; }
    bool RecordTimingEvent(int d);
    DriverSlot& Slot(int d) { return *mSlots[static_cast<size_t>(d - 1)]; }
    const DriverSlot& Slot(int d) const { return *mSlots[static_cast<size_t>(d - 1)]; }
    void UpdateLapFigures(int d);
    void UpdateFuelEstimate(int d);
    void UpdatePitTimeFigure(int d);
    void ShowPitBoardIfTwoRunning();
    void WriteRunningNamesToPitBoard();
    QString ElapsedFigure(const DriverSlot& slot) const;

    IClock& mClock;
    IBeeper& mBeeper;
    IPrompter& mPrompter;
    std::array<std::unique_ptr<DriverSlot>, kSlots> mSlots;

    ITimeDisplayLink mNoTimeDisplay;
    IPitBoardLink mNoPitBoard;
    ITrackSource mNoTrack;
    IFuelSource mNoFuel;
    ISessionLink mNoSession;
    ITimeDisplayLink* mTimeDisplay = &mNoTimeDisplay;
    IPitBoardLink* mPitBoard = &mNoPitBoard;
    ITrackSource* mTrack = &mNoTrack;
    IFuelSource* mFuel = &mNoFuel;
    ISessionLink* mSession = &mNoSession;

    int mSplitCount = 0;
    TimingState mState = TimingState::Live;
    bool mDriver1SessionActive = false;
    bool mSessionIncludePitLaps = false;
    QStringList mSelectableDriverNames;
    Units mUnits;
};

// Holds the controller in the loading state while it lives and gives back the state it found, also when
// the load throws: a state left behind would make every later edit count as no change.
class TimingLoadingScope {
public:
    explicit TimingLoadingScope(TimingController& timing) : mTiming(timing), mBefore(timing.GetState())
    {
        mTiming.SetState(TimingState::Loading);
    }
    ~TimingLoadingScope() { mTiming.SetState(mBefore); }
    TimingLoadingScope(const TimingLoadingScope&) = delete;
    TimingLoadingScope& operator=(const TimingLoadingScope&) = delete;

private:
    TimingController& mTiming;
    TimingState mBefore;
};

} // namespace pw
