/*
 * Reads a logger export's key/value header and turns its values into times and dates. Read walks
 * the CSV records up to the first blank one and stores each key in lower case with its trimmed
 * values. Has, Value and Values lower the key they are given in the same way. SecondsTextToMs,
 * ParseExportDate and ParseExportTime read single values, and ExportStart combines a date and a
 * time into the program's date-time number.
 */
#include "core/import/ExportHeader.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/import/CsvRecords.h"

#include <QRegularExpression>
#include <cmath>

namespace pw {

ExportHeader ExportHeader::Read(QByteArrayView header, char delimiter)
{
    ExportHeader result;
    // The mark is removed before FieldDecoder judges the text, so the first key does not start
    // with it.
    header = WithoutByteOrderMark(header);
    const FieldDecoder decode(header);
    CsvRecord record;
    qsizetype from = 0;
    for (qsizetype end; (end = ReadCsvRecord(header, from, delimiter, true, &record)) >= 0; from = end) {
        if (record.blank)
            break;
        // Every record read here has a first field, because the end of a record always closes a
        // field.
        const QString key = decode(record.fields.front()).trimmed().toLower();
        // The first record of a key counts; empty keys and later repeats are skipped.
        if (key.isEmpty() || result.mValues.contains(key))
            continue;
        QStringList values;
        for (size_t i = 1; i < record.fields.size(); ++i)
            values << decode(record.fields[i]).trimmed();
        // `"Venue","Mugello",,,` keeps only ["Mugello"].
        while (!values.isEmpty() && values.back().isEmpty())
            values.removeLast();
        result.mValues.insert(key, values);
    }
    return result;
}

bool ExportHeader::FormatIs(const QString& format) const
{
    // Value gives the first value of "format", or an empty string when there is none.
    return Value(QStringLiteral("Format")).compare(format, Qt::CaseInsensitive) == 0;
}

std::optional<qint64> SecondsTextToMs(const QString& text)
{
    // Beyond this no recording goes; it keeps the product far inside 64 bits.
    constexpr double kMaxSeconds = 1e6;
    const auto seconds = TryTextToFloat(text);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > kMaxSeconds)
        return std::nullopt;
    // "77.2" gives 77200; 1e6 seconds becomes at most 1e9 ms.
    return std::llround(*seconds * 1000.0);
}

std::optional<QDate> ParseExportDate(const QString& input, DateOrder order)
{
    const QString text = input.trimmed();
    // The month and day names of these exports are English whatever the racer's language.
    for (const QString& format : {QStringLiteral("dddd, MMMM d, yyyy"), QStringLiteral("MMMM d, yyyy"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        // The formats are tried in order, and the first valid date wins.
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    static const QRegularExpression numeric(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = numeric.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int first = m.captured(1).toInt();
    const int second = m.captured(2).toInt();
    int year = m.captured(3).toInt();
    // "25" becomes 2025.
    if (m.captured(3).size() == 2)
        year += 2000;
    const QDate date =
        order == DateOrder::MonthFirst ? QDate(year, first, second) : QDate(year, second, first);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> ParseExportTime(const QString& input)
{
    // Upper case lets "3:42 pm" match the AP formats.
    const QString text = input.trimmed().toUpper();
    for (const QString& format :
         {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"), QStringLiteral("h:mm AP"),
          QStringLiteral("h:mm:ss AP"), QStringLiteral("H.mm"), QStringLiteral("H.mm.ss")}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<double> ExportStart(const QString& date, const QString& time, DateOrder order)
{
    const auto day = ParseExportDate(date, order);
    if (!day)
        return std::nullopt;
    // An unreadable time falls back to midnight of the day.
    return DateTimeToValue(QDateTime(*day, ParseExportTime(time).value_or(QTime(0, 0))));
}

} // namespace pw
