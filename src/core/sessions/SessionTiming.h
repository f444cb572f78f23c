// Moves the lap times of the four driver slots between the session document and live timing.
#pragma once

namespace pw {

class SessionDocument;
class TimingController;

// Puts a loaded session's split count, names, session times and split times into the slots, without
// the confirmations of live timing; running slots are stopped first, without timing a last lap.
void ApplySessionToTiming(const SessionDocument& doc, TimingController& timing);
// The timing part of the session as it is saved.
void CollectTimingIntoSession(const TimingController& timing, SessionDocument& doc);

} // namespace pw
