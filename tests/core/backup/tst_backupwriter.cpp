// Writing a backup archive: what lands in it and how, and that a cancelled or failed backup leaves no
// archive, no half-written file and an older archive of the same name exactly as it was.
#include "core/backup/ArchiveCheck.h"
#include "core/backup/BackupProgress.h"
#include "core/backup/BackupWriter.h"
#include "core/backup/ZipSupport.h"
#include "core/foundation/PwError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Creates any missing parent folders first, so nested paths such as Sessions/Spa/b.ses can be
// written into an empty temporary folder. A failed QVERIFY or QCOMPARE here records the failure
// but only returns from this helper, not from the calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Gives an empty array when the file cannot be opened, so a missing file makes the later
// comparison fail instead of stopping the test.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists hidden entries as well and sorts them by name, so a leftover temporary file is noticed and
// two listings of the same folder compare equal.
QStringList FolderEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Text that deflates well, and bytes that do not.
QByteArray SessionText(int n)
{
    // There are 200 nearly identical lines, and n changes only the driver number, so the two
    // session files still differ from each other.
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text +=
            "driver" + QByteArray::number(n) + "_split_times=" + QByteArray::number(60'000 + i * 7) + ";\r\n";
    return text;
}
QByteArray Noise(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed and the xorshift steps below give the same pseudo-random bytes on every run, so
    // the movie is the same each time.
    quint32 x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

// Records every step and cancels at the chosen one of a stage.
class Progress final : public IBackupProgress {
public:
    // Only steps of this stage are counted. When it is empty, Step never cancels.
    std::optional<BackupStage> cancelIn;
    // The number of steps of the chosen stage let through before the one that cancels. 0 cancels
    // at that stage's first step.
    int cancelAfter = 0;
    std::vector<BackupProgressStep> steps;

    // Every step is recorded, including the one that cancels, so steps.back() is the step at which
    // the writer stopped.
    bool Step(const BackupProgressStep& step) override
    {
        steps.push_back(step);
        // cancelAfter is decremented only for steps of the chosen stage, because of the
        // short-circuit. With cancelAfter 3 the values seen are 3, 2, 1 and then 0, so the fourth
        // step of the stage returns false.
        return !(cancelIn && step.stage == *cancelIn && cancelAfter-- <= 0);
    }
};

// A small data folder: two sessions, the settings, a movie and an export.
struct DataFolder {
    QTemporaryDir dir;
    // Five files: two compressible sessions, the settings, a 3 MiB noise movie and an export. The
    // tests below count on exactly five.
    DataFolder()
    {
        WriteFile(dir.filePath(u"Sessions/a.ses"_s), SessionText(1));
        WriteFile(dir.filePath(u"Sessions/Spa/b.ses"_s), SessionText(2));
        WriteFile(dir.filePath(u"pacewright.ini"_s), "[general]\r\nlogotype=;\r\n");
        WriteFile(dir.filePath(u"Tracks/Movies/spa.avi"_s), Noise(3 * 1024 * 1024));
        WriteFile(dir.filePath(u"Exports/a.htm"_s), "<html></html>");
    }
    std::vector<BackupItem> Plan() const { return PlanBackup(dir.path(), {true, true, {}}); }
};

} // namespace

class TestBackupWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesEveryFileAndReadsItBack()
    {
        DataFolder data;
        QTemporaryDir target;
        const QString archive = target.filePath(u"season.zip"_s);
        const std::vector<BackupItem> plan = data.Plan();
        Progress progress;
        const std::optional<BackupSummary> summary = WriteBackupArchive(plan, archive, &progress);
        QVERIFY(summary);
        // One entry for each planned file.
        QCOMPARE(summary->entries, 5);
        // bytes is the total size of the source files, not of the compressed archive.
        QCOMPARE(summary->bytes, [&] {
            qint64 total = 0;
            for (const BackupItem& item : plan)
                total += item.size;
            return total;
        }());
        // archiveBytes must match the finished archive's size on disk.
        QCOMPARE(summary->archiveBytes, QFileInfo(archive).size());
        // Only the archive is left in the target folder, with no temporary or partial file beside
        // it.
        QCOMPARE(FolderEntries(target.path()), QStringList{u"season.zip"_s});

        ZipReader zip;
        QString reason;
        QVERIFY(zip.Open(archive, &reason));
        // Entries are written in plan order, so zip index i is checked against plan[i].
        QCOMPARE(zip.Count(), qint64(plan.size()));
        for (qint64 i = 0; i < zip.Count(); ++i) {
            ZipEntryInfo info;
            QVERIFY(zip.Info(i, &info, &reason));
            const BackupItem& item = plan[static_cast<size_t>(i)];
            QCOMPARE(info.name, item.name);
            // The movie is stored as it is, the texts are deflated.
            QCOMPARE(info.method, quint16(item.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE));
            QCOMPARE(item.store, item.name.endsWith(u".avi"_s));
            // A plain file of the Unix kind: nothing a restore could take for a link.
            QCOMPARE(info.system, quint8(ZIP_OPSYS_UNIX));
            // The zip external attributes hold the Unix mode in their high 16 bits. Masking with
            // 0170000 keeps the file type bits, and 0100000 is a regular file.
            QCOMPARE((info.attributes >> 16) & 0170000, 0100000u);
            // The 16 MiB cap is above the 3 MiB movie, so every entry is read whole and compared
            // byte for byte.
            const std::optional<QByteArray> bytes = zip.ReadSmall(i, info.size, 16 * 1024 * 1024, &reason);
            QVERIFY2(bytes, qPrintable(reason));
            QCOMPARE(*bytes, FileBytes(item.sourcePath));
        }
        QVERIFY(CheckArchive(archive, true, nullptr));

        // Packing, then reading back, each ending with all its bytes.
        const auto last = [&](BackupStage stage) {
            BackupProgressStep found;
            for (const BackupProgressStep& s : progress.steps)
                if (s.stage == stage)
                    found = s;
            return found;
        };
        QCOMPARE(last(BackupStage::Packing).stageDone, summary->bytes);
        QCOMPARE(last(BackupStage::Packing).stageTotal, summary->bytes);
        // Reading back also reaches all source bytes, and its last step names the last planned
        // file.
        QCOMPARE(last(BackupStage::Checking).stageDone, summary->bytes);
        QCOMPARE(last(BackupStage::Checking).entry, plan.back().name);
        // The first step reported names the first planned file.
        QCOMPARE(progress.steps.front().entry, plan.front().name);
    }

    void nonAsciiNamesReadBack()
    {
        QTemporaryDir data, target;
        WriteFile(data.filePath(u"Sessions/Nürburgring/Åre 鈴鹿.ses"_s), "x");
        const QString archive = target.filePath(u"a.zip"_s);
        // Default plan options are enough here. The name must survive the zip encoding in both
        // directions, including its spaces.
        QVERIFY(WriteBackupArchive(PlanBackup(data.path(), {}), archive, nullptr));
        const std::optional<ArchiveContents> contents = CheckArchive(archive, true, nullptr);
        QVERIFY(contents);
        QCOMPARE(contents->files.front().name, u"Sessions/Nürburgring/Åre 鈴鹿.ses"_s);
    }

    void cancelLeavesNothing_data()
    {
        QTest::addColumn<BackupStage>("stage");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("olderArchive");
        // after 0 cancels at the very first packing step, before any file is written.
        QTest::newRow("before the first file") << BackupStage::Packing << 0 << false;
        QTest::newRow("in the middle of packing") << BackupStage::Packing << 3 << false;
        QTest::newRow("inside the large movie") << BackupStage::Packing << 7 << false;
        QTest::newRow("while reading back") << BackupStage::Checking << 2 << false;
        QTest::newRow("packing over an older archive") << BackupStage::Packing << 3 << true;
        QTest::newRow("reading back over an older archive") << BackupStage::Checking << 2 << true;
    }
    void cancelLeavesNothing()
    {
        QFETCH(BackupStage, stage);
        QFETCH(int, after);
        QFETCH(bool, olderArchive);
        DataFolder data;
        QTemporaryDir target;
        const QString archive = target.filePath(u"season.zip"_s);
        // The older archive is written before the listing is taken, so it counts as something that
        // must still be there afterwards.
        if (olderArchive)
            WriteFile(archive, "the older archive");
        const QStringList before = FolderEntries(target.path());
        Progress progress;
        progress.cancelIn = stage;
        progress.cancelAfter = after;
        // Cancelling makes the writer return an empty result rather than throw.
        QVERIFY(!WriteBackupArchive(data.Plan(), archive, &progress));
        // The last step is the cancelling one, which proves the stop came from the chosen stage.
        QCOMPARE(progress.steps.back().stage, stage);
        QCOMPARE(FolderEntries(target.path()), before);
        if (olderArchive)
            QCOMPARE(FileBytes(archive), QByteArray("the older archive"));
    }

    // A file that went away after the plan was made fails the backup in the middle of packing.
    void failureLeavesTheOlderArchive()
    {
        DataFolder data;
        QTemporaryDir target;
        const QString archive = target.filePath(u"season.zip"_s);
        WriteFile(archive, "the older archive");
        const std::vector<BackupItem> plan = data.Plan();
        // The plan was made before the removal, so it still lists b.ses and the writer fails when
        // it tries to open it.
        const QString gone = data.dir.filePath(u"Sessions/Spa/b.ses"_s);
        QVERIFY(QFile::remove(gone));
        try {
            WriteBackupArchive(plan, archive, nullptr);
            QFAIL("a backup with a missing file was written");
        } catch (const PwError& e) {
            // Both paths appear in the message with native separators.
            QCOMPARE(e.Message(),
                     u"The backup to %1 failed: Cannot open file %2. No such file or directory"_s.arg(
                         QDir::toNativeSeparators(archive), QDir::toNativeSeparators(gone)));
        }
        // The failed write leaves neither a new archive nor any stray file, and the older
        // archive's bytes are unchanged.
        QCOMPARE(FolderEntries(target.path()), QStringList{u"season.zip"_s});
        QCOMPARE(FileBytes(archive), QByteArray("the older archive"));
    }

    void replacesAnOlderArchiveWhenDone()
    {
        DataFolder data;
        QTemporaryDir target;
        const QString archive = target.filePath(u"season.zip"_s);
        WriteFile(archive, "the older archive");
        QVERIFY(WriteBackupArchive(data.Plan(), archive, nullptr));
        // After success the old file has been replaced in place, with no extra file left next to
        // it.
        QCOMPARE(FolderEntries(target.path()), QStringList{u"season.zip"_s});
        const std::optional<ArchiveContents> contents = CheckArchive(archive, true, nullptr);
        QVERIFY(contents);
        QCOMPARE(contents->files.size(), size_t(5));
    }

    void folderThatDoesNotExistFails()
    {
        DataFolder data;
        QTemporaryDir target;
        const QString archive = target.filePath(u"missing/season.zip"_s);
        // A target folder that does not exist throws PwError, and the writer does not create the
        // folder.
        QVERIFY_THROWS_EXCEPTION(PwError, WriteBackupArchive(data.Plan(), archive, nullptr));
        QCOMPARE(FolderEntries(target.path()), QStringList());
    }
};

// Runs the tests under a QCoreApplication with no GUI. The moc include supplies the code that
// Q_OBJECT needs for a class declared in this .cpp.
QTEST_GUILESS_MAIN(TestBackupWriter)
#include "tst_backupwriter.moc"
