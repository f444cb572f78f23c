// Whole-file reads and writes of the stores: reads bounded without reserving the bound (devices and pipes
// included), writes that are complete or refused with the old bytes kept (a simulated and a real full
// disk), and an unreadable store kept aside under a dated name.
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

constexpr double kToday = 45'000.5; // 2023-03-15 12.00

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList FolderEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

#ifdef Q_OS_UNIX
// A real write fault without mounting anything: files of this process cannot grow past the limit, as
// on a full disk. The signal the kernel sends for it is ignored while the limit holds.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &mOld) == 0) {
            rlimit limit = mOld;
            limit.rlim_cur = bytes;
            mActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (mActive)
            setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    bool Active() const { return mActive; }

private:
    rlimit mOld{};
    bool mActive = false;
    void (*mOldHandler)(int) = nullptr;
};
#endif

} // namespace

class TestStoreFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsWhatIsThere_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("one line") << QByteArray("[general]\r\n");
        QTest::newRow("several read steps long") << Pattern(200'000);
    }
    void readsWhatIsThere()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        QVERIFY(WriteBytes(path, content));
        const std::optional<QByteArray> bytes = ReadWholeFile(path);
        QVERIFY(bytes.has_value());
        QCOMPARE(*bytes, content);
    }

    void missingFileOrFolderIsNoFile()
    {
        QTemporaryDir dir;
        QVERIFY(!ReadWholeFile(dir.filePath(u"none.ini"_s)).has_value());
        QVERIFY(!ReadWholeFile(dir.filePath(u"none/deeper.ini"_s)).has_value());
        QVERIFY(QDir(dir.path()).mkdir(u"folder.ini"_s));
        QVERIFY(!ReadWholeFile(dir.filePath(u"folder.ini"_s)).has_value());
    }

    // The size is checked before anything is read: a huge (sparse) file costs no memory.
    void fileOverTheBoundIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"huge.ini"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(kMaxStoreFileBytes + 1));
        f.close();
        try {
            ReadWholeFile(path);
            QFAIL("a file over the bound must be refused");
        } catch (const FileReadError& e) {
            QCOMPARE(e.Message(),
                     u"File "_s + QDir::toNativeSeparators(path) + u" is too large to be read."_s);
        }
        const QByteArray exact = Pattern(1000);
        QVERIFY(WriteBytes(path, exact));
        QCOMPARE(ReadWholeFile(path, 1000).value(), exact);
        QVERIFY_THROWS_EXCEPTION(FileReadError, ReadWholeFile(path, 999));
    }

    // A device has no size: it is read up to the bound and then refused.
    void endlessDeviceStopsAtTheBound()
    {
        if (!QFile::exists(u"/dev/zero"_s))
            QSKIP("no /dev/zero here");
        try {
            ReadWholeFile(u"/dev/zero"_s, 300'000);
            QFAIL("an endless device must be refused");
        } catch (const FileReadError& e) {
            QCOMPARE(e.Message(), QStringLiteral("File /dev/zero is too large to be read."));
        }
        QCOMPARE(ReadWholeFile(u"/dev/null"_s).value(), QByteArray());
    }

#ifdef Q_OS_UNIX
    // A pipe nobody writes to reads as empty instead of waiting for ever.
    void pipeWithoutWriterDoesNotWait()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pipe.ini"_s);
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QCOMPARE(ReadWholeFile(path).value(), QByteArray());
    }
#endif

    void unreadableFileIsAnError()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"locked.ini"_s);
        QVERIFY(WriteBytes(path, "[general]\r\n"));
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("permissions are not enforced for this user");
        try {
            ReadWholeFile(path);
            QFAIL("a file that cannot be opened must be reported");
        } catch (const FileReadError& e) {
            QCOMPARE(e.Message(),
                     u"Cannot open file "_s + QDir::toNativeSeparators(path) + u". Permission denied"_s);
        }
    }

    void commitWritesEveryByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        QVERIFY(WriteBytes(path, "old"));
        const QByteArray content = Pattern(40 * 1024);
        AtomicFileWriter writer(path);
        QVERIFY(writer.Open());
        QVERIFY(writer.Commit(content));
        QCOMPARE(ReadBytes(path), content);
        QCOMPARE(FolderEntries(dir.path()), QStringList{u"store.ini"_s});
    }

    void writerClosedWithoutCommitKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        QVERIFY(WriteBytes(path, "old"));
        {
            AtomicFileWriter writer(path);
            QVERIFY(writer.Open());
        }
        QCOMPARE(ReadBytes(path), QByteArray("old"));
        QCOMPARE(FolderEntries(dir.path()), QStringList{u"store.ini"_s});
    }

    // A write that fails after some bytes, at every place of the file, refuses the whole save.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("failAfter");
        for (const int kib : {1, 15, 40}) {
            const int size = kib * 1024;
            QTest::addRow("%d KiB, nothing written", kib) << size << 0;
            QTest::addRow("%d KiB, half written", kib) << size << size / 2;
            QTest::addRow("%d KiB, all but the last byte", kib) << size << size - 1;
        }
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(int, failAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        QVERIFY(WriteBytes(path, "old bytes"));
        AtomicFileWriter writer(path);
        QVERIFY(writer.Open());
        {
            ScopedWriteFault fault(failAfter);
            QVERIFY(!writer.Commit(Pattern(size)));
        }
        QCOMPARE(writer.ErrorString(), QStringLiteral("No space left on device"));
        QCOMPARE(ReadBytes(path), QByteArray("old bytes"));
        QCOMPARE(FolderEntries(dir.path()), QStringList{u"store.ini"_s});
    }

#ifdef Q_OS_UNIX
    // The file system itself refuses the bytes past the limit. Small files used to be buffered whole,
    // and the error of the buffer's late write was lost: the shortened file replaced the old one.
    void realWriteFaultKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1 KiB") << 1024;
        QTest::newRow("15 KiB") << 15 * 1024;
        QTest::newRow("40 KiB") << 40 * 1024;
    }
    void realWriteFaultKeepsTheOldFile()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        QVERIFY(WriteBytes(path, "old bytes"));
        AtomicFileWriter writer(path);
        QVERIFY(writer.Open());
        bool committed = true;
        {
            FileSizeLimit limit(static_cast<rlim_t>(size / 2));
            if (!limit.Active())
                QSKIP("the file size limit cannot be set here");
            committed = writer.Commit(Pattern(size));
        }
        QVERIFY(!committed);
        QVERIFY(!writer.ErrorString().isEmpty());
        QCOMPARE(ReadBytes(path), QByteArray("old bytes"));
        QCOMPARE(FolderEntries(dir.path()), QStringList{u"store.ini"_s});
    }
#endif

    void plainTextSaveIsCompleteOrRefused_data()
    {
        QTest::addColumn<int>("kib");
        QTest::addColumn<int>("failAfter"); // -1: no fault
        for (const int kib : {1, 15, 40}) {
            QTest::addRow("%d KiB complete", kib) << kib << -1;
            QTest::addRow("%d KiB on a full disk", kib) << kib << 0;
            QTest::addRow("%d KiB, disk full halfway", kib) << kib << kib * 512;
        }
    }
    void plainTextSaveIsCompleteOrRefused()
    {
        QFETCH(int, kib);
        QFETCH(int, failAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pwnotes1.txt"_s);
        QVERIFY(WriteBytes(path, "old notes\r\n"));
        QString text;
        while (text.size() < kib * 1024)
            text += QStringLiteral("Rear shock rebound 2 clicks out\n");
        if (failAfter < 0) {
            WritePlainTextFile(path, text);
            QCOMPARE(ReadBytes(path), QString(text).replace(u"\n"_s, u"\r\n"_s).toUtf8());
            return;
        }
        ScopedWriteFault fault(failAfter);
        try {
            WritePlainTextFile(path, text);
            QFAIL("the save must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(),
                     u"Cannot write "_s + QDir::toNativeSeparators(path) + u": No space left on device"_s);
        }
        QCOMPARE(ReadBytes(path), QByteArray("old notes\r\n"));
        QCOMPARE(FolderEntries(dir.path()), QStringList{u"pwnotes1.txt"_s});
    }

    void plainTextReadsWhatIsThereUpToTheBound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pwnotes1.txt"_s);
        QVERIFY(WriteBytes(path, "line one\r\nline two\r\n"));
        QCOMPARE(ReadPlainTextFile(path, 1 << 20).value(), QStringLiteral("line one\r\nline two\r\n"));
        QCOMPARE(ReadPlainTextFile(path, 8).value(), QStringLiteral("line one"));
        QVERIFY(!ReadPlainTextFile(dir.filePath(u"none.txt"_s), 100).has_value());
    }

    void keptAsideUnderADatedName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pacewright.ini"_s);
        QVERIFY(WriteBytes(path, "first"));
        QString reason;
        QCOMPARE(KeepUnreadableAside(path, kToday, &reason).value(),
                 dir.filePath(u"pacewright.ini.unreadable-2023-03-15"_s));
        QVERIFY(WriteBytes(path, "second"));
        QCOMPARE(KeepUnreadableAside(path, kToday, &reason).value(),
                 dir.filePath(u"pacewright.ini.unreadable-2023-03-15-2"_s));
        QCOMPARE(FolderEntries(dir.path()), (QStringList{u"pacewright.ini.unreadable-2023-03-15"_s,
                                                         u"pacewright.ini.unreadable-2023-03-15-2"_s}));
        QCOMPARE(ReadBytes(dir.filePath(u"pacewright.ini.unreadable-2023-03-15"_s)), QByteArray("first"));
        QCOMPARE(ReadBytes(dir.filePath(u"pacewright.ini.unreadable-2023-03-15-2"_s)), QByteArray("second"));
    }

    void keepingAsideCanFail()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"pacewright.ini"_s);
        QVERIFY(WriteBytes(path, "bytes"));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(dir.filePath(u"probe"_s));
        const bool enforced = !probe.open(QIODevice::WriteOnly);
        QString reason;
        const std::optional<QString> kept =
            enforced ? KeepUnreadableAside(path, kToday, &reason) : std::nullopt;
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!enforced)
            QSKIP("permissions are not enforced for this user");
        QVERIFY(!kept.has_value());
        QVERIFY(!reason.isEmpty());
        QCOMPARE(ReadBytes(path), QByteArray("bytes"));
    }
};

QTEST_GUILESS_MAIN(TestStoreFile)
#include "tst_storefile.moc"
