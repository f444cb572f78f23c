#include "core/foundation/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace pw {

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value, as
// the platform's own conversion does. 0xA0..0xFF equal Latin-1.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool HasUtf8Bom(QByteArrayView bytes)
{
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
           static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF;
}

enum class Utf16 { No, LittleEndian, BigEndian };

Utf16 Utf16Bom(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return Utf16::No;
    const auto a = static_cast<unsigned char>(bytes[0]);
    const auto b = static_cast<unsigned char>(bytes[1]);
    if (a == 0xFF && b == 0xFE)
        return Utf16::LittleEndian;
    if (a == 0xFE && b == 0xFF)
        return Utf16::BigEndian;
    return Utf16::No;
}

// The text after the byte order mark. A last odd byte cannot be a character: it shows as U+FFFD.
QString DecodeUtf16(QByteArrayView bytes, Utf16 order)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 2;
    const qsizetype units = (bytes.size() - 2) / 2;
    QString out(units, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < units; ++i, p += 2) {
        const char16_t unit = order == Utf16::LittleEndian ? static_cast<char16_t>(p[0] | (p[1] << 8))
                                                           : static_cast<char16_t>((p[0] << 8) | p[1]);
        dst[i] = QChar(unit);
    }
    if ((bytes.size() - 2) % 2 != 0)
        out.append(QChar::ReplacementCharacter);
    return out;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Most stored text is ASCII: step over it 32, then eight bytes at a time.
        while (end - p >= 32) {
            quint64 w[4];
            std::memcpy(w, p, 32);
            if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL)
                break;
            p += 32;
        }
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t min;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const unsigned char cc = p[i];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        dst[i] = (c >= 0x80 && c <= 0x9F) ? QChar(kHighControls[c - 0x80]) : QChar(char16_t(c));
    }
    return out;
}

QString DecodeFileText(QByteArrayView bytes)
{
    if (const Utf16 order = Utf16Bom(bytes); order != Utf16::No)
        return DecodeUtf16(bytes, order);
    if (HasUtf8Bom(bytes))
        bytes = bytes.sliced(3);
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeWindows1252(bytes);
}

QByteArray FileBytesToUtf8(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (const Utf16 order = Utf16Bom(view); order != Utf16::No)
        return DecodeUtf16(view, order).toUtf8();
    if (HasUtf8Bom(view)) {
        const QByteArrayView rest = view.sliced(3);
        return IsValidUtf8(rest) ? rest.toByteArray() : DecodeWindows1252(rest).toUtf8();
    }
    return IsValidUtf8(view) ? bytes : DecodeWindows1252(view).toUtf8();
}

bool LooksLikeText(QByteArrayView utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    if (n == 0)
        return true;
    // A NUL anywhere: damaged files are often padded with them, and nearly every binary holds some.
    if (std::memchr(p, 0, static_cast<size_t>(n)))
        return false;
    // The share of other control characters is judged on the start, as a text's kind shows there.
    const qsizetype sample = std::min<qsizetype>(n, 1024);
    qsizetype controls = 0;
    // Byte-sized counters over runs that cannot overflow them let the compiler take 16 or more bytes
    // per step.
    for (qsizetype i = 0; i < sample;) {
        const qsizetype stop = std::min(sample, i + 255);
        unsigned char run = 0;
        for (; i < stop; ++i) {
            const unsigned char c = p[i];
            // Tab, line feed, vertical tab, form feed and carriage return are 9..13; 0x1A ended old files.
            run += static_cast<unsigned char>((c < 0x20) & (static_cast<unsigned char>(c - 9) > 4) &
                                              (c != 0x1A));
        }
        controls += run;
    }
    return controls * 16 <= sample;
}

} // namespace pw
