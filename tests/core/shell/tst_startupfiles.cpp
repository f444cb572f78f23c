// Start-up file decisions: moving old data with an honest report, the single-copy lock in every state
// a lock file and its folder can be in, the command line's global options, document and language,
// general notes files and the logotype copy.
#include "Fakes.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/foundation/VehicleType.h"
#include "core/shell/StartupFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {
// Creates or truncates the file and writes the bytes, one "x" by default. A failed open makes
// QVERIFY record the failure and return from this helper only, so the calling test keeps running.
void Touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Yields an empty array when the file cannot be opened, so a missing lock file reads the same as
// an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small tmpfs of its own, for the folder states that only a real file system shows (read-only,
// full); only root may mount one, so the rows that need it are skipped elsewhere.
class SmallFileSystem {
public:
    // Mounts only when the effective user is root and the temporary folder was created; a non-zero
    // exit from mount leaves mMounted false, and callers skip on that. The options go straight to
    // tmpfs, for example "size=64k".
    explicit SmallFileSystem(const QString& options)
    {
        mMounted = ::geteuid() == 0 && mDir.isValid() &&
                   QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      options, QStringLiteral("pwtest"), mDir.path()}) == 0;
    }
    // Unmounts in the body, which runs before the QTemporaryDir member is destroyed, so the folder
    // is removed only after the mount is gone.
    ~SmallFileSystem()
    {
        if (mMounted)
            QProcess::execute(QStringLiteral("umount"), {mDir.path()});
    }
    bool Mounted() const { return mMounted; }
    QString Path() const { return mDir.path(); }
    // Prefixes the options with "remount,", so "ro" becomes "remount,ro"; true only when mount
    // exits with 0. It does not look at mMounted itself, so callers check Mounted first.
    bool Remount(const QString& options)
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,") + options, mDir.path()}) ==
               0;
    }

private:
    QTemporaryDir mDir;
    bool mMounted = false;
};

// The process id of a program that has ended.
qint64 GoneProcessId()
{
    // Runs the "true" program to its end and keeps its process id, so the id belonged to a process
    // that no longer exists when it is returned. Gives 0 if the program could not be started.
    QProcess p;
    p.start(QStringLiteral("true"), QStringList{});
    if (!p.waitForStarted())
        return 0;
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// The text a lock expects when another copy holds the folder, with the folder in native
// separators.
QString AlreadyRunning(const QString& folder)
{
    return QStringLiteral("Pacewright is already running with the data folder %1.")
        .arg(QDir::toNativeSeparators(folder));
}
} // namespace

class TestStartupFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moveOldDataReportsWhatStayed()
    {
        QTemporaryDir program, data;
        Touch(program.filePath(QStringLiteral("pacewright.ini")));
        Touch(program.filePath(QStringLiteral("todo.txt")));
        QDir(program.path()).mkdir(QStringLiteral("Sessions"));
        // A "Tracks" folder already in the data folder makes the rename of the old one fail.
        QDir(program.path()).mkdir(QStringLiteral("Tracks"));
        Touch(program.filePath(QStringLiteral("Tracks/tracks.txt")));
        QDir(data.path()).mkdir(QStringLiteral("Tracks"));
        Touch(data.filePath(QStringLiteral("Tracks/other.txt")));

        const MoveReport r = MoveOldData(program.path(), data.path());
        QVERIFY(r.attempted);
        QCOMPARE(r.moved, (QStringList{u"Sessions"_s, u"pacewright.ini"_s, u"todo.txt"_s}));
        QCOMPARE(r.failed, QStringList{u"Tracks"_s});
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("todo.txt"))));
        // With one failed item, the message must not open with the full-success wording and must
        // name what stayed behind.
        const QString message = MoveReportMessage(r, data.path());
        QVERIFY(!message.startsWith(QStringLiteral("All saved data")));
        QVERIFY(message.contains(QStringLiteral("Tracks")));
        // A report that was attempted, moved one item and failed none gets the full-success
        // opening.
        QVERIFY(MoveReportMessage({true, {u"x"_s}, {}}, data.path())
                    .startsWith(QStringLiteral("All saved data have been moved to ")));
    }

    void noOldDataNoMove()
    {
        QTemporaryDir program, data;
        Touch(program.filePath(QStringLiteral("todo.txt")));
        QVERIFY(!MoveOldData(program.path(), data.path()).attempted);
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("todo.txt"))));
    }

    // Each row sets up an optional lock file with given bytes and an optional live holder, then
    // says whether a fresh lock can be taken. Only an actual holder blocks; an empty, unreadable
    // or stale file never does.
    void lockFileStates_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("holder"); // "", "this process", "other process"
        QTest::addColumn<bool>("taken");
        QTest::newRow("no lock file") << false << QByteArray() << "" << true;
        QTest::newRow("empty, left by a power loss") << true << QByteArray() << "" << true;
        QTest::newRow("garbage") << true << QByteArray("\x00\xff\x01 not a lock\n", 16) << "" << true;
        QTest::newRow("its process is gone") << true << QByteArray("GONE\npacewright\nHOST\n") << "" << true;
        // The file names process 1, which is alive for the whole test, so a live id in the file
        // must not count as a holder by itself.
        QTest::newRow("its process id now runs another program")
            << true << QByteArray("1\npacewright\nHOST\n") << "" << true;
        // The id written in the file is irrelevant here; the refusal has to come from the flock
        // process really holding the file.
        QTest::newRow("a live copy in another process holds it")
            << true << QByteArray("4242\npacewright\nHOST\n") << "other process" << false;
        // No file beforehand; the first lock object in this same process takes the folder before
        // the second one tries.
        QTest::newRow("another copy in this process holds it")
            << false << QByteArray() << "this process" << false;
    }
    void lockFileStates()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, content);
        QFETCH(QString, holder);
        QFETCH(bool, taken);
        QTemporaryDir data;
        const QString lockPath = data.filePath(QStringLiteral("pacewright.lock"));
        // The placeholders become the id of an ended process and this machine's host name, so the
        // lines look like ones a real copy on this host would leave.
        content.replace("GONE", QByteArray::number(GoneProcessId()));
        content.replace("HOST", QSysInfo::machineHostName().toUtf8());
        if (fileExists)
            Touch(lockPath, content);

        // Built in every row but only taken in the "this process" row.
        DataFolderLock first(data.path());
        QProcess other;
        if (holder == QLatin1String("this process")) {
            QCOMPARE(first.Take(), DataFolderLock::State::Held);
        } else if (holder == QLatin1String("other process")) {
            // util-linux's flock(1) holds the file as a running copy would, until its input ends.
            other.start(QStringLiteral("flock"),
                        {lockPath, QStringLiteral("-c"), QStringLiteral("echo locked; exec cat")});
            QVERIFY(other.waitForStarted());
            // Waits for the "locked" line so the other process surely holds the file before Take
            // is called; each wait gives up after ten seconds.
            while (!other.canReadLine())
                QVERIFY(other.waitForReadyRead(10000));
            QCOMPARE(other.readLine(), QByteArray("locked\n"));
        }

        DataFolderLock lock(data.path());
        const DataFolderLock::State state = lock.Take();
        if (taken) {
            QCOMPARE(state, DataFolderLock::State::Held);
            QVERIFY(lock.Message().isEmpty());
            // A taken lock writes this process's id as the first line of the file.
            QCOMPARE(ReadAll(lockPath).split('\n').value(0),
                     QByteArray::number(QCoreApplication::applicationPid()));
            lock.Release();
            // Release removes the lock file again.
            QVERIFY(!QFile::exists(lockPath));
            return;
        }
        QCOMPARE(state, DataFolderLock::State::HeldByOther);
        QCOMPARE(lock.Message(), AlreadyRunning(data.path()));
        // Compared only when the row wrote a file; in the "this process" row there was none
        // beforehand.
        if (fileExists)
            QCOMPARE(ReadAll(lockPath), content); // the holder's line is left alone
        // Once the other copy has ended, the folder is free again.
        first.Release();
        // Ending cat's input lets flock exit and drop its hold; in rows where the process never
        // started its state is already NotRunning.
        other.closeWriteChannel();
        QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(10000));
        // The same object that was refused can take the lock once the holder has gone.
        QCOMPARE(lock.Take(), DataFolderLock::State::Held);
    }

    // Each row builds the data folder in a way that makes taking the lock fail, with the expected
    // state as an int and a message where %1 and %2 are replaced by plain text substitution.
    void lockFolderStates_data()
    {
        QTest::addColumn<QString>("folder"); // how the data folder is made
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message"); // %1 the folder, %2 the lock file
        const QString readOnly = QStringLiteral("The data folder %1 is read-only.");
        QTest::newRow("read-only") << "read-only" << int(DataFolderLock::State::ReadOnlyFolder) << readOnly;
        QTest::newRow("read-only, with a lock file left from before")
            << "read-only with lock file" << int(DataFolderLock::State::ReadOnlyFolder) << readOnly;
        QTest::newRow("full file system") << "full" << int(DataFolderLock::State::Failed)
                                          << "Cannot create the lock file %2: No space left on device";
        QTest::newRow("write fails at once") << "write fails" << int(DataFolderLock::State::Failed)
                                             << "Cannot create the lock file %2: No space left on device";
        QTest::newRow("write fails after a few bytes")
            << "write fails later" << int(DataFolderLock::State::Failed)
            << "Cannot create the lock file %2: No space left on device";
        QTest::newRow("folder missing") << "missing" << int(DataFolderLock::State::Failed)
                                        << "Cannot create the lock file %2: No such file or directory";
    }
    // The read-only and full rows need a real small file system and are skipped without root; the
    // write-failure rows inject a Writer instead, and the missing row just points at a folder
    // never made.
    void lockFolderStates()
    {
        QFETCH(QString, folder);
        QFETCH(int, state);
        QFETCH(QString, message);
        QTemporaryDir plain;
        QString path = plain.path();
        DataFolderLock::Writer writer;
        std::unique_ptr<SmallFileSystem> fs;
        // The tmpfs is mounted writable first so a stale lock file can be placed, then remounted
        // read-only before the lock is tried.
        if (folder.startsWith(QLatin1String("read-only"))) {
            fs = std::make_unique<SmallFileSystem>(QStringLiteral("size=64k"));
            if (!fs->Mounted())
                QSKIP("a read-only file system needs a tmpfs that only root may mount");
            path = fs->Path();
            if (folder.endsWith(QLatin1String("lock file")))
                Touch(fs->Path() + QStringLiteral("/pacewright.lock"), "123\npacewright\nhost\n");
            QVERIFY(fs->Remount(QStringLiteral("ro")));
        } else if (folder == QLatin1String("full")) {
            // An 8k tmpfs is filled with 4096-byte blocks; the loop stops at the first short write
            // or failed flush, leaving no room for the lock file.
            fs = std::make_unique<SmallFileSystem>(QStringLiteral("size=8k"));
            if (!fs->Mounted())
                QSKIP("a full file system needs a tmpfs that only root may mount");
            path = fs->Path();
            QFile filler(path + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        } else if (folder == QLatin1String("write fails")) {
            // Reports a write error without writing any bytes.
            writer = [](QFile&, const QByteArray&) { return QStringLiteral("No space left on device"); };
        } else if (folder == QLatin1String("write fails later")) {
            // Writes and flushes three bytes before reporting the error, so a partial file really
            // exists on disk; the last check proves the lock removes it.
            writer = [](QFile& file, const QByteArray& bytes) {
                file.write(bytes.left(3));
                file.flush();
                return QStringLiteral("No space left on device");
            };
        } else if (folder == QLatin1String("missing")) {
            // A subfolder of the temporary folder that is never created.
            path = plain.filePath(QStringLiteral("gone"));
        }
        const QString lockPath = path + QStringLiteral("/pacewright.lock");
        // True only in the read-only row that placed a stale lock file, which must still be there
        // afterwards.
        const bool lockFileBefore = QFile::exists(lockPath);

        // In rows without an injected writer, writer stays default-constructed.
        DataFolderLock lock(path, writer);
        QCOMPARE(int(lock.Take()), state);
        // The message is copied into a QString because replace changes its object in place.
        QCOMPARE(lock.Message(), QString(message)
                                     .replace(QStringLiteral("%1"), QDir::toNativeSeparators(path))
                                     .replace(QStringLiteral("%2"), QDir::toNativeSeparators(lockPath)));
        // A failed attempt leaves no half-written lock file that could look like a holder.
        QCOMPARE(QFile::exists(lockPath), lockFileBefore);
    }

    // Each row gives raw arguments and the expected data folder, language, command, leftover
    // arguments and help and version flags. Global options are taken out wherever they stand, a
    // command counts only as the first argument, and everything from "--" on stays in rest
    // untouched.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::newRow("language code") << QStringList{u"-lang"_s, u"de"_s, u"a.ses"_s} << ""
                                       << "de"
                                       << "" << QStringList{u"a.ses"_s} << false << false;
        // A trailing -lang with no value selects no language and is not an error.
        QTest::newRow("-lang as the last parameter selects none")
            << QStringList{u"a.ses"_s, u"-lang"_s} << ""
            << ""
            << "" << QStringList{u"a.ses"_s} << false << false;
        QTest::newRow("long language form") << QStringList{u"--lang=sv"_s} << ""
                                            << "sv"
                                            << "" << QStringList{} << false << false;
        QTest::newRow("nothing") << QStringList{} << ""
                                 << ""
                                 << "" << QStringList{} << false << false;
        QTest::newRow("global options before the command")
            << QStringList{u"--data-dir"_s, u"D"_s, u"info"_s, u"F"_s, u"--json"_s} << "D"
            << ""
            << "info" << QStringList{u"F"_s, u"--json"_s} << false << false;
        QTest::newRow("global options after the command")
            << QStringList{u"info"_s, u"F"_s, u"--json"_s, u"--data-dir=D"_s, u"-lang"_s, u"fi"_s} << "D"
            << "fi"
            << "info" << QStringList{u"F"_s, u"--json"_s} << false << false;
        // Help given together with a command goes to the command's arguments and does not set the
        // program's help flag.
        QTest::newRow("help after the command is the command's")
            << QStringList{u"info"_s, u"--help"_s} << ""
            << ""
            << "info" << QStringList{u"--help"_s} << false << false;
        QTest::newRow("help before the command is the command's too")
            << QStringList{u"--help"_s, u"info"_s} << ""
            << ""
            << "info" << QStringList{u"--help"_s} << false << false;
        // Without a command, -h and --version set the program's flags and are removed from rest.
        QTest::newRow("help and version of the program")
            << QStringList{u"a.ses"_s, u"-h"_s, u"--version"_s} << ""
            << ""
            << "" << QStringList{u"a.ses"_s} << true << true;
        // "info" after a file name is not treated as the command, since only the first argument
        // can be one.
        QTest::newRow("a command name after a file is a window argument")
            << QStringList{u"a.ses"_s, u"info"_s} << ""
            << ""
            << "" << QStringList{u"a.ses"_s, u"info"_s} << false << false;
        QTest::newRow("nothing is taken after --")
            << QStringList{u"info"_s, u"--"_s, u"--data-dir"_s, u"x.ses"_s} << ""
            << ""
            << "info" << QStringList{u"--"_s, u"--data-dir"_s, u"x.ses"_s} << false << false;
        // Options the shell does not know, such as --screenshot and its value, are passed on in
        // rest.
        QTest::newRow("window options stay")
            << QStringList{u"--screenshot"_s, u"p.png"_s, u"--data-dir"_s, u"D"_s} << "D"
            << ""
            << "" << QStringList{u"--screenshot"_s, u"p.png"_s} << false << false;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, dataDir);
        QFETCH(QString, language);
        QFETCH(QString, command);
        QFETCH(QStringList, rest);
        QFETCH(bool, help);
        QFETCH(bool, version);
        // Only "info" and "resave" are known commands here.
        const CommandLine line = SplitCommandLine(args, {QStringLiteral("info"), QStringLiteral("resave")});
        QCOMPARE(line.dataDir, dataDir);
        QCOMPARE(line.language, language);
        QCOMPARE(line.command, command);
        QCOMPARE(line.rest, rest);
        QCOMPARE(line.help, help);
        QCOMPARE(line.version, version);
        // No row may produce an error text.
        QVERIFY(line.error.isEmpty());
    }

    // Unlike a trailing -lang, a trailing --data-dir is an error with this exact message.
    void dataDirWithoutItsValue()
    {
        const CommandLine line = SplitCommandLine({QStringLiteral("info"), QStringLiteral("--data-dir")},
                                                  {QStringLiteral("info")});
        QCOMPARE(line.error, QStringLiteral("Missing value after '--data-dir'."));
    }

    // Extension matching is case-sensitive, so C.SES opens nothing; a setup opens even with
    // loadLast off; a missing session with loadLast on falls back to the last session path.
    void startupDocument_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("loadLast");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("session") << "a.ses" << true << int(StartupDocument::Session) << "a.ses";
        QTest::newRow("setup") << "b.set" << false << int(StartupDocument::Setup) << "b.set";
        QTest::newRow("capital extension opens nothing")
            << "C.SES" << true << int(StartupDocument::Nothing) << "";
        QTest::newRow("other file opens nothing")
            << "notes.txt" << true << int(StartupDocument::Nothing) << "";
        QTest::newRow("missing file opens the last")
            << "gone.ses" << true << int(StartupDocument::Session) << "last.ses";
        QTest::newRow("no parameter, option off") << "" << false << int(StartupDocument::Nothing) << "";
    }
    void startupDocument()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, loadLast);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QTemporaryDir dir;
        // gone.ses and last.ses are never created, so the fallback path is returned without being
        // checked for existence.
        for (const char* n : {"a.ses", "b.set", "C.SES", "notes.txt"})
            Touch(dir.filePath(QLatin1String(n)));
        const QStringList positional =
            parameter.isEmpty() ? QStringList{} : QStringList{dir.filePath(parameter)};
        const StartupDocument d =
            DecideStartupDocument(positional, loadLast, dir.filePath(QStringLiteral("last.ses")));
        QCOMPARE(int(d.kind), kind);
        // An empty expected path means a null QString; otherwise it is resolved inside the
        // temporary folder.
        QCOMPARE(d.path, path.isEmpty() ? QString() : dir.filePath(path));
    }

    // The writer turns each "\n" into "\r\n" and stores UTF-8, and the reader returns that text
    // unchanged, with a limit of 1 << 20, that is 1048576.
    void notesFilesRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pwnotes1.txt"));
        WritePlainTextFile(path, QStringLiteral("Gearing for Assen\nÅke's jets: 150\n"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QStringLiteral("Gearing for Assen\r\nÅke's jets: 150\r\n").toUtf8());
        QCOMPARE(ReadPlainTextFile(path, 1 << 20).value_or(QString()),
                 QStringLiteral("Gearing for Assen\r\nÅke's jets: 150\r\n"));
        // A missing file compares as empty through value_or, so either no value or empty text
        // passes.
        QCOMPARE(ReadPlainTextFile(dir.filePath(QStringLiteral("none.txt")), 1 << 20).value_or(QString()),
                 QString());
    }

    // Adopting a picture copies it over any earlier logotype in the data folder and returns the
    // path of the copy there.
    void logotype()
    {
        QTemporaryDir data, elsewhere;
        Touch(elsewhere.filePath(QStringLiteral("logo.png")), "NEW");
        Touch(data.filePath(QStringLiteral("logo.png")), "OLD");
        const QString used = AdoptLogotype(elsewhere.filePath(QStringLiteral("logo.png")), data.path());
        QCOMPARE(used, QDir(data.path()).filePath(QStringLiteral("logo.png")));
        QFile f(used);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("NEW"));
        // Closed before the copy is adopted a second time, so the file is not held open meanwhile.
        f.close();
        // Choosing the copy itself keeps it as it is.
        QCOMPARE(AdoptLogotype(used, data.path()), used);
        // Still three bytes, the size of "NEW", so adopting the copy itself did not truncate or
        // rewrite it.
        QVERIFY(QFile(used).size() == 3);
        // Data files are no pictures.
        Touch(elsewhere.filePath(QStringLiteral("pacewright.ini")));
        // A file named like the program's data file is refused with PwError.
        QVERIFY_THROWS_EXCEPTION(
            PwError, AdoptLogotype(elsewhere.filePath(QStringLiteral("pacewright.ini")), data.path()));
    }

    // Yes with a failed save stops and still calls the save function; No goes on without saving;
    // Cancel stops without saving.
    void unsavedGuard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes and saved") << int(PromptAnswer::Yes) << true << true << true;
        QTest::newRow("yes but the save failed") << int(PromptAnswer::Yes) << false << false << true;
        QTest::newRow("no") << int(PromptAnswer::No) << true << true << false;
        QTest::newRow("cancel") << int(PromptAnswer::Cancel) << true << false << false;
    }
    void unsavedGuard()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveWorks);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        test::FakePrompter prompter;
        // The question is built from the store name, here "Session", and must match exactly.
        prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"), PromptAnswer(answer));
        bool called = false;
        QCOMPARE(ConfirmUnsavedChanges(prompter, QStringLiteral("Session"), true,
                                       [&] {
                                           called = true;
                                           return saveWorks;
                                       }),
                 goesOn);
        QCOMPARE(called, saved);
        QCOMPARE(prompter.asked, QStringList{u"Unsaved Session changes exists, save now?"_s});
        test::FakePrompter silent;
        // With nothing unsaved no question is asked and the answer is to go on; the empty save
        // function is never called.
        QVERIFY(ConfirmUnsavedChanges(silent, QStringLiteral("Session"), false, {}));
        QVERIFY(silent.asked.isEmpty());
    }

    // Each store gives a name, a check and a save function, judging by the lambdas. Session's
    // check is false, so only Track and General notes are expected to be asked. No for Track goes
    // on, and Cancel for General notes makes the whole call return false without saving the notes.
    void closeAsksEveryDirtyStore()
    {
        test::FakePrompter prompter;
        prompter.Expect(QStringLiteral("Unsaved Track changes exists, save now?"), PromptAnswer::No);
        prompter.Expect(QStringLiteral("Unsaved General notes changes exists, save now?"),
                        PromptAnswer::Cancel);
        bool notesSaved = false;
        const std::vector<UnsavedStore> stores{
            {QStringLiteral("Track"), [] { return true; }, [] { return true; }},
            {QStringLiteral("Session"), [] { return false; }, [] { return true; }},
            {QStringLiteral("General notes"), [] { return true; }, [&] { return notesSaved = true; }},
        };
        QVERIFY(!ConfirmAllUnsaved(prompter, stores));
        QVERIFY(!notesSaved);
    }

    // Code text is matched regardless of case and stored in lower case; any unknown text falls
    // back to the motorcycle entry with code 0.
    void vehicleTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("aero");
        QTest::addColumn<QStringList>("tireButtons");
        QTest::newRow("car") << u"CAR"_s << u"car"_s << 2 << true
                             << QStringList{u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s};
        QTest::newRow("kart") << u"gokart"_s << u"gokart"_s << 1 << true
                              << QStringList{u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s};
        QTest::newRow("sidecar") << u"Sidecar"_s << u"sidecar"_s << 4 << false
                                 << QStringList{u"Front"_s, u"Rear"_s, u"Side"_s};
        QTest::newRow("motorcycle") << u"mc"_s << u"mc"_s << 0 << false << QStringList{u"Front"_s, u"Rear"_s};
        QTest::newRow("anything else")
            << u"truck"_s << u"mc"_s << 0 << false << QStringList{u"Front"_s, u"Rear"_s};
    }
    void vehicleTypes()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QFETCH(int, number);
        QFETCH(bool, aero);
        QFETCH(QStringList, tireButtons);
        const VehicleType t = VehicleType::FromCodeText(code);
        QCOMPARE(t.CodeText(), stored);
        QCOMPARE(t.Code(), number);
        QCOMPARE(t.ShowsAerodynamicsAndWeight(), aero);
        QCOMPARE(t.TireButtons(), tireButtons);
        // A default-constructed type gives the text "null".
        QCOMPARE(VehicleType{}.CodeText(), QStringLiteral("null"));
    }
};

// Runs the tests with a QCoreApplication and no GUI, which is also what applicationPid in the lock
// test reads from.
QTEST_GUILESS_MAIN(TestStartupFiles)
#include "tst_startupfiles.moc"
