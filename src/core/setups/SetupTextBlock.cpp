#include "core/setups/SetupTextBlock.h"

#include "core/foundation/PlainText.h"
#include "core/foundation/TagParser.h"

namespace pw {

namespace {

constexpr QChar kEscape = u'\\';

// The reader trims everything up to the blank, control characters included.
QStringView TrimLikeReader(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= ' ')
        ++b;
    while (e > b && text[e - 1].unicode() <= ' ')
        --e;
    return text.sliced(b, e - b);
}

bool SameAsciiFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char16_t>(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char16_t>(y + ('a' - 'A'));
        if (x != y)
            return false;
    }
    return true;
}

bool ReadsAsHeading(QStringView line)
{
    const QStringView t = TrimLikeReader(line);
    return t.size() >= 2 && t.front() == u'[' && t.back() == u']';
}

// The reader's end line of a block: the block's key before the first "=", and the end marker as the
// trimmed text up to the last ";".
bool ReadsAsEndLine(QStringView line, QStringView key, QStringView endMarker)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const qsizetype semi = line.lastIndexOf(u';');
    if (semi <= eq)
        return false;
    return SameAsciiFolded(line.first(eq), key) &&
           TrimLikeReader(line.sliced(eq + 1, semi - eq - 1)) == endMarker;
}

// Lines that start with the escape followed by such a line are escaped too, so that taking the
// escape off on reading is never ambiguous.
bool NeedsEscape(QStringView line, QStringView key, QStringView endMarker)
{
    for (;;) {
        if (ReadsAsHeading(line) || ReadsAsEndLine(line, key, endMarker))
            return true;
        if (!line.startsWith(kEscape))
            return false;
        line = line.sliced(1);
    }
}

} // namespace

QString EscapeBlockLine(const QString& line, const QString& key, const QString& endMarker)
{
    return NeedsEscape(line, key, endMarker) ? kEscape + line : line;
}

QString UnescapeBlockLine(const QString& line, const QString& key, const QString& endMarker)
{
    if (line.startsWith(kEscape) && NeedsEscape(QStringView(line).sliced(1), key, endMarker))
        return line.mid(1);
    return line;
}

QString ReadTextBlock(TTxtParser& reader, const QString& section, const QString& key,
                      const TextBlockMarkers& markers)
{
    QStringList lines = reader.ReadBlock(section, key, markers.begin, markers.end);
    for (QString& line : lines)
        line = UnescapeBlockLine(line, key, markers.end);
    return lines.join(QStringLiteral("\r\n"));
}

void WriteTextBlock(TTxtParser& writer, const QString& key, const TextBlockMarkers& markers,
                    const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    QStringList lines = NotesLines(text);
    for (QString& line : lines)
        line = EscapeBlockLine(line, key, markers.end);
    writer.WriteBlock(key, markers.begin, markers.end, lines);
}

} // namespace pw
