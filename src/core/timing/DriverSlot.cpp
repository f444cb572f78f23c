#include "core/timing/DriverSlot.h"

#include "core/foundation/LapTimeText.h"

namespace pw {

void SlotFigures::ClearLapFigures()
{
    bestLap.clear();
    meanLap.clear();
    distance.clear();
    bestSpeed.clear();
    meanSpeed.clear();
}

DriverSlot::DriverSlot(IClock* clock, IBeeper* beeper) : mLapTimer(clock, beeper)
{
    // A fresh timer takes the mean over no laps; the program's default is the mean of all laps.
    mLapTimer.SetPercentForMean(100);
}

LapGridRow DriverSlot::LapRow(int lapNbr) const
{
    LapGridRow row;
    row.cells = mLapTimer.GetLapAsStringList(lapNbr);
    row.ms.reserve(row.cells.size());
    row.ms << 0;
    const int splits = mLapTimer.SplitTimesPerLap();
    if (lapNbr < 1)
        return row;
    if (splits > 0 && mLapTimer.IsLapComplete(lapNbr))
        row.ms << mLapTimer.GetLapTime(lapNbr);
    const qint64 first = static_cast<qint64>(lapNbr) * (splits + 1) - splits;
    for (qint64 i = first; i < first + splits + 1 && i <= mLapTimer.RecordedCount(); ++i)
        row.ms << mLapTimer.SplitTime(static_cast<qint32>(i));
    // The texts and the milliseconds come from the same timer state; keep them aligned regardless.
    while (row.ms.size() < row.cells.size())
        row.ms << 0;
    return row;
}

std::vector<LapGridRow> DriverSlot::AllLapRows() const
{
    std::vector<LapGridRow> rows;
    const int laps = mLapTimer.GetCurrentLap();
    rows.reserve(static_cast<size_t>(laps > 0 ? laps : 0));
    for (int lap = 1; lap <= laps; ++lap)
        rows.push_back(LapRow(lap));
    return rows;
}

} // namespace pw
