/*
 * Stand-alone, stateless string helpers, each taking a QString and returning a new one or a count,
 * with no state shared between calls. LinkifyText is the only one built from smaller pieces: it
 * walks the text once, using SchemeAt to spot an address, EndsAddress to find where it stops, and
 * EscapeHtml to escape it before wrapping. The remaining helpers are single replacements or scans
 * over the standard Qt string and folder classes.
 */
#include "core/foundation/TBUtils.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QDirIterator>

namespace pw {

QString VehicleTypeName(const QString& code)
{
    if (code == QLatin1String("mc"))
        return Tr("motorcycle");
    if (code == QLatin1String("sidecar"))
        return Tr("sidecar");
    if (code == QLatin1String("gokart"))
        return Tr("kart");
    if (code == QLatin1String("car"))
        return Tr("car");
    return Tr("<none>");
}

QString SafeFileName(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("å"), QStringLiteral("a"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("ä"), QStringLiteral("a"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("ö"), QStringLiteral("o"), Qt::CaseInsensitive);
    result.replace(QLatin1Char(':'), QLatin1Char('-'));
    for (const char c : {'/', '*', '?', '\\', '|', '"'})
        result.replace(QLatin1Char(c), QLatin1Char('_'));
    return result;
}

QString ColorToHtml(quint32 colour)
{
    // Formats only the lowest byte of its argument, so each shift below selects one channel;
    // 0x00336699 gives "99", "66", "33", hence "#996633".
    const auto hex = [](quint32 byte) {
        return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return QLatin1Char('#') + hex(colour) + hex(colour >> 8) + hex(colour >> 16);
}

QString TextToHtmlBreaks(const QString& text)
{
    QString result = text;
    // A lone LF or CR is left as it is.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    return result;
}

namespace {

// Only & < > and the double quote are replaced; the reserve is a lower bound, as each replacement
// lengthens the output.
QString EscapeHtml(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool EndsAddress(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// Length of the scheme that starts an address at pos, or 0.
qsizetype SchemeAt(const QString& text, qsizetype pos)
{
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (QStringView(text).mid(pos).startsWith(scheme))
            return scheme.size();
    }
    return 0;
}

} // namespace

QString LinkifyText(const QString& text)
{
    // One pass from left to right: each address is wrapped where it stands, so repeated addresses or
    // an address that is the start of another can never end up inside an anchor already written.
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype scheme = SchemeAt(text, i);
        if (scheme == 0) {
            // Text outside addresses is copied unescaped, one character at a time.
            out += text[i++];
            continue;
        }
        qsizetype end = i + scheme;
        while (end < text.size() && !EndsAddress(text[end]))
            ++end;
        const QStringView address = QStringView(text).mid(i, end - i);
        if (end == i + scheme) {
            out += address; // a scheme alone is no address
        } else {
            const QString escaped = EscapeHtml(address);
            out += QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">") + escaped +
                   QStringLiteral("</a>");
        }
        // Resuming at the address end means a scheme inside an address already wrapped is never
        // matched again.
        i = end;
    }
    return out;
}

QString MarkCaptionDirty(const QString& caption)
{
    if (caption.isEmpty() || caption.endsWith(QLatin1Char('*')))
        return caption;
    return caption + QLatin1Char('*');
}

QString UnmarkCaptionDirty(const QString& caption)
{
    // Strips just one mark, so "Name**" becomes "Name*".
    return caption.endsWith(QLatin1Char('*')) ? caption.chopped(1) : caption;
}

int CountChar(const QString& text, QChar c)
{
    return static_cast<int>(text.count(c));
}

int CountSubText(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    // Continuing past the whole match keeps counts non-overlapping: "aa" in "aaaa" counts 2, not
    // 3.
    while ((from = text.indexOf(sub, from)) >= 0) {
        ++count;
        from += sub.size();
    }
    return count;
}

QString ExtractField(const QString& line, int k, QChar delimiter)
{
    if (k < 0)
        return {};
    qsizetype start = 0;
    // Skips k delimiters; with line "a; b ;c", delimiter ';' and k = 1, start is 2 and end is 5,
    // giving " b " trimmed to "b".
    for (int i = 0; i < k; ++i) {
        const qsizetype at = line.indexOf(delimiter, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    qsizetype end = line.indexOf(delimiter, start);
    if (end < 0)
        end = line.size();
    return line.mid(start, end - start).trimmed();
}

void FindFilesRecursive(QStringList* list, const QString& folder, const QString& pattern)
{
    if (!list || folder.isEmpty())
        return;
    // The folder is cleaned first, so a trailing separator does not double the one that joins it
    // to each relative path; hidden files are included.
    QDirIterator it(QDir::cleanPath(folder), QStringList{pattern}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        list->append(it.next());
}

bool IsDateText(const QString& text)
{
    return ParseDateText(text);
}

} // namespace pw
