/*
 * Drives live timing for four driver slots. Each command checks the slot number and the button
 * state the slot would show, then changes the slot's lap timer and SlotState. It then brings the
 * slot's grid, figures, time display, pit board and fuel estimate in step, and reports through
 * SlotChanged, PageChanged and LapEvent. The collaborator pointers are never null, since a null
 * setter puts back the controller's own default member. Elapsed time comes from tick counts while
 * the run's ticks are known, and from stored date-times otherwise. LoadSlotSession replays a
 * stored session through the same steps as a live Start and Stop, inside the loading state.
 */
#include "core/timing/TimingController.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"
#include "core/timing/TimingFigures.h"

#include <cmath>
#include <limits>

namespace pw {

namespace {

// Untranslated default names, one per slot in slot order; Tr is applied where they are used, so
// IsDefaultDriverName can match either the raw or the translated form.
const char* const kDefaultDriverNames[TimingController::kSlots] = {
    PW_TR_NOOP("Driver 1"), PW_TR_NOOP("Driver 2"), PW_TR_NOOP("Driver 3"), PW_TR_NOOP("Driver 4")};

// True for a default name in raw or translated form, which keeps such names out of the selectable
// list built in DriverNameBoxLeft.
bool IsDefaultDriverName(const QString& name)
{
    for (const char* def : kDefaultDriverNames) {
        if (name == QLatin1String(def) || name == Tr(def))
            return true;
    }
    return false;
}

// A span between two stored date-times in milliseconds, when it is one that can be shown.
std::optional<qint64> DateTimeSpanMs(double start, double stop)
{
    // Stored date-times count in days, so the difference times 86,400,000 gives milliseconds: a
    // difference of 0.5 gives 43,200,000 ms.
    const double ms = std::round((stop - start) * 86'400'000.0);
    // NaN, infinity, reversed or equal times and spans above 1e12 ms give nothing, so the elapsed
    // figure is left empty rather than negative or huge.
    if (!std::isfinite(ms) || ms <= 0.0 || ms > 1e12)
        return std::nullopt;
    return static_cast<qint64>(ms);
}

} // namespace

// Slot d sits at index d-1; each slot gets its own DriverSlot using the controller's clock and
// beeper, and its translated default name.
TimingController::TimingController(IClock& clock, IBeeper& beeper, IPrompter& prompter, QObject* parent)
    : QObject(parent), mClock(clock), mBeeper(beeper), mPrompter(prompter)
{
    for (int d = 1; d <= kSlots; ++d) {
        mSlots[static_cast<size_t>(d - 1)] = std::make_unique<DriverSlot>(&mClock, &mBeeper);
        Slot(d).mDriverName = Tr(kDefaultDriverNames[d - 1]);
    }
}

TimingController::~TimingController() = default;

void TimingController::SetTimeDisplayLink(ITimeDisplayLink* link)
{
    // Each setter stores the given pointer or, for nullptr, the address of the controller's own
    // default member, so later calls through these pointers need no null test.
    mTimeDisplay = link ? link : &mNoTimeDisplay;
}

void TimingController::SetPitBoardLink(IPitBoardLink* link)
{
    mPitBoard = link ? link : &mNoPitBoard;
}

void TimingController::SetTrackSource(ITrackSource* source)
{
    mTrack = source ? source : &mNoTrack;
}

void TimingController::SetFuelSource(IFuelSource* source)
{
    mFuel = source ? source : &mNoFuel;
}

void TimingController::SetSessionLink(ISessionLink* link)
{
    mSession = link ? link : &mNoSession;
}

// ---- slot commands ----------------------------------------------------------------------------------

bool TimingController::StartSession(int d)
{
    // Only an Idle slot, the one showing Start, can be started.
    if (!ValidSlot(d) || !StartShown(d))
        return false;
    DriverSlot& s = Slot(d);
    // Restarting a slot that already has laps asks first, except while loading; any answer but Yes
    // keeps the old laps.
    if (!IsLoading() && s.mLapTimer.GetCurrentLap() > 0 &&
        mPrompter.Ask(PromptKind::Question, Tr("All lap times will be reset, continue?"),
                      PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;

    // The slot must be Running before TimeDriver below, because timing is enabled only in that
    // state.
    s.mState = SlotState::Running;
    s.mLapTimer.ResetSplitCounter();
    s.mGrid.Clear();

    // Start and stop begin equal, and the tick counter at start becomes the reference for the
    // elapsed and stop times; mTicksKnown marks the ticks as belonging to this run.
    s.mSessionStartTime = mClock.Now();
    s.mSessionStopTime = s.mSessionStartTime;
    s.mTicksKnown = true;
    s.mStartTick = mClock.TickMs();
    s.mStopTick = s.mStartTick;
    s.mTotalPitStopTimeMs = 0; // the pit total restarts with each session
    s.mFigures.sessionStart = FormatDateTimeC(s.mSessionStartTime);
    s.mFigures.ClearLapFigures();
    s.mFigures.elapsed.clear();
    UpdatePitTimeFigure(d);

    // The caption carries a key label derived from the slot: slot 1 gets " (F5)", slot 4 " (F8)".
    mTimeDisplay->ShowForSession(d, s.mDriverName + QStringLiteral(" (F%1)").arg(4 + d));
    mTimeDisplay->Reset(d);

    if (mSessionIncludePitLaps)
        TimeDriver(d); // the first lap starts at the start

    // The board is centred only if it has never been placed before.
    if (!mPitBoard->EverPlaced())
        mPitBoard->PlaceAtTopCentre();
    ShowPitBoardIfTwoRunning();

    mSession->MarkSessionChanged();
    // Slot 1's session is the one later offered for part-status and tire-history updates, so its
    // start marks it active and clears the old stamp.
    if (d == 1) {
        mDriver1SessionActive = true;
        mSession->ClearPartStatusUpdateStamp();
    }
    // Started is emitted last, after any Timed event from the TimeDriver call above.
    Q_EMIT SlotChanged(d);
    Q_EMIT PageChanged();
    Q_EMIT LapEvent(d, LapEventKind::Started);
    return true;
}

void TimingController::StopSession(int d)
{
    // Only a Running or InPit slot can be stopped.
    if (!ValidSlot(d) || !StopShown(d))
        return;
    DriverSlot& s = Slot(d);
    if (mSessionIncludePitLaps)
        TimeDriver(d); // the last lap ends at the stop

    // An unfinished pit stop is not added to the pit total.
    s.mState = SlotState::Idle;
    mTimeDisplay->StopAndHide(d);
    s.mStopTick = mClock.TickMs();
    // The stop is stored as the start plus the time the ticks measured, so that the session reopens
    // with the elapsed time shown now; the wall clock is read apart from the ticks and may differ by
    // a millisecond, and more after a clock adjustment during the run.
    s.mSessionStopTime =
        s.mTicksKnown
            ? s.mSessionStartTime +
                  static_cast<double>(static_cast<quint32>(s.mStopTick - s.mStartTick)) / 86'400'000.0
            : mClock.Now();
    // The slot is Idle now, so ElapsedFigure uses the frozen span from start tick to stop tick.
    s.mFigures.elapsed = ElapsedFigure(s);
    Q_EMIT SlotChanged(d);

    // The page update and the slot-1 offers wait until the last slot has stopped.
    if (AnySlotRunning())
        return;
    Q_EMIT PageChanged();
    // The flag is cleared before offering, so each slot-1 session is offered once.
    if (mDriver1SessionActive) {
        mDriver1SessionActive = false;
        mSession->OfferPartStatusUpdate();
        mSession->OfferTireHistoryUpdate();
    }
}

void TimingController::StartStop(int d)
{
    if (!ValidSlot(d))
        return;
    if (StartShown(d))
        StartSession(d);
    else
        StopSession(d);
}

bool TimingController::TimeDriver(int d)
{
    if (!RecordTimingEvent(d))
        return false;
    Q_EMIT LapEvent(d, LapEventKind::Timed);
    return true;
}

bool TimingController::RecordTimingEvent(int d)
{
    if (!ValidSlot(d) || !TimingEnabled(d))
        return false;
    DriverSlot& s = Slot(d);
    // A rejected split leaves grid, display and board untouched; only TimingRefused is emitted.
    if (!s.mLapTimer.AddSplitTime()) {
        Q_EMIT TimingRefused(d); // the timer has beeped; nothing else changes
        return false;
    }
    mTimeDisplay->FreezeAndReset(d);

    // Lap 0 means only the start was timed; row 1 then holds a zero until lap 1 is timed and
    // replaces it.
    const int lap = s.mLapTimer.GetCurrentLap();
    if (lap > 0) {
        s.mGrid.SetLapRow(lap, s.LapRow(lap));
        UpdateLapFigures(d);
    } else {
        s.mGrid.SetLapRow(1, LapGridRow{{QStringLiteral("1")}, {0}}); // the start event
    }
    UpdateFuelEstimate(d);
    // A hidden board is not fed events; ShowPitBoardIfTwoRunning resets a hidden board when it
    // shows it.
    if (mPitBoard->IsVisible())
        mPitBoard->TimingEvent(d, s.mLapTimer.GetLastTime());
    mSession->MarkSessionChanged();
    Q_EMIT SlotChanged(d);
    return true;
}

void TimingController::UndoDriver(int d)
{
    // Undo needs the same state as timing, Running, so a slot in the pits cannot undo.
    if (!ValidSlot(d) || !UndoEnabled(d))
        return;
    DriverSlot& s = Slot(d);
    s.mLapTimer.UndoLastSplit();
    // The grid is rebuilt in full, since removing a split can change the best lap and every
    // figure.
    UpdateStringGrid(d);
    UpdateFuelEstimate(d);
    mSession->MarkSessionChanged();
    // The display and the board step back after the timer, so the board receives the restored last
    // time.
    mTimeDisplay->StepBack(d);
    if (mPitBoard->IsVisible())
        mPitBoard->StepBack(d, s.mLapTimer.GetLastTime());
    Q_EMIT LapEvent(d, LapEventKind::Undone);
}

void TimingController::PitIn(int d)
{
    if (!ValidSlot(d) || !PitInEnabled(d))
        return;
    // The in-lap ends at the pit entry; listeners hear of both at once.
    RecordTimingEvent(d);
    DriverSlot& s = Slot(d);
    s.mState = SlotState::InPit;
    // The tick at pit entry is the start of the stop, which PitOut subtracts; the slot enters
    // InPit even if the timing press above was refused.
    s.mPitInTick = mClock.TickMs();
    mTimeDisplay->PitIn(d);
    // No Timed event is sent for the in-lap; the single PitIn event stands for both.
    Q_EMIT SlotChanged(d);
    Q_EMIT LapEvent(d, LapEventKind::PitIn);
}

void TimingController::PitOut(int d)
{
    if (!ValidSlot(d) || !PitOutEnabled(d))
        return;
    DriverSlot& s = Slot(d);
    // The next lap is measured from the pit exit: the stationary time belongs to no lap.
    s.mLapTimer.ResetReferenceTime();
    // Unsigned subtraction stays right across a wrap of the tick counter: pit-in at 0xFFFFFF00 and
    // pit-out at 0x100 give 0x200, that is 512 ms.
    const quint32 stop = mClock.TickMs() - s.mPitInTick; // wraps like the tick
    const qint64 total = static_cast<qint64>(s.mTotalPitStopTimeMs) + stop;
    // Summed in 64 bits and capped at the qint32 maximum, so the stored total cannot overflow.
    s.mTotalPitStopTimeMs = static_cast<qint32>(std::min<qint64>(total, std::numeric_limits<qint32>::max()));
    s.mState = SlotState::Running;
    mTimeDisplay->PitOut(d);
    UpdatePitTimeFigure(d);
    mSession->MarkSessionChanged();
    Q_EMIT SlotChanged(d);
}

void TimingController::PitInOut(int d)
{
    if (!ValidSlot(d))
        return;
    if (PitInShown(d))
        PitIn(d);
    else
        PitOut(d);
}

void TimingController::EditLapTimes(int d)
{
    if (!ValidSlot(d))
        return;
    // A start time of 0 marks a slot with no session, as left by Reset Lap Times.
    if (Slot(d).mSessionStartTime == 0.0) {
        mPrompter.Ask(PromptKind::Information, Tr("There are no laptimes to edit!"), PromptButtons::Ok);
        return;
    }
    // The flag is true from Edit and false from Enter.
    mSession->OpenLapTimeEntry(d, true);
}

void TimingController::EnterLapTimes(int d)
{
    if (ValidSlot(d))
        mSession->OpenLapTimeEntry(d, false);
}

void TimingController::ClockTick(int d)
{
    // Idle slots keep their frozen stop time; only Running and InPit slots move it forward.
    if (!ValidSlot(d) || Slot(d).mState == SlotState::Idle)
        return;
    DriverSlot& s = Slot(d);
    s.mSessionStopTime = mClock.Now();
    s.mFigures.elapsed = ElapsedFigure(s);
}

void TimingController::UpdateStringGrid(int d)
{
    if (!ValidSlot(d))
        return;
    DriverSlot& s = Slot(d);
    SlotFigures& f = s.mFigures;
    // Rebuilds everything from the lap timer rather than patching rows; used after undo,
    // split-count changes, resets and loads.
    const int lap = s.mLapTimer.GetCurrentLap();
    // A session without laps still has its start and its length.
    f.sessionStart = s.mSessionStartTime != 0.0 ? FormatDateTimeC(s.mSessionStartTime) : QString();
    f.elapsed = ElapsedFigure(s);
    // With no lap, the grid, lap figures and pit time are cleared, but the start and elapsed
    // figures set above stay.
    if (lap <= 0) {
        s.mGrid.Clear();
        f.ClearLapFigures();
        f.pitTime.clear();
        f.pitTimeShown = false;
        Q_EMIT SlotChanged(d);
        return;
    }
    int bestLap = 0;
    // The best lap number is fetched only to mark it in the rebuilt grid; it stays 0 when there is
    // none.
    s.mLapTimer.GetBestLapTimeMSecAndLapNbr(bestLap);
    s.mGrid.ReplaceRows(s.AllLapRows(), bestLap);
    // Lap figures are cleared first because UpdateLapFigures leaves distance and speeds untouched
    // when the track length is unknown.
    f.ClearLapFigures();
    UpdateLapFigures(d);
    UpdatePitTimeFigure(d);
    Q_EMIT SlotChanged(d);
}

// ---- page commands ----------------------------------------------------------------------------------

bool TimingController::SetSplitCountText(const QString& text)
{
    // Text that is not an integer is refused with nothing changed.
    const auto splits = TryTextToInt(text);
    return splits && SetSplitCount(*splits);
}

bool TimingController::SetSplitCount(int splits)
{
    // Never under a running session: the laps being timed would be regrouped.
    if (splits < 0 || splits > kMaxSplitCount || !SplitCountEnabled())
        return false;
    // An unchanged count returns true without redrawing or marking the session changed.
    if (splits == mSplitCount)
        return true;
    mSplitCount = splits;
    // Every slot, idle ones too, gets the new count and is redrawn, because its stored laps
    // regroup by it.
    for (int d = 1; d <= kSlots; ++d) {
        Slot(d).mLapTimer.SetSplitTimesPerLap(splits);
        Slot(d).mGrid.SetSplitCount(splits);
        UpdateStringGrid(d);
    }
    mTimeDisplay->SetNumOfSplits(splits);
    mSession->MarkSessionChanged();
    Q_EMIT PageChanged();
    return true;
}

void TimingController::ResetSessionsToolButtonClick()
{
    // Allowed only while no slot is running or in the pits.
    if (!ResetLapTimesEnabled())
        return;
    if (!IsLoading()) {
        // No goes on without saving; any answer other than Yes or No returns.
        if (mSession->IsSessionDirty()) {
            const PromptAnswer answer = mPrompter.Ask(
                PromptKind::Question, Fmt(Tr("Unsaved %s changes exists, save now?"), {Tr("Session")}),
                PromptButtons::YesNoCancel);
            // Yes goes on only when the session really was saved.
            if (answer == PromptAnswer::Yes ? !mSession->SaveSession() : answer != PromptAnswer::No)
                return;
        }
        // The second question is asked only when some slot has laps.
        bool anyLaps = false;
        for (int d = 1; d <= kSlots; ++d)
            anyLaps = anyLaps || Slot(d).mLapTimer.GetCurrentLap() > 0;
        if (anyLaps &&
            mPrompter.Ask(PromptKind::Question, Tr("Lap data for all drivers will be reset, continue?"),
                          PromptButtons::OkCancel) != PromptAnswer::Ok)
            return;
    }
    // While loading, the reset runs here without any question.
    for (int d = 1; d <= kSlots; ++d) {
        DriverSlot& s = Slot(d);
        s.mLapTimer.ResetSplitCounter();
        // The session times go with the laps, so that nothing of the old session is edited or saved.
        s.mSessionStartTime = 0.0;
        s.mSessionStopTime = 0.0;
        s.mTotalPitStopTimeMs = 0;
        // With the ticks forgotten and both date-times 0, ElapsedFigure shows nothing for the
        // slot.
        s.mTicksKnown = false;
        s.mFigures.sessionStart.clear();
        s.mFigures.elapsed.clear();
        UpdateStringGrid(d);
    }
    // The fuel source's lap count goes with the laps.
    mFuel->ClearNumberOfLaps();
}

// ---- driver names -----------------------------------------------------------------------------------

QString TimingController::DriverName(int d) const
{
    return ValidSlot(d) ? Slot(d).mDriverName : QString();
}

void TimingController::SetDriverName(int d, const QString& name)
{
    // An unchanged name does not mark the session changed.
    if (!ValidSlot(d) || Slot(d).mDriverName == name)
        return;
    Slot(d).mDriverName = name;
    mSession->MarkSessionChanged();
    Q_EMIT SlotChanged(d);
}

void TimingController::DriverNameBoxLeft(int d, const QString& text)
{
    if (!ValidSlot(d))
        return;
    const QString name = text.trimmed();
    // Only trimmed, non-empty, non-default names not yet listed are added; this list only grows
    // here.
    if (!name.isEmpty() && !IsDefaultDriverName(name) && !mSelectableDriverNames.contains(name)) {
        mSelectableDriverNames << name;
        Q_EMIT PageChanged();
    }
    // The board is refreshed only while shown, and lists names of slots in a session only.
    if (mPitBoard->IsVisible())
        WriteRunningNamesToPitBoard();
}

void TimingController::SetSelectableDriverNames(const QStringList& names)
{
    // The list is rebuilt from trimmed, non-empty names, each kept once in first-seen order.
    mSelectableDriverNames.clear();
    for (const QString& name : names) {
        const QString t = name.trimmed();
        if (!t.isEmpty() && !mSelectableDriverNames.contains(t))
            mSelectableDriverNames << t;
    }
    Q_EMIT PageChanged();
}

// ---- queries ----------------------------------------------------------------------------------------

SlotState TimingController::GetSlotState(int d) const
{
    return ValidSlot(d) ? Slot(d).mState : SlotState::Idle;
}

// All button states derive from SlotState: Idle shows Start, Running enables timing, undo and pit
// in, and InPit shows and enables pit out. PitInShown is also true while Idle, where PitInEnabled
// is false.
bool TimingController::StartShown(int d) const
{
    return ValidSlot(d) && Slot(d).mState == SlotState::Idle;
}

bool TimingController::StopShown(int d) const
{
    return ValidSlot(d) && Slot(d).mState != SlotState::Idle;
}

bool TimingController::TimingEnabled(int d) const
{
    return ValidSlot(d) && Slot(d).mState == SlotState::Running;
}

bool TimingController::UndoEnabled(int d) const
{
    return TimingEnabled(d);
}

bool TimingController::PitInShown(int d) const
{
    return ValidSlot(d) && Slot(d).mState != SlotState::InPit;
}

bool TimingController::PitInEnabled(int d) const
{
    return TimingEnabled(d);
}

bool TimingController::PitOutShown(int d) const
{
    return ValidSlot(d) && Slot(d).mState == SlotState::InPit;
}

bool TimingController::PitOutEnabled(int d) const
{
    return PitOutShown(d);
}

// Running and InPit both count as running.
bool TimingController::AnySlotRunning() const
{
    for (int d = 1; d <= kSlots; ++d) {
        if (Slot(d).mState != SlotState::Idle)
            return true;
    }
    return false;
}

const SlotFigures& TimingController::Figures(int d) const
{
    // These return references, so an invalid slot number falls back to slot 1 instead of failing.
    return Slot(ValidSlot(d) ? d : 1).mFigures;
}

const LapGrid& TimingController::Grid(int d) const
{
    return Slot(ValidSlot(d) ? d : 1).mGrid;
}

LapGrid& TimingController::Grid(int d)
{
    return Slot(ValidSlot(d) ? d : 1).mGrid;
}

const TLapTimer& TimingController::LapTimer(int d) const
{
    return Slot(ValidSlot(d) ? d : 1).mLapTimer;
}

TLapTimer& TimingController::LapTimer(int d)
{
    return Slot(ValidSlot(d) ? d : 1).mLapTimer;
}

double TimingController::SessionStartTime(int d) const
{
    return ValidSlot(d) ? Slot(d).mSessionStartTime : 0.0;
}

double TimingController::SessionStopTime(int d) const
{
    return ValidSlot(d) ? Slot(d).mSessionStopTime : 0.0;
}

qint32 TimingController::TotalPitStopTimeMs(int d) const
{
    return ValidSlot(d) ? Slot(d).mTotalPitStopTimeMs : 0;
}

void TimingController::SetSessionTimes(int d, double start, double stop, qint32 totalPitStopTimeMs)
{
    if (!ValidSlot(d))
        return;
    DriverSlot& s = Slot(d);
    // Non-finite times become 0, the mark of no session; clearing mTicksKnown makes the elapsed
    // figure come from these date-times.
    s.mSessionStartTime = std::isfinite(start) ? start : 0.0;
    s.mSessionStopTime = std::isfinite(stop) ? stop : 0.0;
    s.mTotalPitStopTimeMs = totalPitStopTimeMs;
    s.mTicksKnown = false;
}

bool TimingController::LoadSlotSession(int d, int splitCount, double start, double stop,
                                       qint32 totalPitStopTimeMs, const std::vector<qint32>& splits,
                                       bool newSession)
{
    // All checks come before any change, so false leaves the controller as it was.
    if (!ValidSlot(d) || splitCount < 0 || splitCount > kMaxSplitCount ||
        splits.size() > static_cast<size_t>(TLapTimer::kMaxSplitTimes))
        return false;
    // Another slot in a session under a different split count refuses the load.
    for (int other = 1; other <= kSlots; ++other) {
        if (other != d && StopShown(other) && splitCount != mSplitCount)
            return false; // the laps being timed there would be regrouped
    }
    DriverSlot& s = Slot(d);
    // The loading state holds until return, and the previous state comes back even if the load
    // throws.
    const TimingLoadingScope loading(*this);
    // The slot is made Idle before SetSplitCount, which is refused while any slot runs.
    if (StopShown(d)) {
        // A live run of this slot gives way to the loaded session.
        s.mState = SlotState::Idle;
        mTimeDisplay->StopAndHide(d);
    }
    // The range was already checked above, so this call only fails if another slot is still
    // running.
    if (splitCount != mSplitCount)
        SetSplitCount(splitCount);

    // Start: the stamp of the part-status update belongs to the session slot 1 had before.
    if (d == 1)
        mDriver1SessionActive = true;
    if (d == 1 || newSession)
        mSession->ClearPartStatusUpdateStamp();
    // The timer is emptied, then the stored splits are replayed one by one.
    s.mLapTimer.ResetSplitCounter();
    for (qint32 ms : splits)
        s.mLapTimer.SetSplitTime(ms);
    SetSessionTimes(d, start, stop, totalPitStopTimeMs);
    s.mFigures.sessionStart = s.mSessionStartTime != 0.0 ? FormatDateTimeC(s.mSessionStartTime) : QString();
    UpdateStringGrid(d);
    s.mFigures.elapsed = ElapsedFigure(s); // also for a session without laps
    mSession->MarkSessionChanged();

    // Stop: with no slot timed any more, slot 1's session is offered to the parts and tires.
    if (!AnySlotRunning()) {
        Q_EMIT PageChanged();
        if (mDriver1SessionActive) {
            mDriver1SessionActive = false;
            mSession->OfferPartStatusUpdate();
            mSession->OfferTireHistoryUpdate();
        }
    }
    return true;
}

void TimingController::SetPercentForMean(int percent)
{
    for (int d = 1; d <= kSlots; ++d)
        Slot(d).mLapTimer.SetPercentForMean(percent);
}

// ---- figures ----------------------------------------------------------------------------------------

void TimingController::UpdateLapFigures(int d)
{
    DriverSlot& s = Slot(d);
    SlotFigures& f = s.mFigures;
    const int lap = s.mLapTimer.GetCurrentLap();
    // Distance and both speeds are rewritten only when the track length parses as a positive
    // number of metres; otherwise their old text stays.
    const QString length = mTrack->TrackLengthText();
    const bool lengthKnown = TrackLengthMetres(length).has_value();
    if (lengthKnown)
        f.distance = DistanceText(length, lap, mUnits);

    int bestLap = 0;
    const qint64 bestMs = s.mLapTimer.GetBestLapTimeMSecAndLapNbr(bestLap);
    // The best lap shows as its time followed by the lap number, for example "<time> (3)" for lap
    // 3; it is empty when there is no best lap.
    f.bestLap = bestLap > 0 ? FormatLapTime(bestMs) + QStringLiteral(" (%1)").arg(bestLap) : QString();
    if (bestLap > 0)
        s.mGrid.SetBestLap(bestLap);

    const qint64 meanMs = s.mLapTimer.GetAverageLapTimeMSec();
    f.meanLap = FormatLapTime(meanMs);
    if (lengthKnown) {
        // Without a best lap the speed gets 0 ms, which AverageSpeedText turns into empty text.
        f.bestSpeed = AverageSpeedText(length, bestLap > 0 ? bestMs : 0, mUnits);
        f.meanSpeed = AverageSpeedText(length, meanMs, mUnits);
    }
}

std::optional<qint64> TimingController::LapsRemaining(int d) const
{
    // Only slot 1 gets an estimate; for the other slots the display receives nullopt.
    if (d != 1)
        return std::nullopt;
    return pw::LapsRemaining(*mTrack, *mFuel, Slot(d).mLapTimer.GetCurrentLap());
}

void TimingController::UpdateFuelEstimate(int d)
{
    mTimeDisplay->SetLapsRemaining(d, LapsRemaining(d));
}

void TimingController::UpdatePitTimeFigure(int d)
{
    SlotFigures& f = Slot(d).mFigures;
    // A zero total hides the pit figure, though its text is still set.
    f.pitTime = FormatLapTime(Slot(d).mTotalPitStopTimeMs);
    f.pitTimeShown = Slot(d).mTotalPitStopTimeMs != 0;
}

QString TimingController::ElapsedFigure(const DriverSlot& s) const
{
    // Running or in the pits: live ticks since the start, or empty when the ticks of this run are
    // unknown.
    if (s.mState != SlotState::Idle) {
        if (!s.mTicksKnown)
            return {};
        return FormatElapsedTime(static_cast<quint32>(mClock.TickMs() - s.mStartTick));
    }
    // Idle with known ticks: the frozen span from start tick to stop tick, wrap-safe through the
    // unsigned cast.
    if (s.mTicksKnown)
        return FormatLapTime(static_cast<quint32>(s.mStopTick - s.mStartTick));
    // Otherwise the stored date-times are used, and the figure is empty when either one is 0.
    if (s.mSessionStartTime == 0.0 || s.mSessionStopTime == 0.0)
        return {};
    const auto span = DateTimeSpanMs(s.mSessionStartTime, s.mSessionStopTime);
    return span ? FormatLapTime(*span) : QString();
}

// ---- pit board --------------------------------------------------------------------------------------

void TimingController::ShowPitBoardIfTwoRunning()
{
    // Only Running slots are counted, so slots in the pits do not help reach two.
    int timing = 0;
    for (int d = 1; d <= kSlots; ++d)
        timing += TimingEnabled(d) ? 1 : 0;
    if (timing < 2)
        return;
    // A board that was hidden starts fresh; with pit laps included, every qualifying start also
    // resets it.
    if (!mPitBoard->IsVisible() || mSessionIncludePitLaps)
        mPitBoard->ResetAll();
    mPitBoard->ShowBoard();
    WriteRunningNamesToPitBoard();
}

void TimingController::WriteRunningNamesToPitBoard()
{
    // A slot in the pits still takes part in the session, so it keeps its place on the board.
    for (int d = 1; d <= kSlots; ++d)
        mPitBoard->SetDriverName(d, StopShown(d) ? Slot(d).mDriverName : QString());
}

} // namespace pw
