/*
 * Converts between QDateTime and the day-count value measured from 1899-12-30, and formats or
 * parses that value in fixed forms that do not depend on the locale. Every formatter goes through
 * ValueToDateTime, so any value it rejects formats as the empty text.
 */
#include "core/foundation/DateTimeValue.h"

#include <QRegularExpression>
#include <cmath>

namespace pw {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86'400'000;
} // namespace

double DateTimeToValue(const QDateTime& dt)
{
    // An invalid date-time gives 0, which is the epoch itself.
    if (!dt.isValid())
        return 0.0;
    const qint64 days = kEpoch.daysTo(dt.date());
    const qint64 ms = dt.time().msecsSinceStartOfDay();
    return static_cast<double>(days) + static_cast<double>(ms) / kMsPerDay;
}

QDateTime ValueToDateTime(double value)
{
    // Non-finite values and values more than three million days from the epoch give an invalid
    // QDateTime.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return {};
    // Before the epoch the fraction still counts forward from midnight, as the stored form defines.
    const double dayPart = std::floor(value);
    // E.g. -1.25: floor gives day -2 and fraction 0.75, so the result is 1899-12-28 18:00. A
    // fraction that rounds up to a full day carries into the next day at time 0.
    qint64 ms = std::llround((value - dayPart) * kMsPerDay);
    qint64 days = static_cast<qint64>(dayPart);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++days;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QString FormatDateValue(double value)
{
    const QDateTime dt = ValueToDateTime(value);
    return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString FormatTimeValue(double value)
{
    const QDateTime dt = ValueToDateTime(value);
    return dt.isValid() ? dt.time().toString(QStringLiteral("hh.mm")) : QString();
}

QString FormatDateTimeC(double value)
{
    const QDateTime dt = ValueToDateTime(value);
    if (!dt.isValid())
        return {};
    if (dt.time().msecsSinceStartOfDay() == 0)
        return FormatDateValue(value);
    return FormatDateValue(value) + QLatin1Char(' ') + FormatTimeValue(value);
}

bool ParseDateText(const QString& text, double* value)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    // A parsed date has no time, so the value is a whole number of days.
    if (value)
        *value = static_cast<double>(kEpoch.daysTo(d));
    return true;
}

QString FormatIsoDateTime(double value)
{
    const QDateTime dt = ValueToDateTime(value);
    if (!dt.isValid())
        return QString();
    return dt.date().toString(Qt::ISODate) + QLatin1Char('T') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace pw
