/*
 * Renders a SessionIndex for batch output, either as a fixed-width text table or as an indented
 * JSON document. Both walk index.rows in their stored order and read cell texts through
 * SessionIndexRow::Cell, so the two show the same values. The table first measures every column
 * and only then pads.
 */
#include "core/sessions/SessionIndexReport.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionIndex.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace pw {

namespace {

QJsonValue IsoDate(double start)
{
    const QString text = FormatIsoDateTime(start);
    // A date that formats to empty becomes JSON null rather than an empty string.
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

QString SessionIndexTable(const SessionIndex& index)
{
    // These six columns come first, and the file path follows as a seventh column that has no
    // entry here.
    const std::array<int, 6> columns{kColDate, kColEvent, kColDriver, kColTrack, kColLaps, kColBestLap};
    std::vector<QStringList> lines;
    QStringList heading;
    for (const int c : columns)
        heading << index.headings.value(c);
    heading << Tr("File");
    // The heading goes into lines with the rows, so its texts count toward the column widths.
    lines.push_back(heading);
    for (const SessionIndexRow& row : index.rows) {
        QStringList line;
        for (const int c : columns)
            line << row.Cell(c);
        line << QDir::toNativeSeparators(row.relativePath);
        lines.push_back(line);
    }
    // Each width is the longest text in that column, heading included. For example, a heading
    // "Track" and a cell "Spa-Francorchamps" give 17.
    std::vector<qsizetype> widths(heading.size(), 0);
    for (const QStringList& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[static_cast<size_t>(i)] = std::max(widths[static_cast<size_t>(i)], line[i].size());
    }
    QString out;
    for (const QStringList& line : lines) {
        QString text;
        for (qsizetype i = 0; i < line.size(); ++i) {
            // i reaches one past the end of columns for the path column, which is why the number
            // test checks the size before indexing.
            const bool last = i + 1 == line.size();
            // Numbers line up on the right, texts on the left; the last column is not padded.
            const bool number =
                columns.size() > static_cast<size_t>(i) && columns[static_cast<size_t>(i)] == kColLaps;
            const int width = static_cast<int>(widths[static_cast<size_t>(i)]);
            // rightJustified pads on the left, so lap counts align by their last digit.
            text += last ? line[i] : number ? line[i].rightJustified(width) : line[i].leftJustified(width);
            if (!last)
                text += QStringLiteral("  ");
        }
        out += text + QLatin1Char('\n');
    }
    // The count covers the listed rows only, not problemFiles.
    out += Fmt(Tr("Sessions: %d"), {QString::number(index.rows.size())}) + QLatin1Char('\n');
    return out;
}

QByteArray SessionIndexJson(const SessionIndex& index)
{
    QJsonArray sessions;
    for (const SessionIndexRow& row : index.rows) {
        // laps is null unless lapsKnown is set, and best_lap_ms is null unless it is above zero.
        sessions.append(QJsonObject{
            {QStringLiteral("path"), row.relativePath},
            {QStringLiteral("date"), IsoDate(row.start)},
            {QStringLiteral("event"), row.Cell(kColEvent)},
            {QStringLiteral("driver"), row.Cell(kColDriver)},
            {QStringLiteral("track"), row.Cell(kColTrack)},
            {QStringLiteral("laps"), row.lapsKnown ? QJsonValue(row.laps) : QJsonValue()},
            {QStringLiteral("best_lap_ms"), row.bestLapMs > 0 ? QJsonValue(row.bestLapMs) : QJsonValue()},
            {QStringLiteral("complete"), row.Complete()},
        });
    }
    // The unreadable paths are taken from problemFiles exactly as they are stored.
    const QJsonObject root{{QStringLiteral("sessions"), sessions},
                           {QStringLiteral("unreadable"), QJsonArray::fromStringList(index.problemFiles)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace pw
