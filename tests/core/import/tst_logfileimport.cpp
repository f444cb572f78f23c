// The import without a window: its arguments, the session file it writes (read back through the
// session reader), and the messages after which nothing is written.
#include "Fakes.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/import/ImportCommandLine.h"
#include "core/sessions/SessionDocument.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

QString Fixture(const char* name)
{
    // Resolves a fixture under the test data folder to an absolute path. The expected messages
    // below quote the file by that path.
    return QFileInfo(QStringLiteral(PW_TEST_DATA_DIR "/import/") + QLatin1String(name)).absoluteFilePath();
}

// Passed as the current time. When no --start is given, the parsed start must equal it.
constexpr double kNow = 45'500.25;

} // namespace

class TestLogFileImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        // An empty error means parsing succeeded. Only then are the request fields compared.
        QTest::addColumn<QString>("error"); // "*": any message
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("splits");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<double>("start");
        // A day number plus 14:30 as a fraction of a day: 14.5 hours / 24.
        const double may12 = 45'424 + 14.5 / 24;
        const int pi = static_cast<int>(ImportSource::Pi);
        const int aim = static_cast<int>(ImportSource::Aim);
        QTest::newRow("everything given")
            << QStringList{u"--from"_s,   u"pi"_s,  u"--splits"_s, u"1"_s,
                           u"--driver"_s, u"Ben"_s, u"--start"_s,  u"2024-05-12 14:30"_s,
                           u"laps.txt"_s, u"-o"_s,  u"out.ses"_s}
            << "" << pi << "1"
            << "Ben" << may12;
        // Without --splits and --driver, the split count text is "0" and the driver is empty.
        QTest::newRow("defaults") << QStringList{u"--from"_s, u"pi"_s, u"laps.txt"_s, u"-o"_s, u"out.ses"_s}
                                  << "" << pi << "0"
                                  << "" << kNow;
        // Options may follow the log file. The source name matches in any letter case, and
        // --output works like -o.
        QTest::newRow("options after the file, names in any case")
            << QStringList{u"laps.txt"_s, u"--from"_s, u"AIM"_s, u"--output"_s, u"out.ses"_s} << "" << aim
            << "0"
            << "" << kNow;
        // A missing source, a missing session file or a second log file each produce the usage
        // text as the error.
        QTest::newRow("no source") << QStringList{u"laps.txt"_s, u"-o"_s, u"out.ses"_s} << ImportUsage() << 0
                                   << ""
                                   << "" << 0.0;
        QTest::newRow("no session file")
            << QStringList{u"--from"_s, u"pi"_s, u"laps.txt"_s} << ImportUsage() << 0 << ""
            << "" << 0.0;
        QTest::newRow("two files") << QStringList{u"--from"_s, u"pi"_s, u"a.txt"_s,
                                                  u"b.txt"_s,  u"-o"_s, u"out.ses"_s}
                                   << ImportUsage() << 0 << ""
                                   << "" << 0.0;
        // An unknown source name is quoted back in the message.
        QTest::newRow("a source this program does not read")
            << QStringList{u"--from"_s, u"t200"_s, u"laps.txt"_s, u"-o"_s, u"out.ses"_s}
            << "Unknown source t200" << 0 << ""
            << "" << 0.0;
        // Only the yyyy-mm-dd hh:mm form is accepted for --start, and the message repeats the text
        // given.
        QTest::newRow("a start in another form")
            << QStringList{u"--from"_s,   u"pi"_s, u"--start"_s, u"12.05.2024 14:30"_s,
                           u"laps.txt"_s, u"-o"_s, u"out.ses"_s}
            << "Bad session start 12.05.2024 14:30, use yyyy-mm-dd hh:mm" << 0 << ""
            << "" << 0.0;
        // The wording for an unknown option is not fixed, so "*" only asks for a message that is
        // not empty.
        QTest::newRow("an unknown option")
            << QStringList{u"--fast"_s, u"--from"_s, u"pi"_s, u"laps.txt"_s, u"-o"_s, u"out.ses"_s} << "*"
            << 0 << ""
            << "" << 0.0;
    }
    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QFETCH(int, source);
        QFETCH(QString, splits);
        QFETCH(QString, driver);
        QFETCH(double, start);
        // The current time is passed in, so the default start can be checked without a real clock.
        const ImportArguments parsed = ParseImportArguments(args, kNow);
        QVERIFY(!parsed.help);
        if (error == QLatin1String("*"))
            QVERIFY(!parsed.error.isEmpty());
        else
            QCOMPARE(parsed.error, error);
        // Rows that expect an error stop here, because their request is not checked.
        if (!error.isEmpty())
            return;
        const LogFileImportRequest& r = parsed.request;
        QCOMPARE(static_cast<int>(r.source), source);
        QCOMPARE(r.logFile, QStringLiteral("laps.txt"));
        QCOMPARE(r.sessionFile, QStringLiteral("out.ses"));
        QCOMPARE(r.splitCountText, splits);
        QCOMPARE(r.driverName, driver);
        QCOMPARE(r.startTime, start);
        QCOMPARE(r.now, kNow);
    }

    void help()
    {
        const ImportArguments parsed = ParseImportArguments({QStringLiteral("--help")}, kNow);
        QVERIFY(parsed.help);
        // The help text begins with the usage line and also describes --splits.
        QVERIFY(ImportHelp().startsWith(ImportUsage()));
        QVERIFY(ImportHelp().contains(QLatin1String("--splits")));
    }

    void sessionStartTexts_data()
    {
        QTest::addColumn<QString>("text");
        // A refused text returns no value, and value_or turns that into 0.0, which matches the
        // "refused" marker.
        QTest::addColumn<double>("value"); // 0: refused
        QTest::newRow("date and time") << "2024-05-12 14:30" << 45'424 + 14.5 / 24;
        // Surrounding blanks are trimmed. Midnight gives a whole day number.
        QTest::newRow("blanks around it") << " 2024-05-12 00:00 " << 45'424.0;
        // The date alone is refused, and so are a day the month lacks and an hour past 23.
        QTest::newRow("date alone") << "2024-05-12" << 0.0;
        QTest::newRow("no such day") << "2024-02-30 10:00" << 0.0;
        QTest::newRow("no such hour") << "2024-05-12 25:00" << 0.0;
    }
    void sessionStartTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        const auto start = ParseSessionStartText(text);
        QCOMPARE(start.value_or(0.0), value);
    }

    void writesTheDriversLapsIntoASession()
    {
        QTemporaryDir data;
        // The data folder gets a settings file that names the vehicle and puts Ben in slot 2, and
        // the laps are expected in that slot.
        QFile ini(data.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("// Generated by PaceWright\r\n\r\n[information]\r\nvehicle=gokart;\r\n"
                  "[general]\r\nsession_last_driver2=Ben;\r\n");
        ini.close();
        const QString out = data.filePath(QStringLiteral("Sessions/imported.ses"));
        // The folder of the output is created first, inside the data folder.
        QVERIFY(QDir().mkpath(QFileInfo(out).path()));

        LogFileImportRequest request;
        request.source = ImportSource::Pi;
        request.logFile = Fixture("pi_laps.txt");
        request.sessionFile = out;
        request.splitCountText = QStringLiteral("1");
        request.driverName = QStringLiteral("Ben");
        request.startTime = 45'424.5;
        request.now = kNow;
        request.dataFolder = data.path();
        // The strict sink is checked as empty below, so the import must report nothing while it
        // succeeds.
        pw::test::StrictSink sink;
        request.sink = &sink;
        const LogFileImportResult result = ImportLogFileToSession(request);
        QCOMPARE(result.slot, 2);
        QCOMPARE(result.driverName, QStringLiteral("Ben"));
        // Six splits at one split per lap, so two cells a lap, give 3 laps.
        QCOMPARE(result.laps, 3);
        QVERIFY(sink.Empty());

        // The file is read back through the session reader, which also fills in the vehicle.
        const SessionDocument doc = LoadSessionFile(out, {}, QStringLiteral("gokart"), &sink);
        QCOMPARE(doc.vehicle, QStringLiteral("gokart"));
        QCOMPARE(doc.splitsPerLap, QStringLiteral("1"));
        // Slot 1 is left untouched: default name, no splits and a start of 0.
        QCOMPARE(doc.slots[0].name, QStringLiteral("Driver 1"));
        QVERIFY(doc.slots[0].splitTimes.empty());
        QCOMPARE(doc.slots[0].startTime, 0.0);
        const SessionSlot& ben = doc.slots[1];
        QCOMPARE(ben.name, QStringLiteral("Ben"));
        QCOMPARE(ben.splitTimes, (std::vector<qint32>{35'200, 36'010, 35'500, 36'120, 62'140, 36'010}));
        QCOMPARE(ben.startTime, 45'424.5);
        // The six splits add up to 35'200 + 36'010 + 35'500 + 36'120 + 62'140 + 36'010 = 240'980
        // ms. No pit time is set, so that is also stop minus start.
        QCOMPARE(qRound64((ben.stopTime - ben.startTime) * 86'400'000.0), qint64(240'980));
        QCOMPARE(ben.pitStopTimeMs, 0);
    }

    void withoutADriverTheLapsGoToSlotOne()
    {
        QTemporaryDir dir;
        LogFileImportRequest request;
        // Neither a driver, a data folder nor a sink is set, and the split count text keeps its
        // default.
        request.source = ImportSource::TwoD;
        request.logFile = Fixture("2d_laps.hed");
        request.sessionFile = dir.filePath(QStringLiteral("out.ses"));
        request.startTime = 45'424.5;
        const LogFileImportResult result = ImportLogFileToSession(request);
        QCOMPARE(result.slot, 1);
        QCOMPARE(result.driverName, QStringLiteral("Driver 1"));
        const SessionDocument doc = LoadSessionFile(request.sessionFile, {}, {}, nullptr);
        QCOMPARE(doc.slots[0].splitTimes, (std::vector<qint32>{83'450, 82'900, 84'010}));
        // No settings file is given here, and the session still reads back with the vehicle "mc".
        QCOMPARE(doc.vehicle, QStringLiteral("mc"));
    }

    // A message of the reader or of the table: the old file stays as it was.
    void failuresWriteNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("splits");
        QTest::addColumn<QString>("message");
        QTest::newRow("reader message")
            << Fixture("pi_too_few.txt") << static_cast<int>(ImportSource::Pi) << "1"
            << "Too few split times in file!";
        QTest::newRow("no lap found")
            << Fixture("aim_no_laps.txt") << static_cast<int>(ImportSource::Aim) << "0"
            << QStringLiteral("Failed reading file %1!").arg(Fixture("aim_no_laps.txt"));
        QTest::newRow("a 2D file with its heading but no lap")
            << Fixture("2d_no_lap_lines.hed") << static_cast<int>(ImportSource::TwoD) << "0"
            << QStringLiteral("Failed reading file %1!").arg(Fixture("2d_no_lap_lines.hed"));
        QTest::newRow("a cell that is no time")
            << Fixture("aim_bad_time.txt") << static_cast<int>(ImportSource::Aim) << "0"
            << "Bad format of time!\nYou must have 1 or 2 delimiters. (fast)";
        // Split counts from 0 to 3 are allowed, so 4 is refused.
        QTest::newRow("split count out of range")
            << Fixture("2d_laps.hed") << static_cast<int>(ImportSource::TwoD) << "4"
            << "The number of split times must be 0, 1, 2 or 3!";
        // QFileInfo resolves the relative name against the working directory, and that absolute
        // path is what the message quotes.
        const QString missing = QFileInfo(QStringLiteral("no_such_laps.txt")).absoluteFilePath();
        QTest::newRow("missing file")
            << QStringLiteral("no_such_laps.txt") << static_cast<int>(ImportSource::Aim) << "0"
            << QStringLiteral("Failed reading file %1!").arg(missing);
    }
    void failuresWriteNothing()
    {
        QFETCH(QString, file);
        QFETCH(int, source);
        QFETCH(QString, splits);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.ses"));
        // An earlier session file is put in place first. Its bytes must be the same after the
        // failed import, so a failure may not truncate or replace it.
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old session");
        old.close();

        LogFileImportRequest request;
        request.source = static_cast<ImportSource>(source);
        request.logFile = file;
        request.sessionFile = out;
        request.splitCountText = splits;
        // Each failure has to throw a PwError with exactly the given message. If the call returns,
        // the row fails.
        try {
            ImportLogFileToSession(request);
            QFAIL("the import went through");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old session"));
    }

    // An export told by its first lines: the header's start, driver and venue fill the session, the
    // venue only when the tracks database knows it; the out lap stays or goes as asked.
    void exportWithItsHeader_data()
    {
        QTest::addColumn<bool>("keepOutLap");
        QTest::addColumn<QString>("knownTrack"); // the tracks file's one track
        QTest::addColumn<QString>("track");
        QTest::addColumn<std::vector<qint32>>("laps");
        QTest::newRow("out lap kept, venue known in other letter case")
            << true << "LAKESIDE PARK"
            << "LAKESIDE PARK" << std::vector<qint32>{70'500, 64'750, 64'850};
        // Without the out lap only the two timed laps remain. A venue that is not in the tracks
        // file leaves the track empty.
        QTest::newRow("out lap dropped, venue unknown") << false << "Assen"
                                                        << "" << std::vector<qint32>{64'750, 64'850};
    }
    void exportWithItsHeader()
    {
        QFETCH(bool, keepOutLap);
        QFETCH(QString, knownTrack);
        QFETCH(QString, track);
        QFETCH(std::vector<qint32>, laps);
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Tracks")));
        QFile tracks(data.filePath(QStringLiteral("Tracks/tracks.txt")));
        QVERIFY(tracks.open(QIODevice::WriteOnly));
        // The tracks file lists one track under [tracks] and gives it its own section with a
        // length.
        tracks.write(
            "// Generated by PaceWright\r\n\r\n[general]\r\nversion=1.0;\r\n\r\n[tracks]\r\ntrack1=" +
            knownTrack.toUtf8() + ";\r\n\r\n[" + knownTrack.toUtf8() + "]\r\nlength=1000;\r\n");
        tracks.close();

        LogFileImportRequest request;
        request.source = ImportSource::Pi; // not the file's: the detection decides
        request.detectSource = true;
        request.startFromFile = true;
        request.keepOutLap = keepOutLap;
        request.logFile = Fixture("aimcsv_rs3_quoted.csv");
        request.sessionFile = data.filePath(QStringLiteral("out.ses"));
        request.startTime = kNow;
        request.now = kNow;
        request.dataFolder = data.path();
        pw::test::StrictSink sink;
        request.sink = &sink;
        // The detected format is reported back and overrides the Pi source that was set. The
        // header supplies the driver, because the request names none.
        const LogFileImportResult result = ImportLogFileToSession(request);
        QCOMPARE(result.source, ImportSource::AimCsv);
        // One partial lap in the export is left out, and this is reported as a note.
        QCOMPARE(result.notes, QStringList{QStringLiteral("1 partial lap left out")});
        QCOMPARE(result.driverName, QStringLiteral("Anna"));
        QCOMPARE(result.trackName, track);
        // Leaving out the partial lap and an unknown venue produce no sink message.
        QVERIFY(sink.Empty());

        const SessionDocument doc = LoadSessionFile(request.sessionFile, {}, {}, nullptr);
        QCOMPARE(doc.Field(QStringLiteral("track")), track);
        QCOMPARE(doc.slots[0].name, QStringLiteral("Anna"));
        QCOMPARE(doc.slots[0].splitTimes, laps);
        // With startFromFile set, the start comes from the header, not from the startTime passed
        // in.
        QCOMPARE(FormatIsoDateTime(doc.slots[0].startTime), QStringLiteral("2024-05-04T14:05:00"));
    }

    void exportWithoutHeaderStartKeepsTheGivenOne()
    {
        QTemporaryDir dir;
        LogFileImportRequest request;
        request.source = ImportSource::AlfanoAda;
        // This export has no start in its header, so startFromFile leaves the given start in
        // place. The given driver name is also kept.
        request.startFromFile = true;
        request.driverName = QStringLiteral("Ben");
        request.logFile = Fixture("alfano_ada_excel.csv");
        request.sessionFile = dir.filePath(QStringLiteral("out.ses"));
        request.startTime = 45'424.5;
        const LogFileImportResult result = ImportLogFileToSession(request);
        QCOMPARE(result.driverName, QStringLiteral("Ben"));
        const SessionDocument doc = LoadSessionFile(request.sessionFile, {}, {}, nullptr);
        QCOMPARE(doc.slots[0].startTime, 45'424.5);
        QCOMPARE(doc.slots[0].splitTimes, (std::vector<qint32>{62'610, 61'460, 61'200}));
    }

    void undetectedFormatWritesNothing()
    {
        QTemporaryDir dir;
        LogFileImportRequest request;
        // Format detection fails for this file. No file existed before, and none may exist after
        // the import.
        request.detectSource = true;
        request.logFile = Fixture("aim_laps.txt");
        request.sessionFile = dir.filePath(QStringLiteral("out.ses"));
        try {
            ImportLogFileToSession(request);
            QFAIL("a file of no known format was imported");
        } catch (const PwError& e) {
            QCOMPARE(
                e.Message(),
                QStringLiteral("The format of file %1 was not recognized!").arg(Fixture("aim_laps.txt")));
        }
        QVERIFY(!QFile::exists(request.sessionFile));
    }

    void insideTheDataFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        // A folder contains a path only up to a separator, so /data2 is not inside /data. A
        // trailing slash on the folder makes no difference.
        QTest::newRow("in a subfolder") << "/data/Sessions/x.ses"
                                        << "/data" << true;
        QTest::newRow("folder written with a slash") << "/data/x.ses"
                                                     << "/data/" << true;
        QTest::newRow("a folder that only starts alike") << "/data2/x.ses"
                                                         << "/data" << false;
        // ".." is resolved before the check, so climbing out of the folder is refused. An empty
        // folder never contains anything.
        QTest::newRow("climbing out") << "/data/../x.ses"
                                      << "/data" << false;
        QTest::newRow("no data folder") << "/data/x.ses"
                                        << "" << false;
    }
    void insideTheDataFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        QCOMPARE(PathInsideFolder(path, folder), inside);
    }
};

QTEST_GUILESS_MAIN(TestLogFileImport)
#include "tst_logfileimport.moc"
