// Figures of a driver slot that depend on the selected track and the unit system: distance covered,
// average speed of a lap, and the laps the fuel still allows. Each gives no text (or no value) when an
// input is missing or the result would not be a finite number.
#pragma once

#include "core/foundation/Units.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace pw {

class ITrackSource;
class IFuelSource;

// Track length in metres when the stored text is a positive number.
std::optional<double> TrackLengthMetres(const QString& lengthText);

// Distance of lapNbr laps: "0.000 km", or "0.000 miles" when distances are shown in miles.
QString DistanceText(const QString& lengthText, int lapNbr, const Units& units);

// Average speed over one lap of lapMs milliseconds: "0.0" + " " + speed unit name.
QString AverageSpeedText(const QString& lengthText, qint64 lapMs, const Units& units);

// Laps the session's fuel still allows after currentLap laps; nullopt when it cannot be told.
std::optional<qint64> LapsRemaining(const ITrackSource& track, const IFuelSource& fuel, int currentLap);

} // namespace pw
