// AiM Race Studio 2 and 3 CSV exports. The laps sit in the header: "Segment Times" holds one time per
// segment and "Beacon Markers" the cumulative beacon times in seconds; a one-lap Race Studio 2 export
// names its lap in "Segment" ("Lap 2 - 1:59.814"). Segment 1 runs from the start of the recording to
// the first beacon (the out lap); a last segment that ends with the recording is no lap.
#include "core/import/CsvRecords.h"
#include "core/import/ExportHeader.h"
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/LapTimeText.h"
#include "core/foundation/PwError.h"

#include <QRegularExpression>

namespace pw {

namespace {

std::optional<qint64> SegmentTimeMs(const QString& text)
{
    try {
        const qint32 ms = ParseLapTimeMs(text);
        return ms > 0 ? std::optional<qint64>(ms) : std::nullopt;
    } catch (const PwError&) {
        return std::nullopt;
    }
}

// Driver fields the software fills in when nobody was named.
QString NamedDriver(const QString& text)
{
    return text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0 ? QString() : text;
}

} // namespace

ImportRows ReadAimCsvFile(QByteArrayView bytes, int /*splitCount*/, const QString& fileName)
{
    ImportRows result;
    result.splitCount = 0;
    const QByteArrayView body = WithoutByteOrderMark(bytes);
    const qsizetype headerEnd = CsvHeaderEnd(body, ',');
    const ExportHeader header = ExportHeader::Read(headerEnd < 0 ? body : body.first(headerEnd), ',');
    if (!header.FormatIs(QStringLiteral("AiM CSV File"))) {
        result.message = FailedReadingMessage(fileName);
        return result;
    }
    // A header cut before its end may have lost markers: no lap from it can be trusted.
    if (headerEnd < 0) {
        result.message = HeaderCutShortMessage(fileName);
        return result;
    }

    ImportSessionInfo& info = result.info;
    info.start = ExportStart(header.Value(QStringLiteral("Date")), header.Value(QStringLiteral("Time")),
                             DateOrder::MonthFirst);
    for (const char* key : {"Racer", "Driver", "User"}) {
        info.driver = NamedDriver(header.Value(QLatin1String(key)));
        if (!info.driver.isEmpty())
            break;
    }
    // Race Studio 3 names the track in "Session", Race Studio 2 in "Venue".
    info.venue = header.Value(QStringLiteral("Venue"));
    if (info.venue.isEmpty())
        info.venue = header.Value(QStringLiteral("Session"));
    info.vehicle = header.Value(QStringLiteral("Vehicle"));

    std::vector<qint64> markers;
    for (const QString& text : header.Values(QStringLiteral("Beacon Markers"))) {
        const auto ms = SecondsTextToMs(text);
        if (!ms || (!markers.empty() && *ms <= markers.back())) {
            result.message = FailedReadingMessage(fileName);
            return result;
        }
        markers.push_back(*ms);
    }

    const QString segment = header.Value(QStringLiteral("Segment"));
    static const QRegularExpression oneLap(QStringLiteral("^Lap\\s*\\d+\\s*-\\s*(\\S+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch lapSegment = oneLap.match(segment);
    const QStringList segmentTimes = header.Values(QStringLiteral("Segment Times"));

    // An export of chosen laps ("Lap 3") starts and ends at beacons; a session export starts with the
    // recording and ends with it.
    const bool lapsExport = segment.startsWith(QLatin1String("Lap"), Qt::CaseInsensitive);
    std::vector<qint64> laps;
    bool fromRecordingStart = false;
    if (!segmentTimes.isEmpty()) {
        for (const QString& text : segmentTimes) {
            const auto ms = SegmentTimeMs(text);
            if (!ms) {
                result.message = FailedReadingMessage(fileName);
                return result;
            }
            laps.push_back(*ms);
        }
        fromRecordingStart = !lapsExport;
    } else if (!markers.empty()) {
        qint64 previous = 0;
        for (qint64 marker : markers) {
            if (marker > previous)
                laps.push_back(marker - previous);
            previous = marker;
        }
        fromRecordingStart = !lapsExport;
    } else if (lapSegment.hasMatch()) {
        const auto ms = SegmentTimeMs(lapSegment.captured(1));
        if (!ms) {
            result.message = FailedReadingMessage(fileName);
            return result;
        }
        laps.push_back(*ms);
    } else {
        result.message = NoLapMarkersMessage(fileName);
        return result;
    }

    // The software closes the list with the recording's end as a last marker.
    const auto duration = SecondsTextToMs(header.Value(QStringLiteral("Duration")));
    if (fromRecordingStart && duration && !markers.empty() && laps.size() == markers.size() &&
        std::abs(markers.back() - *duration) <= 1) {
        laps.pop_back();
        result.notes << PartialLapNote();
    }
    if (laps.empty()) {
        result.message = NoCompleteLapMessage(fileName);
        return result;
    }
    result.firstIsOutLap = fromRecordingStart;
    for (qint64 ms : laps) {
        if (!AddImportRow(result, FirstColumnRow(LapCellText(ms))))
            return result;
    }
    return result;
}

} // namespace pw
