/*
 * Computes air density as the sum of the water-vapour and dry-air partial densities, and turns
 * three typed weather fields into the shown value. CalcRAD parses the texts, AirDensityFromWeather
 * converts the units and derives the vapour pressure from relative humidity, and AirDensity
 * applies the gas law. The result is shown in kg/m³ or as a percentage of standard air.
 */
#include "core/calculators/AirDensity.h"

#include "core/calculators/CalcNumbers.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <cmath>

namespace pw {

namespace {

constexpr double kAbsoluteZero = -273.15;
constexpr double kWaterVapourGasConstant = 461.4964; // J/(kg·K)
constexpr double kDryAirGasConstant = 287.0531;
} // namespace

double SaturationVapourPressure(double t)
{
    // The polynomial is evaluated in Horner form. At 0 °C it is about 1, so the result there is
    // about 6.1078 hPa.
    const double p =
        0.99999683 +
        t * (-0.0090826951 +
             t * (7.8736169e-05 +
                  t * (-6.1117958e-07 +
                       t * (4.3884187e-09 +
                            t * (-2.9883885e-11 +
                                 t * (2.1874425e-13 +
                                      t * (-1.7892321e-15 + t * (1.1112018e-17 + t * (-3.0994571e-20)))))))));
    return 6.1078 / std::pow(p, 8);
}

std::optional<double> AirDensity(double celsius, double vapourHpa, double pressureHpa)
{
    // The negated comparison also rejects NaN.
    if (!(celsius > kAbsoluteZero))
        return std::nullopt;
    const double tk = celsius + 273.15;
    // Multiplying hPa by 100 gives pascals. Each partial pressure divided by its gas constant
    // times the temperature in kelvin gives that component's density, and the dry part uses the
    // total minus the vapour pressure.
    const double rho = vapourHpa * 100.0 / (kWaterVapourGasConstant * tk) +
                       (pressureHpa - vapourHpa) * 100.0 / (kDryAirGasConstant * tk);
    if (!std::isfinite(rho))
        return std::nullopt;
    return rho;
}

std::optional<double> AirDensityFromWeather(double temperature, TemperatureUnit temperatureUnit,
                                            double pressure, PressureUnit pressureUnit, double humidity)
{
    const double celsius = CelsiusFrom(temperature, temperatureUnit);
    // Relative humidity scales the saturation pressure: 50 % gives half the saturation vapour
    // pressure at that temperature.
    const double vapour = SaturationVapourPressure(celsius) * humidity / 100.0;
    return AirDensity(celsius, vapour, MbarFrom(pressure, pressureUnit));
}

double RadFromAd(double airDensity)
{
    // For example, 1.225 kg/m³ gives 100 and 1.1025 gives 90.
    return airDensity * 100.0 / kStandardAirDensity;
}

AirDensityShown CalcRAD(const QString& temperature, const QString& pressure, const QString& humidity,
                        TemperatureUnit temperatureUnit, PressureUnit pressureUnit, bool useAD)
{
    AirDensityShown shown;
    const QString t = temperature.trimmed();
    const QString p = pressure.trimmed();
    const QString h = humidity.trimmed();
    // A lone "-" is the start of a negative temperature being typed.
    const bool hasTemperature = !t.isEmpty() && t != QLatin1String("-");
    const bool hasPressure = !p.isEmpty();

    const auto invalid = [&shown] {
        shown.error = Tr("Not a valid value");
        return shown;
    };
    std::optional<double> tv, pv;
    // A negative start value makes an empty humidity fail the hv < 0 test below, the same as a
    // negative typed humidity.
    double hv = -10.0; // an empty humidity counts as missing
    if (hasTemperature && !(tv = TryTextToFloat(t)))
        return invalid();
    if (hasPressure && !(pv = TryTextToFloat(p)))
        return invalid();
    if (!h.isEmpty()) {
        const auto v = TryTextToFloat(h);
        if (!v)
            return invalid();
        hv = *v;
    }
    // Missing fields end here without an error, and the group stays disabled.
    if (!tv || !pv || hv < 0.0)
        return shown;

    const auto rho = AirDensityFromWeather(*tv, temperatureUnit, *pv, pressureUnit, hv);
    if (!rho)
        return invalid();
    const QString text = useAD ? FormatRounded(*rho, 4) : FormatRounded(RadFromAd(*rho), 2);
    // FormatRounded returns an empty text above kLargestCalcFigure, and that is shown as an
    // invalid value.
    if (text.isEmpty())
        return invalid();
    shown.enabled = true;
    shown.text = text;
    return shown;
}

} // namespace pw
