// Air density from the session's weather: the saturation vapour pressure of water, the density of
// humid air, and the value shown in the session conditions either as an air density (AD, kg/m³) or as a
// relative air density (RAD, per cent of standard air at 1.225 kg/m³).
#pragma once

#include "core/foundation/Units.h"

#include <QString>
#include <optional>

namespace pw {

// Density of standard air (15 °C, 1013.25 hPa, dry) in kg/m³: RAD 100 %.
inline constexpr double kStandardAirDensity = 1.225;

// Saturation vapour pressure over water in hPa at t °C (Herman Wobus polynomial).
double SaturationVapourPressure(double celsius);

// Density of humid air in kg/m³ from the temperature in °C and the vapour and total pressures in hPa;
// nullopt at or below absolute zero or when the result is not finite.
std::optional<double> AirDensity(double celsius, double vapourHpa, double pressureHpa);

// The same from readings in the session's units, humidity in per cent.
std::optional<double> AirDensityFromWeather(double temperature, TemperatureUnit temperatureUnit,
                                            double pressure, PressureUnit pressureUnit, double humidity);

double RadFromAd(double airDensity);

// What the session conditions show for the weather fields as typed.
struct AirDensityShown {
    bool enabled = false; // the group with the value button
    QString text;         // "0.0000" (AD) or "0.00" (RAD); empty when there is no value
    QString error;        // "Not a valid value" when a field cannot be read
};

// A missing temperature (empty or "-" alone) or pressure, or an empty humidity, leaves the group
// disabled without a message; a field that is not a number, or a temperature at or below absolute
// zero, gives the error.
AirDensityShown CalcRAD(const QString& temperature, const QString& pressure, const QString& humidity,
                        TemperatureUnit temperatureUnit, PressureUnit pressureUnit, bool useAD);

} // namespace pw
