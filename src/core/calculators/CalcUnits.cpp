/*
 * Maps the stored, untranslated unit words to enum values and back. Each lookup falls back to the
 * metric unit for a word it does not know. Only the temperature comparison ignores letter case;
 * the others need the exact stored spelling.
 */
#include "core/calculators/CalcUnits.h"

namespace pw {

TemperatureUnit TemperatureUnitFromWord(const QString& word)
{
    return word.compare(unitword::Fahrenheit(), Qt::CaseInsensitive) == 0 ? TemperatureUnit::Fahrenheit
                                                                          : TemperatureUnit::Celsius;
}

PressureUnit PressureUnitFromWord(const QString& word)
{
    if (word == unitword::MmHg())
        return PressureUnit::MmHg;
    if (word == unitword::InHg())
        return PressureUnit::InHg;
    return PressureUnit::Mbar;
}

SpeedUnit SpeedUnitFromWord(const QString& word)
{
    return word == unitword::Mph() ? SpeedUnit::Mph : SpeedUnit::Kmh;
}

VolumeUnit VolumeUnitFromWord(const QString& word)
{
    if (word == unitword::UsGallons())
        return VolumeUnit::UsGallons;
    if (word == unitword::ImperialGallons())
        return VolumeUnit::ImperialGallons;
    return VolumeUnit::Litres;
}

QString SpeedUnitWord(SpeedUnit unit)
{
    return unit == SpeedUnit::Mph ? unitword::Mph() : unitword::Kmh();
}

// Both kinds of gallon count here, and the fuel calculators switch their captions and distance
// formula on it.
bool IsGallons(VolumeUnit unit)
{
    return unit != VolumeUnit::Litres;
}

bool IsMilesWord(const QString& distanceWord)
{
    return distanceWord == unitword::Miles();
}

bool IsMetricWord(const QString& systemWord)
{
    return systemWord == unitword::Metric();
}

} // namespace pw
