// The readers of today's logger exports (AiM Race Studio, MoTeC i2, Alfano ADA): small hand-written
// files of every layout variant with the laps, notes or message each gives; what the header says of the
// session; the exports published by racers with the laps their own software lists; detection from the
// first lines; and the read that stops at the header's end, in whatever pieces the file arrives.
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/import/CsvRecords.h"
#include "core/import/ExportHeader.h"
#include "core/import/LapTable.h"
#include "core/import/LoggerReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Registering both types lets them serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(pw::ImportSource)
Q_DECLARE_METATYPE(std::optional<pw::ImportSource>)

namespace {

QString Fixture(const QString& name)
{
    // PW_TEST_DATA_DIR is a string literal joined to "/import/" at compile time. The path is made
    // absolute because reader messages embed the file's full name, and the tests compare against
    // that.
    return QFileInfo(QStringLiteral(PW_TEST_DATA_DIR "/import/") + name).absoluteFilePath();
}

QByteArray FixtureBytes(const QString& name)
{
    QFile f(Fixture(name));
    // An unreadable fixture yields empty bytes rather than an early failure, so the comparison
    // that follows reports the mismatch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList RowTexts(const ImportRows& read)
{
    QStringList rows;
    for (const LapRow& row : read.rows) {
        QStringList cells;
        // Cells 0 to splitCount are joined with '|': a row with two splits reads "a|b|c", and
        // whole laps (splitCount 0) give one text per row.
        for (int c = 0; c <= read.splitCount; ++c)
            cells << row[static_cast<size_t>(c)];
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Lap times of a reader's rows (whole laps).
QList<qint64> LapMs(const ImportRows& read)
{
    LapTable table;
    // Rows go through LapTable, as an import does, to turn cell texts into milliseconds. The
    // driver name is set because Prepare refuses a table without one. Prepare throws PwError on a
    // bad cell, so callers catch it.
    table.ApplyReaderRows(read);
    table.SetDriverName(QStringLiteral("Anna"));
    QList<qint64> laps;
    for (qint32 ms : table.Prepare().splits)
        laps << ms;
    return laps;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The note a reader adds when it leaves out a trailing piece that is no complete lap; several rows
// below expect it.
const QString kPartial = QStringLiteral("1 partial lap left out");

} // namespace

class TestExportReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImportSource>("source");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("splitCount");
        QTest::addColumn<bool>("outLap");
        QTest::addColumn<QStringList>("notes");
        // In fixtures() each %s is replaced by the fixture's absolute path before comparing. An
        // empty message means the read succeeded.
        QTest::addColumn<QString>("message"); // %s: the file's full name
        using S = ImportSource;
        const QString failed = QStringLiteral("Failed reading file %s!");
        const QString cutShort = QStringLiteral("The header of file %s is cut short!");
        const QString noMarkers = QStringLiteral("No lap markers in file %s!");
        const QStringList partial{kPartial};

        // Rows are the expected cell texts as RowTexts joins them. The three trailing values are
        // splitCount, firstIsOutLap and the notes.
        QTest::newRow(
            "AiM RS3 quoted: segment times, out lap kept, the segment to the recording's end left out")
            << "aimcsv_rs3_quoted.csv" << S::AimCsv
            << QStringList{u"1:10.500"_s, u"1:04.750"_s, u"1:04.850"_s} << 0 << true << partial << "";
        QTest::newRow("AiM RS3 unquoted with padded lines of commas")
            << "aimcsv_rs3_unquoted_padded.csv" << S::AimCsv
            << QStringList{u"1:01.200"_s, u"59.200"_s, u"59.600"_s} << 0 << true << partial << "";
        QTest::newRow("AiM quoted comment over several lines with empty ones")
            << "aimcsv_multiline_comment.csv" << S::AimCsv
            << QStringList{u"2:05.768"_s, u"1:50.974"_s, u"1:51.829"_s} << 0 << true << partial << "";
        QTest::newRow("AiM RS2 one lap named in its segment, a broken degree sign in the units")
            << "aimcsv_rs2_one_lap.csv" << S::AimCsv << QStringList{u"1:02.345"_s} << 0 << false
            << QStringList{} << "";
        QTest::newRow("AiM export of one chosen lap: no out lap, its end at a beacon")
            << "aimcsv_lap_export.csv" << S::AimCsv << QStringList{u"1:02.345"_s} << 0 << false
            << QStringList{} << "";
        QTest::newRow("AiM beacon markers without segment times")
            << "aimcsv_markers_only.csv" << S::AimCsv << QStringList{u"1:00.500"_s, u"1:00.500"_s} << 0
            << true << partial << "";
        QTest::newRow("AiM without markers") << "aimcsv_no_markers.csv" << S::AimCsv << QStringList{} << 0
                                             << false << QStringList{} << noMarkers;
        QTest::newRow("AiM header cut inside the markers")
            << "aimcsv_truncated.csv" << S::AimCsv << QStringList{} << 0 << false << QStringList{}
            << cutShort;
        // The partial note is still given even though the read fails for lack of a complete lap.
        QTest::newRow("AiM with the partial segment only")
            << "aimcsv_only_partial.csv" << S::AimCsv << QStringList{} << 0 << false << partial
            << "No complete lap in file %s!";
        // A reader given another logger's file must fail with the generic message and no rows, not
        // with a partial result.
        QTest::newRow("AiM reader given a MoTeC file")
            << "motec_outing.csv" << S::AimCsv << QStringList{} << 0 << false << QStringList{} << failed;

        QTest::newRow("MoTeC outing: differences of the markers, the time after the last one left out")
            << "motec_outing.csv" << S::MotecCsv << QStringList{u"1:30.536"_s, u"1:26.807"_s} << 0 << true
            << partial << "";
        QTest::newRow("MoTeC one-lap export: its duration")
            << "motec_one_lap.csv" << S::MotecCsv << QStringList{u"57.200"_s} << 0 << false
            << QStringList{u"The lap time is the export's duration, exact to one sample."_s} << "";
        QTest::newRow("MoTeC outing with one marker")
            << "motec_outing_no_markers.csv" << S::MotecCsv << QStringList{} << 0 << false << QStringList{}
            << noMarkers;
        QTest::newRow("MoTeC header without its empty lines")
            << "motec_truncated.csv" << S::MotecCsv << QStringList{} << 0 << false << QStringList{}
            << cutShort;
        QTest::newRow("MoTeC reader given an AiM file")
            << "aimcsv_rs3_quoted.csv" << S::MotecCsv << QStringList{} << 0 << false << QStringList{}
            << failed;

        QTest::newRow("Alfano summary: lap times in milliseconds, no split set")
            << "alfano_ada_summary.csv" << S::AlfanoAda
            << QStringList{u"1:02.610"_s, u"1:01.460"_s, u"1:01.890"_s} << 0 << false << QStringList{} << "";
        // With splitCount 2, each row holds three cells, e.g. 20.100 + 21.500 + 21.010 for one
        // lap.
        QTest::newRow("Alfano summary: three partials that add up to the lap are its splits")
            << "alfano_ada_summary_splits.csv" << S::AlfanoAda
            << QStringList{u"20.100|21.500|21.010"_s, u"19.900|21.400|20.160"_s} << 2 << false
            << QStringList{} << "";
        // The six partials are dropped with a note, and the lap keeps its whole time in one cell.
        QTest::newRow("Alfano summary: six partials do not fit the table")
            << "alfano_ada_summary_six_partials.csv" << S::AlfanoAda << QStringList{u"1:00.000"_s} << 0
            << false << QStringList{u"Split times left out: the table holds at most 3 per lap."_s} << "";
        QTest::newRow("Alfano Excel: seconds on each lap's first sample, artefacts rounded")
            << "alfano_ada_excel.csv" << S::AlfanoAda
            << QStringList{u"1:02.610"_s, u"1:01.460"_s, u"1:01.200"_s} << 0 << false << QStringList{} << "";
        // A message and rows together: the laps read before the bad one are kept.
        QTest::newRow("Alfano Excel: a lap time that is no number, the laps before stay")
            << "alfano_ada_excel_bad_time.csv" << S::AlfanoAda << QStringList{u"1:02.610"_s} << 0 << false
            << QStringList{} << failed;
        QTest::newRow("Alfano reader given an older Alfano file")
            << "alfano_laps.txt" << S::AlfanoAda << QStringList{} << 0 << false << QStringList{} << failed;
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(ImportSource, source);
        QFETCH(QStringList, rows);
        QFETCH(int, splitCount);
        QFETCH(bool, outLap);
        QFETCH(QStringList, notes);
        QFETCH(QString, message);
        const QString path = Fixture(file);
        // The split count asked for is the file's business with these exports.
        const ImportRows read = ReadLoggerFile(source, ReadLoggerFileBytes(path, source), 1, path);
        QCOMPARE(read.message, QString(message).replace(QLatin1String("%s"), path));
        QCOMPARE(RowTexts(read), rows);
        QCOMPARE(read.splitCount, splitCount);
        QCOMPARE(read.firstIsOutLap, outLap);
        QCOMPARE(read.notes, notes);
        // The whole file gives what its header gives.
        const ImportRows whole = ReadLoggerFile(source, FixtureBytes(file), 1, path);
        QCOMPARE(RowTexts(whole), rows);
        QCOMPARE(whole.message, read.message);
        // Only successful reads are turned into lap times. Each cell becomes one split, so two
        // rows of three cells must give six values.
        if (message.isEmpty()) {
            try {
                // Prepare reports bad cells by throwing. The catch turns that into a test failure
                // that carries its message, not an uncaught exception.
                QCOMPARE(LapMs(read).size(), rows.size() * (splitCount + 1));
            } catch (const PwError& e) {
                QFAIL(qPrintable(e.Message()));
            }
        }
    }

    void sessionInfo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImportSource>("source");
        QTest::addColumn<QString>("start"); // ISO form; empty: none
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("venue");
        using S = ImportSource;
        QTest::newRow("AiM RS3: long English date, 12-hour time, track in Session")
            << "aimcsv_rs3_quoted.csv" << S::AimCsv << "2024-05-04T14:05:00"
            << "Anna"
            << "Lakeside Park";
        QTest::newRow("AiM unquoted: quoted date among padded fields, track in Venue")
            << "aimcsv_rs3_unquoted_padded.csv" << S::AimCsv << "2024-06-02T09:41:00"
            << "Ben Smith"
            << "Lakeside Park";
        QTest::newRow("AiM RS2: month first, seconds, UTF-8 name beside a broken unit further down")
            << "aimcsv_rs2_one_lap.csv" << S::AimCsv << "2024-05-04T14:05:10" << u"Jörg"_s << "Lakeside Park";
        QTest::newRow("MoTeC: day first") << "motec_one_lap.csv" << S::MotecCsv << "2022-10-30T19:49:00"
                                          << "Dana"
                                          << "Lakeside Park";
        QTest::newRow("Alfano summary: the session line")
            << "alfano_ada_summary.csv" << S::AlfanoAda << "2024-05-04T14:05:00"
            << "Ellen"
            << "LAKESIDE PARK";
        // Empty expectations: no start time, no driver, no venue.
        QTest::newRow("Alfano Excel says nothing of the session")
            << "alfano_ada_excel.csv" << S::AlfanoAda << ""
            << ""
            << "";
    }
    void sessionInfo()
    {
        QFETCH(QString, file);
        QFETCH(ImportSource, source);
        QFETCH(QString, start);
        QFETCH(QString, driver);
        QFETCH(QString, venue);
        // The split count passed here is 0, unlike fixtures(); session info must come out the same
        // either way.
        const ImportRows read = ReadLoggerFile(source, FixtureBytes(file), 0, Fixture(file));
        // The start is optional. A missing one compares as an empty string, which matches the
        // empty column in the Alfano Excel row.
        QCOMPARE(read.info.start ? FormatIsoDateTime(*read.info.start) : QString(), start);
        QCOMPARE(read.info.driver, driver);
        QCOMPARE(read.info.venue, venue);
    }

    // A driver field the software fills in when no racer was named names nobody.
    void aimRacerNoneIsNoDriver()
    {
        QByteArray bytes = FixtureBytes(QStringLiteral("aimcsv_rs3_quoted.csv"));
        // The fixture is patched in memory, so no extra file is needed. The replace only takes
        // effect if the fixture holds exactly this byte pattern.
        bytes.replace("\"Racer\",\"Anna\"", "\"Racer\",\"None\"");
        QCOMPARE(ReadAimCsvFile(bytes, 0, QStringLiteral("x.csv")).info.driver, QString());
    }

    void realExports()
    {
        // The published exports sit outside the source tree. Without expected.json the test is
        // skipped, not failed.
        const QString folder = QStringLiteral(PW_SOURCE_DIR "/../shared/real-exports");
        QFile json(folder + QStringLiteral("/expected.json"));
        if (!json.open(QIODevice::ReadOnly))
            QSKIP(qPrintable(u"No published exports beside the clone (%1)"_s.arg(QDir::cleanPath(folder))));
        // expected.json maps each file name to an object with "source" (aim, motec or alfano),
        // "laps" (milliseconds, or null) and an optional "tolerance_ms".
        const QJsonObject expected = QJsonDocument::fromJson(json.readAll()).object();
        QVERIFY(!expected.isEmpty());
        const QHash<QString, ImportSource> sources{{u"aim"_s, ImportSource::AimCsv},
                                                   {u"motec"_s, ImportSource::MotecCsv},
                                                   {u"alfano"_s, ImportSource::AlfanoAda}};
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QString path = folder + QLatin1Char('/') + it.key();
            const QJsonObject entry = it.value().toObject();
            QVERIFY2(sources.contains(entry[u"source"_s].toString()), qPrintable(it.key()));
            const ImportSource source = sources.value(entry[u"source"_s].toString());
            // Detection from the file itself must agree with the recorded source before the file
            // is read with that source's reader.
            QCOMPARE(DetectLoggerFile(path), std::optional<ImportSource>(source));

            // Only the header part is read, as in normal use, and any reader message fails the
            // test with the file's name.
            const ImportRows read = ReadLoggerFile(source, ReadLoggerFileBytes(path, source), 0, path);
            QVERIFY2(read.message.isEmpty(), qPrintable(it.key() + u": "_s + read.message));
            QList<qint64> laps;
            try {
                laps = LapMs(read);
            } catch (const PwError& e) {
                QFAIL(qPrintable(it.key() + u": "_s + e.Message()));
            }
            if (entry[u"laps"_s].isNull()) {
                // A one-lap export without a lap time of its own: the one lap of its duration.
                QVERIFY2(laps.size() == 1, qPrintable(it.key()));
                continue;
            }
            const QJsonArray want = entry[u"laps"_s].toArray();
            // The tolerance defaults to 0 when absent, so lap times must then match to the
            // millisecond. With a tolerance of 1, 62345 is accepted where 62344 is listed.
            const qint64 tolerance = entry[u"tolerance_ms"_s].toInteger(0);
            QVERIFY2(
                laps.size() == want.size(),
                qPrintable(u"%1: %2 laps, %3 expected"_s.arg(it.key()).arg(laps.size()).arg(want.size())));
            for (qsizetype i = 0; i < laps.size(); ++i) {
                // Each lap is compared by its absolute difference, so a reader that is off in
                // either direction by more than the tolerance fails.
                QVERIFY2(std::abs(laps[i] - want[i].toInteger()) <= tolerance,
                         qPrintable(u"%1 lap %2: %3, %4 expected"_s.arg(it.key()).arg(i + 1).arg(laps[i]).arg(
                             want[i].toInteger())));
            }
        }
    }

    void detection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::optional<ImportSource>>("source");
        using S = std::optional<ImportSource>;
        QTest::newRow("AiM quoted") << "aimcsv_rs3_quoted.csv" << S(ImportSource::AimCsv);
        QTest::newRow("AiM unquoted and padded")
            << "aimcsv_rs3_unquoted_padded.csv" << S(ImportSource::AimCsv);
        QTest::newRow("AiM RS2 in capitals") << "aimcsv_rs2_one_lap.csv" << S(ImportSource::AimCsv);
        QTest::newRow("MoTeC") << "motec_outing.csv" << S(ImportSource::MotecCsv);
        QTest::newRow("Alfano summary") << "alfano_ada_summary.csv" << S(ImportSource::AlfanoAda);
        QTest::newRow("Alfano Excel") << "alfano_ada_excel.csv" << S(ImportSource::AlfanoAda);
        QTest::newRow("lap timer capture") << "t200_good.txt" << S(ImportSource::T200File);
        // Older formats and an empty file must yield an empty optional, not a guess.
        QTest::newRow("older Motec lap list") << "motec_laps.csv" << S();
        QTest::newRow("older Alfano export") << "alfano_laps.txt" << S();
        QTest::newRow("older AIM lap list") << "aim_laps.txt" << S();
        QTest::newRow("empty file") << "starlane_empty.csv" << S();
    }
    void detection()
    {
        QFETCH(QString, file);
        QFETCH(std::optional<ImportSource>, source);
        // DetectLoggerFile works from a path. DetectImportSource gets only the first 300 bytes, so
        // detection must never need more of the file.
        QCOMPARE(DetectLoggerFile(Fixture(file)), source);
        // What the first lines say is all the detection looks at.
        QCOMPARE(DetectImportSource(FixtureBytes(file).left(300)), source);
    }

    // The header's end is found the same however the bytes are cut into pieces, also between the CR
    // and the LF of a line end, and between the quotes of a comment.
    void headerEndInPieces_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("piece");
        for (const char* file :
             {"aimcsv_rs3_quoted.csv", "aimcsv_rs3_unquoted_padded.csv", "aimcsv_multiline_comment.csv",
              "motec_outing.csv", "aimcsv_truncated.csv"}) {
            // Pieces of 1 and 2 bytes cut CR LF pairs and quoted text at every possible place. 7
            // is an uneven size. 1 << 20 feeds each fixture in one piece.
            for (int piece : {1, 2, 7, 1 << 20})
                QTest::addRow("%s in pieces of %d", file, piece) << QString::fromLatin1(file) << piece;
        }
    }
    void headerEndInPieces()
    {
        QFETCH(QString, file);
        QFETCH(int, piece);
        const QByteArray bytes = FixtureBytes(file);
        // The finder keeps its state across Feed calls. It returns a negative value until the end
        // is seen, then an offset counted from the start of all bytes fed, which is compared with
        // CsvHeaderEnd over the whole file.
        CsvHeaderEndFinder finder(',');
        qsizetype end = -1;
        // The loop stops as soon as an end is reported. The last piece is clipped, so 100 bytes in
        // pieces of 7 end with a 2-byte piece.
        for (qsizetype at = 0; at < bytes.size() && end < 0; at += piece)
            end =
                finder.Feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(piece, bytes.size() - at)));
        // When a file has no header end, both ways must agree on that, and the line-end check
        // below is skipped.
        QCOMPARE(end, CsvHeaderEnd(bytes, ','));
        if (end >= 0)
            QVERIFY(bytes.first(end).endsWith('\n'));
    }

    // A large export is read up to its header's end, never to its samples.
    void largeExportReadsItsHeaderOnly()
    {
        QTemporaryDir dir;
        const QByteArray header = FixtureBytes(QStringLiteral("aimcsv_rs3_quoted.csv"));
        const qsizetype headerEnd = CsvHeaderEnd(header, ',');
        QVERIFY(headerEnd > 0);
        QByteArray big = header;
        // Sample rows appended after the header must never be read.
        const QByteArray sample = "\"12.345\",\"101.5\",\"88.2\"\r\n";
        // 4096 samples are added per pass until the file reaches at least 24 * 1024 * 1024 bytes.
        while (big.size() < 24 * 1024 * 1024) // beyond what a whole read would take
            big += sample.repeated(4096);
        const QString path = dir.filePath(QStringLiteral("big.csv"));
        QVERIFY(WriteFile(path, big));
        const QByteArray read = ReadLoggerFileBytes(path, ImportSource::AimCsv);
        // The bytes read must be exactly the header prefix, nothing of the samples.
        QCOMPARE(read, header.first(headerEnd));
        QCOMPARE(RowTexts(ReadAimCsvFile(read, 0, path)),
                 (QStringList{u"1:10.500"_s, u"1:04.750"_s, u"1:04.850"_s}));
    }

    void headerWithoutEndIsBounded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("endless.csv"));
        QByteArray bytes = "\"Format\",\"AiM CSV File\"\n";
        // Lines are added until the file passes kMaxExportHeaderBytes, and none of them is empty,
        // so no header end lies within the limit.
        while (bytes.size() <= kMaxExportHeaderBytes)
            bytes += QByteArray("\"Comment\",\"no empty line\"\n").repeated(1024);
        QVERIFY(WriteFile(path, bytes));
        try {
            ReadLoggerFileBytes(path, ImportSource::AimCsv);
            QFAIL("a header without an end was read");
        } catch (const PwError& e) {
            // Passing the limit gives the generic read failure, naming the absolute path.
            QCOMPARE(e.Message(), u"Failed reading file %1!"_s.arg(QFileInfo(path).absoluteFilePath()));
        }
    }

    void dropOutLap()
    {
        ImportRows read = ReadAimCsvFile(FixtureBytes(QStringLiteral("aimcsv_rs3_quoted.csv")), 0, u"x"_s);
        // The RS3 fixture's first row is an out lap, so DropOutLap removes 1:10.500.
        DropOutLap(read);
        QCOMPARE(RowTexts(read), (QStringList{u"1:04.750"_s, u"1:04.850"_s}));
        // Once dropped, the next lap is no out lap.
        DropOutLap(read);
        // The second call leaves two rows, so the first drop must also clear the out-lap flag.
        QCOMPARE(read.rows.size(), size_t(2));

        ImportRows oneLap = ReadAimCsvFile(FixtureBytes(QStringLiteral("aimcsv_rs2_one_lap.csv")), 0, u"x"_s);
        // This one-lap read is not marked as an out lap, so its only row stays.
        DropOutLap(oneLap);
        QCOMPARE(RowTexts(oneLap), QStringList{u"1:02.345"_s});
    }

    void csvRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<int>("end");
        QTest::newRow("quoted delimiter and doubled quote")
            << QByteArray("\"a,b\",\"say \"\"hi\"\"\",c\r\nnext")
            << QStringList{u"a,b"_s, u"say \"hi\""_s, u"c"_s} << false << 22;
        QTest::newRow("a quote inside an unquoted field is text")
            << QByteArray("5\" tires,x\n") << QStringList{u"5\" tires"_s, u"x"_s} << false << 11;
        QTest::newRow("line break inside quotes")
            << QByteArray("\"a\n\nb\",c\nd") << QStringList{u"a\n\nb"_s, u"c"_s} << false << 9;
        // Blank means every field is unquoted and empty or whitespace. The six bytes of ",, ,\t,"
        // plus CR LF give the end 8.
        QTest::newRow("padded line of commas is blank")
            << QByteArray(",, ,\t,\r\nx") << QStringList{u""_s, u""_s, u" "_s, u"\t"_s, u""_s} << true << 8;
        // Quoting makes a field count as content even when it holds nothing.
        QTest::newRow("quoted empty fields are not blank")
            << QByteArray("\"\",\"\"\n") << QStringList{u""_s, u""_s} << false << 6;
        // A lone CR ends the record once the bytes are final. The end 4 lies just after it, so "c"
        // starts the next record.
        QTest::newRow("CR alone ends a line")
            << QByteArray("a,b\rc") << QStringList{u"a"_s, u"b"_s} << false << 4;
        // Without a closing quote the field takes the rest of the bytes, and the end is their
        // size, 6.
        QTest::newRow("unterminated quote runs to the end")
            << QByteArray("\"a,b\nc") << QStringList{u"a,b\nc"_s} << false << 6;
    }
    void csvRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, fields);
        QFETCH(bool, blank);
        QFETCH(int, end);
        CsvRecord record;
        // The fourth argument says whether these bytes are final. With false, an incomplete record
        // gives -1 instead of a result, as the next test shows.
        QCOMPARE(ReadCsvRecord(bytes, 0, ',', true, &record), qsizetype(end));
        QStringList got;
        for (const QByteArray& f : record.fields)
            got << QString::fromUtf8(f);
        QCOMPARE(got, fields);
        QCOMPARE(record.blank, blank);
    }

    void csvRecordWaitsForItsLineEnd()
    {
        CsvRecord record;
        // A CR at the end of a piece may be the first half of CR LF.
        QCOMPARE(ReadCsvRecord("a,b\r", 0, ',', false, &record), qsizetype(-1));
        QCOMPARE(ReadCsvRecord("a,b\r", 0, ',', true, &record), qsizetype(4));
        QCOMPARE(ReadCsvRecord("\"a\nb", 0, ',', false, &record), qsizetype(-1));
        // Starting at the end of the bytes leaves no record to read, so -1 even though the bytes
        // are final.
        QCOMPARE(ReadCsvRecord("abc", 3, ',', true, &record), qsizetype(-1));
        // Fields beyond the wanted ones are passed over.
        QCOMPARE(ReadCsvRecord("a,b,c,d\n", 0, ',', true, &record, 2), qsizetype(8));
        QCOMPARE(record.fields.size(), size_t(2));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("start");
        // DateOrder travels through the data table as an int and is cast back in dates().
        const int month = static_cast<int>(DateOrder::MonthFirst);
        const int day = static_cast<int>(DateOrder::DayFirst);
        QTest::newRow("long English date") << "Sunday, November 9, 2025" << month << "10:16 AM"
                                           << "2025-11-09T10:16:00";
        QTest::newRow("afternoon") << "Sunday, June 19, 2022" << month << "3:42 PM"
                                   << "2022-06-19T15:42:00";
        QTest::newRow("month first, two-digit year") << "01/04/25" << month << "11:24:35"
                                                     << "2025-01-04T11:24:35";
        QTest::newRow("day first") << "04/02/2026" << day << "17:42:00"
                                   << "2026-02-04T17:42:00";
        QTest::newRow("day first with dashes") << "30-10-2025" << day << "17:02"
                                               << "2025-10-30T17:02:00";
        // A date no calendar has gives no start at all, not a rolled-over one.
        QTest::newRow("a day that no month has") << "30/02/2025" << day << "17:02"
                                                 << "";
        // Read month first, 30 is no month, so the DayFirst date is refused rather than
        // reinterpreted.
        QTest::newRow("day first read month first") << "30/10/2022" << month << "19:49:00"
                                                    << "";
        // An ISO date is taken even though the order is DayFirst. A time that cannot be read falls
        // back to midnight.
        QTest::newRow("no time: the date alone") << "2024-05-04" << day << "soon"
                                                 << "2024-05-04T00:00:00";
        // Without a date there is no start, even with a valid time.
        QTest::newRow("no date") << "" << day << "17:02"
                                 << "";
    }
    void dates()
    {
        QFETCH(QString, date);
        QFETCH(int, order);
        QFETCH(QString, time);
        QFETCH(QString, start);
        const auto value = ExportStart(date, time, static_cast<DateOrder>(order));
        QCOMPARE(value ? FormatIsoDateTime(*value) : QString(), start);
    }

    void trackNames_data()
    {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("track");
        QTest::newRow("letter case and blanks aside") << " lakeside PARK "
                                                      << "Lakeside Park";
        QTest::newRow("a venue the database does not know") << "Sonoma Raceway"
                                                            << "";
        QTest::newRow("part of a name is not the name") << "Lakeside"
                                                        << "";
        QTest::newRow("no venue") << ""
                                  << "";
    }
    void trackNames()
    {
        QFETCH(QString, venue);
        QFETCH(QString, track);
        // The venue is matched against the given names ignoring case and surrounding blanks, and
        // the list's own spelling comes back. A partial or unknown name gives an empty string.
        QCOMPARE(MatchTrackName({u"Mugello"_s, u"Lakeside Park"_s}, venue), track);
    }

    void everySourceHasItsRow()
    {
        QSet<QString> names;
        // Both the ready and the pending lists are checked. Each entry must be found again by its
        // source with the same caption, and no command name may repeat across the two lists.
        for (const auto* list : {&ImportSources(), &PendingImportSources()}) {
            for (const ImportSourceInfo& info : *list) {
                QCOMPARE(ImportSourceInfoOf(info.source).caption, info.caption);
                QVERIFY2(!names.contains(QLatin1String(info.commandName)), info.commandName);
                names.insert(QLatin1String(info.commandName));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestExportReaders)
#include "tst_exportreaders.moc"
