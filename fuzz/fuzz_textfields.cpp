// Fuzzes the parsers of single typed or stored fields: lap times, numbers, comma-text rows, split
// lists and pit-stop rows. None may crash, hang or grow without bound on any text.
#include "core/foundation/CommaText.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/timing/LapTimer.h"
#include "core/timing/PitStopPlan.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        (void)pw::ParseLapTimeMs(text);
    } catch (const pw::PwError&) {
    }
    (void)pw::TryTextToFloat(text);
    (void)pw::TryTextToInt(text);
    (void)pw::FromCommaText(text);
    pw::TLapTimer timer;
    timer.SetSplitTimesPerLap(static_cast<int>(size % 4));
    try {
        timer.ReadCommaSeparatedSplits(text);
    } catch (const pw::PwError&) {
    }
    (void)timer.GetBestLapTimeMSec();
    (void)timer.GetAverageLapTimeMSec();
    (void)timer.GetOptimalLapTimeMSec();
    for (int lap = 0; lap <= timer.GetCurrentLap() && lap < 50; ++lap)
        (void)timer.GetLapAsStringList(lap);
    pw::PitStopPlan plan;
    plan.FromLines(text.split(QLatin1Char('\n')));
    (void)plan.ReCalcPitStops(
        static_cast<int>(size % 50),
        {QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("2.5"), QString::number(size % 300)});
    return 0;
}
