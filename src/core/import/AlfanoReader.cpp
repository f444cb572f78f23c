// Alfano exports: three heading lines, then one lap per line with the lap time, in hundredths of a
// second, in the field after the 13th TAB.
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/NumberText.h"

namespace pw {

ImportRows ReadAlfanoFile(QByteArrayView bytes, int splitCount, const QString& fileName)
{
    constexpr qsizetype kHeadingLines = 3;
    constexpr qsizetype kTabsBeforeLapTime = 13;
    ImportRows result;
    result.splitCount = splitCount;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    for (qsizetype i = 0; i < kHeadingLines && lines.Next(line); ++i) {
    }
    while (lines.Next(line)) {
        const qsizetype at = AfterNth(line, QLatin1Char('\t'), kTabsBeforeLapTime);
        if (at < 0)
            break;
        const auto hundredths = TryTextToInt(FieldFrom(line, at, QLatin1Char('\t')).toString());
        if (!hundredths) {
            result.message = FailedReadingMessage(fileName);
            return result;
        }
        if (!AddImportRow(result, FirstColumnRow(LapCellText(static_cast<qint64>(*hundredths) * 10))))
            return result;
    }
    if (result.rows.empty())
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
