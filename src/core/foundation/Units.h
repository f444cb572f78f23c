// The units values are shown in: the unit system chosen in the options (with the distance, speed and
// volume units it brings), the temperature and the pressure unit. Files always hold metric values
// (metres, millimetres, kilometres, litres); only what is shown is converted, and only here.
#pragma once

#include <QString>

namespace pw {

struct Settings;

enum class UnitSystem { Metric, UsStandard, ImperialStandard };
enum class DistanceUnit { Metres, Miles };
enum class SpeedUnit { KilometresPerHour, MilesPerHour };
enum class VolumeUnit { Litres, UsGallons, ImperialGallons };
enum class TemperatureUnit { Celsius, Fahrenheit };
enum class PressureUnit { Millibar, MillimetresOfMercury, InchesOfMercury };

// What a stored value measures, which decides the unit it is shown in.
enum class Quantity {
    Length,      // metres, shown in miles (track length)
    ShortLength, // metres, shown in feet (track width, main straight, altitude)
    Millimetres, // shown in inches (circumferences, suspension travel)
    Kilometres,  // kilometres or km/h, shown in miles or mph (mileage)
    Volume,      // litres, shown in US or imperial gallons (fuel)
};

class Units {
public:
    // Metric, Celsius, millibar: what a first start uses.
    Units() = default;
    Units(UnitSystem system, TemperatureUnit temperature, PressureUnit pressure);

    // From the words stored in the settings file ("US Standard", "Fahrenheit", "in Hg"); a word that is
    // not one of the choices reads as the first choice, as the Options dialog shows it.
    static Units FromWords(const QString& system, const QString& temperature, const QString& pressure);
    static Units FromSettings(const Settings& settings);

    UnitSystem System() const { return mSystem; }
    TemperatureUnit Temperature() const { return mTemperature; }
    PressureUnit Pressure() const { return mPressure; }
    // The basic units follow the system.
    DistanceUnit Distance() const;
    SpeedUnit Speed() const;
    VolumeUnit Volume() const;

    // Switching is a new value; compare the old and the new one to see what must be shown again.
    Units WithSystem(UnitSystem system) const;
    Units WithTemperature(TemperatureUnit temperature) const;
    Units WithPressure(PressureUnit pressure) const;

    // The words as the settings file stores them.
    QString SystemWord() const;      // "Metric", "US Standard", "Imperial Standard"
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
    PressureUnit mPressure = PressureUnit::Millibar;
};

// A value shown under `from`, shown again under `to`: switching systems converts what is on the
// screen (rounded as shown), not the stored value. Equal units leave the text alone.
QString ReshowValue(Quantity quantity, const QString& shown, const Units& from, const Units& to);

} // namespace pw
