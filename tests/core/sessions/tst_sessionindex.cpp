// The completed-sessions index over a fixture folder: the rows and their cells, the order, the vehicle
// type, the shown units, files that cost only themselves, and the lasting cache (unchanged, changed,
// new and deleted files; a damaged, foreign or unwritable cache; a cancelled scan).
#include "SessionFolderFixture.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Settings.h"
#include "core/sessions/SessionIndex.h"
#include "core/sessions/SessionIndexCache.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Collects each row's relative path in row order, so a comparison with an expected list checks
// both which rows exist and their order.
QStringList Paths(const SessionIndex& index)
{
    QStringList paths;
    for (const SessionIndexRow& row : index.rows)
        paths << row.relativePath;
    return paths;
}

// Searches linearly by relative path. The returned pointer points into index.rows, so it is valid
// only while that index is alive and unchanged. It is null when no row matches, which is why each
// caller does QVERIFY on it before dereferencing.
const SessionIndexRow* FindRow(const SessionIndex& index, const QString& relativePath)
{
    for (const SessionIndexRow& row : index.rows) {
        if (row.relativePath == relativePath)
            return &row;
    }
    return nullptr;
}

// Scans the folder and builds the index in one call. With the default options the rows come out as
// the motorcycle list below, so the default vehicle selects those sessions.
SessionIndex IndexOf(const QString& dataFolder, const SessionIndexOptions& options = {})
{
    return BuildSessionIndex(ScanSessionFiles(dataFolder), options);
}

// Returns an empty array when the file cannot be opened, so a missing cache reads the same as an
// empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the whole test run on an open failure or a short write, because every later step would
// otherwise check data that was never written.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The rows expected for the fixture folder with default options, in start order. The list includes
// a file in a track subfolder and one with an upper-case ".SES" extension. "Sessions/car.ses" is
// absent. The bad-file test expects this same list, so an oversized file adds no row.
const QStringList kMotorcycleOrder{u"Sessions/Spa race 2023.ses"_s,
                                   u"Sessions/Assen practice 2023.ses"_s,
                                   u"Sessions/damaged.ses"_s,
                                   u"Sessions/zero laps.ses"_s,
                                   u"Sessions/Spa/Spa practice 2024.SES"_s,
                                   u"Sessions/Spa/open lap.ses"_s,
                                   u"Sessions/Spa/Spa race 2024.ses"_s,
                                   u"Sessions/no start.ses"_s};

} // namespace

class TestSessionIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the C locale as the default so number and date text in the cells does not depend on the
    // machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Every motorcycle session, subfolders and ".SES" included, ordered by start; the car is left out.
    void rowsOfTheCurrentVehicleByStart()
    {
        SessionFolderFixture data;
        const SessionIndex index = IndexOf(data.DataFolder());
        QCOMPARE(Paths(index), kMotorcycleOrder);
    }

    void anotherVehicleListsOnlyItsOwn()
    {
        SessionFolderFixture data;
        SessionIndexOptions car;
        // With the vehicle set to "car", car.ses is the only row, and it disappears from the
        // default listing.
        car.vehicle = QStringLiteral("car");
        QCOMPARE(Paths(IndexOf(data.DataFolder(), car)), QStringList{u"Sessions/car.ses"_s});
    }

    // Each row gives the expected text of one session's cells. The start column is compared as
    // text, so its exact digits and separator matter. "complete" is false for the zero-lap file
    // and for the damaged file.
    void cells_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("laps");
        QTest::addColumn<QString>("bestLap");
        QTest::addColumn<QString>("bestLapMs");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("complete");
        QTest::newRow("full session") << "Sessions/Spa race 2023.ses"
                                      << "2023-05-14"
                                      << "3"
                                      << "1:22.999"
                                      << "82999"
                                      << "45060.5833333333" << true;
        // The start text keeps its decimal comma verbatim, yet the date is still derived from it
        // ("2023-08-20").
        QTest::newRow("start with a decimal comma, kept as stored") << "Sessions/Assen practice 2023.ses"
                                                                    << "2023-08-20"
                                                                    << "2"
                                                                    << "1:25.000"
                                                                    << "85000"
                                                                    << "45158,4166666667" << true;
        QTest::newRow("track folder, .SES") << "Sessions/Spa/Spa practice 2024.SES"
                                            << "2024-07-20"
                                            << "2"
                                            << "1:23.456"
                                            << "83456"
                                            << "45493.375" << true;
        // One lap counted but none finished: the best-lap cell is empty and the millisecond cell
        // is "0", not empty.
        QTest::newRow("a lap without a finished lap") << "Sessions/Spa/open lap.ses"
                                                      << "2024-07-20"
                                                      << "1"
                                                      << ""
                                                      << "0"
                                                      << "45493.6" << true;
        // Zero laps is the first case shown as not complete, even though the file reads without
        // error.
        QTest::newRow("0 laps") << "Sessions/zero laps.ses"
                                << "2024-06-02"
                                << "0"
                                << ""
                                << "0"
                                << "45445.4" << false;
        // With no stored start, the start cell shows a value taken from the file's modification
        // time, printed with ten decimals, and the date follows from it.
        QTest::newRow("no start: the file's modification time") << "Sessions/no start.ses"
                                                                << "2024-09-08"
                                                                << "1"
                                                                << "1:26.000"
                                                                << "86000"
                                                                << "45543.5000000000" << true;
        // A damaged split list leaves the laps cell empty rather than "0". The row is still
        // listed, but not as complete.
        QTest::newRow("damaged split list: laps unknown") << "Sessions/damaged.ses"
                                                          << "2024-04-10"
                                                          << ""
                                                          << ""
                                                          << "0"
                                                          << "45392.5" << false;
    }

    void cells()
    {
        QFETCH(QString, file);
        QFETCH(QString, date);
        QFETCH(QString, laps);
        QFETCH(QString, bestLap);
        QFETCH(QString, bestLapMs);
        QFETCH(QString, start);
        QFETCH(bool, complete);
        SessionFolderFixture data;
        const SessionIndex index = IndexOf(data.DataFolder());
        const SessionIndexRow* row = FindRow(index, file);
        QVERIFY(row);
        QCOMPARE(row->Cell(kColDate), date);
        // The year field must equal the first four characters of the date cell.
        QCOMPARE(row->year, date.left(4));
        QCOMPARE(row->Cell(kColLaps), laps);
        QCOMPARE(row->Cell(kColBestLap), bestLap);
        QCOMPARE(row->Cell(kColBestLapMs), bestLapMs);
        QCOMPARE(row->Cell(kColStart), start);
        QCOMPARE(row->Complete(), complete);
        // The path cell holds the full path under the fixture folder, not the relative path used
        // for the row.
        QCOMPARE(row->Cell(kColPath), data.dir.filePath(file));
    }

    // The date column is the program's date form of the start, rounding to the next day included.
    void dateCellAgreesWithTheProgramsDateForm_data()
    {
        // The cases cover an ordinary value, a value just below the next whole day, negative
        // values, a far-past year, the last calendar day, and a value past 3.0e6.
        QTest::addColumn<QString>("start");
        QTest::newRow("afternoon") << "45060.5833333333";
        QTest::newRow("a moment before midnight rounds up") << "45060.9999999999";
        QTest::newRow("before 1899") << "-1.25";
        QTest::newRow("year 83") << "-665000";
        QTest::newRow("9999-12-31") << "2958465.5";
        QTest::newRow("beyond the calendar") << "3000001";
    }

    void dateCellAgreesWithTheProgramsDateForm()
    {
        QFETCH(QString, start);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Sessions")));
        // The minimal session that still yields a row: a start time and one split of 80000 ms, in
        // the CRLF, semicolon-terminated form the session files use.
        WriteBytes(dir.filePath(QStringLiteral("Sessions/x.ses")),
                   "[lap_times]\r\ndriver1_start_time=" + start.toUtf8() +
                       ";\r\ndriver1_split_times=80000;\r\n");
        const SessionIndex index = IndexOf(dir.path());
        // A single file must give a single row, whatever its start value.
        QCOMPARE(index.rows.size(), size_t(1));
        // Values up to 3.0e6 are expected to format directly. Above that, the expected date comes
        // from the file's modification time. For example, "3000001" falls back to the time the
        // file was written.
        const double value = start.toDouble();
        const QString expected =
            value <= 3.0e6 ? FormatDateValue(value)
                           : FormatDateValue(DateTimeToValue(
                                 QFileInfo(dir.filePath(QStringLiteral("Sessions/x.ses"))).lastModified()));
        QCOMPARE(index.rows[0].Cell(kColDate), expected);
        // Guards against both sides being empty, which would let the comparison pass without
        // checking any date.
        QVERIFY(!expected.isEmpty());
    }

    void textColumnsOfAFullSession()
    {
        SessionFolderFixture data;
        const SessionIndex index = IndexOf(data.DataFolder());
        const SessionIndexRow* row = FindRow(index, QStringLiteral("Sessions/Spa race 2023.ses"));
        QVERIFY(row);
        // Only the first kShownSessionColumns cells are compared here. The 18 values must line up
        // one-to-one with the 18 shown headings in the headings test.
        const QStringList shown(row->cells.begin(), row->cells.begin() + kShownSessionColumns);
        // Standard air (15 °C, 1013.25 mbar, dry) is 1.225 kg/m³: RAD 100 %. No tracks: no distance.
        QCOMPARE(shown,
                 (QStringList{u"2023-05-14"_s, u"Club race"_s, u"Anna"_s, u"Spa"_s, u"Dry"_s, u"100.0"_s,
                              u"Race"_s, u"Supersport"_s, u"3"_s, u""_s, u"1:22.999"_s, u"3"_s, u"RS frame"_s,
                              u"Engine A"_s, u"15/42"_s, u"241"_s, u"8"_s, u"Round 2"_s}));
        // The notes cell joins the driver notes and the vehicle notes, each under its own title
        // line, with "\r" between lines and an empty line between the two parts. Markup such as
        // "<b>" stays as literal text.
        QCOMPARE(row->Cell(kColNotes),
                 QStringLiteral("Driver Notes\rBrake <b>later</b> into turn 1\rRear slides out of La Source"
                                "\r\rVehicle Notes\rChain & sprocket ok"));
    }

    void headings()
    {
        // false selects the relative-density heading. The full list has kSessionColumnCount
        // entries, of which only the shown part is checked by name.
        const QStringList rad = SessionIndexHeadings(false);
        QCOMPARE(rad.size(), kSessionColumnCount);
        QCOMPARE(rad.mid(0, kShownSessionColumns),
                 (QStringList{u"Date"_s, u"Name of event"_s, u"Driver"_s, u"Track"_s, u"Cond."_s, u"RAD"_s,
                              u"Type"_s, u"Class"_s, u"Laps"_s, u"Distance"_s, u"Best lap"_s, u"Pos."_s,
                              u"Frame"_s, u"Engine"_s, u"Final gear"_s, u"Top speed"_s, u"Rank"_s,
                              u"Information"_s}));
        // Passing true changes only the air-density heading, to "AD".
        QCOMPARE(SessionIndexHeadings(true)[kColAirDensity], QStringLiteral("AD"));
    }

    void unitsOfAirDensityAndDistance_data()
    {
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("airDensity");
        QTest::addColumn<QString>("distance");
        // 3 laps of 7004 m are 21.012 km, or 13.059 miles of 1609 m.
        QTest::newRow("RAD, km") << false << false << false << "100.0"
                                 << "21.012";
        // Absolute density is shown with four decimals in kg/m³, while RAD is a percentage with
        // one decimal.
        QTest::newRow("AD") << true << false << false << "1.2250"
                            << "21.012";
        // 15 °F are -9.44 °C: 101325 Pa / (287.0531 x 263.706 K) = 1.3386 kg/m³, RAD 109.3 %.
        QTest::newRow("Fahrenheit") << false << true << false << "109.3"
                                    << "21.012";
        // Miles change only the distance, not the air-density cell.
        QTest::newRow("miles") << false << false << true << "100.0"
                               << "13.059";
    }

    void unitsOfAirDensityAndDistance()
    {
        QFETCH(bool, useAD);
        QFETCH(bool, fahrenheit);
        QFETCH(bool, miles);
        QFETCH(QString, airDensity);
        QFETCH(QString, distance);
        SessionFolderFixture data;
        SessionIndexOptions options;
        options.useAD = useAD;
        // Each data row changes one setting against the baseline of RAD, Celsius and km, so a
        // wrong cell points to a single option.
        options.temperatureUnit = fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
        options.miles = miles;
        // The callback returns track lengths as metre strings. Only "Spa" is known here, so any
        // other track gets an empty string and therefore no distance.
        options.trackLength = [](const QString& track) {
            return track == QLatin1String("Spa") ? QStringLiteral("7004") : QString();
        };
        const SessionIndex index = IndexOf(data.DataFolder(), options);
        const SessionIndexRow* row = FindRow(index, QStringLiteral("Sessions/Spa race 2023.ses"));
        QVERIFY(row);
        QCOMPARE(row->Cell(kColAirDensity), airDensity);
        QCOMPARE(row->Cell(kColDistance), distance);
        // A weather field that is no number leaves the cell empty; so does a track of unknown length.
        const SessionIndexRow* assen = FindRow(index, QStringLiteral("Sessions/Assen practice 2023.ses"));
        QVERIFY(assen);
        QCOMPARE(assen->Cell(kColAirDensity), QString());
        QCOMPARE(assen->Cell(kColDistance), QString());
    }

    void optionsFromTheSettings()
    {
        // Each field is set away from its default so that every mapping shows.
        Settings s;
        s.mVehicleTypeStr = QStringLiteral("sidecar");
        s.mTemperatureUnit = QStringLiteral("Fahrenheit");
        s.mPressureUnit = QStringLiteral("in Hg");
        s.mUseAD = true;
        s.mSystemUnit = QStringLiteral("Imperial Standard");
        const SessionIndexOptions o = SessionIndexOptions::FromSettings(s);
        QCOMPARE(o.vehicle, QStringLiteral("sidecar"));
        QCOMPARE(o.temperatureUnit, TemperatureUnit::Fahrenheit);
        // The pressure text "in Hg" maps to PressureUnit::InHg, and the temperature text
        // "Fahrenheit" maps to its enum value.
        QCOMPARE(o.pressureUnit, PressureUnit::InHg);
        QVERIFY(o.useAD);
        // The "Imperial Standard" system unit turns on miles, while a default Settings leaves
        // miles off.
        QVERIFY(o.miles);
        QVERIFY(!SessionIndexOptions::FromSettings(Settings()).miles);
    }

    // The damaged file is listed (under "Incomplete") and named; a file too large to be a session is
    // left out and named; every other file is indexed.
    void aBadFileCostsOnlyItself()
    {
        SessionFolderFixture data;
        QFile huge(data.File(QStringLiteral("huge.ses")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 65 MiB must exceed the size the scan accepts for a session.
        QVERIFY(huge.resize(65LL * 1024 * 1024)); // sparse: costs no disk
        huge.close();
        const SessionScan scan = ScanSessionFiles(data.DataFolder());
        // Unreadable files are reported by relative path, like the rows.
        QCOMPARE(scan.unreadable, QStringList{u"Sessions/huge.ses"_s});
        const SessionIndex index = BuildSessionIndex(scan, {});
        QCOMPARE(Paths(index), kMotorcycleOrder);
        // Problem files list the damaged file, which still has a row, before the oversized file,
        // which has none.
        QCOMPARE(index.problemFiles, (QStringList{u"Sessions/damaged.ses"_s, u"Sessions/huge.ses"_s}));
    }

    void problemMessage()
    {
        // An empty list gives an empty message, not a bare title line.
        QCOMPARE(ProblemFilesMessage({}), QString());
        QCOMPARE(ProblemFilesMessage({u"Sessions/a.ses"_s, u"Sessions/Spa/b.ses"_s}),
                 QStringLiteral("These session files could not be read, or their lap times are damaged:\n"
                                "Sessions/a.ses\nSessions/Spa/b.ses"));
        QStringList many;
        for (int i = 0; i < 23; ++i)
            many << QStringLiteral("Sessions/%1.ses").arg(i, 2, 10, QLatin1Char('0'));
        const QStringList lines = ProblemFilesMessage(many).split(QLatin1Char('\n'));
        // For 23 names the message has the title line, the first 20 names, and one line counting
        // the rest. Index 20 is the twentieth name, "19", because index 0 is the title.
        QCOMPARE(lines.size(), 1 + 20 + 1);
        QCOMPARE(lines[20], QStringLiteral("Sessions/19.ses"));
        QCOMPARE(lines.last(), QStringLiteral("... and 3 more"));
    }

    void noSessionsFolder()
    {
        // A folder with no "Sessions" subfolder yields no files and no unreadable entries, and
        // creates no cache file.
        QTemporaryDir empty;
        const SessionScan scan = ScanSessionFiles(empty.path());
        QVERIFY(scan.files.empty());
        QVERIFY(scan.unreadable.isEmpty());
        QVERIFY(!QFile::exists(SessionIndexCachePath(empty.path())));
    }

    // Cache: a first scan reads every file (the car's too) and writes the cache; the next reads none.
    void unchangedFilesComeFromTheCache()
    {
        SessionFolderFixture data;
        const SessionScan cold = ScanSessionFiles(data.DataFolder());
        // Nine files are read: the eight motorcycle sessions plus the car, since the scan does not
        // filter by vehicle.
        QCOMPARE(cold.filesRead, 9);
        QVERIFY(QFile::exists(SessionIndexCachePath(data.DataFolder())));
        const QByteArray cache = ReadBytes(SessionIndexCachePath(data.DataFolder()));
        const SessionScan warm = ScanSessionFiles(data.DataFolder());
        QCOMPARE(warm.filesRead, 0);
        // Files are compared position by position, so a warm scan must return them in the same
        // order as the cold one.
        QCOMPARE(warm.files.size(), cold.files.size());
        for (size_t i = 0; i < cold.files.size(); ++i) {
            QCOMPARE(warm.files[i].relativePath, cold.files[i].relativePath);
            QVERIFY(warm.files[i].summary == cold.files[i].summary);
        }
        // Nothing changed, so nothing was written.
        QCOMPARE(ReadBytes(SessionIndexCachePath(data.DataFolder())), cache);
    }

    void changedNewAndDeletedFiles()
    {
        SessionFolderFixture data;
        // The first scan stores the cache that the changes below are measured against.
        ScanSessionFiles(data.DataFolder());

        // Same size, new time: read again.
        const QString zero = data.File(QStringLiteral("zero laps.ses"));
        QByteArray bytes = ReadBytes(zero);
        // "Bert" and "Cleo" have the same length, so the file keeps its size and only the new time
        // can reveal the change.
        bytes.replace("driver1_name=Bert;", "driver1_name=Cleo;");
        WriteBytes(zero, bytes);
        // Sets an explicit new modification time, so detection does not depend on the time the
        // write itself leaves on the file.
        QVERIFY(SetModified(zero, QDateTime(QDate(2024, 10, 1), QTime(8, 0))));
        QFile::copy(data.File(QStringLiteral("Spa/open lap.ses")), data.File(QStringLiteral("Spa/copy.ses")));
        QVERIFY(QFile::remove(data.File(QStringLiteral("Spa race 2023.ses"))));

        const SessionScan scan = ScanSessionFiles(data.DataFolder());
        // Two reads: the edited file and the new copy. The deleted file needs no read.
        QCOMPARE(scan.filesRead, 2);
        const SessionIndex index = BuildSessionIndex(scan, {});
        QVERIFY(!FindRow(index, QStringLiteral("Sessions/Spa race 2023.ses")));
        QVERIFY(FindRow(index, QStringLiteral("Sessions/Spa/copy.ses")));
        QCOMPARE(FindRow(index, QStringLiteral("Sessions/zero laps.ses"))->Cell(kColDriver),
                 QStringLiteral("Cleo"));

        // The deleted file is gone from the cache as well.
        const auto cached = ReadSessionIndexCache(SessionIndexCachePath(data.DataFolder()));
        // Nine entries: the original nine, minus the deleted file, plus the copy.
        QCOMPARE(cached.size(), 9);
        QVERIFY(!cached.contains(QStringLiteral("Sessions/Spa race 2023.ses")));
        // The previous scan stored the changes, so scanning again reads nothing.
        QCOMPARE(ScanSessionFiles(data.DataFolder()).filesRead, 0);
    }

    void damagedCacheIsRebuiltSilently_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty file") << "empty";
        QTest::newRow("cut short") << "cut";
        QTest::newRow("one byte changed") << "flip";
        QTest::newRow("foreign file") << "foreign";
        QTest::newRow("older format") << "version";
    }

    void damagedCacheIsRebuiltSilently()
    {
        QFETCH(QString, damage);
        SessionFolderFixture data;
        const SessionIndex cold = IndexOf(data.DataFolder());
        const QString cachePath = SessionIndexCachePath(data.DataFolder());
        QByteArray bytes = ReadBytes(cachePath);
        // The header line's length locates the byte right after it, which the "version" case
        // alters.
        const qsizetype header = QByteArray("Pacewright session index\n").size();
        // The damage options are: empty the file, cut off its last third, flip bit 0x20 of the
        // middle byte, replace it with unrelated INI-style text, or raise the byte after the
        // header by one.
        if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("cut"))
            bytes.chop(bytes.size() / 3);
        else if (damage == QLatin1String("flip"))
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
        else if (damage == QLatin1String("foreign"))
            bytes = "[general]\r\nvehicle=mc;\r\n";
        else if (damage == QLatin1String("version"))
            bytes[header] = static_cast<char>(bytes[header] + 1);
        WriteBytes(cachePath, bytes);
        // Every kind of damage must read back as an empty map, not as partial entries.
        QVERIFY(ReadSessionIndexCache(cachePath).isEmpty());

        const SessionScan scan = ScanSessionFiles(data.DataFolder());
        // A damaged cache must not be blamed on any session file. All nine are read again, none is
        // reported unreadable, the rows match the first run, and the cache is written afresh with
        // nine entries.
        QCOMPARE(scan.filesRead, 9);
        QVERIFY(scan.unreadable.isEmpty());
        QCOMPARE(Paths(BuildSessionIndex(scan, {})), Paths(cold));
        QCOMPARE(ReadSessionIndexCache(cachePath).size(), 9);
    }

    void cacheRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c"));
        CachedSession a;
        // The path holds a non-ASCII letter, a space and brackets, so the stored form must keep
        // them exactly.
        a.relativePath = QStringLiteral("Sessions/Spa/\u00e5 [x].ses");
        a.size = 1234;
        a.modifiedMs = 1'725'790'000'000;
        // The text fields include markup and "\r" line breaks, which must survive the round trip
        // unchanged.
        a.summary.Text(SummaryText::Driver) = QStringLiteral("J\u00f6rg <b>");
        a.summary.Text(SummaryText::DriverNotes) = QStringLiteral("line 1\rline 2");
        a.summary.hasDriverNotes = true;
        a.summary.start = 45493.375;
        a.summary.laps = 7;
        a.summary.bestLapMs = 82999;
        CachedSession b;
        b.relativePath = QStringLiteral("Sessions/damaged.ses");
        // Only the path and the damaged flag are set; every other field keeps its default value
        // and must read back the same.
        b.summary.lapsDamaged = true;
        QVERIFY(WriteSessionIndexCache(path, {a, b}));
        const auto read = ReadSessionIndexCache(path);
        QCOMPARE(read.size(), 2);
        // Records are looked up by relative path and compared whole, so every field must
        // round-trip.
        QVERIFY(read.value(a.relativePath) == a);
        QVERIFY(read.value(b.relativePath) == b);
    }

    void batchUseLeavesTheCacheAlone()
    {
        SessionFolderFixture data;
        ScanControl control;
        // With cache writing off, the scan still reads all nine files but leaves no cache file
        // behind.
        control.writeCache = false;
        QCOMPARE(ScanSessionFiles(data.DataFolder(), control).filesRead, 9);
        QVERIFY(!QFile::exists(SessionIndexCachePath(data.DataFolder())));
    }

    void anUnwritableCacheIsNoError()
    {
        SessionFolderFixture data;
        // A directory at the cache path makes the cache impossible to write. The scan still
        // returns nine files with no unreadable entries. Because nothing was stored, the second
        // scan reads all nine again.
        QVERIFY(QDir().mkpath(SessionIndexCachePath(data.DataFolder()))); // a folder in its place
        const SessionScan first = ScanSessionFiles(data.DataFolder());
        QCOMPARE(first.files.size(), size_t(9));
        QVERIFY(first.unreadable.isEmpty());
        QCOMPARE(ScanSessionFiles(data.DataFolder()).filesRead, 9);
    }

    void cancelledScanKeepsTheCache()
    {
        SessionFolderFixture data;
        ScanControl control;
        QList<int> told;
        // The scan continues while the callback returns true. It returns false once done reaches
        // 3, which cancels the scan. If total were not 9, the first call would already return
        // false, told would be {0}, and the check would fail.
        control.progress = [&](int done, int total) {
            told << done;
            return done < 3 && total == 9;
        };
        const SessionScan scan = ScanSessionFiles(data.DataFolder(), control);
        QVERIFY(scan.cancelled);
        QCOMPARE(told, (QList<int>{0, 1, 2, 3}));
        // A cancelled scan writes no cache, so a partial result is never stored.
        QVERIFY(!QFile::exists(SessionIndexCachePath(data.DataFolder())));
    }
};

QTEST_GUILESS_MAIN(TestSessionIndex)
#include "tst_sessionindex.moc"
