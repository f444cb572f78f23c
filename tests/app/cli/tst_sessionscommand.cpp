// "pacewright sessions": its arguments and exit status, the vehicle type from the settings or the
// option, the JSON object and the table, damaged files named on stderr, and the cache left unwritten.
// The command is compiled into the program rather than a library, so the test builds its source in.
#include "app/SessionsCommand.cpp"

#include "SessionFolderFixture.h"
#include "core/sessions/SessionIndexCache.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Holds what one call of the command wrote to stdout and stderr, its return value and how often it
// called the callback in its CommandEnv. RunWith always overwrites the -1 status.
struct Run {
    QString out, err;
    int status = -1;
    int locks = 0;
};

// Runs the command in-process with two QTextStreams writing into the Run's strings. Both streams
// are flushed before returning because QTextStream buffers, and without the flush the end of the
// output could be missing from the compared strings.
Run RunWith(const QStringList& args, const QString& dataFolder)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // Each call is counted and answered with true, so the command is never refused;
    // jsonAndNoCacheWritten requires the count to stay at zero.
    CommandEnv env{dataFolder, out, err, [&] {
                       ++run.locks;
                       return true;
                   }};
    run.status = RunSessionsCommand(args, env);
    out.flush();
    err.flush();
    return run;
}

// Parses stdout as JSON and collects the "path" of each entry in "sessions". Output that is not a
// JSON object, or has no "sessions" array, gives an empty list.
QStringList JsonPaths(const QString& out)
{
    QStringList paths;
    const QJsonArray sessions =
        QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("sessions")).toArray();
    for (const QJsonValue& s : sessions)
        paths << s.toObject().value(QStringLiteral("path")).toString();
    return paths;
}

} // namespace

class TestSessionsCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the default QLocale to C, so locale-formatted text does not follow the machine's
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        // kUsage comes from the included command source; each error message must be followed by
        // the whole usage text.
        const QString usage = kUsage;
        QTest::newRow("unknown option")
            << QStringList{u"--all"_s} << u"pacewright sessions: unknown argument --all\n"_s + usage;
        QTest::newRow("a file") << QStringList{u"x.ses"_s}
                                << u"pacewright sessions: unknown argument x.ses\n"_s + usage;
        QTest::newRow("unknown vehicle")
            << QStringList{u"--vehicle"_s, u"truck"_s}
            << u"pacewright sessions: unknown vehicle type \"truck\"\n"_s + usage;
        // "--vehicle" as the last argument has no value to take, even after another valid option.
        QTest::newRow("vehicle without a type") << QStringList{u"--json"_s, u"--vehicle"_s}
                                                << u"pacewright sessions: --vehicle needs a type\n"_s + usage;
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        // A valid data folder is given, so exit status 1 can only come from the arguments.
        SessionFolderFixture data;
        const Run run = RunWith(args, data.DataFolder());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, err);
        QVERIFY(run.out.isEmpty());
    }

    void help()
    {
        // With no data folder at all, "--help" must still succeed.
        const Run run = RunWith({QStringLiteral("--help")}, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString(kUsage));
    }

    void missingDataFolder()
    {
        QTemporaryDir dir;
        // A name inside a fresh temporary folder that is never created, so the data folder cannot
        // exist.
        const QString missing = dir.filePath(QStringLiteral("nothing"));
        const Run run = RunWith({}, missing);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QStringLiteral("pacewright sessions: no data folder ") + missing + QLatin1Char('\n'));
    }

    void vehicleType_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("sessions");
        // Expected counts for the fixture's sessions: 8 for motorcycles (the type used without
        // settings), 1 for cars, 0 for sidecars.
        QTest::newRow("no settings: motorcycle") << QByteArray() << QStringList{u"--json"_s} << 8;
        // The settings use CRLF line ends and a ";" after the value, and the command must still
        // read "car".
        QTest::newRow("settings: car")
            << QByteArray("[information]\r\nvehicle=car;\r\n") << QStringList{u"--json"_s} << 1;
        QTest::newRow("option over settings") << QByteArray("[information]\r\nvehicle=car;\r\n")
                                              << QStringList{u"--vehicle=mc"_s, u"--json"_s} << 8;
        // The value may be the next argument; a type that matches no session still exits with 0.
        QTest::newRow("option with its value apart")
            << QByteArray() << QStringList{u"--json"_s, u"--vehicle"_s, u"sidecar"_s} << 0;
    }

    void vehicleType()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, args);
        QFETCH(int, sessions);
        SessionFolderFixture data;
        // An empty ini stands for the row with no settings file, so none is written.
        if (!ini.isEmpty()) {
            QFile f(data.dir.filePath(QStringLiteral("pacewright.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        const Run run = RunWith(args, data.DataFolder());
        QCOMPARE(run.status, 0);
        QCOMPARE(JsonPaths(run.out).size(), sessions);
    }

    // JSON goes to stdout alone, so that scripts can read it; the damaged file is in "unreadable".
    void jsonAndNoCacheWritten()
    {
        SessionFolderFixture data;
        const Run run = RunWith({QStringLiteral("--json")}, data.DataFolder());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // The JSON listing must not call the callback at all.
        QCOMPARE(run.locks, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(root.value(QStringLiteral("unreadable")).toArray(),
                 QJsonArray{QStringLiteral("Sessions/damaged.ses")});
        QCOMPARE(JsonPaths(run.out).first(), QStringLiteral("Sessions/Spa race 2023.ses"));
        // No index cache file may appear in the data folder after listing.
        QVERIFY(!QFile::exists(SessionIndexCachePath(data.DataFolder())));
    }

    void tableAndDamagedFilesOnStderr()
    {
        SessionFolderFixture data;
        const Run run = RunWith({}, data.DataFolder());
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line, one row per session (8) and the "Sessions: 8" count; SkipEmptyParts
        // drops the empty piece after the final newline.
        QCOMPARE(lines.size(), 1 + 8 + 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("Date        Name of event   Driver")));
        QVERIFY(lines[1].startsWith(QStringLiteral("2023-05-14  Club race       Anna")));
        QVERIFY(lines[1].endsWith(QStringLiteral("1:22.999  Sessions/Spa race 2023.ses")));
        QCOMPARE(lines.last(), QStringLiteral("Sessions: 8"));
        // In table mode the damaged file is named on stderr, whereas with --json stderr stays
        // empty and the file is listed under "unreadable".
        QCOMPARE(run.err,
                 QStringLiteral("pacewright sessions: cannot read Sessions/damaged.ses completely\n"));
    }
};

QTEST_GUILESS_MAIN(TestSessionsCommand)
#include "tst_sessionscommand.moc"
