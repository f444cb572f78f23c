#include "core/import/LapTimeParsers.h"

#include "core/foundation/LapTimeText.h"

#include <algorithm>

namespace pw {

namespace {

// Far above any lap (some 30,000 years), far below where the sums could overflow.
constexpr qint64 kSaturation = 1'000'000'000'000'000;

qint64 Saturated(qint64 v)
{
    return std::min(v, kSaturation);
}

// value × factor for non-negative values, held at the saturation instead of overflowing.
qint64 Times(qint64 value, qint64 factor)
{
    return value > kSaturation / factor ? kSaturation : value * factor;
}

// The fraction's digits as milliseconds, by the number of digits written.
// `leadValue` holds the first three digits of the fraction, `digitCount` all of them.
qint64 FractionMs(qint64 digitsValue, qint64 leadValue, qsizetype digitCount)
{
    if (digitCount == 1)
        return Times(digitsValue, 100);
    if (digitCount >= 3) {
        // Digits beyond the thousandths are dropped, as a typed time drops them, instead of
        // counting the whole fraction as hundredths (1:05.1234 would read as 1:17.340).
        digitsValue = leadValue;
        // Thousandths are kept to hundredths, halves to the even hundredth.
        const qint64 q = digitsValue / 10;
        const qint64 r = digitsValue % 10;
        return (r > 5 || (r == 5 && q % 2 != 0) ? q + 1 : q) * 10;
    }
    return Times(digitsValue, 10);
}

} // namespace

FreeTime ParseFreeTime(QStringView text)
{
    FreeTime result;
    qint64 total = 0;
    qint64 value = 0;
    qint64 lead = 0; // the first three digits of the current field
    qsizetype digits = 0;
    bool delimiterSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
            total = Saturated(total + (delimiterSeen ? FractionMs(value, lead, digits) : Times(value, 1000)));
            result.ms = Saturated(total);
            result.terminated = true;
            result.next = i + 1;
            return result;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            value = Saturated(Times(value, 10) + (c.unicode() - '0'));
            if (digits < 3)
                lead = lead * 10 + (c.unicode() - '0');
            ++digits;
        } else if (c == QLatin1Char(':')) {
            total = Saturated(total + Times(value, 60'000));
            value = 0, lead = 0, digits = 0, delimiterSeen = true;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            total = Saturated(total + Times(value, 1000));
            value = 0, lead = 0, digits = 0, delimiterSeen = true;
        }
    }
    result.ms = total;
    result.next = text.size();
    return result;
}

std::optional<qint32> ParseFixedWidthTime(QStringView text)
{
    if (text.size() < 9)
        return std::nullopt;
    qint32 fields[3] = {0, 0, 0};
    const qsizetype starts[3] = {0, 3, 6};
    const qsizetype lengths[3] = {2, 2, 3};
    for (int f = 0; f < 3; ++f) {
        for (qsizetype i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            const QChar c = text[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            fields[f] = fields[f] * 10 + (c.unicode() - '0');
        }
    }
    return fields[0] * 60'000 + fields[1] * 1000 + fields[2];
}

QString LapCellText(qint64 ms)
{
    if (ms < 0)
        return QLatin1Char('-') + LapCellText(-std::max(ms, -kSaturation));
    if (ms < 3'600'000)
        return FormatLapTime(ms); // 0 stays empty, as a lap without a time
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60'000)
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace pw
