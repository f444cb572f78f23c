/*
 * Denoise writes a double at 15 significant digits and parses it back. RoundHalfEven and
 * FormatRounded both denoise before they round, so binary noise cannot tip a half the wrong way.
 */
#include "core/calculators/CalcNumbers.h"

#include "core/foundation/NumberText.h"

#include <QLocale>
#include <cmath>

namespace pw {

double Denoise(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    return QString::number(value, 'g', 15).toDouble();
}

std::optional<qint64> RoundHalfEven(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestCalcFigure)
        return std::nullopt;
    const double v = Denoise(value);
    const double down = std::floor(v);
    const double rest = v - down;
    double r = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        r = down + 1.0;
    return static_cast<qint64>(r);
}

QString FormatRounded(double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestCalcFigure)
        return {};
    const double scale = std::pow(10.0, decimals);
    // The value is denoised before and after scaling: 2.675 × 100 comes out just below 267.5 in
    // binary, the second Denoise makes it 267.5, and round then gives 268.
    double rounded = std::round(Denoise(Denoise(value) * scale)) / scale;
    if (rounded == 0.0)
        rounded = 0.0; // drops the sign of -0
    return FormatFixed(rounded, decimals);
}

QString FormatShortest(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestCalcFigure)
        return {};
    QString text = FormatFullPrecision(value == 0.0 ? 0.0 : value);
    // FormatFullPrecision writes a dot, which is swapped for the locale's separator when they
    // differ.
    const QString separator = QLocale().decimalPoint();
    if (separator != QStringLiteral("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

} // namespace pw
