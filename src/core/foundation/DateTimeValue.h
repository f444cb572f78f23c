// The stored date-time value: days since 1899-12-30 with the time of day as the fraction, and its
// fixed text forms ("yyyy-mm-dd" dates, "hh.mm" times, "c" = date and time), independent of the locale.
#pragma once

#include <QDateTime>
#include <QString>

namespace pw {

double DateTimeToValue(const QDateTime& dt);
QDateTime ValueToDateTime(double value);

// Form "c": "2024-05-12 14.30"; a value whose time of day is 0 shows the date alone.
QString FormatDateTimeC(double value);
QString FormatDateValue(double value); // "2024-05-12"
QString FormatTimeValue(double value); // "14.30"
// For machine readers (JSON): "2024-05-12T14:30:00"; empty when the value is no date.
QString FormatIsoDateTime(double value);

// Reads the program's date form "yyyy-mm-dd" (also "yyyy-m-d"); returns false when it is no date.
bool ParseDateText(const QString& text, double* value = nullptr);

} // namespace pw
