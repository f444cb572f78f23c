// The tire pressure calculator: the pressure for a tire temperature on the straight line through one
// cold and one hot reading of the same tire. Units are whatever the user uses consistently.
#pragma once

#include <QString>
#include <optional>

namespace pw {

struct TirePressureReference {
    QString coldTemperature;
    QString coldPressure;
    QString hotTemperature;
    QString hotPressure;
};

// nullopt when a text is not a number or the two reference temperatures are equal.
std::optional<double> CalcColdTirePressure(const TirePressureReference& reference,
                                           const QString& actualTemperature);

// The suggestion as shown ("0.0"); nullopt keeps the previous suggestion.
std::optional<QString> ColdTirePressureText(const TirePressureReference& reference,
                                            const QString& actualTemperature);

} // namespace pw
