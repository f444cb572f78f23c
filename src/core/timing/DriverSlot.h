// One driver slot of live timing: its lap timer and lap grid, the driver's name, the session's start,
// stop and pit times, the slot's state and the texts of its figures.
#pragma once

#include "core/timing/LapGrid.h"
#include "core/timing/LapTimer.h"

#include <QString>

namespace pw {

enum class SlotState { Idle, Running, InPit };

// The texts shown in a slot's figure panel.
struct SlotFigures {
    QString sessionStart;
    QString elapsed;
    QString bestLap;
    QString meanLap;
    QString distance;
    QString bestSpeed;
    QString meanSpeed;
    QString pitTime;
    bool pitTimeShown = false;

    void ClearLapFigures();
};

class DriverSlot {
public:
    DriverSlot(IClock* clock, IBeeper* beeper);
    DriverSlot(const DriverSlot&) = delete;
    DriverSlot& operator=(const DriverSlot&) = delete;

    // The grid row of lap lapNbr as the timer groups it: number, total (complete laps with splits only)
    // and the recorded times, each beside its milliseconds.
    LapGridRow LapRow(int lapNbr) const;
    std::vector<LapGridRow> AllLapRows() const;

    TLapTimer mLapTimer;
    LapGrid mGrid;
    QString mDriverName;
    double mSessionStartTime = 0.0; // 0 = never started
    double mSessionStopTime = 0.0;
    qint32 mTotalPitStopTimeMs = 0;
    SlotState mState = SlotState::Idle;
    // Monotonic ticks of this run's start, stop and pit entry: the elapsed time is measured from them
    // so that it neither jumps with the wall clock nor wraps at midnight. A session loaded from a file
    // has date-times only.
    bool mTicksKnown = false;
    quint32 mStartTick = 0;
    quint32 mStopTick = 0;
    quint32 mPitInTick = 0;
    SlotFigures mFigures;
};

} // namespace pw
