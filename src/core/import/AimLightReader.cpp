// AIM Light Analyzer reports: each time stands after a " / " as nine characters "mm.ss.zzz" around
// the next "."; several may share a line.
#include "core/import/ReaderSupport.h"

namespace pw {

ImportRows ReadAimLightFile(QByteArrayView bytes, int /*splitCount*/, const QString& fileName)
{
    ImportRows result;
    result.splitCount = 0;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView view;
    const QString separator = QStringLiteral(" / ");
    while (lines.Next(view)) {
        // Control characters become "|" and the line's last character is not part of any time.
        QString line = view.toString();
        for (QChar& c : line) {
            if (c.unicode() < 10)
                c = QLatin1Char('|');
        }
        line.chop(1);

        qsizetype from = 0;
        for (;;) {
            const qsizetype at = line.indexOf(separator, from);
            if (at < 0)
                break;
            const qsizetype dot = line.indexOf(QLatin1Char('.'), at + separator.size());
            if (dot < 0)
                break;
            const qsizetype start = dot - 2; // after the separator, so never before the line's start
            QString time = line.mid(start, 9);
            time[2] = QLatin1Char(':');
            if (!AddImportRow(result, FirstColumnRow(time.trimmed())))
                return result;
            from = start + 9; // a time is taken once, even when two separators lead to it
        }
    }
    if (result.rows.empty())
        result.message = FailedReadingMessage(fileName);
    return result;
}

} // namespace pw
