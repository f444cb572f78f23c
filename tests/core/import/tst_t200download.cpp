// The lap timer's download: the line assembler fed the same bytes in any pieces, its bounds against
// noise, the parser of the lines into the lap table, and captured files read through the same parser.
#include "core/foundation/PwError.h"
#include "core/import/LapTable.h"
#include "core/import/T200Download.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Gives the absolute path of a capture fixture in the test data's import folder.
QString Fixture(const QString& name)
{
    return QFileInfo(QStringLiteral(PW_TEST_DATA_DIR "/import/") + name).absoluteFilePath();
}

// Joins columns 0 to splitCount with "|". A row whose finish is empty ends in "|", for example
// "1:23.030|".
QStringList RowTexts(const ImportRows& read)
{
    QStringList rows;
    for (const LapRow& row : read.rows) {
        QStringList cells;
        for (int c = 0; c <= read.splitCount; ++c)
            cells << row[static_cast<size_t>(c)];
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Builds "LAP nnn MM,SS,hh" from n modulo 1000, padded to three digits, so Record(1, 1, 21, 1) is
// "LAP 001 01,21,01", which is 16 characters. The parse rows show that one character fewer ends
// the records.
QString Record(int n, int minutes, int seconds, int hundredths)
{
    return u"LAP %1 %2,%3,%4"_s.arg(n % 1000, 3, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(hundredths, 2, 10, QLatin1Char('0'));
}

// A download of `count` records, as the timer sends it.
QStringList Download(int count)
{
    // The legend, "RUN 01" and "LAPS" come before the records and "END" comes after them, so count
    // records make count + 4 lines. That is why kMaxLines - 4 records fill the assembler exactly.
    QStringList lines{QString::fromLatin1(kT200Legend), u"RUN 01"_s, u"LAPS"_s};
    for (int i = 1; i <= count; ++i)
        lines << Record(i, 1, 20 + i % 30, i % 100);
    lines << u"END"_s;
    return lines;
}

QByteArray Sent(const QStringList& lines)
{
    // Each line ends in CR LF, the last one included, and the whole is encoded as Latin-1 bytes,
    // the way they arrive from the port.
    return (lines.join(u"\r\n"_s) + u"\r\n"_s).toLatin1();
}

} // namespace

class TestT200Download : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chunkings_data()
    {
        // Each row gives the bytes, the completed lines they must yield, and the unfinished tail
        // left pending.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("pending");
        const QByteArray download = Sent(Download(3));
        QTest::newRow("CR LF line ends") << download << Download(3) << "";
        QTest::newRow("CR alone, LF before and after")
            << QByteArray("\nab\r\ncd\r\r\n\nef") << QStringList{u"ab"_s, u"cd"_s, u""_s} << "ef";
        QTest::newRow("unprintable bytes become ?")
            << QByteArray("a\tb\x01\x7F\xC3\xA9z\r") << QStringList{u"a?b????z"_s} << "";
        QTest::newRow("nothing received") << QByteArray() << QStringList{} << "";
    }
    void chunkings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QString, pending);
        for (const qsizetype piece :
             {qsizetype(1), qsizetype(2), qsizetype(7), std::max<qsizetype>(bytes.size(), 1)}) {
            SerialLineAssembler assembler;
            qsizetype completed = 0;
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                completed +=
                    assembler.Feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
            QCOMPARE(assembler.Lines(), lines);
            QCOMPARE(completed, lines.size());
            QCOMPARE(assembler.PendingLine(), pending);
            QVERIFY(!assembler.Overflowed());
        }
    }

    void bounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linesKept");
        QTest::addColumn<bool>("overflow");
        const QByteArray fullLine(SerialLineAssembler::kMaxLineChars, 'x');
        // Exactly kMaxLineChars characters followed by CR are still kept as one line.
        QTest::newRow("a line at its bound is taken") << QByteArray(fullLine + "\r") << 1 << false;
        // "ok" is kept. The next line is one character over the bound, so it sets the overflow
        // flag and "more" is never collected.
        QTest::newRow("a longer line stops collecting")
            << QByteArray("ok\r" + fullLine + "y\rmore\r") << 1 << true;
        // With no CR at all, the pending line hits the bound, so overflow is set with no line
        // kept.
        QTest::newRow("noise without CR stops collecting") << QByteArray(100'000, 'U') << 0 << true;
        // kMaxLines - 4 records make exactly kMaxLines lines, and one record more goes one line
        // past the bound.
        QTest::newRow("the lines of a full download are taken")
            << Sent(Download(SerialLineAssembler::kMaxLines - 4)) << SerialLineAssembler::kMaxLines << false;
        QTest::newRow("one line more stops collecting")
            << Sent(Download(SerialLineAssembler::kMaxLines - 3)) << SerialLineAssembler::kMaxLines << true;
        // Each CR ends an empty line, so 100,000 of them run past kMaxLines.
        QTest::newRow("empty lines count as lines")
            << QByteArray(100'000, '\r') << SerialLineAssembler::kMaxLines << true;
    }
    void bounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, linesKept);
        QFETCH(bool, overflow);
        SerialLineAssembler assembler;
        assembler.Feed(bytes);
        QCOMPARE(assembler.Lines().size(), linesKept);
        QCOMPARE(assembler.Overflowed(), overflow);
        // The pending text never grows past the per-line bound, overflow or not.
        QVERIFY(assembler.PendingLine().size() <= SerialLineAssembler::kMaxLineChars);
        if (overflow) {
            // Nothing more is collected, and a cleared assembler collects again.
            assembler.Feed("LATE\r");
            QCOMPARE(assembler.Lines().size(), linesKept);
            assembler.Clear();
            assembler.Feed("NEW\r");
            QCOMPARE(assembler.Lines(), QStringList{u"NEW"_s});
            QVERIFY(!assembler.Overflowed());
        }
    }

    void parse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("splitCount");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        const QString legend = QString::fromLatin1(kT200Legend);
        const QStringList ten = Download(10);
        QStringList tenRows;
        for (int i = 1; i <= 10; ++i)
            tenRows << QStringLiteral("1:%1.%2").arg(20 + i % 30).arg(i % 100, 2, 10, QLatin1Char('0')) +
                           u"0"_s;

        // The closing "END" line is never taken as a record.
        QTest::newRow("whole laps: ten records fill ten rows, the last line is never read")
            << ten << 0 << tenRows << "";
        // With one split, records fill the split and then the finish of a row in turn. Three
        // records give record1|record2, then record3 with an empty finish.
        QTest::newRow("one split: split and finish of a row, then the next row")
            << Download(3) << 1 << QStringList{u"1:21.010|1:22.020"_s, u"1:23.030|"_s} << "";
        QTest::newRow("a record of minutes, seconds and hundredths")
            << QStringList{legend, u""_s, u""_s, u"XXXXXXXX01,23,45"_s, u"END"_s} << 0
            << QStringList{u"1:23.450"_s} << "";
        // "LAP 02 01,02,03" is 15 characters, one short of a record, so the records stop there and
        // record 3 after it is not read.
        QTest::newRow("a 15-character line ends the records") << QStringList{legend,
                                                                             u""_s,
                                                                             u""_s,
                                                                             Record(1, 1, 2, 3),
                                                                             u"LAP 02 01,02,03"_s,
                                                                             Record(3, 1, 2, 3),
                                                                             u"END"_s}
                                                              << 0 << QStringList{u"1:02.030"_s} << "";
        QTest::newRow("nothing received") << QStringList{} << 0 << QStringList{} << "";
        QTest::newRow("three lines import nothing")
            << QStringList{legend, u""_s, u""_s} << 0 << QStringList{} << "";
        // A first line that is not kT200Legend is refused, and the message shows both lines and
        // ends with "download mode".
        QTest::newRow("another first line")
            << QStringList{u"LT100RX, M, S,hS"_s, u""_s, u""_s, Record(1, 1, 2, 3), u"END"_s} << 0
            << QStringList{}
            << u"Unrecognized data in first line.\n\nRead:     \tLT100RX, M, S,hS\nExpected: \tLT200RX, M, "
               u"S,hS\n\nPlease make sure you have selected the correct download mode"_s;
        // The line number counts from 1 and includes the legend. The good record before the bad
        // one is not kept either, so all records are checked before any row is filled.
        QTest::newRow("a record that is not digits stops before any row is filled")
            << QStringList{legend, u""_s, u""_s, Record(1, 1, 2, 3), u"LAP 002 01,2?,03"_s, u"END"_s} << 0
            << QStringList{} << u"Unrecognized lap time in line 5: LAP 002 01,2?,03"_s;
        // A split count outside 0 to 3 is refused before any line is read.
        QTest::newRow("a split count below 0 is refused")
            << ten << -1 << QStringList{} << u"The number of split times must be 0, 1, 2 or 3!"_s;
        QTest::newRow("a split count above 3 is refused")
            << ten << 4 << QStringList{} << u"The number of split times must be 0, 1, 2 or 3!"_s;
    }
    void parse()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, splitCount);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        const ImportRows read = ParseT200Data(lines, splitCount);
        QCOMPARE(read.message, message);
        QCOMPARE(RowTexts(read), rows);
        // Even when the data is refused, the split count returned stays within 0 to
        // kMaxImportSplits.
        QVERIFY(read.splitCount >= 0 && read.splitCount <= kMaxImportSplits);
    }

    // Listening on the port stops when the timer's closing line has come.
    void downloadEnd_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ended");
        const QStringList whole = Download(3);
        // The lines end with "END", so listening can stop.
        QTest::newRow("closing line received") << whole << true;
        QTest::newRow("records still coming") << whole.first(whole.size() - 1) << false;
        // The three lines before the records don't end a download.
        QTest::newRow("only the lines before the records") << whole.first(3) << false;
        // Empty lines right after the legend are part of the lead-in, not a closing line.
        QTest::newRow("an empty line before the records is no closing line")
            << QStringList{QString::fromLatin1(kT200Legend), u""_s, u""_s} << false;
        // Once a record has come, an empty line ends the download.
        QTest::newRow("an empty line among the records closes")
            << QStringList{QString::fromLatin1(kT200Legend), u""_s, u""_s, Record(1, 1, 2, 3), u""_s} << true;
        QTest::newRow("nothing received") << QStringList{} << false;
        // A first line that is not the legend also ends the download, so listening stops on
        // garbage.
        QTest::newRow("a first line that is not the legend") << QStringList{u"garbage"_s} << true;
    }
    void downloadEnd()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ended);
        QCOMPARE(T200DownloadEnded(lines), ended);
    }

    // A full memory of the timer passes the table's former 500 rows without losing a lap.
    void fullDownloadFillsTheTable()
    {
        // kMaxLines - 4 records is the most that fits without overflow, given the four lines
        // around them.
        const int records = SerialLineAssembler::kMaxLines - 4;
        SerialLineAssembler assembler;
        assembler.Feed(Sent(Download(records)));
        QVERIFY(!assembler.Overflowed());
        const ImportRows read = ParseT200Data(assembler.Lines(), 0);
        QCOMPARE(read.message, QString());
        LapTable table;
        // ApplyReaderRows returns an empty string when it takes every row.
        QCOMPARE(table.ApplyReaderRows(read), QString());
        QCOMPARE(table.RowCount(), records);
        // Cell rows count from 1. The first record is 01,21,01, which gives "1:21.010".
        QCOMPARE(table.Cell(1, 1), u"1:21.010"_s);
        QCOMPARE(table.Cell(records, 1), u"1:41.010"_s); // record 2001: 01,41,01
        table.SetDriverName(u"Anna"_s);
        // With whole laps, each row gives exactly one entry.
        QCOMPARE(table.Prepare().splits.size(), size_t(records));
    }

    void capturedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("splitCount");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        const QStringList five{u"1:23.450"_s, u"1:22.900"_s, u"1:24.010"_s, u"59.990"_s, u"1:21.500"_s};
        QTest::newRow("good") << "t200_good.txt" << 0 << five << "";
        // One split pairs the five laps, and the last row's finish stays empty.
        QTest::newRow("good with a split")
            << "t200_good.txt" << 1
            << QStringList{u"1:23.450|1:22.900"_s, u"1:24.010|59.990"_s, u"1:21.500|"_s} << "";
        // The same check as for a download, but read from a file the message ends with "correct
        // file".
        QTest::newRow("wrong legend")
            << "t200_wrong_legend.txt" << 0 << QStringList{}
            << u"Unrecognized data in first line.\n\nRead:     \tLT100RX, M, S,hS\nExpected: \tLT200RX, M, "
               u"S,hS\n\nPlease make sure you have selected the correct file"_s;
        QTest::newRow("non-digit record") << "t200_non_digit.txt" << 0 << QStringList{}
                                          << u"Unrecognized lap time in line 6: LAP 003 01,2x,01"_s;
        // The device's rule holds for a capture too: its last line is no record.
        QTest::newRow("no trailing line: the last record is not read")
            << "t200_no_trailer.txt" << 0 << five.first(4) << "";
        QTest::newRow("a short record ends the file's records")
            << "t200_short_record.txt" << 0 << five.first(2) << "";
        // An empty file shows an empty "Read:" field. The Starlane empty fixture serves as any
        // empty file.
        QTest::newRow("empty file") << "starlane_empty.csv" << 0 << QStringList{}
                                    << u"Unrecognized data in first line.\n\nRead:     \t\nExpected: "
                                       u"\tLT200RX, M, S,hS\n\nPlease make "
                                       u"sure you have selected the correct file"_s;
    }
    void capturedFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, splitCount);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        const QString path = Fixture(file);
        // A capture goes through ReadLoggerFile as T200File. Unlike the other readers' messages,
        // these contain no path.
        const ImportRows read =
            ReadLoggerFile(ImportSource::T200File, ReadLoggerFileBytes(path), splitCount, path);
        QCOMPARE(read.message, message);
        QCOMPARE(RowTexts(read), rows);
    }

    void capturedFileBeyondAFullDownload()
    {
        // 3000 records make more lines than SerialLineAssembler::kMaxLines. The capture is refused
        // whole, with the message and no rows, rather than cut off.
        QStringList lines = Download(3000);
        const ImportRows read = ReadT200File(Sent(lines), 0, u"capture.txt"_s);
        QCOMPARE(read.message, u"Too much data received"_s);
        QVERIFY(read.rows.empty());
        // A full memory's capture is still read whole.
        lines = Download(SerialLineAssembler::kMaxLines - 4);
        // A capture of exactly the full-memory line count still reads every record.
        QCOMPARE(ReadT200File(Sent(lines), 0, u"capture.txt"_s).rows.size(),
                 size_t(SerialLineAssembler::kMaxLines - 4));
    }
};

QTEST_GUILESS_MAIN(TestT200Download)
#include "tst_t200download.moc"
