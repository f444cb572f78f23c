/*
 * Builds the series a lap chart draws by replaying stored split times through a TLapTimer. The
 * complete laps and the best lap therefore come from the timer's own lap logic.
 */
#include "core/sessions/LapSeries.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/LapTimer.h"

namespace pw {

qint64 LapSeries::BestMs() const
{
    // The best lap's time is found by its lap number. The answer is 0 when bestLap is 0 or not
    // among the laps.
    for (const LapPoint& p : laps) {
        if (p.lap == bestLap)
            return p.ms;
    }
    return 0;
}

LapSeries LapSeriesOf(const TLapTimer& timer, const QString& name)
{
    LapSeries series;
    series.name = name;
    const std::vector<qint64> laps = timer.CompleteLapTimes();
    series.laps.reserve(laps.size());
    for (size_t i = 0; i < laps.size(); ++i)
        series.laps.push_back({static_cast<int>(i) + 1, laps[i]});
    // The best lap's number is written straight into the series.
    timer.GetBestLapTimeMSecAndLapNbr(series.bestLap);
    return series;
}

std::vector<LapSeries> DriverLapSeries(const SessionDocument& doc)
{
    std::vector<LapSeries> all;
    // A split count that is missing or not a whole number becomes 0.
    const std::optional<int> splits = TryTextToInt(doc.splitsPerLap.trimmed());
    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        const SessionSlot& slot = doc.slots[static_cast<size_t>(d - 1)];
        TLapTimer timer;
        timer.SetSplitTimesPerLap(splits.value_or(0));
        for (const qint32 ms : slot.splitTimes)
            timer.SetSplitTime(ms);
        const QString name = slot.name.isEmpty() ? Fmt(Tr("Driver %d"), {QString::number(d)}) : slot.name;
        LapSeries series = LapSeriesOf(timer, name);
        // A driver with no complete lap gets no series.
        if (!series.laps.empty())
            all.push_back(std::move(series));
    }
    return all;
}

} // namespace pw
