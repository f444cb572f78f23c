// The logger file readers: one table of small hand-written files, one or more per layout, with the
// rows, split count or message each must give; and the bounds on size, lines and rows that keep any
// file from crashing or swamping the import.
#include "core/foundation/PwError.h"
#include "core/import/LapTable.h"
#include "core/import/LoggerReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Registers ImportSource with Qt's meta-type system so it can be a QTest data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(pw::ImportSource)

namespace {

// Gives the absolute path because fixtures() puts this path into the expected message, and the
// readers report the file by its full name.
QString Fixture(const QString& name)
{
    return QFileInfo(QStringLiteral(PW_TEST_DATA_DIR "/import/") + name).absoluteFilePath();
}

// The shown data columns of each row, joined by "|".
QStringList RowTexts(const ImportRows& read)
{
    QStringList rows;
    for (const LapRow& row : read.rows) {
        QStringList cells;
        // Columns 0 to splitCount inclusive are the splits plus the finish. With splitCount 2, a
        // row gives three cells such as "00:30.000|00:31.000|29.000". Columns past the finish are
        // not shown here, and fixtures() checks them on their own.
        for (int c = 0; c <= read.splitCount; ++c)
            cells << row[static_cast<size_t>(c)];
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestLoggerReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the fixture, the reader, the split count passed in, the split count expected
    // back, the expected row texts and the expected message. An empty message means the read
    // succeeded.
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImportSource>("source");
        QTest::addColumn<int>("splitsIn");
        QTest::addColumn<int>("splitsOut");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message"); // %s: the file's full name
        // The literal "%s" stays in these texts, and fixtures() replaces it with the fixture's
        // absolute path before comparing.
        const QString failed = QStringLiteral("Failed reading file %s!");
        const QString tooFew = QStringLiteral("Too few split times in file!");
        const QString tooMany = QStringLiteral("Too many split times in file!");
        using S = ImportSource;

        // AIM is asked for 2 splits yet must give back split count 0. The row compare shows that
        // the reader fills only the lap column here.
        QTest::newRow("AIM: laps from the first line starting with 1 to an empty field")
            << "aim_laps.txt" << S::Aim << 2 << 0 << QStringList{u"1:23.456"_s, u"01:22.900"_s, u"1:24.010"_s}
            << "";
        // When no rows are expected, splitsOut is not compared, so these rows check only the
        // message and the empty row list.
        QTest::newRow("AIM: no lap") << "aim_no_laps.txt" << S::Aim << 0 << 0 << QStringList{} << failed;

        QTest::newRow("AIM Light: times after ' / ', two on a line, a one-digit minute")
            << "aimlight_laps.txt" << S::AimLight << 1 << 0
            << QStringList{u"01:23.456"_s, u"01:22.900"_s, u"01:24.010"_s, u"1:21.500"_s} << "";
        QTest::newRow("AIM Light: no time")
            << "aimlight_no_times.txt" << S::AimLight << 0 << 0 << QStringList{} << failed;

        QTest::newRow("Alfano: hundredths after the 13th TAB, to the first short line")
            << "alfano_laps.txt" << S::Alfano << 0 << 0
            << QStringList{u"1:23.450"_s, u"1:22.900"_s, u"2:00.000"_s} << "";
        // A failed read can still return rows: the lap read before the bad one is kept next to the
        // failure message.
        QTest::newRow("Alfano: a lap that is no number, rows before it stay")
            << "alfano_not_a_number.txt" << S::Alfano << 0 << 0 << QStringList{u"1:23.450"_s} << failed;
        QTest::newRow("Alfano: no lap")
            << "alfano_no_laps.txt" << S::Alfano << 0 << 0 << QStringList{} << failed;

        QTest::newRow("PI: splits by the free parser, rows in file order")
            << "pi_laps.txt" << S::Pi << 1 << 1
            << QStringList{u"35.200|36.010"_s, u"35.500|36.120"_s, u"1:02.140|36.010"_s} << "";
        QTest::newRow("PI: a finish without a TAB after it, rows before it stay")
            << "pi_too_few.txt" << S::Pi << 1 << 1 << QStringList{u"35.200|36.010"_s} << tooFew;
        // This reads the same file as the first PI row, but asks for 3 splits, so it gives tooFew
        // and keeps no rows.
        QTest::newRow("PI: more splits asked than the lines hold")
            << "pi_laps.txt" << S::Pi << 3 << 3 << QStringList{} << tooFew;
        QTest::newRow("PI: no lap number") << "pi_no_laps.txt" << S::Pi << 1 << 1 << QStringList{} << failed;

        QTest::newRow("Motec: fields beyond the third of the line before the empty one")
            << "motec_laps.csv" << S::Motec << 0 << 0
            << QStringList{u"1:23.456"_s, u"1:22.900"_s, u"84.010"_s} << "";
        QTest::newRow("Motec: Windows-1252 with no-break spaces")
            << "motec_cp1252.csv" << S::Motec << 0 << 0 << QStringList{u"1:23.456"_s, u"1:22.900"_s} << "";
        QTest::newRow("Motec: three fields only")
            << "motec_no_laps.csv" << S::Motec << 0 << 0 << QStringList{} << failed;

        QTest::newRow("2D: lines after [LAPTIMES] and its heading, fraction kept")
            << "2d_laps.hed" << S::TwoD << 0 << 0 << QStringList{u"1:23.450"_s, u"1:22.900"_s, u"1:24.010"_s}
            << "";
        QTest::newRow("2D: byte order mark before [LAPTIMES]")
            << "2d_bom.hed" << S::TwoD << 0 << 0 << QStringList{u"1:23.450"_s} << "";
        // Asking for one split from the same 2D file that reads fine as whole laps gives tooFew
        // and no rows.
        QTest::newRow("2D: split times asked for")
            << "2d_laps.hed" << S::TwoD << 1 << 1 << QStringList{} << tooFew;
        QTest::newRow("2D: no [LAPTIMES]")
            << "2d_no_laptimes.hed" << S::TwoD << 0 << 0 << QStringList{} << failed;
        QTest::newRow("2D: file ends at [LAPTIMES]")
            << "2d_ends_after_laptimes.hed" << S::TwoD << 0 << 0 << QStringList{} << failed;

        // splitsIn is 0, yet the split count comes back as 2, so Bullet DVR takes its split count
        // from the file rather than from the caller.
        QTest::newRow("Bullet DVR: splits as written, finish = lap - splits")
            << "bullet_laps.txt" << S::BulletDvr << 0 << 2
            << QStringList{u"00:30.000|00:31.000|29.000"_s, u"00:29.900|00:30.600|29.000"_s} << "";
        // The reverse case: 2 splits are asked, but a file of whole laps gives split count 0.
        QTest::newRow("Bullet DVR: whole laps set the split count to 0")
            << "bullet_whole_laps.txt" << S::BulletDvr << 2 << 0 << QStringList{u"1:30.000"_s, u"1:29.500"_s}
            << "";
        QTest::newRow("Bullet DVR: laps with different split counts are not joined")
            << "bullet_mixed_splits.txt" << S::BulletDvr << 0 << 0 << QStringList{} << tooFew;
        // A file with more splits than the row's columns can hold is refused whole with tooMany,
        // and no rows are kept.
        QTest::newRow("Bullet DVR: more splits than the table has")
            << "bullet_four_splits.txt" << S::BulletDvr << 0 << 0 << QStringList{} << tooMany;

        // The second row is a lap with no splits: its split cells read "00:00.00" and its time
        // lands in the finish column.
        QTest::newRow("Starlane: split columns, empty ones 00:00.00, a lap without splits in the finish")
            << "starlane_splits.csv" << S::Starlane << 0 << 2
            << QStringList{u"00:30.00|00:27.00|00:26.45"_s, u"00:00.00|00:00.00|01:22.90"_s,
                           u"00:30.00|00:00.00|00:27.00"_s}
            << "";
        QTest::newRow("Starlane: no split column reads whole laps into the lap time column")
            << "starlane_whole_laps.csv" << S::Starlane << 2 << 0 << QStringList{u"01:23.45"_s, u"01:22.90"_s}
            << "";
        QTest::newRow("Starlane: a heading shorter than the word Split")
            << "starlane_short_heading.csv" << S::Starlane << 1 << 0 << QStringList{u"1:23.45"_s} << "";
        QTest::newRow("Starlane: heading only")
            << "starlane_heading_only.csv" << S::Starlane << 0 << 1 << QStringList{} << failed;
        QTest::newRow("Starlane: empty file")
            << "starlane_empty.csv" << S::Starlane << 0 << 0 << QStringList{} << failed;
        QTest::newRow("Starlane: more split columns than the table has")
            << "starlane_five_splits.csv" << S::Starlane << 0 << 0 << QStringList{} << tooMany;
    }
    // The test reads the bytes with ReadLoggerFileBytes, then parses them with ReadLoggerFile
    // using splitsIn. It compares the message, rows and split count, checks that columns past the
    // finish are empty, and for clean reads runs the rows through LapTable.
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(ImportSource, source);
        QFETCH(int, splitsIn);
        QFETCH(int, splitsOut);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        const QString path = Fixture(file);
        // Every fixture exists and is small, so ReadLoggerFileBytes is not expected to throw here.
        const ImportRows read = ReadLoggerFile(source, ReadLoggerFileBytes(path), splitsIn, path);
        // The "%s" in the expected text becomes the absolute path, so a failed read must name the
        // file in full.
        QCOMPARE(read.message, QString(message).replace(QLatin1String("%s"), path));
        QCOMPARE(RowTexts(read), rows);
        // Only checked when rows are expected, because the failure rows don't pin a split count.
        if (!rows.isEmpty())
            QCOMPARE(read.splitCount, splitsOut);
        for (const LapRow& row : read.rows) {
            // Cells after the finish must be empty so that the table takes no leftover text as a
            // split.
            for (int c = read.splitCount + 1; c < kLapRowColumns; ++c)
                QVERIFY(row[static_cast<size_t>(c)].isEmpty());
        }
        if (message.isEmpty()) {
            // What a reader writes, the table must take as lap times.
            LapTable table;
            // Applies the rows the reader produced, which are the same ones RowTexts compared
            // above.
            table.ApplyReaderRows(read);
            table.SetDriverName(QStringLiteral("Anna"));
            try {
                // Each row yields splitsOut + 1 entries, the splits plus the finish. For the
                // Starlane split row that is 3 rows × 3 = 9. A PwError from Prepare becomes a test
                // failure that carries its message.
                QCOMPARE(table.Prepare().splits.size(), size_t(rows.size() * (splitsOut + 1)));
            } catch (const PwError& e) {
                QFAIL(qPrintable(e.Message()));
            }
        }
    }

    // Exactly kMaxImportFileBytes is read whole, while one byte more makes ReadLoggerFileBytes
    // throw instead of returning a cut-off file.
    void fileBeyondTheLimitIsNotRead()
    {
        QTemporaryDir dir;
        const QString atLimit = dir.filePath(QStringLiteral("at_limit.txt"));
        const QString beyond = dir.filePath(QStringLiteral("beyond.txt"));
        for (const auto& [path, size] :
             {std::pair{atLimit, kMaxImportFileBytes}, {beyond, kMaxImportFileBytes + 1}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // resize grows the empty file to the wanted size, so the test writes no content
            // itself.
            QVERIFY(f.resize(size));
        }
        QCOMPARE(ReadLoggerFileBytes(atLimit).size(), kMaxImportFileBytes);
        try {
            ReadLoggerFileBytes(beyond);
            QFAIL("a file beyond the limit was read");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Failed reading file %1!").arg(beyond));
        }
    }

    void missingFileIsNamedInFull()
    {
        // A relative name is passed in, but the message must carry its absolute form resolved
        // against the working directory.
        const QString missing = QFileInfo(QStringLiteral("no_such_dir/laps.txt")).absoluteFilePath();
        try {
            ReadLoggerFileBytes(QStringLiteral("no_such_dir/laps.txt"));
            QFAIL("a missing file was read");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Failed reading file %1!").arg(missing));
        }
    }

    // A single line far longer than any buffer is read whole.
    void longLineIsReadWhole()
    {
        // Three leading fields are followed by 30,000 laps. Motec takes the fields after the
        // third, so each lap becomes one row "1:00.000".
        QByteArray line = "Lap times,Anna,30000";
        for (int i = 0; i < 30'000; ++i)
            line += ",1:00.000";
        const ImportRows read = ReadMotecFile(line, 0, QStringLiteral("long.csv"));
        // An empty message shows that no size or row bound was reached by this single long line.
        QCOMPARE(read.message, QString());
        QCOMPARE(read.rows.size(), size_t(30'000));
        QCOMPARE(read.rows.back()[0], QStringLiteral("1:00.000"));
    }

    // A file with more laps than a driver holds stops at the limit and says so; nothing is dropped
    // in silence.
    void rowsStopAtWhatADriverHolds_data()
    {
        // The header is written once, and the line is repeated kMaxImportRows + 1 times, one more
        // lap than allowed.
        QTest::addColumn<ImportSource>("source");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("line");
        // AIM needs no header, Starlane needs a heading line, and 2D needs [LAPTIMES] plus its
        // heading.
        QTest::newRow("AIM") << ImportSource::Aim << QByteArray() << QByteArray("1_1:00.000\n");
        QTest::newRow("Starlane") << ImportSource::Starlane << QByteArray("Lap;Time\n")
                                  << QByteArray("1;1:00.0\n");
        QTest::newRow("2D") << ImportSource::TwoD << QByteArray("[LAPTIMES]\nLap=Time\n")
                            << QByteArray("1=60.0\n");
    }
    void rowsStopAtWhatADriverHolds()
    {
        QFETCH(ImportSource, source);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, line);
        const QByteArray bytes = header + line.repeated(kMaxImportRows + 1);
        const ImportRows read = ReadLoggerFile(source, bytes, 0, QStringLiteral("many.txt"));
        // Exactly kMaxImportRows rows are kept, and the extra lap is reported through the message
        // rather than dropped.
        QCOMPARE(qsizetype(read.rows.size()), kMaxImportRows);
        QCOMPARE(read.message,
                 QStringLiteral("Too many lap times! One driver holds at most 100000 split times."));
    }

    // Each source has its own command name, and each name leads back to its source.
    void commandNames()
    {
        // Round trip over every listed source: the command name of each one must map back to the
        // same source.
        for (const ImportSourceInfo& info : ImportSources())
            QCOMPARE(ImportSourceFromCommandName(QLatin1String(info.commandName)), info.source);
        // The lookup ignores case, so "AIM-Light" matches "aim-light".
        QCOMPARE(ImportSourceFromCommandName(QStringLiteral("AIM-Light")), ImportSource::AimLight);
        // A name that is not in the list gives nullopt rather than a default source.
        QCOMPARE(ImportSourceFromCommandName(QStringLiteral("t200")), std::nullopt);
        // The names are joined by "|" in the order of ImportSources().
        QCOMPARE(ImportSourceCommandNames(),
                 QStringLiteral("aim|aim-light|alfano|pi|motec|2d|bullet|starlane"));
    }
};

QTEST_GUILESS_MAIN(TestLoggerReaders)
#include "tst_loggerreaders.moc"
