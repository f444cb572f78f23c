// Motec lap lists: the last line before the first empty line is a comma-separated list whose first
// three fields describe the list and whose further fields are the lap times.
#include "core/import/ReaderSupport.h"

namespace pw {

ImportRows ReadMotecFile(QByteArrayView bytes, int splitCount, const QString& fileName)
{
    constexpr int kLeadingFields = 3;
    ImportRows result;
    result.splitCount = splitCount;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    QStringView list;
    while (lines.Next(line) && !line.trimmed().isEmpty())
        list = line;

    qsizetype pos = AfterNth(list, QLatin1Char(','), kLeadingFields);
    while (pos >= 0 && pos <= list.size()) {
        const QStringView raw = FieldFrom(list, pos, QLatin1Char(','));
        pos += raw.size() + 1;
        QStringView field = raw.trimmed();
        if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
            field = field.sliced(1, field.size() - 2).trimmed();
        if (field.isEmpty())
            continue;
        if (!AddImportRow(result, FirstColumnRow(field.toString())))
            return result;
    }
    if (result.rows.empty())
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
