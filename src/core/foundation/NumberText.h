// Numbers typed by users or read from files, and their text forms. Files move between locales, so
// both "." and "," are read as the decimal separator; stored numbers use the shortest exact form.
#pragma once

#include <QString>
#include <optional>

namespace pw {

// The locale's decimal separator first, then the other of "." and ","; no grouping separators, no
// "inf" or "nan". Pure: changes no process-wide state. Leading and trailing blanks are ignored.
std::optional<double> TryTextToFloat(const QString& text);
// The same, raising PwError with the platform-style conversion message on a bad text.
double TextToFloat(const QString& text);
bool IsFloatText(const QString& text);
// Strict decimal integer (optional sign, digits, 32 bits); false for the empty text.
bool IsIntegerText(const QString& text);
std::optional<int> TryTextToInt(const QString& text);

// Shortest text that reads back to the same double, at most 15 significant digits, in plain decimal
// notation (never an exponent), "." as separator; empty for infinities and NaN.
QString FormatFullPrecision(double value);
// Fixed decimals with the locale's decimal separator and no grouping ("0.000" pattern = 3 decimals).
QString FormatFixed(double value, int decimals);

// Unit conversions with the program's fixed factors; an unknown code raises "Unknown conversion type!".
double ConvertLength(int code, double value);
double ConvertVolume(int code, double value);
// The input text unchanged unless it is a number; then converted, written in full precision or with
// the fixed pattern of the code.
QString ConvertLengthText(int code, const QString& text, bool fullPrecision);
QString ConvertVolumeText(int code, const QString& text, bool fullPrecision);

} // namespace pw
