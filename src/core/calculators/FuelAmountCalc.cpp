/*
 * Turns the fuel page's text fields into result texts: a per-lap figure blended between dry and
 * wet, the total fuel to load, the premix split, the remaining fuel from tank weights, laps for a
 * duration, and consumption after a session. A field that cannot be read gives an empty text or
 * nullopt, not an error. PitTimeWarning keeps one flag between calls so the pit-time message is
 * due once for each stretch in which the times conflict.
 */
#include "core/calculators/FuelAmountCalc.h"

#include "core/calculators/CalcNumbers.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

constexpr double kSecondsPerDay = 86'400.0;
constexpr double kMetresPerMile = 1609.0;

// For fields where an empty or unreadable text should count as nothing, such as extra laps or tank
// weights.
double NumberOrZero(const QString& text)
{
    return TryTextToFloat(text).value_or(0.0);
}

} // namespace

std::optional<int> WetTrackPositionFromText(const QString& text)
{
    const auto v = TryTextToInt(text);
    if (!v)
        return std::nullopt;
    // A typed 150 becomes 100, and a negative value becomes 0.
    return std::clamp(*v, 0, 100);
}

QString ApproxConsumptionText(const QString& dry, const QString& wet, int position)
{
    const auto d = TryTextToFloat(dry);
    const auto w = TryTextToFloat(wet);
    if (!d || !w)
        return {};
    // A linear blend: position 0 gives the dry figure and 100 the wet one. For example, dry 2.0
    // and wet 3.0 at 25 give 2.25.
    return FormatRounded(*d - (*d - *w) * position / 100.0, 4);
}

std::optional<QString> TotalFuelText(const QString& raceLaps, const QString& extraLaps,
                                     const QString& requiredAfterRace, const QString& approxPerLap)
{
    const double laps = NumberOrZero(raceLaps) + NumberOrZero(extraLaps);
    const double reserve = NumberOrZero(requiredAfterRace);
    QString total;
    // Without a per-lap figure, a positive reserve alone is still shown; with neither, the result
    // is nullopt.
    if (const auto perLap = TryTextToFloat(approxPerLap))
        total = FormatRounded(reserve + laps * *perLap, 3);
    else if (reserve > 0.0)
        total = FormatRounded(reserve, 3);
    if (total.isEmpty())
        return std::nullopt;
    return total;
}

PremixTexts PremixFor(const QString& total, const QString& ratioPercent)
{
    const auto t = TryTextToFloat(total);
    const auto r = TryTextToFloat(ratioPercent);
    if (!t || !r)
        return {};
    // For example, 10 litres at 2 % give 0.2 oil and 9.8 gasoline.
    const double oil = *t * *r / 100.0;
    PremixTexts p{FormatRounded(oil, 3), FormatRounded(*t - oil, 3)};
    if (p.oil.isEmpty() || p.gasoline.isEmpty())
        return {};
    return p;
}

QString RemainingFuelText(const QString& fullTank, const QString& emptyTank, const QString& density)
{
    const double full = NumberOrZero(fullTank);
    const double empty = NumberOrZero(emptyTank);
    const double d = NumberOrZero(density);
    // The weight difference is divided by the density. A missing density, or an empty tank not
    // lighter than the full one, gives 0.000.
    const double remaining = (d > 0.0 && empty < full) ? (full - empty) / d : 0.0;
    return FormatRounded(remaining, 3);
}

FuelConsumption CalcFuelConsumptionAfterSession(const FuelConsumptionInputs& in)
{
    FuelConsumption out;
    // Only a stop after the start gives a duration; a missing stop time is not a session of length 0.
    std::optional<qint64> elapsed;
    // Times are fractions of a day, so the difference times 86400 is in seconds, then rounded half
    // to even.
    if (in.startTime > 0.0 && in.stopTime > in.startTime)
        elapsed = RoundHalfEven((in.stopTime - in.startTime) * kSecondsPerDay);
    const auto pit = RoundHalfEven(static_cast<double>(in.pitStopTimeMs) / 1000.0).value_or(0);
    // Compared in whole seconds: a pit stop of 90 400 ms rounds to 90 s.
    if (elapsed && *elapsed < pit) {
        out.pitTimeTooLong = true;
        return out;
    }

    const auto start = TryTextToFloat(in.amountAtStart);
    const auto after = TryTextToFloat(in.fuelAfter);
    const auto laps = TryTextToFloat(in.numberOfLaps);
    const auto length = TryTextToFloat(in.trackLength);
    if (!start || !after || !laps || !length)
        return out;

    const double used = *start - *after;
    if (*laps > 0.0)
        out.perLap = FormatRounded(used / *laps, 4);
    out.total = FormatShortest(used);
    // The distance and hourly figures divide by the fuel used, so they stay empty unless some fuel
    // was burnt; NaN also stops here.
    if (!(used > 0.0))
        return out;
    const double distance =
        IsGallons(in.volumeUnit) ? *length * *laps / kMetresPerMile / used : *length * *laps / used / 1000.0;
    out.distancePerVolume = FormatRounded(distance, 4);
    // Uses the running time without the pit stop; for example, 60 litres over 3600 s gives 60 per
    // hour.
    if (elapsed && *elapsed - pit > 0)
        out.perHour = FormatRounded(used / static_cast<double>(*elapsed - pit) * 3600.0, 4);
    return out;
}

QString PitTimeTooLongMessage()
{
    return Tr("Pitstop time longer than total time, aborting!");
}

bool PitTimeWarning::Update(bool pitTimeTooLong)
{
    // True only on the call where the problem first appears; a call with false must come before
    // another warning can be due.
    const bool due = pitTimeTooLong && !mShown;
    mShown = pitTimeTooLong;
    return due;
}

QString ConsumptionForWetShareText(const QString& dry, const QString& wet, const QString& wetPercent)
{
    const auto d = TryTextToFloat(dry);
    const auto w = TryTextToFloat(wet);
    if (!d || !w)
        return {};
    double percent = 0.0;
    // An empty share means fully dry; a share that is not empty but cannot be read gives no text.
    if (!wetPercent.trimmed().isEmpty()) {
        const auto p = TryTextToFloat(wetPercent);
        if (!p)
            return {};
        percent = *p;
    }
    return FormatRounded(*d - percent * (*d - *w) / 100.0, 4);
}

QString LapsToRunText(const QString& hoursToRun, const QString& lapTimeSeconds)
{
    const auto hours = TryTextToFloat(hoursToRun);
    const auto lapTime = TryTextToFloat(lapTimeSeconds);
    if (!hours || !lapTime || !(*lapTime > 0.0))
        return {};
    // Adding 0.5 before rounding to 0 decimals pushes the count up. For example, 1 hour at 100 s
    // per lap gives 36.5, shown as 37.
    const double laps = *hours * 3600.0 / *lapTime + 0.5;
    if (!std::isfinite(laps) || laps < 0.0 || laps > static_cast<double>(kMaxLapsToRun))
        return {};
    return FormatRounded(laps, 0);
}

FuelUnitCaptions FuelCaptionsFor(VolumeUnit unit)
{
    if (IsGallons(unit))
        return {Tr("gallons"), Tr("Gallons/lap"), Tr("lbs"), Tr("lbs/gallon")};
    return {Tr("litres"), Tr("litres"), Tr("kg"), Tr("kg/litre")};
}

FuelConsumptionCaptions ConsumptionCaptionsFor(VolumeUnit unit)
{
    if (IsGallons(unit))
        return {Tr("Total gallons"), Tr("Gallons/lap"), Tr("Mpg"), Tr("Gallons/hour")};
    return {Tr("Total litres"), Tr("Litres/lap"), Tr("km/litre"), Tr("Litres/hour")};
}

} // namespace pw
