// 2D ".hed" files: after the line "[LAPTIMES]" and one heading line, each "n=time" line holds one lap,
// read with the free parser.
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

namespace pw {

ImportRows Read2DFile(QByteArrayView bytes, int splitCount, const QString& fileName)
{
    ImportRows result;
    result.splitCount = splitCount;
    if (splitCount != 0) {
        result.message = TooFewSplitsMessage(); // the file holds whole laps only
        return result;
    }
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    bool found = false;
    while (!found && lines.Next(line))
        found = line == QLatin1String("[LAPTIMES]");
    if (!found || !lines.Next(line)) { // the heading line after it
        result.message = FailedReadingMessage(fileName);
        return result;
    }
    while (lines.Next(line)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            break;
        // The line end is the value's terminator, so that its fraction counts.
        const FreeTime time = ParseFreeTime(line.sliced(eq + 1).toString() + QLatin1Char('\r'));
        if (!AddImportRow(result, FirstColumnRow(LapCellText(time.ms))))
            return result;
    }
    return result;
}

} // namespace pw
