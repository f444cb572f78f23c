// AIM lap lists: the laps start at the first line (longer than one character) that begins with "1";
// from there each line holding "_" gives its second "_"-separated field as the lap time.
#include "core/import/ReaderSupport.h"

namespace pw {

ImportRows ReadAimFile(QByteArrayView bytes, int /*splitCount*/, const QString& fileName)
{
    ImportRows result;
    result.splitCount = 0;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    bool inLaps = false;
    while (lines.Next(line)) {
        inLaps = inLaps || (line.size() > 1 && line.startsWith(QLatin1Char('1')));
        if (!inLaps)
            continue;
        const qsizetype underscore = line.indexOf(QLatin1Char('_'));
        if (underscore < 0)
            continue;
        const QString field = FieldFrom(line, underscore + 1, QLatin1Char('_')).trimmed().toString();
        if (field.isEmpty())
            break;
        // A leading "0" ("01:23.456") is left to the lap-time parser, which reads it.
        if (!AddImportRow(result, FirstColumnRow(field)))
            return result;
    }
    if (result.rows.empty())
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
