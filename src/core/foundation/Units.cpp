#include "core/foundation/Units.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

namespace pw {

namespace {

// The conversion codes of the shared value helpers, by quantity: metric to the other unit and back.
struct LengthCodes {
    int toOther;
    int toMetric;
};

LengthCodes CodesOf(Quantity q)
{
    switch (q) {
    case Quantity::Length:
        return {1, 2};
    case Quantity::ShortLength:
        return {5, 6};
    case Quantity::Millimetres:
        return {3, 4};
    case Quantity::Kilometres:
        return {7, 8};
    case Quantity::Volume:
        break;
    }
    return {0, 0};
}

// Litres to the volume unit, and back.
int VolumeShowCode(VolumeUnit v)
{
    return v == VolumeUnit::UsGallons ? 1 : 2;
}

int VolumeStoreCode(VolumeUnit v)
{
    return v == VolumeUnit::UsGallons ? 4 : 3;
}

} // namespace

Units::Units(UnitSystem system, TemperatureUnit temperature, PressureUnit pressure)
    : mSystem(system), mTemperature(temperature), mPressure(pressure)
{
}

Units Units::FromWords(const QString& system, const QString& temperature, const QString& pressure)
{
    Units u;
    if (system == QLatin1String("US Standard"))
        u.mSystem = UnitSystem::UsStandard;
    else if (system == QLatin1String("Imperial Standard"))
        u.mSystem = UnitSystem::ImperialStandard;
    if (temperature == QLatin1String("Fahrenheit"))
        u.mTemperature = TemperatureUnit::Fahrenheit;
    if (pressure == QLatin1String("mm Hg"))
        u.mPressure = PressureUnit::MillimetresOfMercury;
    else if (pressure == QLatin1String("in Hg"))
        u.mPressure = PressureUnit::InchesOfMercury;
    return u;
}

Units Units::FromSettings(const Settings& settings)
{
    return FromWords(settings.mSystemUnit, settings.mTemperatureUnit, settings.mPressureUnit);
}

DistanceUnit Units::Distance() const
{
    return mSystem == UnitSystem::Metric ? DistanceUnit::Metres : DistanceUnit::Miles;
}

SpeedUnit Units::Speed() const
{
    return mSystem == UnitSystem::Metric ? SpeedUnit::KilometresPerHour : SpeedUnit::MilesPerHour;
}

VolumeUnit Units::Volume() const
{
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

QString Units::SystemWord() const
{
    switch (mSystem) {
    case UnitSystem::UsStandard:
        return QStringLiteral("US Standard");
    case UnitSystem::ImperialStandard:
        return QStringLiteral("Imperial Standard");
    case UnitSystem::Metric:
        break;
    }
    return QStringLiteral("Metric");
}

QString Units::TemperatureWord() const
{
    return mTemperature == TemperatureUnit::Fahrenheit ? QStringLiteral("Fahrenheit")
                                                       : QStringLiteral("Celsius");
}

QString Units::PressureWord() const
{
    switch (mPressure) {
    case PressureUnit::MillimetresOfMercury:
        return QStringLiteral("mm Hg");
    case PressureUnit::InchesOfMercury:
        return QStringLiteral("in Hg");
    case PressureUnit::Millibar:
        break;
    }
    return QStringLiteral("mbar");
}

QString Units::DistanceCaption() const
{
    return Distance() == DistanceUnit::Miles ? Tr("miles") : Tr("km");
}

QString Units::SpeedCaption() const
{
    return Speed() == SpeedUnit::MilesPerHour ? QStringLiteral("mph") : QStringLiteral("km/h");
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
    return mTemperature == TemperatureUnit::Fahrenheit ? QStringLiteral("F") : QStringLiteral("C");
}

QString Units::PressureCaption() const
{
    return PressureWord();
}

bool Units::Converts(Quantity quantity) const
{
    return quantity == Quantity::Volume ? Volume() != VolumeUnit::Litres : Distance() == DistanceUnit::Miles;
}

QString Units::Shown(Quantity quantity, const QString& stored) const
{
    if (!Converts(quantity))
        return stored;
    if (quantity == Quantity::Volume)
        return ConvertVolumeText(VolumeShowCode(Volume()), stored, false);
    return ConvertLengthText(CodesOf(quantity).toOther, stored, false);
}

QString Units::Stored(Quantity quantity, const QString& shown) const
{
    if (!Converts(quantity))
        return shown;
    if (quantity == Quantity::Volume)
        return ConvertVolumeText(VolumeStoreCode(Volume()), shown, true);
    return ConvertLengthText(CodesOf(quantity).toMetric, shown, true);
}

double Units::ShownValue(Quantity quantity, double stored) const
{
    if (!Converts(quantity))
        return stored;
    if (quantity == Quantity::Volume)
        return ConvertVolume(VolumeShowCode(Volume()), stored);
    return ConvertLength(CodesOf(quantity).toOther, stored);
}

double Units::PerDistanceShown(double perKilometre) const
{
    // Per mile is more than per kilometre by as much as a mile is longer.
    return Converts(Quantity::Kilometres)
               ? ConvertLength(CodesOf(Quantity::Kilometres).toMetric, perKilometre)
               : perKilometre;
}

double Units::PerKilometreStored(double perShownDistance) const
{
    return Converts(Quantity::Kilometres)
               ? ConvertLength(CodesOf(Quantity::Kilometres).toOther, perShownDistance)
               : perShownDistance;
}

QString ReshowValue(Quantity quantity, const QString& shown, const Units& from, const Units& to)
{
    if (quantity == Quantity::Volume) {
        const VolumeUnit a = from.Volume(), b = to.Volume();
        if (a == b)
            return shown;
        int code = 0;
        if (a == VolumeUnit::Litres)
            code = b == VolumeUnit::UsGallons ? 1 : 2;
        else if (b == VolumeUnit::Litres)
            code = a == VolumeUnit::ImperialGallons ? 3 : 4;
        else
            code = a == VolumeUnit::ImperialGallons ? 5 : 6;
        return ConvertVolumeText(code, shown, false);
    }
    if (from.Distance() == to.Distance())
        return shown;
    const LengthCodes codes = CodesOf(quantity);
    return ConvertLengthText(to.Distance() == DistanceUnit::Miles ? codes.toOther : codes.toMetric, shown,
                             false);
}

} // namespace pw
