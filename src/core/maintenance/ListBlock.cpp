/*
 * Reads one list block from a parsed text file: ReadListBlock first checks that the key's value is
 * the begin marker, then finds that key line among the section's raw lines and collects the lines
 * after it up to the end line.
 */
#include "core/maintenance/ListBlock.h"

#include "core/foundation/TagParser.h"

namespace pw {

namespace {

// "key=value;" with blanks around the key and the value allowed.
bool IsKeyLine(const QString& line, const QString& key, const QString& value)
{
    const QString t = line.trimmed();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // The value is what lies between the first "=" and the final ";", e.g. " item_list =
    // item_list_begin ;" matches key item_list and value item_list_begin.
    if (eq < 0 || !t.endsWith(QLatin1Char(';')))
        return false;
    return t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0 &&
           t.mid(eq + 1, t.size() - eq - 2).trimmed().compare(value, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList ReadListBlock(TTxtParser& reader, const QString& section, const QString& key,
                          const QString& beginMarker, const QString& endMarker)
{
    QStringList rows;
    if (reader.ReadId(section, key).compare(beginMarker, Qt::CaseInsensitive) != 0)
        return rows;
    const QStringList lines = reader.SectionLines(section);
    qsizetype i = 0;
    while (i < lines.size() && !IsKeyLine(lines[i], key, beginMarker))
        ++i;
    // The end line is compared as a whole after trimming, so blanks inside it, as in "key = end;",
    // do not end the list.
    const QString endLine = key + QLatin1Char('=') + endMarker + QLatin1Char(';');
    for (++i; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.compare(endLine, Qt::CaseInsensitive) == 0)
            break;
        if (!trimmed.isEmpty())
            rows << line;
    }
    return rows;
}

} // namespace pw
