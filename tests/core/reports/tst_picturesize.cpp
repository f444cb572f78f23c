// Picture sizes read from file headers: each kind a logotype may be, and headers that are cut short,
// lie about their length or give no usable size.
#include "core/reports/PictureSize.h"

#include <QTest>

using namespace pw;

namespace {

// Two bytes, low byte first, e.g. 640 gives 0x80 0x02.
QByteArray Le16(int v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}

// Low half first; for -45 the two halves are 0xFFD3 and 0xFFFF, giving D3 FF FF FF, so negative
// sizes can be encoded too.
QByteArray Le32(qint32 v)
{
    return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF);
}

// Two bytes, high byte first, as JPEG stores its numbers.
QByteArray Be16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xFF)) + QByteArray(1, char(v & 0xFF));
}

// "BM" and 12 zero bytes fill the file header, so the info header size, width and height land at
// offsets 14, 18 and 22; 8 trailing zero bytes pad the data.
QByteArray Bmp(qint32 headerSize, qint32 width, qint32 height)
{
    return QByteArray("BM") + QByteArray(12, '\0') + Le32(headerSize) + Le32(width) + Le32(height) +
           QByteArray(8, '\0');
}

// Start-of-frame segment: marker, length 17, precision 8, then height before width as the segment
// stores them, hence the argument order.
QByteArray JpegFrame(int height, int width)
{
    return QByteArray("\xFF\xC0", 2) + Be16(17) + QByteArray("\x08", 1) + Be16(height) + Be16(width) +
           QByteArray(12, '\0');
}

const QByteArray kJpegStart("\xFF\xD8", 2);
// The segment length 16 counts the 2 length bytes, the 5 of "JFIF\0" and 9 zero bytes.
const QByteArray kApp0 = QByteArray("\xFF\xE0", 2) + Be16(16) + QByteArray("JFIF\0", 5) + QByteArray(9, '\0');

} // namespace

class TestPictureSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // An invalid QSize means "no size", which absent results also map to.
        const QSize none;
        // A 3 by 2 picture read from the test data.
        QFile png(QStringLiteral(PW_TEST_DATA_DIR "/reports/logo.png"));
        png.open(QIODevice::ReadOnly);
        const QByteArray logo = png.readAll();
        QTest::newRow("PNG") << logo << QSize(3, 2);
        // The 8-byte signature and 8 bytes of chunk length and type put the width at 16..19 and
        // the height at 20..23, so 20 bytes lack the height.
        QTest::newRow("PNG cut inside its header") << logo.left(20) << none;
        QTest::newRow("GIF") << QByteArray("GIF89a") + Le16(640) + Le16(480) << QSize(640, 480);
        QTest::newRow("BMP") << Bmp(40, 120, 45) << QSize(120, 45);
        // A negative height marks rows stored top-down; the size uses its magnitude.
        QTest::newRow("BMP stored top-down") << Bmp(40, 120, -45) << QSize(120, 45);
        // A 12-byte header holds width and height as 16-bit values, not 32-bit.
        QTest::newRow("BMP with the old core header")
            << QByteArray("BM") + QByteArray(12, '\0') + Le32(12) + Le16(64) + Le16(32) + QByteArray(8, '\0')
            << QSize(64, 32);
        QTest::newRow("BMP of negative width") << Bmp(40, -5, 45) << none;
        // The reader steps over the metadata segment by its length to reach the frame.
        QTest::newRow("JPEG after a metadata segment")
            << kJpegStart + kApp0 + JpegFrame(45, 120) << QSize(120, 45);
        // The extra 0xFF is a fill byte, and the table segment of length 4 is skipped whole.
        QTest::newRow("JPEG with fill bytes and a table before the frame")
            << kJpegStart + QByteArray("\xFF\xFF", 2) + QByteArray("\xFF\xC4", 2) + Be16(4) +
                   QByteArray(2, '\0') + JpegFrame(600, 800)
            << QSize(800, 600);
        // A length of 60000 runs past the 14 bytes that follow, so no size is read.
        QTest::newRow("JPEG whose segment runs past the end")
            << kJpegStart + QByteArray("\xFF\xE1", 2) + Be16(60000) + QByteArray(10, '\0') << none;
        // Scan data before any frame gives no size, even though a frame follows it.
        QTest::newRow("JPEG with scan data before any frame")
            << kJpegStart + QByteArray("\xFF\xDA", 2) + Be16(8) + QByteArray(6, '\0') + JpegFrame(1, 1)
            << none;
        // A length of 1 is smaller than the two bytes of the length field itself.
        QTest::newRow("JPEG segment length below its own size")
            << kJpegStart + QByteArray("\xFF\xE0", 2) + Be16(1) << none;
        // Header: reserved 0, type 1, two entries of 16 bytes; the first is 16 by 16, the second
        // stores 0 by 0, which means 256, and the largest entry wins.
        QTest::newRow("ICO: the largest entry, 0 meaning 256")
            << QByteArray(2, '\0') + Le16(1) + Le16(2) + QByteArray("\x10\x10", 2) + QByteArray(14, '\0') +
                   QByteArray(2, '\0') + QByteArray(14, '\0')
            << QSize(256, 256);
        // The count says 60000 but only one entry's first bytes follow; those still give 32 by 24.
        QTest::newRow("ICO claiming more entries than it holds")
            << QByteArray(2, '\0') + Le16(1) + Le16(60000) + QByteArray("\x20\x18", 2) << QSize(32, 24);
        // The width field is overwritten with 0, which gives no size.
        QTest::newRow("PNG of width 0") << logo.left(16) + Le32(0) + logo.mid(20) << none;
        QTest::newRow("unknown kind") << QByteArray("<svg></svg>") << none;
        QTest::newRow("empty") << QByteArray() << none;
    }
    void sizes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        // The result is an optional; value_or turns an absent size into the invalid QSize of the
        // table.
        const auto read = PictureSizeOf(bytes);
        QCOMPARE(read.value_or(QSize()), size);
    }

    void missingFile() { QVERIFY(!PictureFileSize(QStringLiteral("/nonexistent/logo.png"))); }
};

QTEST_GUILESS_MAIN(TestPictureSize)
#include "tst_picturesize.moc"
