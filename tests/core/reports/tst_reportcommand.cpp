// "pacewright report": where the page goes, what is printed, when the data-folder lock is taken, the
// settings and tracks of the data folder, and clear failures.
// The command's source is compiled in here: the program's own sources are not a library.
#include "app/ReportCommand.cpp"

#include "ReportTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace pw::test;

// Runs the command in-process with its output and error text captured in strings and the
// data-folder lock replaced by a counting callback.
class TestReportCommand : public QObject {
    Q_OBJECT

    struct Result {
        int status = -1;
        QString out;
        QString err;
        // How often the command asked for the lock; several tests check it is asked once or not at
        // all.
        int lockCalls = 0;
    };

    // When the lock is refused the callback writes "locked" itself, so refusedLockWritesNothing
    // can check the command adds no message of its own.
    Result Run(const QString& dataFolder, const QStringList& args, bool lockGranted = true)
    {
        Result r;
        QTextStream out(&r.out), err(&r.err);
        const CommandEnv env{dataFolder, out, err, [&] {
                                 ++r.lockCalls;
                                 if (!lockGranted)
                                     err << "locked\n";
                                 return lockGranted;
                             }};
        r.status = RunReportCommand(args, env);
        // The streams buffer, so both are flushed before the strings are read.
        out.flush();
        err.flush();
        return r;
    }

    const QString mSmall = ReportFixture(QStringLiteral("small.ses"));

private Q_SLOTS:
    // Without -o the page goes to Exports/session_<name>.htm in the data folder, its native path
    // is printed, and the lock is taken exactly once.
    void writesIntoTheExportsFolderAndPrintsThePath()
    {
        QTemporaryDir data;
        const Result r = Run(data.path(), {mSmall});
        const QString page = data.filePath(QStringLiteral("Exports/session_small.htm"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QDir::toNativeSeparators(page) + QLatin1Char('\n'));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.lockCalls, 1);
        QVERIFY(ReadBytes(page).contains("<TITLE>Pacewright Session: small</TITLE>"));
    }

    void usesTheSettingsAndTracksOfTheDataFolder()
    {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Tracks")));
        QFile tracks(data.filePath(QStringLiteral("Tracks/tracks.txt")));
        QVERIFY(tracks.open(QIODevice::WriteOnly));
        tracks.write("[tracks]\r\ntrack1=Spa;\r\n\r\n[Spa]\r\nlength=7004;\r\n");
        tracks.close();
        QFile ini(data.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Header colour 0x00BBGGRR: red 0x11, green 0x22, blue 0x33; distances in miles.
        ini.write("[general]\r\nhtml_table_header_color=3351057;\r\nsystem_unit=US Standard;\r\n");
        ini.close();
        QCOMPARE(Run(data.path(), {mSmall}).status, 0);
        const QByteArray page = ReadBytes(data.filePath(QStringLiteral("Exports/session_small.htm")));
        QVERIFY(page.contains("BGCOLOR=\"#112233\""));
        // 4 laps of 7004 m are 17.412 miles (1609 m each); a lap of 4.353 miles in 82.9 s is 189.0 mph.
        QVERIFY(page.contains(">17.412 miles</FONT>"));
        QVERIFY(page.contains(">1:22.900&nbsp;&nbsp;(189.0 mph)</FONT>"));
        // The fuel is stored in litres and shown in US gallons: 12.5 l are 3.3025 gal (3.785 l each).
        QVERIFY(page.contains(">3.3025</FONT>"));
    }

    // Writing outside the data folder takes no lock and creates no Exports folder; the logotype
    // named in the settings is copied next to the page and its size, 3 by 2, read from the copy.
    void outputOutsideTheDataFolderTakesNoLock()
    {
        QTemporaryDir data, elsewhere;
        QFile ini(data.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[general]\r\nlogotype=") + ReportFixture(QStringLiteral("logo.png")).toUtf8() +
                  ";\r\n");
        ini.close();
        const QString out = elsewhere.filePath(QStringLiteral("report.htm"));
        const Result r = Run(data.path(), {QStringLiteral("-o"), out, mSmall});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lockCalls, 0);
        QCOMPARE(r.out, QDir::toNativeSeparators(out) + QLatin1Char('\n'));
        // The logotype lies beside the page that shows it.
        QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("logo.png"))));
        QVERIFY(ReadBytes(out).contains("<IMG SRC=\"logo.png\" WIDTH=3 HEIGHT=2 ALT=\"Logotype\">"));
        QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("Exports"))));
    }

    // A folder given to --output gets the usual file name, and the option may follow the session
    // file.
    void outputFolderTakesTheUsualName()
    {
        QTemporaryDir data, elsewhere;
        const Result r = Run(data.path(), {mSmall, QStringLiteral("--output"), elsewhere.path()});
        QCOMPARE(r.status, 0);
        QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("session_small.htm"))));
    }

    void refusedLockWritesNothing()
    {
        QTemporaryDir data;
        const Result r = Run(data.path(), {mSmall}, false);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("locked\n"));
        QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("Exports"))));
    }

    // Each case fails before the lock is asked for; messages are matched as prefixes, so the
    // damaged file's detail text is not fixed.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString usage = QStringLiteral("usage: pacewright report FILE.ses [-o OUT.htm]");
        QTest::newRow("no file") << QStringList{} << usage;
        QTest::newRow("two files") << QStringList{QStringLiteral("a.ses"), QStringLiteral("b.ses")} << usage;
        QTest::newRow("output without a name")
            << QStringList{QStringLiteral("a.ses"), QStringLiteral("-o")} << usage;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--json"), QStringLiteral("a.ses")}
                                        << QStringLiteral("pacewright report: unknown option --json");
        QTest::newRow("missing file")
            << QStringList{QStringLiteral("/nonexistent/x.ses")}
            << QStringLiteral("pacewright: /nonexistent/x.ses: File /nonexistent/x.ses does "
                              "not exist!");
        QTest::newRow("damaged split list")
            << QStringList{QStringLiteral(PW_TEST_DATA_DIR "/sessions/damaged_splits.ses")}
            << QStringLiteral("pacewright: " PW_TEST_DATA_DIR "/sessions/damaged_splits.ses: ");
    }
    // Every failure ends with status 1, nothing on standard output, no lock call and no Exports
    // folder.
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir data;
        const Result r = Run(data.path(), args);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        QCOMPARE(r.lockCalls, 0);
        QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("Exports"))));
    }

    // Help prints the usage line to standard output and succeeds.
    void help()
    {
        QTemporaryDir data;
        const Result r = Run(data.path(), {QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("usage: pacewright report FILE.ses [-o OUT.htm]\n")));
    }
};

QTEST_GUILESS_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"
