/*
 * Copies the four driver slots between a session document and live timing. ApplySessionToTiming
 * stops every slot while pit laps are switched off, puts the user's option back, and resets the
 * sessions. It then replays each slot's name, times and split times, and refreshes that slot's
 * grid. CollectTimingIntoSession does the reverse: it rebuilds each slot from the timer's recorded
 * splits.
 */
#include "core/sessions/SessionTiming.h"

#include "core/sessions/SessionDocument.h"
#include "core/timing/TimingController.h"

namespace pw {

void ApplySessionToTiming(const SessionDocument& doc, TimingController& timing)
{
    // Held until the function returns, so every slot change below runs inside this scope.
    const TimingLoadingScope loading(timing);
    // The user's option is kept here so it can be restored once the stops below are done.
    const bool includePitLaps = timing.SessionIncludePitLaps();
    timing.SetSessionIncludePitLaps(false); // a stop for loading ends no lap
    for (int d = 1; d <= TimingController::kSlots; ++d)
        timing.StopSession(d);
    timing.SetSessionIncludePitLaps(includePitLaps);

    // A document without a stored split count loads with a count of 0.
    timing.SetSplitCountText(doc.splitsPerLap.isEmpty() ? QStringLiteral("0") : doc.splitsPerLap);
    timing.ResetSessionsToolButtonClick();
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        const SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        // An empty stored name leaves the slot's current driver name in place.
        if (!s.name.isEmpty())
            timing.SetDriverName(d, s.name);
        timing.SetSessionTimes(d, s.startTime, s.stopTime, s.pitStopTimeMs);
        // Splits are replayed one per call, in stored order.
        for (qint32 ms : s.splitTimes)
            timing.LapTimer(d).SetSplitTime(ms);
        timing.UpdateStringGrid(d);
    }
}

void CollectTimingIntoSession(const TimingController& timing, SessionDocument& doc)
{
    doc.splitsPerLap = QString::number(timing.SplitCount());
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        const TLapTimer& timer = timing.LapTimer(d);
        s.name = timing.DriverName(d);
        s.startTime = timing.SessionStartTime(d);
        s.stopTime = timing.SessionStopTime(d);
        s.pitStopTimeMs = timing.TotalPitStopTimeMs(d);
        // Cleared first so the slot holds exactly the timer's recorded splits, which count from 1,
        // even if it held more before.
        s.splitTimes.clear();
        s.splitTimes.reserve(static_cast<size_t>(timer.RecordedCount()));
        for (qint32 i = 1; i <= timer.RecordedCount(); ++i)
            s.splitTimes.push_back(timer.SplitTime(i));
    }
}

} // namespace pw
