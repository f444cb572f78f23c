// Starlane Digirace exports: a heading line whose "Split" columns give the split count, then one lap
// per ";"-separated line: lap number, lap time, then the split times.
#include "core/import/ReaderSupport.h"

namespace pw {

namespace {

// Fields 1..count of a ";"-separated line (1-based, as the columns are numbered); missing ones empty.
// Only the fields asked for are looked at, however many the line holds.
std::vector<QStringView> LeadingFields(QStringView line, int count)
{
    std::vector<QStringView> fields;
    qsizetype pos = 0;
    for (int i = 0; i < count; ++i) {
        if (pos > line.size()) {
            fields.emplace_back();
            continue;
        }
        const QStringView field = FieldFrom(line, pos, QLatin1Char(';'));
        fields.push_back(field.trimmed());
        pos += field.size() + 1;
    }
    return fields;
}

} // namespace

ImportRows ReadStarlaneFile(QByteArrayView bytes, int /*splitCount*/, const QString& fileName)
{
    ImportRows result;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    if (!lines.Next(line)) {
        result.message = FailedReadingMessage(fileName);
        return result;
    }
    // The heading names its split columns ("Split 1", "Split 2", ...), the finish included.
    // Counted by hand: the library's count answers -1 for a heading shorter than the word.
    const qsizetype k = CountSubText(line, u"plit");
    if (k > kLapRowColumns) {
        result.message = TooManySplitsMessage();
        return result;
    }
    const int columns = static_cast<int>(k);
    result.splitCount = columns >= 1 ? columns - 1 : 0;

    bool anyData = false;
    while (lines.Next(line)) {
        if (line.trimmed().isEmpty())
            continue;
        anyData = true;
        const std::vector<QStringView> fields = LeadingFields(line, columns + 2);
        LapRow row;
        if (columns == 0) {
            row[0] = fields[1].toString(); // whole laps: the lap time, never the lap number column
        } else {
            bool allEmpty = true;
            for (int c = 0; c < columns; ++c) {
                const QStringView field = fields[static_cast<size_t>(c + 2)];
                allEmpty = allEmpty && field.isEmpty();
                row[static_cast<size_t>(c)] = field.isEmpty() ? QStringLiteral("00:00.00") : field.toString();
            }
            if (allEmpty)
                row[static_cast<size_t>(columns - 1)] = fields[1].toString();
        }
        if (!AddImportRow(result, std::move(row)))
            return result;
    }
    if (!anyData)
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
