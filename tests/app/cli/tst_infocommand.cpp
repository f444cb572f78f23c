// The program without a window: "pacewright info" (plain and JSON output of a session file, clear
// failures), the global options wherever they stand, help and version, all without any display.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A GUI-less test that starts the built program as a separate process, so each case sees the exit
// status and both output streams as a user at a terminal would.
class TestInfoCommand : public QObject {
    Q_OBJECT

    struct Result {
        // The exit code of a normal exit, or -1 when the process crashed or did not finish within
        // the wait, so no expected status can match either case.
        int status;
        QByteArray out, err;
    };
    // The command line as typed after the program's name.
    Result RunProgram(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the display variables removed, any attempt to open a window fails, so a case that
        // passes shows that its path never needed one.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // must not need any window system
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), mConfig.path()); // window places stay out of the user's
        p.setProcessEnvironment(env);
        // The program's path comes from the PW_PROGRAM string macro; the arguments go to it
        // unchanged, without a shell.
        p.start(QStringLiteral(PW_PROGRAM), args);
        // The wait is 20000 ms, 20 seconds; a hung program gives -1 and empty streams, so the
        // status comparison fails instead of the test blocking.
        if (!p.waitForFinished(20000))
            return {-1, {}, {}};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
    Result Run(const QStringList& args)
    {
        // Prefixes the info command and the temporary data folder, so these cases never touch the
        // user's own data; for example Run({mFixture}) runs "info --data-dir <tmp> <fixture>".
        return RunProgram(QStringList{QStringLiteral("info"), QStringLiteral("--data-dir"), mData.path()} +
                          args);
    }
    // Both folders are deleted with the test object; mData serves as the data folder, and mConfig
    // only receives what the program writes under XDG_CONFIG_HOME.
    QTemporaryDir mData;
    QTemporaryDir mConfig;
    // Every passing case reads this one session; the expected track "Spa", the lap text and the
    // driver name below all come from it.
    const QString mFixture = QStringLiteral(PW_TEST_DATA_DIR "/sessions/decimal_comma.ses");

private Q_SLOTS:
    void initTestCase()
    {
        // Not a first run: the window starts without its first questions.
        for (const char* folder : {"Sessions", "Setups", "Tracks/Movies", "Exports"})
            QVERIFY(QDir(mData.path()).mkpath(QLatin1String(folder)));
    }

    void plainTable()
    {
        const Result r = Run({mFixture});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("Track: Spa"));
        QVERIFY(r.out.contains("1:22.900 (2)"));
        QVERIFY(!r.out.contains("Ben"));
    }

    void json()
    {
        const Result r = Run({mFixture, QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        QJsonParseError error;
        // The parse error is checked next, because a failed parse gives an empty object and the
        // array checks would then fail with a less telling message.
        const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o[u"drivers"_s].toArray().size(), 1);
        // The expected name contains a semicolon, and the JSON must carry it whole as the one
        // driver's name.
        QCOMPARE(o[u"drivers"_s].toArray()[0].toObject()[u"name"_s].toString(),
                 QStringLiteral("Anna; the fast one"));
    }

    void meanUsesTheDataFolderSetting()
    {
        QFile ini(mData.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Writes percent_for_mean=0; with CRLF line ends; the case passes only when the mean then
        // equals the best lap's milliseconds, which shows that the setting was read from the data
        // folder.
        ini.write("[general]\r\npercent_for_mean=0;\r\n");
        ini.close();
        const Result r = Run({mFixture, QStringLiteral("--json")});
        // Removed right after the run, so later cases read the data folder without this setting.
        ini.remove();
        const QJsonObject a = QJsonDocument::fromJson(r.out).object()[u"drivers"_s].toArray()[0].toObject();
        QCOMPARE(a[u"mean_lap_ms"_s].toInteger(), a[u"best_lap"_s].toObject()[u"ms"_s].toInteger());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/x.ses") << QByteArray("does not exist");
        QTest::newRow("damaged split list") << QStringLiteral(PW_TEST_DATA_DIR "/sessions/damaged_splits.ses")
                                            << QByteArray("not a valid integer");
        // The program's own executable serves as the binary file.
        QTest::newRow("binary data") << QStringLiteral(PW_PROGRAM) << QByteArray("is not a text file");
        // The data folder itself is passed where a session file is expected.
        QTest::newRow("folder named like a session") << mData.path() << QByteArray("is a folder");
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, message);
        const Result r = Run({file});
        QCOMPARE(r.status, 1); // an error, never a crash and never an empty session
        // QVERIFY2 prints the whole stderr when the expected message is missing.
        QVERIFY2(r.err.contains(message), r.err.constData());
    }

    void commandLines_data()
    {
        QTest::addColumn<QStringList>("args"); // DATA stands for the data folder, FILE for the fixture
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // The JSON output must contain this key and value exactly, with one space after the colon.
        const QByteArray track("\"track\": \"Spa\"");
        QTest::newRow("global options before the command")
            << QStringList{u"--data-dir"_s, u"DATA"_s, u"info"_s, u"FILE"_s, u"--json"_s} << 0 << track
            << QByteArray();
        QTest::newRow("global options after the command")
            << QStringList{u"info"_s, u"FILE"_s, u"--json"_s, u"--data-dir"_s, u"DATA"_s} << 0 << track
            << QByteArray();
        // Puts -lang de before the command and --data-dir=DATA in its equals form after the file,
        // and the plain output must still appear.
        QTest::newRow("global options on both sides")
            << QStringList{u"-lang"_s, u"de"_s, u"info"_s, u"--data-dir=DATA"_s, u"FILE"_s} << 0
            << QByteArray("Track: Spa") << QByteArray();
        // Help must contain these five lines exactly, including the two-space indent and the
        // aligned descriptions.
        QTest::newRow("help lists the commands")
            << QStringList{u"--help"_s} << 0
            << QByteArray("  info      Print the drivers and laps of a session file.\n"
                          "  resave    Read a session or setup file and write it in the current form.\n"
                          "  report    Write the HTML report of a session file.\n"
                          "  import    Write the laps of a data-logger file into a session file.\n"
                          "  sessions  List the completed sessions of the data folder.") << QByteArray();
        QTest::newRow("help of a command")
            << QStringList{u"info"_s, u"--help"_s} << 0 << QByteArray("Usage: pacewright info [options] file")
            << QByteArray();
        QTest::newRow("help of a command asked first")
            << QStringList{u"--help"_s, u"info"_s} << 0 << QByteArray("--json") << QByteArray();
        QTest::newRow("version") << QStringList{u"--version"_s} << 0 << QByteArray("Pacewright ")
                                 << QByteArray();
        QTest::newRow("unknown option of a command")
            << QStringList{u"info"_s, u"--bogus"_s, u"FILE"_s} << 1 << QByteArray()
            << QByteArray(
                   "pacewright info: Unknown option 'bogus'.\nUsage: pacewright info [options] file\n");
        QTest::newRow("no file") << QStringList{u"info"_s} << 1 << QByteArray()
                                 << QByteArray("pacewright info: Missing argument.");
        QTest::newRow("two files") << QStringList{u"info"_s, u"FILE"_s, u"FILE"_s} << 1 << QByteArray()
                                   << QByteArray("pacewright info: Too many arguments.");
        QTest::newRow("data folder without its value")
            << QStringList{u"info"_s, u"FILE"_s, u"--data-dir"_s} << 1 << QByteArray()
            << QByteArray("pacewright: Missing value after '--data-dir'.");
        // With no display in the environment, an unknown option of the window is still reported on
        // stderr with status 1.
        QTest::newRow("unknown option of the window, told without a display")
            << QStringList{u"--bogus"_s} << 1 << QByteArray()
            << QByteArray("pacewright: Unknown option 'bogus'.");
        QTest::newRow("the window without a display says so")
            << QStringList{u"--data-dir"_s, u"DATA"_s} << 1 << QByteArray()
            << QByteArray("pacewright: No display found: the window needs one.");
        // Qt's own options are the window application's, not mistakes.
        QTest::newRow("the window with Qt's platform option")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--data-dir"_s, u"DATA"_s,
                           u"--startup-benchmark"_s}
            << 0 << QByteArray("startup-ms ") << QByteArray();
        // The -lang option after the file still sets the language of the error text.
        QTest::newRow("errors in the chosen language")
            << QStringList{u"info"_s, u"/nonexistent/x.ses"_s, u"-lang"_s, u"de"_s} << 1 << QByteArray()
            << QByteArray("Die Datei /nonexistent/x.ses existiert nicht!");
    }
    void commandLines()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        // replaceInStrings replaces substrings in every argument, so "--data-dir=DATA" becomes
        // "--data-dir=<tmp path>" as well.
        args.replaceInStrings(QStringLiteral("DATA"), mData.path());
        args.replaceInStrings(QStringLiteral("FILE"), mFixture);
        const Result r = RunProgram(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.out.contains(out), r.out.constData());
        QVERIFY2(r.err.contains(err), r.err.constData());
        // On success stderr must be empty, except in the -platform row, which is exempt from that
        // check; on failure stdout must be empty.
        if (status == 0 && args.first() != QLatin1String("-platform"))
            QVERIFY2(r.err.isEmpty(), r.err.constData());
        else if (status != 0)
            QVERIFY(r.out.isEmpty());
    }

    // A settings file too large to read costs the mean's setting, not the summary.
    void unreadableSettingsGiveAWarning()
    {
        QFile ini(mData.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file size is 257 * 1024 * 1024 = 269,484,032 bytes; the case expects the program to
        // refuse reading a file this large.
        QVERIFY(ini.resize(257 * 1024 * 1024)); // sparse: no disk space taken
        ini.close();
        const Result r = Run({mFixture});
        ini.remove();
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("Track: Spa"));
        // The warning goes to stderr while the run still exits 0 with the summary on stdout.
        QVERIFY2(r.err.startsWith("warning: File ") &&
                     r.err.contains("pacewright.ini is too large to be read."),
                 r.err.constData());
    }
};

// Gives the test process a QCoreApplication without any GUI application.
QTEST_GUILESS_MAIN(TestInfoCommand)
#include "tst_infocommand.moc"
