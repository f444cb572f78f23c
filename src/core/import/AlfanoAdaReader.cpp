// Alfano ADA exports, in either of their two forms:
// - the session summary: comma-separated; line 1 the session (date, time, lap count, serial, track,
//   driver), line 2 the column names ("lap,time lap,time partiel 1,..."), then one line per lap with the
//   lap time and the partial times in milliseconds (0 where no split is set);
// - the "Excel" export: semicolon-separated samples under a "Lap;Time Lap;..." line, where the first
//   sample of each lap carries the lap number and the lap time in seconds (62.61, or an artefact of
//   binary floating point such as 61.46000000000001).
#include "core/import/ExportHeader.h"
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"

#include <cmath>
#include <numeric>

namespace pw {

namespace {

constexpr int kPartialColumns = 6;

// The positions of the named columns in a heading line (letter case and blanks aside); -1 when absent.
std::vector<qsizetype> ColumnsOf(QStringView heading, QChar delimiter, const QStringList& names)
{
    std::vector<qsizetype> columns(static_cast<size_t>(names.size()), -1);
    qsizetype index = 0;
    for (qsizetype pos = 0; pos <= heading.size(); ++index) {
        const QStringView field = FieldFrom(heading, pos, delimiter);
        pos += field.size() + 1;
        for (qsizetype n = 0; n < names.size(); ++n) {
            if (columns[static_cast<size_t>(n)] < 0 &&
                field.trimmed().compare(names[n], Qt::CaseInsensitive) == 0)
                columns[static_cast<size_t>(n)] = index;
        }
    }
    return columns;
}

// Field `index` of a line (0-based); empty when the line has fewer.
QStringView FieldAt(QStringView line, QChar delimiter, qsizetype index)
{
    const qsizetype at = AfterNth(line, delimiter, index);
    return at < 0 ? QStringView() : FieldFrom(line, at, delimiter).trimmed();
}

void ReadExcel(LineScanner& lines, QStringView heading, const QString& fileName, ImportRows& result)
{
    const QChar semicolon(QLatin1Char(';'));
    const std::vector<qsizetype> columns =
        ColumnsOf(heading, semicolon, {QStringLiteral("Lap"), QStringLiteral("Time Lap")});
    if (columns[0] < 0 || columns[1] < 0) {
        result.message = FailedReadingMessage(fileName);
        return;
    }
    QStringView line;
    while (lines.Next(line)) {
        // Only the first sample of a lap names it; the others leave the lap column empty.
        const QStringView lap = FieldAt(line, semicolon, columns[0]);
        if (lap.isEmpty())
            continue;
        const auto seconds = TryTextToFloat(FieldAt(line, semicolon, columns[1]).toString());
        if (!IsIntegerText(lap.toString()) || !seconds || !std::isfinite(*seconds) || *seconds <= 0 ||
            *seconds > 1e6) {
            result.message = FailedReadingMessage(fileName);
            return;
        }
        // Rounded to the millisecond, which also takes away the floating-point artefacts.
        if (!AddImportRow(result, FirstColumnRow(LapCellText(std::llround(*seconds * 1000.0)))))
            return;
    }
}

void ReadSummary(LineScanner& lines, QStringView session, QStringView heading, const QString& fileName,
                 ImportRows& result)
{
    const QChar comma(QLatin1Char(','));
    const QString sessionLine = session.toString();
    result.info.start = ExportStart(ExtractField(sessionLine, 0, comma), ExtractField(sessionLine, 1, comma),
                                    DateOrder::DayFirst);
    result.info.venue = ExtractField(sessionLine, 4, comma);
    result.info.driver = ExtractField(sessionLine, 5, comma);

    QStringList names{QStringLiteral("lap"), QStringLiteral("time lap")};
    for (int p = 1; p <= kPartialColumns; ++p)
        names << QStringLiteral("time partiel %1").arg(p);
    const std::vector<qsizetype> columns = ColumnsOf(heading, comma, names);
    if (columns[0] < 0 || columns[1] < 0) {
        result.message = FailedReadingMessage(fileName);
        return;
    }

    struct Lap {
        qint64 ms = 0;
        std::vector<qint64> partials; // the leading ones that are set
    };
    std::vector<Lap> laps;
    QStringView line;
    while (lines.Next(line)) {
        // The lap lines end at the first line without a lap number.
        if (!IsIntegerText(FieldAt(line, comma, columns[0]).toString()))
            break;
        const auto ms = TryTextToInt(FieldAt(line, comma, columns[1]).toString());
        if (!ms || *ms <= 0) {
            result.message = FailedReadingMessage(fileName);
            break;
        }
        Lap lap;
        lap.ms = *ms;
        for (int p = 0; p < kPartialColumns; ++p) {
            const qsizetype column = columns[static_cast<size_t>(p + 2)];
            const auto partial =
                column < 0 ? std::nullopt : TryTextToInt(FieldAt(line, comma, column).toString());
            if (!partial || *partial <= 0)
                break;
            lap.partials.push_back(*partial);
        }
        if (static_cast<qsizetype>(laps.size()) >= kMaxImportRows) {
            result.message = TooManyTimesMessage();
            break;
        }
        laps.push_back(std::move(lap));
    }

    // Split times are taken when every lap has the same number of them and they add up to its time;
    // without splits the first partial is the whole lap.
    size_t partials = laps.empty() ? 0 : laps.front().partials.size();
    for (const Lap& lap : laps) {
        const qint64 sum = std::accumulate(lap.partials.begin(), lap.partials.end(), qint64(0));
        if (lap.partials.size() != partials || sum != lap.ms)
            partials = 0;
    }
    if (partials > static_cast<size_t>(kLapRowColumns)) {
        result.notes << Fmt(Tr("Split times left out: the table holds at most %s per lap."),
                            {QString::number(kMaxImportSplits)});
        partials = 0;
    }
    const bool splits = partials >= 2;
    result.splitCount = splits ? static_cast<int>(partials) - 1 : 0;
    for (const Lap& lap : laps) {
        LapRow row;
        if (splits) {
            for (size_t p = 0; p < partials; ++p)
                row[p] = LapCellText(lap.partials[p]);
        } else {
            row[0] = LapCellText(lap.ms);
        }
        result.rows.push_back(std::move(row));
    }
}

} // namespace

ImportRows ReadAlfanoAdaFile(QByteArrayView bytes, int /*splitCount*/, const QString& fileName)
{
    ImportRows result;
    result.splitCount = 0;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView first;
    QStringView second;
    if (!lines.Next(first)) {
        result.message = FailedReadingMessage(fileName);
        return result;
    }
    if (first.startsWith(QLatin1String("Lap;"), Qt::CaseInsensitive))
        ReadExcel(lines, first, fileName, result);
    else if (lines.Next(second) && second.startsWith(QLatin1String("lap,"), Qt::CaseInsensitive))
        ReadSummary(lines, first, second, fileName, result);
    else
        result.message = FailedReadingMessage(fileName);
    if (result.rows.empty() && result.message.isEmpty())
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
