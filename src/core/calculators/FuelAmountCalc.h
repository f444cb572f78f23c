// Fuel arithmetic around a session: the fuel for a race from the track's dry and wet consumption per
// lap, the premix split, the remaining fuel from the weight of the tank, the consumption measured after
// a session, the consumption per lap for a share of wet track and the laps a timed race lasts. Inputs
// are the texts as typed; a text that is not a number counts as missing.
#pragma once

#include "core/foundation/Units.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace pw {

// "Before session" page.

// Slider position from the per-cent edit: an integer clamped to 0 … 100; nullopt for other text.
std::optional<int> WetTrackPositionFromText(const QString& text);

// dry − (dry − wet) × position / 100 as "0.0000"; empty when dry or wet is not a number.
QString ApproxConsumptionText(const QString& dry, const QString& wet, int position);

// reserve + (race laps + extra laps) × consumption per lap as "0.000"; the reserve alone when there is
// no consumption but a reserve; nullopt (keep the shown total) otherwise.
std::optional<QString> TotalFuelText(const QString& raceLaps, const QString& extraLaps,
                                     const QString& requiredAfterRace, const QString& approxPerLap);

struct PremixTexts {
    QString oil;      // "0.000"
    QString gasoline; // "0.000"
};
// Both empty unless the total and the ratio in per cent are numbers.
PremixTexts PremixFor(const QString& total, const QString& ratioPercent);

// "After session" page: (full − empty) / density as "0.000"; 0 unless density > 0 and empty < full.
QString RemainingFuelText(const QString& fullTank, const QString& emptyTank, const QString& density);

// Consumption measured after a session.
struct FuelConsumptionInputs {
    QString amountAtStart;
    QString fuelAfter;
    QString numberOfLaps;
    QString trackLength;    // metres, as stored with the track
    double startTime = 0.0; // date-time, days; 0 = none
    double stopTime = 0.0;
    qint64 pitStopTimeMs = 0;
    VolumeUnit volumeUnit = VolumeUnit::Litres;
};

struct FuelConsumption {
    // The pit stops took longer than the session: nothing was computed and the shown figures stay.
    bool pitTimeTooLong = false;
    QString perLap;            // "0.0000"
    QString total;             // shortest exact decimal text
    QString perHour;           // "0.0000"
    QString distancePerVolume; // km/litre or miles/gallon, "0.0000"
};

// The per-hour figure and the pit-time check use the session's real duration: without a stop time, or
// with one not after the start, there is neither. No laps (0 or fewer) give no per-lap figure.
FuelConsumption CalcFuelConsumptionAfterSession(const FuelConsumptionInputs& in);

QString PitTimeTooLongMessage(); // "Pitstop time longer than total time, aborting!"

// Tells a window when to say that the pit stops outlast the session: once when the figures become
// contradictory, not again on every keystroke while they stay so.
class PitTimeWarning {
public:
    // True when the warning is due now.
    bool Update(bool pitTimeTooLong);

private:
    bool mShown = false;
};

// Pit-stop page: dry − wet% × (dry − wet) / 100 as "0.0000", an empty percentage counting 0; empty when
// dry or wet is not a number or the percentage is another text.
QString ConsumptionForWetShareText(const QString& dry, const QString& wet, const QString& wetPercent);

// Laps of a timed race, the lap in progress at the end included: hours × 3600 / lap time + 0.5,
// rounded; empty unless both are numbers and the lap time is above 0, or when the count is beyond
// kMaxLapsToRun.
inline constexpr qint64 kMaxLapsToRun = 100'000;
QString LapsToRunText(const QString& hoursToRun, const QString& lapTimeSeconds);

// Captions of the fuel window in the volume unit: "litres"/"gallons", per lap, weight, density.
struct FuelUnitCaptions {
    QString volume;
    QString volumePerLap;
    QString weight;
    QString density;
};
FuelUnitCaptions FuelCaptionsFor(VolumeUnit unit);

// Captions of the consumption figures of the session notes in the volume unit.
struct FuelConsumptionCaptions {
    QString total;             // "Total litres", "Total gallons"
    QString perLap;            // "Litres/lap", "Gallons/lap"
    QString distancePerVolume; // "km/litre", "Mpg"
    QString perHour;           // "Litres/hour", "Gallons/hour"
};
FuelConsumptionCaptions ConsumptionCaptionsFor(VolumeUnit unit);

} // namespace pw
