// The key/value header of a logger's CSV export ("Venue","Mugello" ...) up to the empty line that ends
// it, and the readings of its values: seconds, dates and times as the loggers' software writes them.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace pw {

class ExportHeader {
public:
    // Reads the records of `header` up to the first blank one. Each record's first field is its key
    // (letter case aside; the first record of a key counts), the fields after it its values, trimmed,
    // without the empty ones a padded line ends with.
    static ExportHeader Read(QByteArrayView header, char delimiter);

    bool Has(const QString& key) const { return mValues.contains(key.toLower()); }
    QString Value(const QString& key) const { return mValues.value(key.toLower()).value(0); }
    QStringList Values(const QString& key) const { return mValues.value(key.toLower()); }
    // Whether the "Format" record names this format (letter case aside).
    bool FormatIs(const QString& format) const;

private:
    QHash<QString, QStringList> mValues;
};

// "77.2", "00.000", "951" seconds to milliseconds, rounded; nothing for a text that is no number of
// seconds from 0 to about 11 days.
std::optional<qint64> SecondsTextToMs(const QString& text);

enum class DateOrder { MonthFirst, DayFirst };
// "Sunday, November 9, 2025", "2025-11-09", and numeric dates with "/", "-" or "." in the given order
// ("01/04/25" is 4 January 2025 month first); two-digit years are 20yy.
std::optional<QDate> ParseExportDate(const QString& text, DateOrder order);
// "17:02", "11:24:35", "3:42 PM".
std::optional<QTime> ParseExportTime(const QString& text);
// The session start of a header's date and time as a date-time; the date alone when the time is not
// readable; nothing without a date.
std::optional<double> ExportStart(const QString& date, const QString& time, DateOrder order);

} // namespace pw
