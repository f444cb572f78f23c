/*
 * Finds a picture's pixel size from the first bytes of its file. PictureSizeOf picks the format by
 * its leading signature and hands the bytes to one reader, which takes width and height from fixed
 * header offsets using the endian helpers. Each reader checks the buffer length before reading.
 * All readers except IcoSize pass their result through Checked, so a cut-short header, or a side
 * of 0 or above 65535, gives nothing.
 */
#include "core/reports/PictureSize.h"

#include <QFile>

namespace pw {

namespace {

// JPEG files may carry large metadata segments before the frame header; this is far beyond them.
constexpr qint64 kMaxBytesRead = 16 * 1024 * 1024;
constexpr int kMaxSide = 65535;

quint32 Byte(QByteArrayView b, qsizetype at)
{
    return static_cast<unsigned char>(b[at]);
}

quint32 Be16(QByteArrayView b, qsizetype at)
{
    return (Byte(b, at) << 8) | Byte(b, at + 1);
}

quint32 Be32(QByteArrayView b, qsizetype at)
{
    return (Be16(b, at) << 16) | Be16(b, at + 2);
}

quint32 Le16(QByteArrayView b, qsizetype at)
{
    return Byte(b, at) | (Byte(b, at + 1) << 8);
}

quint32 Le32(QByteArrayView b, qsizetype at)
{
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

// The 64-bit parameters let a negative BMP width, or a huge 32-bit PNG side, be refused before it
// is narrowed to int.
std::optional<QSize> Checked(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<QSize> PngSize(QByteArrayView b)
{
    // The first chunk's type sits at 12, after the 8-byte signature and the 4-byte chunk length;
    // width and height follow as big-endian values at 16 and 20.
    if (b.size() < 24 || b.sliced(12, 4) != QByteArrayView("IHDR"))
        return std::nullopt;
    return Checked(Be32(b, 16), Be32(b, 20));
}

std::optional<QSize> GifSize(QByteArrayView b)
{
    if (b.size() < 10)
        return std::nullopt;
    return Checked(Le16(b, 6), Le16(b, 8));
}

std::optional<QSize> BmpSize(QByteArrayView b)
{
    if (b.size() < 26)
        return std::nullopt;
    // The DIB header's size, just after the 14-byte file header, picks the layout; for any size
    // but 12, width is a signed 32-bit value at 18 and height one at 22.
    const quint32 header = Le32(b, 14);
    if (header == 12) // the old core header: 16-bit sizes
        return Checked(Le16(b, 18), Le16(b, 20));
    // A negative height marks a picture stored top-down.
    const qint64 height = static_cast<qint32>(Le32(b, 22));
    return Checked(static_cast<qint32>(Le32(b, 18)), height < 0 ? -height : height);
}

std::optional<QSize> IcoSize(QByteArrayView b)
{
    if (b.size() < 6)
        return std::nullopt;
    const qsizetype count = Le16(b, 4);
    std::optional<QSize> largest;
    // Entries are 16 bytes each, starting at offset 6. Of 16x16, 48x48 and 256x256 entries, the
    // largest area wins; on equal areas the first is kept, and with no entries the result is
    // nothing.
    for (qsizetype i = 0; i < count && 6 + i * 16 + 2 <= b.size(); ++i) {
        const qsizetype at = 6 + i * 16;
        // 0 stands for 256 pixels.
        const int w = Byte(b, at) == 0 ? 256 : static_cast<int>(Byte(b, at));
        const int h = Byte(b, at + 1) == 0 ? 256 : static_cast<int>(Byte(b, at + 1));
        if (!largest || w * h > largest->width() * largest->height())
            largest = QSize(w, h);
    }
    return largest;
}

std::optional<QSize> JpegSize(QByteArrayView b)
{
    qsizetype at = 2;
    while (at + 1 < b.size()) {
        if (Byte(b, at) != 0xFF)
            return std::nullopt;
        const quint32 marker = Byte(b, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a length
        if (marker == 0xD9 || marker == 0xDA || at + 2 > b.size())
            return std::nullopt; // end of image or scan data before any frame header
        const qsizetype length = Be16(b, at);
        // A length under 2 would not step past its own field, so it is refused rather than looped
        // on.
        if (length < 2)
            return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 7 > b.size())
                return std::nullopt;
            // Precision comes first, then height at +3 and width at +5; for example, the bytes 00
            // 11 08 01 E0 02 80 give 640x480.
            return Checked(Be16(b, at + 5), Be16(b, at + 3));
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<QSize> PictureSizeOf(QByteArrayView b)
{
    if (b.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n")))
        return PngSize(b);
    if (b.startsWith(QByteArrayView("GIF87a")) || b.startsWith(QByteArrayView("GIF89a")))
        return GifSize(b);
    if (b.startsWith(QByteArrayView("BM")))
        return BmpSize(b);
    if (b.size() >= 3 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF)
        return JpegSize(b);
    // ICO has no magic text, only the words 0 and 1, so it is tried last, after the formats with
    // distinct signatures.
    if (b.size() >= 4 && Le16(b, 0) == 0 && Le16(b, 2) == 1)
        return IcoSize(b);
    return std::nullopt;
}

std::optional<QSize> PictureFileSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PictureSizeOf(file.read(kMaxBytesRead));
}

} // namespace pw
