// MoTeC i2 "Export Data" CSV files. The header holds "Beacon Markers", the cumulative beacon times in
// seconds separated by blanks; the laps are the differences of consecutive markers, and the time after
// the last marker up to the recording's end is no lap. An export of one lap ("Range" "Lap 3") carries
// no markers of its own, only its "Duration".
#include "core/import/CsvRecords.h"
#include "core/import/ExportHeader.h"
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/Translate.h"

#include <QRegularExpression>

namespace pw {

ImportRows ReadMotecCsvFile(QByteArrayView bytes, int /*splitCount*/, const QString& fileName)
{
    ImportRows result;
    result.splitCount = 0;
    const QByteArrayView body = WithoutByteOrderMark(bytes);
    const qsizetype headerEnd = CsvHeaderEnd(body, ',');
    const ExportHeader header = ExportHeader::Read(headerEnd < 0 ? body : body.first(headerEnd), ',');
    if (!header.FormatIs(QStringLiteral("MoTeC CSV File"))) {
        result.message = FailedReadingMessage(fileName);
        return result;
    }
    if (headerEnd < 0) {
        result.message = HeaderCutShortMessage(fileName);
        return result;
    }

    ImportSessionInfo& info = result.info;
    info.start = ExportStart(header.Value(QStringLiteral("Log Date")),
                             header.Value(QStringLiteral("Log Time")), DateOrder::DayFirst);
    info.driver = header.Value(QStringLiteral("Driver"));
    info.venue = header.Value(QStringLiteral("Venue"));
    info.vehicle = header.Value(QStringLiteral("Vehicle"));

    std::vector<qint64> markers;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& text :
         header.Value(QStringLiteral("Beacon Markers")).split(blanks, Qt::SkipEmptyParts)) {
        const auto ms = SecondsTextToMs(text);
        if (!ms || (!markers.empty() && *ms <= markers.back())) {
            result.message = FailedReadingMessage(fileName);
            return result;
        }
        markers.push_back(*ms);
    }
    const auto duration = SecondsTextToMs(header.Value(QStringLiteral("Duration")));
    const bool oneLapRange =
        header.Value(QStringLiteral("Range")).startsWith(QLatin1String("Lap"), Qt::CaseInsensitive);

    std::vector<qint64> laps;
    if (markers.size() >= 2) {
        for (size_t i = 1; i < markers.size(); ++i)
            laps.push_back(markers[i] - markers[i - 1]);
        if (!oneLapRange) {
            result.firstIsOutLap = markers.front() == 0;
            if (duration && *duration > markers.back() + 1)
                result.notes << PartialLapNote();
        }
    } else if (oneLapRange && duration && *duration > 0) {
        laps.push_back(*duration);
        result.notes << Tr("The lap time is the export's duration, exact to one sample.");
    } else {
        result.message = NoLapMarkersMessage(fileName);
        return result;
    }
    for (qint64 ms : laps) {
        if (!AddImportRow(result, FirstColumnRow(LapCellText(ms))))
            return result;
    }
    return result;
}

} // namespace pw
