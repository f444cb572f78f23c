/*
 * Turns track length, lap count, lap time and fuel texts into the figures shown for a slot. Each
 * function parses its own inputs, so callers can pass raw box texts. Unusable input gives empty
 * text or nullopt, as do results that are not finite or reach 1e12 in size.
 */
#include "core/timing/TimingFigures.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"
#include "core/timing/TimingLinks.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// Keeps absurd inputs (a length of 1e300 metres) from turning into hundreds of digits on screen.
constexpr double kLargestShown = 1e12;

bool Showable(double v)
{
    return std::isfinite(v) && std::fabs(v) < kLargestShown;
}

} // namespace

std::optional<double> TrackLengthMetres(const QString& lengthText)
{
    const auto v = TryTextToFloat(lengthText);
    // Zero, negative, NaN and infinite lengths are refused.
    if (!v || !(*v > 0.0) || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

QString DistanceText(const QString& lengthText, int lapNbr, const Units& units)
{
    const auto metres = TrackLengthMetres(lengthText);
    // A negative lap count gives empty text; lap 0 gives a distance of 0.
    if (!metres || lapNbr < 0)
        return {};
    // Distance is length times laps: 1200 m over 5 laps gives 6000 m, shown as "6.000" in
    // kilometres.
    const double distance = *metres * lapNbr;
    if (units.Distance() == DistanceUnit::Miles) {
        const double miles = units.ShownValue(Quantity::TrackLength, distance);
        return Showable(miles) ? FormatFixed(miles, 3) + QLatin1Char(' ') + units.DistanceCaption()
                               : QString();
    }
    const double km = distance / 1000.0;
    return Showable(km) ? FormatFixed(km, 3) + QLatin1Char(' ') + units.DistanceCaption() : QString();
}

QString AverageSpeedText(const QString& lengthText, qint64 lapMs, const Units& units)
{
    if (lapMs <= 0 || !TrackLengthMetres(lengthText))
        return {};
    double speed = 0.0;
    if (units.Distance() == DistanceUnit::Miles) {
        // The length is rounded to 0.001 mile first, as the distance figure shows it.
        const auto miles = TryTextToFloat(units.Shown(Quantity::TrackLength, lengthText));
        if (!miles)
            return {};
        // Miles per millisecond times 3,600,000 ms per hour gives miles per hour.
        speed = *miles / static_cast<double>(lapMs) * 3'600'000.0;
    } else {
        // Metres per millisecond times 3,600 gives km/h: 1200 m in 60,000 ms gives 72.0.
        speed = *TrackLengthMetres(lengthText) / static_cast<double>(lapMs) * 3'600.0;
    }
    if (!Showable(speed))
        return {};
    return FormatFixed(speed, 1) + QLatin1Char(' ') + units.SpeedCaption();
}

std::optional<qint64> LapsRemaining(const ITrackSource& track, const IFuelSource& fuel, int currentLap)
{
    const auto amount = TryTextToFloat(fuel.SessionFuelAmountText());
    if (!amount)
        return std::nullopt;
    // Consumption comes from the first text that parses: the approximate per-lap value, then the
    // track's dry value, then its wet value.
    auto consumption = TryTextToFloat(fuel.ApproxConsumptionPerLapText());
    if (!consumption)
        consumption = TryTextToFloat(track.DryFuelPerLapText());
    if (!consumption)
        consumption = TryTextToFloat(track.WetFuelPerLapText());
    if (!consumption || !(*consumption > 0.0))
        return std::nullopt;
    // A missing reserve counts as 0, and available fuel is clamped at 0: amount 50, reserve 5 and
    // 2.5 per lap give floor(45 / 2.5) = 18 laps.
    const double required = TryTextToFloat(fuel.RequiredAfterRaceText()).value_or(0.0);
    const double available = std::max(0.0, *amount - required);
    const double laps = std::floor(available / *consumption);
    if (!Showable(laps))
        return std::nullopt;
    // The current lap is subtracted with a floor of 0: 18 laps at lap 10 leave 8, and at lap 20
    // leave 0.
    return std::max<qint64>(0, static_cast<qint64>(laps) - currentLap);
}

} // namespace pw
