// PI tab-separated lap lists: after a heading line, each line whose first field is a lap number holds
// the lap's split times and finish, read with the free parser; each must be followed by a TAB.
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/NumberText.h"

#include <algorithm>

namespace pw {

namespace {

bool StartsWithLapNumber(QStringView line)
{
    return IsIntegerText(FieldFrom(line, 0, QLatin1Char('\t')).toString());
}

} // namespace

ImportRows ReadPiFile(QByteArrayView bytes, int splitCount, const QString& fileName)
{
    ImportRows result;
    result.splitCount = std::clamp(splitCount, 0, kMaxImportSplits);
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    lines.Next(line); // the heading
    bool found = false;
    while (lines.Next(line)) {
        if (!StartsWithLapNumber(line))
            continue;
        found = true;
        // The row number comes from the order of the lines, not from the lap number in the file.
        LapRow row;
        qsizetype pos = AfterNth(line, QLatin1Char('\t'), 1);
        for (int column = 0; column <= result.splitCount; ++column) {
            const FreeTime time = pos < 0 ? FreeTime{} : ParseFreeTime(line.sliced(pos));
            if (!time.terminated || line[pos + time.next - 1] != QLatin1Char('\t')) {
                result.message = TooFewSplitsMessage();
                return result;
            }
            row[static_cast<size_t>(column)] = LapCellText(time.ms);
            pos += time.next;
        }
        if (!AddImportRow(result, std::move(row)))
            return result;
    }
    if (!found)
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
