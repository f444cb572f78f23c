// The units values are shown in: the unit system chosen in the options (with the distance, speed and
// volume units it brings), the temperature and the pressure unit, and whether air density is shown
// absolute or relative. Files always hold metric values (metres, millimetres, kilometres, litres, °C,
// mbar); only what is shown is converted, and only here.
#pragma once

#include <QString>

namespace pw {

struct Settings;

// The unit words as the settings and setups store them: untranslated, compared exactly, kept here once,
// so a catalogue that translates a unit's caption cannot switch a conversion off.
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
inline QString UsStandard()
{
    return QStringLiteral("US Standard");
}
inline QString ImperialStandard()
{
    return QStringLiteral("Imperial Standard");
}
} // namespace unitword

// The order of each list is the order of the Options dialog's lists.
enum class UnitSystem { Metric, UsStandard, ImperialStandard };
enum class DistanceUnit { Metres, Miles };
enum class SpeedUnit { Kmh, Mph };
enum class VolumeUnit { Litres, UsGallons, ImperialGallons };
enum class TemperatureUnit { Celsius, Fahrenheit };
enum class PressureUnit { Mbar, MmHg, InHg };

// Single words as the calculators and setups read them: "Fahrenheit" in any letter case, every other
// word Celsius; "mm Hg" and "in Hg", every other word millibar; "mph", every other word km/h.
TemperatureUnit TemperatureUnitFromWord(const QString& word);
PressureUnit PressureUnitFromWord(const QString& word);
SpeedUnit SpeedUnitFromWord(const QString& word);
VolumeUnit VolumeUnitFromWord(const QString& word);
// The word shown after a speed ("km/h", "mph").
QString SpeedUnitWord(SpeedUnit unit);
bool IsGallons(VolumeUnit unit);
// The distance unit "miles": circumferences are then typed in inches.
bool IsMilesWord(const QString& distanceWord);
bool IsMetricWord(const QString& systemWord);

// What a stored value measures, which decides the unit it is shown in.
enum class Quantity {
    TrackLength, // metres, shown in miles
    ShortLength, // metres of a track's straight, width and altitude, shown in feet
    Millimetres, // circumferences, strokes and sags, shown in inches
    Kilometres,  // mileages, shown in miles
    Speed,       // km/h, shown in mph
    Volume,      // litres, shown in either gallon
    Temperature, // degrees Celsius, shown in Fahrenheit
    Pressure,    // mbar (hPa), shown in mm Hg or in Hg
};

class Units {
public:
    // Metric, Celsius, millibar, relative air density: what a first start uses.
    Units() = default;
    Units(UnitSystem system, TemperatureUnit temperature, PressureUnit pressure, bool useAD = false);

    // From the words stored in the settings file ("US Standard", "Fahrenheit", "in Hg"). The system word
    // compares exactly; the weather words are read as the calculators read them. A word that is not one
    // of the choices reads as the first choice, as the Options dialog shows it.
    static Units FromWords(const QString& system, const QString& temperature, const QString& pressure,
                           bool useAD = false);
    static Units FromSettings(const Settings& settings);
    // The words and the air density kind into the settings.
    void StoreIn(Settings& settings) const;

    UnitSystem System() const { return mSystem; }
    TemperatureUnit Temperature() const { return mTemperature; }
    PressureUnit Pressure() const { return mPressure; }
    // Air density in kg/m³ ("AD") instead of the relative air density in % ("RAD").
    bool UsesAirDensity() const { return mUseAD; }
    // The basic units follow the system.
    DistanceUnit Distance() const;
    SpeedUnit Speed() const;
    VolumeUnit Volume() const;

    // Switching is a new value; compare the old and the new one to see what must be shown again.
    Units WithSystem(UnitSystem system) const;
    Units WithTemperature(TemperatureUnit temperature) const;
    Units WithPressure(PressureUnit pressure) const;
    Units WithAirDensity(bool useAD) const;

    // The words as the settings file stores them.
    QString SystemWord() const;      // "Metric", "US Standard", "Imperial Standard"
    QString DistanceWord() const;    // "metres", "miles"
    QString SpeedWord() const;       // "km/h", "mph"
    QString VolumeWord() const;      // "litres", "gallons (US)", "gallons (Imperial)"
    QString TemperatureWord() const; // "Celsius", "Fahrenheit"
    QString PressureWord() const;    // "mbar", "mm Hg", "in Hg"

    // Captions beside shown values.
    QString DistanceCaption() const;    // "km", "miles", translated: the distance a driver covered
    QString SpeedCaption() const;       // "km/h", "mph"
    QString VolumeCaption() const;      // "litres", "gallons (US)", "gallons (Imperial)", translated
    QString TemperatureCaption() const; // "C", "F"
    QString PressureCaption() const;    // the pressure word

    // A stored value as shown, in the fixed pattern of its conversion; a text that is no number is
    // shown as it is.
    QString Shown(Quantity quantity, const QString& stored) const;
    // A shown value as stored, in full precision; a text that is no number is stored as it is.
    QString Stored(Quantity quantity, const QString& shown) const;
    // A stored number in the shown unit, for computed figures.
    double ShownValue(Quantity quantity, double stored) const;
    // Whether values of the quantity are shown in another unit than they are stored in.
    bool Converts(Quantity quantity) const;
    // A count per kilometre (detonations) as shown per distance unit, and back.
    double PerDistanceShown(double perKilometre) const;
    double PerKilometreStored(double perShownDistance) const;

    friend bool operator==(const Units&, const Units&) = default;

private:
    UnitSystem mSystem = UnitSystem::Metric;
    TemperatureUnit mTemperature = TemperatureUnit::Celsius;
    PressureUnit mPressure = PressureUnit::Mbar;
    bool mUseAD = false;
};

// A temperature in the unit as degrees Celsius, and a pressure in the unit as millibar (hPa): how the
// weather is stored and how the air density reads it.
double CelsiusFrom(double temperature, TemperatureUnit unit);
double MbarFrom(double pressure, PressureUnit unit);

// A value shown under `from`, shown again under `to`: switching systems converts what is on the
// screen (rounded as shown), not the stored value. Equal units leave the text alone. Only lengths and
// volumes are converted so; converting the shown, rounded value back and forth can move it, so pages
// that store what they show keep the value they read for a field nobody edited.
QString ReshowValue(Quantity quantity, const QString& shown, const Units& from, const Units& to);

} // namespace pw
