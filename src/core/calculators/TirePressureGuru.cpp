/*
 * Reads the two tire readings and the actual temperature as numbers and evaluates the straight
 * line through the readings; the text form rounds the result to one decimal.
 */
#include "core/calculators/TirePressureGuru.h"

#include "core/calculators/CalcNumbers.h"
#include "core/foundation/NumberText.h"

#include <cmath>

namespace pw {

std::optional<double> CalcColdTirePressure(const TirePressureReference& reference,
                                           const QString& actualTemperature)
{
    const auto t1 = TryTextToFloat(reference.coldTemperature);
    const auto p1 = TryTextToFloat(reference.coldPressure);
    const auto t2 = TryTextToFloat(reference.hotTemperature);
    const auto p2 = TryTextToFloat(reference.hotPressure);
    const auto t = TryTextToFloat(actualTemperature);
    // Equal reference temperatures would make the slope a division by zero.
    if (!t1 || !p1 || !t2 || !p2 || !t || *t1 == *t2)
        return std::nullopt;
    const double slope = (*p2 - *p1) / (*t2 - *t1);
    // Cold 1.0 at 20° and hot 1.4 at 60° give a slope of 0.01 and an intercept of 0.8, so 40°
    // gives 1.2.
    const double pressure = slope * *t + (*p1 - *t1 * slope);
    if (!std::isfinite(pressure))
        return std::nullopt;
    return pressure;
}

std::optional<QString> ColdTirePressureText(const TirePressureReference& reference,
                                            const QString& actualTemperature)
{
    const auto pressure = CalcColdTirePressure(reference, actualTemperature);
    if (!pressure)
        return std::nullopt;
    const QString text = FormatRounded(*pressure, 1);
    // A figure that formats to nothing is treated as no suggestion.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace pw
