/*
 * Converts between the metric values that files hold and the units the user picks. Units is a
 * small value: each With method copies it and changes one field, and the system field alone
 * decides distance, speed and volume. Shown, Stored and ShownValue first ask Converts. Volumes and
 * lengths then go to the shared value helpers with a numeric code chosen per quantity, while
 * temperature and pressure are converted here. The word functions read and write the untranslated
 * words of the settings.
 */
#include "core/foundation/Units.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

#include <cmath>

namespace pw {

namespace {

// One factor for shown pressures and the air density alike, so a converted reading gives the same
// density.
constexpr double kMbarPerInHg = 33.864;
// Turns inches of mercury into millimetres of mercury and back.
constexpr double kMmPerInch = 25.4;

// The conversion codes of the shared value helpers, by quantity: metric to the other unit and back.
struct LengthCodes {
    // Code from metric to the shown unit; a zero here marks a quantity that is not a length.
    int toOther;
    int toMetric;
};

// Speed shares the Kilometres pair, so km/h and mph convert with the same codes as a distance;
// volume and the weather quantities get {0, 0}.
LengthCodes CodesOf(Quantity q)
{
    switch (q) {
    case Quantity::TrackLength:
        return {1, 2};
    case Quantity::ShortLength:
        return {5, 6};
    case Quantity::Millimetres:
        return {3, 4};
    case Quantity::Kilometres:
    case Quantity::Speed:
        return {7, 8};
    case Quantity::Volume:
    case Quantity::Temperature:
    case Quantity::Pressure:
        break;
    }
    return {0, 0};
}

// Speed counts as a length here because it has a code pair; volume, temperature and pressure do
// not.
bool IsLength(Quantity q)
{
    return CodesOf(q).toOther != 0;
}

// Litres to the volume unit, and back.
int VolumeShowCode(VolumeUnit v)
{
    // Only reached when the volume is a gallon unit, since Shown and ShownValue return early for
    // litres, so any gallon other than US gets 2.
    return v == VolumeUnit::UsGallons ? 1 : 2;
}

// The reverse codes, which ReshowValue also uses when a value goes back to litres.
int VolumeStoreCode(VolumeUnit v)
{
    return v == VolumeUnit::UsGallons ? 4 : 3;
}

// Weather values from their stored unit (°C, mbar) into the shown one, and back.
double ShownWeather(Quantity q, const Units& u, double stored)
{
    // 20 °C shows as 20 * 9 / 5 + 32 = 68 °F. Every quantity but temperature is treated as
    // pressure, so only the two weather quantities may be passed.
    if (q == Quantity::Temperature)
        return u.Temperature() == TemperatureUnit::Fahrenheit ? stored * 9.0 / 5.0 + 32.0 : stored;
    switch (u.Pressure()) {
    case PressureUnit::MmHg:
        // 1013.25 mbar / 33.864 = 29.92 in Hg, and times 25.4 that gives 760.0 mm Hg.
        return stored / kMbarPerInHg * kMmPerInch;
    case PressureUnit::InHg:
        return stored / kMbarPerInHg;
    case PressureUnit::Mbar:
        break;
    }
    return stored;
}

// Reuses the public converters, so a typed value is stored the same way the air density reads it.
double StoredWeather(Quantity q, const Units& u, double shown)
{
    return q == Quantity::Temperature ? CelsiusFrom(shown, u.Temperature()) : MbarFrom(shown, u.Pressure());
}

// Decimals a shown weather value keeps: tenths of a degree and of a mm Hg, hundredths of an in Hg.
int WeatherDecimals(Quantity q, const Units& u)
{
    // Fahrenheit also keeps one decimal, as in 68.0.
    return q == Quantity::Pressure && u.Pressure() == PressureUnit::InHg ? 2 : 1;
}

} // namespace

double CelsiusFrom(double temperature, TemperatureUnit unit)
{
    // 68 °F gives (68 - 32) * 5 / 9 = 20 °C; Celsius passes through unchanged.
    return unit == TemperatureUnit::Fahrenheit ? (temperature - 32.0) * 5.0 / 9.0 : temperature;
}

double MbarFrom(double pressure, PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::MmHg:
        // 760 mm Hg / 25.4 * 33.864 = 1013.25 mbar, the inverse of the shown conversion.
        return pressure / kMmPerInch * kMbarPerInHg;
    case PressureUnit::InHg:
        return pressure * kMbarPerInHg;
    case PressureUnit::Mbar:
        break;
    }
    return pressure;
}

TemperatureUnit TemperatureUnitFromWord(const QString& word)
{
    // Only the temperature word ignores letter case; the pressure, speed and volume words must
    // match exactly, and a mismatch gives the metric unit.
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

Units::Units(UnitSystem system, TemperatureUnit temperature, PressureUnit pressure, bool useAD)
    : mSystem(system), mTemperature(temperature), mPressure(pressure), mUseAD(useAD)
{
}

Units Units::FromWords(const QString& system, const QString& temperature, const QString& pressure, bool useAD)
{
    Units u;
    // The defaults remain in place, so a system word that matches neither choice leaves Metric.
    if (system == unitword::UsStandard())
        u.mSystem = UnitSystem::UsStandard;
    else if (system == unitword::ImperialStandard())
        u.mSystem = UnitSystem::ImperialStandard;
    u.mTemperature = TemperatureUnitFromWord(temperature);
    u.mPressure = PressureUnitFromWord(pressure);
    u.mUseAD = useAD;
    return u;
}

Units Units::FromSettings(const Settings& settings)
{
    // Reads the four settings fields that StoreIn writes, and FromWords accepts every word StoreIn
    // produces, so storing and reading back give an equal Units.
    return FromWords(settings.mSystemUnit, settings.mTemperatureUnit, settings.mPressureUnit,
                     settings.mUseAD);
}

void Units::StoreIn(Settings& settings) const
{
    settings.mSystemUnit = SystemWord();
    settings.mTemperatureUnit = TemperatureWord();
    settings.mPressureUnit = PressureWord();
    settings.mUseAD = mUseAD;
}

DistanceUnit Units::Distance() const
{
    // The US and Imperial systems both use miles, and through this function every length quantity
    // and speed follows.
    return mSystem == UnitSystem::Metric ? DistanceUnit::Metres : DistanceUnit::Miles;
}

SpeedUnit Units::Speed() const
{
    return mSystem == UnitSystem::Metric ? SpeedUnit::Kmh : SpeedUnit::Mph;
}

VolumeUnit Units::Volume() const
{
    // Only the volume differs between the two non-metric systems.
    switch (mSystem) {
    case UnitSystem::UsStandard:
        return VolumeUnit::UsGallons;
    case UnitSystem::ImperialStandard:
        return VolumeUnit::ImperialGallons;
    case UnitSystem::Metric:
        break;
    }
    return VolumeUnit::Litres;
}

Units Units::WithSystem(UnitSystem system) const
{
    Units u = *this;
    u.mSystem = system;
    return u;
}

Units Units::WithTemperature(TemperatureUnit temperature) const
{
    Units u = *this;
    u.mTemperature = temperature;
    return u;
}

Units Units::WithPressure(PressureUnit pressure) const
{
    Units u = *this;
    u.mPressure = pressure;
    return u;
}

Units Units::WithAirDensity(bool useAD) const
{
    Units u = *this;
    u.mUseAD = useAD;
    return u;
}

QString Units::SystemWord() const
{
    switch (mSystem) {
    case UnitSystem::UsStandard:
        return unitword::UsStandard();
    case UnitSystem::ImperialStandard:
        return unitword::ImperialStandard();
    case UnitSystem::Metric:
        break;
    }
    return unitword::Metric();
}

QString Units::DistanceWord() const
{
    return Distance() == DistanceUnit::Miles ? unitword::Miles() : unitword::Metres();
}

QString Units::SpeedWord() const
{
    return SpeedUnitWord(Speed());
}

QString Units::VolumeWord() const
{
    switch (Volume()) {
    case VolumeUnit::UsGallons:
        return unitword::UsGallons();
    case VolumeUnit::ImperialGallons:
        return unitword::ImperialGallons();
    case VolumeUnit::Litres:
        break;
    }
    return unitword::Litres();
}

QString Units::TemperatureWord() const
{
    return mTemperature == TemperatureUnit::Fahrenheit ? unitword::Fahrenheit() : unitword::Celsius();
}

QString Units::PressureWord() const
{
    switch (mPressure) {
    case PressureUnit::MmHg:
        return unitword::MmHg();
    case PressureUnit::InHg:
        return unitword::InHg();
    case PressureUnit::Mbar:
        break;
    }
    return unitword::Mbar();
}

QString Units::DistanceCaption() const
{
    return Distance() == DistanceUnit::Miles ? Tr("miles") : Tr("km");
}

QString Units::SpeedCaption() const
{
    return SpeedWord();
}

QString Units::VolumeCaption() const
{
    switch (Volume()) {
    case VolumeUnit::UsGallons:
        return Tr("gallons (US)");
    case VolumeUnit::ImperialGallons:
        return Tr("gallons (Imperial)");
    case VolumeUnit::Litres:
        break;
    }
    return Tr("litres");
}

QString Units::TemperatureCaption() const
{
    // These letters are not translated, unlike the distance and volume captions.
    return mTemperature == TemperatureUnit::Fahrenheit ? QStringLiteral("F") : QStringLiteral("C");
}

QString Units::PressureCaption() const
{
    return PressureWord();
}

bool Units::Converts(Quantity quantity) const
{
    switch (quantity) {
    case Quantity::Volume:
        return Volume() != VolumeUnit::Litres;
    case Quantity::Temperature:
        return mTemperature != TemperatureUnit::Celsius;
    case Quantity::Pressure:
        return mPressure != PressureUnit::Mbar;
    case Quantity::TrackLength:
    case Quantity::ShortLength:
    case Quantity::Millimetres:
    case Quantity::Kilometres:
    case Quantity::Speed:
        break;
    }
    // Every length quantity and Speed fall through to here, so they convert exactly when the
    // system is not Metric.
    return Distance() == DistanceUnit::Miles;
}

QString Units::Shown(Quantity quantity, const QString& stored) const
{
    if (!Converts(quantity))
        return stored;
    if (quantity == Quantity::Volume)
        return ConvertVolumeText(VolumeShowCode(Volume()), stored, false);
    if (IsLength(quantity))
        return ConvertLengthText(CodesOf(quantity).toOther, stored, false);
    // Only temperature and pressure reach this point; a text that is no number comes back
    // untouched.
    const auto value = TryTextToFloat(stored);
    if (!value)
        return stored;
    // Rounded for display: 1013.25 mbar shown in in Hg reads 29.92.
    return FormatFixed(ShownWeather(quantity, *this, *value), WeatherDecimals(quantity, *this));
}

QString Units::Stored(Quantity quantity, const QString& shown) const
{
    if (!Converts(quantity))
        return shown;
    if (quantity == Quantity::Volume)
        return ConvertVolumeText(VolumeStoreCode(Volume()), shown, true);
    if (IsLength(quantity))
        return ConvertLengthText(CodesOf(quantity).toMetric, shown, true);
    const auto value = TryTextToFloat(shown);
    if (!value)
        return shown;
    const double stored = StoredWeather(quantity, *this, *value);
    // Full precision keeps the stored value close to what was typed; an infinite or NaN result
    // keeps the shown text instead of storing it.
    return std::isfinite(stored) ? FormatFullPrecision(stored) : shown;
}

double Units::ShownValue(Quantity quantity, double stored) const
{
    if (!Converts(quantity))
        return stored;
    // Numbers skip the parsing and rounding; the weather branch uses the same ShownWeather
    // conversion as Shown.
    if (quantity == Quantity::Volume)
        return ConvertVolume(VolumeShowCode(Volume()), stored);
    if (IsLength(quantity))
        return ConvertLength(CodesOf(quantity).toOther, stored);
    return ShownWeather(quantity, *this, stored);
}

double Units::PerDistanceShown(double perKilometre) const
{
    // Per mile is more than per kilometre by as much as a mile is longer.
    return Converts(Quantity::Kilometres)
               ? ConvertLength(CodesOf(Quantity::Kilometres).toMetric, perKilometre)
               : perKilometre;
}

// The inverse of PerDistanceShown, with the two codes swapped back.
double Units::PerKilometreStored(double perShownDistance) const
{
    return Converts(Quantity::Kilometres)
               ? ConvertLength(CodesOf(Quantity::Kilometres).toOther, perShownDistance)
               : perShownDistance;
}

QString ReshowValue(Quantity quantity, const QString& shown, const Units& from, const Units& to)
{
    // Volume depends only on the system's volume unit, so it is handled before the distance test.
    if (quantity == Quantity::Volume) {
        const VolumeUnit a = from.Volume(), b = to.Volume();
        if (a == b)
            return shown;
        int code = 0;
        // From litres the codes match VolumeShowCode, and into litres they match VolumeStoreCode;
        // from gallon to gallon, 5 or 6 is chosen by the source unit.
        if (a == VolumeUnit::Litres)
            code = b == VolumeUnit::UsGallons ? 1 : 2;
        else if (b == VolumeUnit::Litres)
            code = a == VolumeUnit::ImperialGallons ? 3 : 4;
        else
            code = a == VolumeUnit::ImperialGallons ? 5 : 6;
        return ConvertVolumeText(code, shown, false);
    }
    // Weather quantities never change here, since they follow the temperature and pressure fields,
    // not the system; lengths change only when the distance unit does.
    if (!IsLength(quantity) || from.Distance() == to.Distance())
        return shown;
    const LengthCodes codes = CodesOf(quantity);
    // Going to miles applies the metric-to-other code, and going back to metres the reverse,
    // always starting from the rounded shown text.
    return ConvertLengthText(to.Distance() == DistanceUnit::Miles ? codes.toOther : codes.toMetric, shown,
                             false);
}

} // namespace pw
