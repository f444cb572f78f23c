/*
 * Escapes plain text into markup and turns the finished page into bytes. ToHTML, ToHTMLAttribute
 * and ToScriptString escape text for body text, attribute values and quoted script strings.
 * NotesToHtml also turns line breaks and web addresses into markup, and the Href factories
 * percent-encode link targets. EncodeHtml then maps the whole page to one byte per character where
 * possible, and to numeric references otherwise.
 */
#include "core/reports/Html.h"

#include <QDir>
#include <QUrl>

namespace pw {

namespace {

// Characters 0x80..0x9F of Windows-1252 with their byte; the five unassigned bytes are left out, so
// the C1 controls of the same value are written as references.
struct HighChar {
    char16_t unicode;
    char byte;
};
constexpr HighChar kHighChars[] = {{0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'},
                                   {0x2026, '\x85'}, {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'},
                                   {0x2030, '\x89'}, {0x0160, '\x8A'}, {0x2039, '\x8B'}, {0x0152, '\x8C'},
                                   {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'}, {0x201C, '\x93'},
                                   {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
                                   {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'},
                                   {0x0153, '\x9C'}, {0x017E, '\x9E'}, {0x0178, '\x9F'}};

QString NumericReference(char32_t code)
{
    // The code is written in decimal, so 65 gives "&#65;".
    return QStringLiteral("&#%1;").arg(static_cast<quint32>(code));
}

// The Latin-1 symbols and letters that the report escaping writes as numeric references.
bool HasNumericReference(char16_t c)
{
    switch (c) {
    case 163: // £
    case 167: // §
    case 169: // ©
    case 171: // «
    case 174: // ®
    case 176: // °
    case 177: // ±
    case 178: // ²
    case 179: // ³
    case 181: // µ
    case 187: // »
    case 188: // ¼
    case 189: // ½
    case 191: // ¿
    case 223: // ß
        return true;
    default:
        return (c >= 192 && c <= 207) || (c >= 209 && c <= 214) || (c >= 217 && c <= 221) ||
               (c >= 224 && c <= 239) || (c >= 241 && c <= 247) || (c >= 249 && c <= 253);
    }
}

// The markup characters always become references. A few characters get named entities,
// HasNumericReference chooses more for decimal references, and everything else is copied
// unchanged.
void AppendEscaped(QString& out, QChar ch)
{
    const char16_t c = ch.unicode();
    switch (c) {
    case u'&':
        out += QLatin1String("&amp;");
        return;
    case u'"':
        out += QLatin1String("&quot;");
        return;
    case u'\'':
        // Attributes of the reports are quoted either way; an apostrophe must not end one.
        out += QLatin1String("&#39;");
        return;
    case u'<':
        out += QLatin1String("&lt;");
        return;
    case u'>':
        out += QLatin1String("&gt;");
        return;
    case u'^':
        out += QLatin1String("&#136;");
        return;
    case u'~':
        out += QLatin1String("&#152;");
        return;
    case 255:
        out += QLatin1String("&#255;");
        return;
    case 224:
        out += QLatin1String("&agrave;");
        return;
    case 231:
        out += QLatin1String("&ccedil;");
        return;
    case 233:
        out += QLatin1String("&eacute;");
        return;
    case 232:
        out += QLatin1String("&egrave;");
        return;
    case 234:
        out += QLatin1String("&ecirc;");
        return;
    case 249:
        out += QLatin1String("&ugrave;");
        return;
    case 235:
        out += QLatin1String("&euml;");
        return;
    case 0x2122:
        out += QLatin1String("&#8482;");
        return;
    default:
        // A character copied here may still become a reference in EncodeHtml if it has no byte of
        // its own.
        if (HasNumericReference(c))
            out += NumericReference(c);
        else
            out += ch;
    }
}

// Markup escaping only, for the visible text of a web address: "~" must stay a tilde there.
void AppendBasicEscaped(QString& out, QChar ch)
{
    switch (ch.unicode()) {
    case u'&':
        out += QLatin1String("&amp;");
        break;
    case u'"':
        out += QLatin1String("&quot;");
        break;
    case u'\'':
        out += QLatin1String("&#39;");
        break;
    case u'<':
        out += QLatin1String("&lt;");
        break;
    case u'>':
        out += QLatin1String("&gt;");
        break;
    default:
        out += ch;
    }
}

// A web address as an attribute value: bytes that may not stand in an address are percent-encoded
// (UTF-8), "&" becomes a reference; "~", "&", "?" and "#" keep their meaning for the browser.
QString WebAddressMarkup(QStringView address)
{
    // Each UTF-8 byte is handled separately, so a non-ASCII character becomes several %XX groups;
    // a space gives %20 and a backslash %5C.
    static const QByteArray unsafe = QByteArrayLiteral("\"'<>\\`{|}^");
    QString out;
    const QByteArray bytes = address.toUtf8();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u <= 0x20 || u >= 0x7F || unsafe.contains(b))
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else if (b == '&')
            out += QLatin1String("&amp;");
        else
            out += QLatin1Char(b);
    }
    return out;
}

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Length of the scheme of a web address starting at pos, or 0.
qsizetype WebSchemeAt(const QString& text, qsizetype pos)
{
    const QStringView rest = QStringView(text).mid(pos);
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (rest.startsWith(scheme, Qt::CaseInsensitive))
            return scheme.size();
    }
    return 0;
}

bool EndsWebAddress(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || IsLineBreak(c);
}

} // namespace

// Building Html from a QString always escapes it; only the Trusted tag skips escaping.
Html::Html(const QString& text) : Html(ToHTML(text)) {}

Html Html::Number(qint64 value)
{
    return Html(Trusted{}, QString::number(value));
}

Html ToHTML(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text)
        AppendEscaped(out, c);
    return Html(Html::Trusted{}, std::move(out));
}

Html ToHTMLAttribute(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        // In attributes, control characters become numeric references, so they survive as
        // characters inside the quoted value.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += NumericReference(c.unicode());
        else
            AppendEscaped(out, c);
    }
    return Html(Html::Trusted{}, std::move(out));
}

// Works in two layers. Backslash escapes make the text a valid single-quoted script string, and
// ToHTMLAttribute then makes that valid inside a double-quoted attribute. For example, it's
// becomes it\'s and then it\&#39;s, and the browser removes the attribute layer before the script
// runs.
Html ToScriptString(QStringView text)
{
    QString script;
    script.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'\'' || u == u'"') {
            script += QLatin1Char('\\');
            script += c;
        } else if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029) {
            script += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        } else {
            script += c;
        }
    }
    return ToHTMLAttribute(script);
}

Html NotesToHtml(const QString& notes)
{
    // Addresses are found in the plain text, before any escaping, so that the escaping of the text
    // around them ("~" as a small tilde, "&" as a reference) can never break an address.
    QString out;
    out.reserve(notes.size() + notes.size() / 4);
    qsizetype i = 0;
    while (i < notes.size()) {
        const QChar c = notes[i];
        if (IsLineBreak(c)) {
            out += QLatin1String("<BR>");
            // CR LF counts as one break, and a lone CR or LF also gives one <BR>. For example,
            // "a\r\n\nb" gives "a<BR><BR>b".
            i +=
                (c == QLatin1Char('\r') && i + 1 < notes.size() && notes[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            continue;
        }
        const qsizetype scheme = WebSchemeAt(notes, i);
        qsizetype end = i + scheme;
        // An address runs from its scheme up to the next space, tab or line break, so trailing
        // punctuation becomes part of it.
        while (scheme > 0 && end < notes.size() && !EndsWebAddress(notes[end]))
            ++end;
        if (scheme == 0 || end == i + scheme) {
            AppendEscaped(out, c);
            ++i;
            continue;
        }
        const QStringView address = QStringView(notes).mid(i, end - i);
        // The address appears twice: percent-encoded in HREF, and markup-escaped as visible text
        // with "~" kept as typed.
        out += QLatin1String("<A HREF=\"") + WebAddressMarkup(address) + QLatin1String("\">");
        for (const QChar a : address)
            AppendBasicEscaped(out, a);
        out += QLatin1String("</A>");
        i = end;
    }
    return Html(Html::Trusted{}, std::move(out));
}

Href Href::File(const QString& fileName, const QString& anchor)
{
    // toPercentEncoding keeps only unreserved ASCII characters, so a "/" in the name becomes %2F
    // rather than a folder separator.
    QString markup = QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    if (!anchor.isEmpty())
        markup += QLatin1Char('#') + QString::fromLatin1(QUrl::toPercentEncoding(anchor));
    return Href(std::move(markup));
}

Href Href::Anchor(const QString& anchor)
{
    return Href(QLatin1Char('#') + QString::fromLatin1(QUrl::toPercentEncoding(anchor)));
}

Href Href::LocalFile(const QString& absolutePath)
{
    QString path = QDir::fromNativeSeparators(absolutePath);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/')); // a drive letter: file:///C:/...
    return Href(QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/:")));
}

std::optional<Href> Href::Web(const QString& address)
{
    const QString a = address.trimmed();
    for (const QLatin1String scheme :
         {QLatin1String("http://"), QLatin1String("https://"), QLatin1String("mailto:")}) {
        if (a.size() > scheme.size() && a.startsWith(scheme, Qt::CaseInsensitive))
            return Href(WebAddressMarkup(a));
    }
    return std::nullopt;
}

QByteArray EncodeHtml(QStringView markup)
{
    QByteArray out;
    out.reserve(markup.size());
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const char16_t c = markup[i].unicode();
        // ASCII and 0xA0..0xFF are written as their own byte. 0x80..0x9F and everything above 0xFF
        // go through the table, or else a numeric reference.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char32_t code = c;
        // A surrogate pair is combined so that it gives one reference: U+1F600 gives "&#128512;".
        if (QChar::isHighSurrogate(c) && i + 1 < markup.size() && markup[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, markup[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            code = 0xFFFD; // half a pair carries no character
        }
        bool written = false;
        for (const HighChar& h : kHighChars) {
            if (h.unicode == code) {
                out += h.byte;
                written = true;
                break;
            }
        }
        // Everything the table lacks becomes a decimal reference, which is plain ASCII. This
        // includes the control characters whose bytes the table leaves out.
        if (!written)
            out += NumericReference(code).toLatin1();
    }
    return out;
}

} // namespace pw
