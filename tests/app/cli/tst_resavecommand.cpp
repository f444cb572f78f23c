// "pacewright resave": its arguments, its exit status and messages, and the data-folder lock that it
// takes only when it writes into the data folder.
// The command is compiled into the program rather than a library, so the test builds its source in.
#include "app/ResaveCommand.cpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// The input setup for every run; refusedFileNamesItself shows that it opens only with the
// motorcycle vehicle type.
const QString kWhole = QStringLiteral(PW_TEST_DATA_DIR "/setups/whole_mc.set");

// Collects both text streams, the exit status and how often the lock callback was called.
struct Run {
    QString out, err;
    int status = -1;
    int locks = 0;
};

// Runs the command in this process with a lock callback that counts its calls and returns
// lockSucceeds, so a case can fake a lock held by another copy and also see whether the lock was
// asked for at all.
Run RunWith(const QStringList& args, const QString& dataFolder, bool lockSucceeds = true)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // The lambda captures run by reference, so each call raises the count in the Run that is
    // returned.
    CommandEnv env{dataFolder, out, err, [&] {
                       ++run.locks;
                       return lockSucceeds;
                   }};
    run.status = RunResaveCommand(args, env);
    // QTextStream buffers its output; without flushing, the returned strings could be incomplete.
    out.flush();
    err.flush();
    return run;
}

} // namespace

class TestResaveCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        // kUsage comes from the included command source; every usage error ends with the whole
        // usage text.
        const QString usage = kUsage;
        QTest::newRow("nothing") << QStringList{} << usage;
        QTest::newRow("no output") << QStringList{kWhole} << usage;
        QTest::newRow("two inputs") << QStringList{kWhole, kWhole, u"-o"_s, u"x.set"_s} << usage;
        QTest::newRow("unknown option") << QStringList{kWhole, u"-o"_s, u"x.set"_s, u"--force"_s}
                                        << u"pacewright resave: Unknown option 'force'.\n"_s + usage;
        QTest::newRow("unknown vehicle")
            << QStringList{kWhole, u"-o"_s, u"x.set"_s, u"--vehicle"_s, u"truck"_s}
            << u"pacewright resave: unknown vehicle type \"truck\"\n"_s + usage;
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const Run run = RunWith(args, dir.path());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, err);
        QVERIFY(run.out.isEmpty());
    }

    void help()
    {
        // An empty data folder is passed, so help must not depend on one.
        const Run run = RunWith({QStringLiteral("--help")}, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, kUsage);
    }

    // Outside the data folder nothing of a running window can be met; inside, the lock decides.
    void lockOnlyForTheDataFolder_data()
    {
        QTest::addColumn<bool>("intoDataFolder");
        QTest::addColumn<bool>("lockSucceeds");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("locks");
        // Even with a failing lock, writing outside the data folder succeeds and never asks for
        // the lock.
        QTest::newRow("elsewhere") << false << false << 0 << 0;
        QTest::newRow("data folder, lock taken") << true << true << 0 << 1;
        QTest::newRow("data folder, held by another copy") << true << false << 1 << 1;
    }

    void lockOnlyForTheDataFolder()
    {
        QFETCH(bool, intoDataFolder);
        QFETCH(bool, lockSucceeds);
        QFETCH(int, status);
        QFETCH(int, locks);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        const QString out =
            intoDataFolder ? data + QStringLiteral("/x.set") : root.filePath(QStringLiteral("x.set"));
        const Run run = RunWith({kWhole, QStringLiteral("-o"), out}, data, lockSucceeds);
        QCOMPARE(run.status, status);
        QCOMPARE(run.locks, locks);
        // The output file exists exactly when the run succeeded, so a refused lock leaves no file
        // behind.
        QCOMPARE(QFile::exists(out), status == 0);
    }

    void refusedFileNamesItself()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("x.set"));
        const Run run =
            RunWith({kWhole, QStringLiteral("-o"), out, QStringLiteral("--vehicle=car")}, dir.path());
        QCOMPARE(run.status, 1);
        // The message names the input file and says which vehicle type would open it.
        QCOMPARE(run.err,
                 QStringLiteral("pacewright resave: ") + kWhole +
                     QStringLiteral(": Vehicle types doesn't match!\nChange vehicle to motorcycle to open "
                                    "this setup.\n"));
        // The refused run must not leave a partly written output file.
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_GUILESS_MAIN(TestResaveCommand)
#include "tst_resavecommand.moc"
