// Rounding and number texts shared by the calculators. Results are rounded as a mechanic rounds them
// by hand: binary noise is removed first (at 15 significant digits), so 12.6 - 4.2 is 8.4 and 2.675
// shows as 2.68. Figures that are not finite or absurdly large give no value, never a text or an int.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace pw {

// Above this magnitude a figure is not shown (a typed 1e300 must not become hundreds of digits).
inline constexpr double kLargestCalcFigure = 1e12;

// The value with its binary noise removed: rounded to 15 significant digits.
double Denoise(double value);

// Nearest integer, halves to even (9787.5 gives 9788, 2952.5 gives 2952); nullopt when not finite or
// beyond kLargestCalcFigure.
std::optional<qint64> RoundHalfEven(double value);

// Fixed decimals ("0.00" pattern = 2), halves away from zero, with the locale's decimal separator;
// empty when not finite or beyond kLargestCalcFigure. Never "-0.00".
QString FormatRounded(double value, int decimals);

// The shortest text of at most 15 significant digits, with the locale's decimal separator; empty when
// not finite or beyond kLargestCalcFigure.
QString FormatShortest(double value);

} // namespace pw
