// The unit words the calculators depend on, kept once. Settings and setups store these words untranslated
// and they are compared in that stored form, so a catalogue that translates a unit's caption cannot
// switch a conversion off.
#pragma once

#include <QString>

namespace pw {

enum class TemperatureUnit { Celsius, Fahrenheit };
enum class PressureUnit { Mbar, MmHg, InHg };
enum class SpeedUnit { Kmh, Mph };
enum class VolumeUnit { Litres, UsGallons, ImperialGallons };

namespace unitword {
inline QString Celsius()
{
    return QStringLiteral("Celsius");
}
inline QString Fahrenheit()
{
    return QStringLiteral("Fahrenheit");
}
inline QString Mbar()
{
    return QStringLiteral("mbar");
}
inline QString MmHg()
{
    return QStringLiteral("mm Hg");
}
inline QString InHg()
{
    return QStringLiteral("in Hg");
}
inline QString Kmh()
{
    return QStringLiteral("km/h");
}
inline QString Mph()
{
    return QStringLiteral("mph");
}
inline QString Litres()
{
    return QStringLiteral("litres");
}
inline QString UsGallons()
{
    return QStringLiteral("gallons (US)");
}
inline QString ImperialGallons()
{
    return QStringLiteral("gallons (Imperial)");
}
inline QString Metres()
{
    return QStringLiteral("metres");
}
inline QString Miles()
{
    return QStringLiteral("miles");
}
inline QString Metric()
{
    return QStringLiteral("Metric");
}
} // namespace unitword

// "Fahrenheit" in any letter case; every other word is Celsius.
TemperatureUnit TemperatureUnitFromWord(const QString& word);
// "mm Hg" and "in Hg"; every other word is millibar.
PressureUnit PressureUnitFromWord(const QString& word);
// "mph"; every other word is km/h.
SpeedUnit SpeedUnitFromWord(const QString& word);
VolumeUnit VolumeUnitFromWord(const QString& word);

// The word shown after a speed ("km/h", "mph").
QString SpeedUnitWord(SpeedUnit unit);

bool IsGallons(VolumeUnit unit);
// The distance unit "miles": circumferences are then typed in inches.
bool IsMilesWord(const QString& distanceWord);
bool IsMetricWord(const QString& systemWord);

} // namespace pw
