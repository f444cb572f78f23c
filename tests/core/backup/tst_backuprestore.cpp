// Backup and restore as the dialog and the commands run them: hostile archives refused with the data
// folder untouched, a season restored into an empty folder, restores that fail half way put back,
// the list of what a restore would change, and the logotype of another machine.
#include "ArchiveMaker.h"
#include "Fakes.h"
#include "core/backup/BackupProgress.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/ZipSupport.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

using Entries = std::vector<test::MadeEntry>;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file with its bytes, every folder (with a trailing "/") and every link with its target.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = it.filePath().mid(folder.size() + 1);
        if (info.isSymLink())
            all.insert(name, "-> " + info.symLinkTarget().toUtf8());
        else if (info.isDir())
            all.insert(name + QLatin1Char('/'), {});
        else
            all.insert(name, FileBytes(info.filePath()));
    }
    return all;
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Refused(const QString& archive, const QString& reason)
{
    return u"The archive %1 cannot be used: %2"_s.arg(Native(archive), reason);
}

// The fake clock's moment, as the copy made before a restore is named.
const QString kSafetyName = u"pacewright-before-restore-2023-03-15-120000.zip"_s;

// A data folder in use, as a restore finds it.
void FillOldData(const QString& folder)
{
    WriteFile(folder + u"/pacewright.ini"_s, "[general]\r\nsystem_unit=Metric;\r\n");
    WriteFile(folder + u"/Sessions/a.ses"_s, "old session a");
    WriteFile(folder + u"/Sessions/Spa/b.ses"_s, "old session b");
    WriteFile(folder + u"/Tracks/tracks.txt"_s, "old tracks");
    WriteFile(folder + u"/todo.txt"_s, "old to-do");
    WriteFile(folder + u"/pacewright.log"_s, "not in any backup");
}

// A backup holding newer data and a folder the old data does not have.
Entries NewerBackup()
{
    return {{"pacewright.ini", "[general]\r\nsystem_unit=Imperial Standard;\r\n", {}, 0},
            {"Sessions/a.ses", "new session a", {}, 0},
            {"Sessions/Spa/b.ses", "new session b", {}, 0},
            {"Sessions/Assen/2024/c.ses", "new session c", {}, 0},
            {"Tracks/tracks.txt", "new tracks", {}, 0},
            {"todo.txt", "new to-do", {}, 0}};
}

class Progress final : public IBackupProgress {
public:
    std::optional<BackupStage> cancelIn;
    std::vector<BackupProgressStep> steps;
    bool Step(const BackupProgressStep& step) override
    {
        steps.push_back(step);
        return !(cancelIn && step.stage == *cancelIn);
    }
};

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT

    test::FakeClock mClock;
    test::FakePrompter mPrompter;
    test::StrictSink mSink;

    BackupRestore Make(const QString& dataFolder)
    {
        return BackupRestore(dataFolder, mClock, mPrompter, mSink);
    }

private Q_SLOTS:
    void cleanup()
    {
        mPrompter.Reset();
        mSink.Verify();
    }

    // Each archive is refused before anything is written, before the question too: the data folder
    // stays byte for byte as it was, with no copy and no staging folder beside it.
    void hostileArchiveIsRefused_data()
    {
        QTest::addColumn<int>(
            "kind"); // 0 as made, 1 truncated, 2 a byte of the data changed, 3 size understated
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("exact"); // false: the reason ends in libzip's words
        const auto row = [](const char* name, int kind, QByteArrayList names, const QString& reason,
                            bool exact = true) { QTest::newRow(name) << kind << names << reason << exact; };
        const auto outside = [](const QString& entry) {
            return u"the entry \"%1\" has a name that could lead outside the data folder"_s.arg(entry);
        };
        row("parent folder", 0, {"../x"}, outside(u"../x"_s));
        row("absolute", 0, {"/etc/x"}, outside(u"/etc/x"_s));
        row("network path", 0, {"//x"}, outside(u"//x"_s));
        row("drive and backslash", 0, {"C:\\x"}, outside(u"C:\\x"_s));
        row("drive relative", 0, {"C:x"}, outside(u"C:x"_s));
        row("climbing out of a folder", 0, {"Sessions/../../x"}, outside(u"Sessions/../../x"_s));
        row("climbing out with backslashes", 0, {"Sessions\\..\\..\\x"}, outside(u"Sessions\\..\\..\\x"_s));
        row("line break in a name", 0, {"Sessions/a\nb.ses"}, outside(u"Sessions/a?b.ses"_s));
        row("link", 0, {"@link:Sessions/passwd.ses"},
            u"the entry \"Sessions/passwd.ses\" is a link or a special file"_s);
        row("named pipe", 0, {"@fifo:Sessions/pipe.ses"},
            u"the entry \"Sessions/pipe.ses\" is a link or a special file"_s);
        row("1 GB in 1 MB", 0, {"@bomb:Sessions/bomb.ses"},
            u"the entry \"Sessions/bomb.ses\" unpacks to far more than it holds"_s);
        row("the same file twice", 0, {"Sessions/b.ses", "Sessions\\b.ses"},
            u"the entry \"Sessions/b.ses\" clashes with another entry"_s);
        row("a file where a folder is needed", 0, {"Sessions/Spa", "Sessions/Spa/b.ses"},
            u"the entry \"Sessions/Spa\" clashes with another entry"_s);
        row("two spellings of one folder", 0, {"sessions/b.ses", "Sessions/b.ses"},
            u"the entry \"Sessions/b.ses\" clashes with another entry"_s);
        row("truncated", 1, {"Sessions/b.ses"}, u"it is not a readable zip archive: "_s, false);
        row("CRC error", 2, {"Sessions/b.ses"}, u"the entry \"Sessions/b.ses\" cannot be read: "_s, false);
        row("size understated", 3, {"Sessions/b.ses"},
            u"the entry \"Sessions/b.ses\" cannot be read: its data does not match its stated size"_s);
    }
    void hostileArchiveIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(QByteArrayList, names);
        QFETCH(QString, reason);
        QFETCH(bool, exact);
        QTemporaryDir data, outside;
        FillOldData(data.path());
        const QString archive = outside.filePath(u"hostile.zip"_s);
        // Good entries first, so that a refusal cannot be a restore that merely stopped early.
        Entries entries = {{"pacewright.ini", "[general]\r\nsystem_unit=US Standard;\r\n", {}, 0},
                           {"Sessions/a.ses", "new session a", {}, 0}};
        for (const QByteArray& name : names) {
            test::MadeEntry e{name, "0123456789 CRC-MARKER", {}, 0};
            if (name.startsWith("@link:"))
                e = {name.mid(6), "/etc/passwd", 0120777u, 0};
            else if (name.startsWith("@fifo:"))
                e = {name.mid(6), {}, 0010644u, 0};
            else if (name.startsWith("@bomb:"))
                e = {name.mid(6), {}, {}, qint64(1) << 30};
            entries.push_back(e);
        }
        QVERIFY(test::MakeArchive(archive, entries));
        QByteArray bytes = FileBytes(archive);
        if (kind == 1) {
            bytes.truncate(bytes.size() / 2);
        } else if (kind == 2) {
            const qsizetype at = bytes.indexOf("CRC-MARKER");
            QVERIFY(at > 0);
            bytes[at] = 'c';
        } else if (kind == 3) {
            // Both headers say 10 bytes where 21 are stored.
            const QByteArray data = "0123456789 CRC-MARKER";
            const quint32 crc = static_cast<quint32>(
                crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
            QByteArray sizes(12, '\0');
            qToLittleEndian(crc, sizes.data());
            qToLittleEndian(quint32(21), sizes.data() + 4);
            qToLittleEndian(quint32(21), sizes.data() + 8);
            QByteArray lying = sizes;
            qToLittleEndian(quint32(10), lying.data() + 8);
            QCOMPARE(bytes.count(sizes), 2);
            bytes.replace(sizes, lying);
        }
        WriteFile(archive, bytes);

        const QMap<QString, QByteArray> before = Snapshot(data.path());
        BackupRestore restore = Make(data.path());
        try {
            restore.Restore(archive, {}, nullptr);
            QFAIL("the archive was restored");
        } catch (const ArchiveRefused& e) {
            if (exact)
                QCOMPARE(e.Message(), Refused(archive, reason));
            else
                QVERIFY2(e.Message().startsWith(Refused(archive, reason)), qPrintable(e.Message()));
        }
        QCOMPARE(Snapshot(data.path()), before);
        // The check of `backup --verify` and the list of `restore` refuse it alike.
        QVERIFY_THROWS_EXCEPTION(ArchiveRefused, restore.Verify(archive, nullptr));
        QVERIFY_THROWS_EXCEPTION(ArchiveRefused, restore.PreviewRestore(archive, nullptr));
        QCOMPARE(Snapshot(data.path()), before);
        QVERIFY(mPrompter.asked.isEmpty());
    }

    void missingArchiveIsNamed()
    {
        QTemporaryDir data;
        const QString archive = data.filePath(u"gone.zip"_s);
        BackupRestore restore = Make(data.path());
        try {
            restore.Restore(archive, {}, nullptr);
            QFAIL("a missing archive was restored");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"The file %1 does not exists! Restore aborted."_s.arg(Native(archive)));
        }
    }

    // A season backed up on one machine and restored on a new one: every file comes back, nothing else.
    void roundTripIntoAnEmptyFolder()
    {
        QTemporaryDir source, target, usb;
        WriteFile(source.filePath(u"logo.png"_s), "PNG logotype");
        WriteFile(source.filePath(u"pacewright.ini"_s),
                  "[general]\r\nlogotype=" + source.filePath(u"logo.png"_s).toUtf8() + ";\r\n");
        WriteFile(source.filePath(u"schedule.ini"_s), "[events]\r\n");
        WriteFile(source.filePath(u"todo.txt"_s), "change the chain");
        WriteFile(source.filePath(u"Sessions/2024-05-12 Race.ses"_s), "race");
        WriteFile(source.filePath(u"Sessions/Spa/Wet/2024-06-02 Race.ses"_s), "wet race");
        WriteFile(source.filePath(u"Setups/base.set"_s), "setup");
        WriteFile(source.filePath(u"Tracks/tracks.txt"_s), "tracks");
        WriteFile(source.filePath(u"Tracks/spa.jpg"_s), QByteArray(5000, 'j'));
        WriteFile(source.filePath(u"Tracks/Movies/spa.avi"_s), QByteArray(70'000, 'm'));
        WriteFile(source.filePath(u"Exports/session.htm"_s), "<html></html>");
        WriteFile(source.filePath(u"Exports/Pictures/bg.jpg"_s), "left out");
        WriteFile(source.filePath(u"pacewright.log"_s), "left out");
        WriteFile(source.filePath(u"Sessions/empty.ses"_s), QByteArray());
        const QString archive = usb.filePath(u"season.zip"_s);

        BackupOptions options{true, true, source.filePath(u"logo.png"_s)};
        const BackupResult backup = Make(source.path()).Backup(archive, options, nullptr);
        QCOMPARE(backup.outcome, BackupOutcome::Done);
        QCOMPARE(backup.summary.entries, 12);

        QMap<QString, QByteArray> expected = Snapshot(source.path());
        expected.remove(u"Exports/Pictures/"_s);
        expected.remove(u"Exports/Pictures/bg.jpg"_s);
        expected.remove(u"pacewright.log"_s);

        mPrompter.Expect(u"Restore %1? This replaces your current data."_s.arg(Native(archive)),
                         PromptAnswer::Yes);
        Progress progress;
        const RestoreResult result = Make(target.path()).Restore(archive, {}, &progress);
        QCOMPARE(result.outcome, BackupOutcome::Done);
        QCOMPARE(result.restored, 12);
        QVERIFY(result.notRestored.isEmpty());
        QCOMPARE(result.safetyArchivePath, QString()); // nothing was there to keep
        // The logotype's setting still names a picture that exists, so the settings are as packed.
        QCOMPARE(Snapshot(target.path()), expected);
        QCOMPARE(progress.steps.front().stage, BackupStage::Checking);
        QCOMPARE(progress.steps.back().stage, BackupStage::Unpacking);
        QCOMPARE(progress.steps.back().stageDone, progress.steps.back().stageTotal);
    }

    // Settings from another machine name the logotype where it was there; the picture carried in the
    // archive takes its place.
    void logotypeOfAnotherMachine()
    {
        QTemporaryDir target, usb;
        const QString archive = usb.filePath(u"season.zip"_s);
        {
            QTemporaryDir oldMachine;
            WriteFile(oldMachine.filePath(u"team logo.png"_s), "PNG logotype");
            Settings settings;
            settings.mLogoFileName = oldMachine.filePath(u"team logo.png"_s);
            settings.mSystemUnit = u"US Standard"_s;
            settings.WriteIniFile(oldMachine.filePath(u"pacewright.ini"_s), mClock.now);
            QCOMPARE(Make(oldMachine.path())
                         .Backup(archive, {false, false, settings.mLogoFileName}, nullptr)
                         .outcome,
                     BackupOutcome::Done);
        }
        BackupRestore restore = Make(target.path());
        QCOMPARE(restore.Restore(archive, {false, {}}, nullptr).restored, 2);
        QCOMPARE(FileBytes(target.filePath(u"team logo.png"_s)), QByteArray("PNG logotype"));
        Settings restored;
        test::StrictSink quiet;
        restored.ReadSettings(target.filePath(u"pacewright.ini"_s), mClock.now, &quiet);
        QCOMPARE(restored.mLogoFileName, Native(target.filePath(u"team logo.png"_s)));
        QCOMPARE(restored.mSystemUnit, u"US Standard"_s);
    }

    void restoredLogotype_data()
    {
        QTest::addColumn<QString>("stored"); // "@" stands for the data folder, "#" for a folder that exists
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gone: the carried copy")
            << u"/old/machine/logo.png"_s << u"logo.png"_s << u"@/logo.png"_s;
        QTest::newRow("windows path of the original")
            << u"C:\\Users\\x\\Pacewright\\logo.png"_s << u"logo.png"_s << u"@/logo.png"_s;
        QTest::newRow("still there: kept") << u"#/logo.png"_s << u"logo.png"_s << u"#/logo.png"_s;
        QTest::newRow("already the data folder's") << u"@/logo.png"_s << u"logo.png"_s << u"@/logo.png"_s;
        QTest::newRow("nothing carried")
            << u"/old/machine/logo.png"_s << QString() << u"/old/machine/logo.png"_s;
        QTest::newRow("no logotype") << QString() << QString() << QString();
    }
    void restoredLogotype()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        QTemporaryDir data, other;
        WriteFile(other.filePath(u"logo.png"_s), "PNG");
        const auto fill = [&](QString s) {
            return Native(s.replace(u"@"_s, data.path()).replace(u"#"_s, other.path()));
        };
        const QString storedPath =
            stored.startsWith(QLatin1Char('/')) || stored.startsWith(u"C:"_s) ? stored : fill(stored);
        const QString expectedPath =
            expected.startsWith(QLatin1Char('/')) || expected.isEmpty() ? expected : fill(expected);
        QCOMPARE(RestoredLogotype(storedPath, data.path(), entry), expectedPath);
    }

    // A write that fails while the archive is unpacked, and a file that cannot be moved into place
    // half way through the swap: either way every old file is back, the new ones and the new
    // folders are gone, and the message names the copy of the data made first.
    void interruptedRestoreKeepsTheOldData_data()
    {
        QTest::addColumn<int>("failAfterBytes");
        QTest::addColumn<int>("failAtMove");
        QTest::newRow("write fails while unpacking") << 20 << -1;
        QTest::newRow("first move fails") << -1 << 1;
        QTest::newRow("move fails after a file went into a new folder") << -1 << 5;
        QTest::newRow("last move fails") << -1 << 6;
    }
    void interruptedRestoreKeepsTheOldData()
    {
        QFETCH(int, failAfterBytes);
        QFETCH(int, failAtMove);
        QTemporaryDir data, usb;
        FillOldData(data.path());
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const QMap<QString, QByteArray> before = Snapshot(data.path());
        const QString safety = data.filePath(kSafetyName);

        const ScopedRestoreFault fault = failAfterBytes >= 0
                                             ? ScopedRestoreFault::AfterUnpackedBytes(failAfterBytes)
                                             : ScopedRestoreFault::AtMove(failAtMove);
        try {
            Make(data.path()).Restore(archive, {false, {}}, nullptr);
            QFAIL("the restore did not fail");
        } catch (const PwError& e) {
            QVERIFY2(e.Message().startsWith(u"The restore failed: Cannot write file "_s),
                     qPrintable(e.Message()));
            QVERIFY2(
                e.Message().endsWith(u"No space left on device\nThe data folder is as it was. The data as it "
                                     "was before the restore is kept in %1."_s.arg(Native(safety))),
                qPrintable(e.Message()));
        }
        QMap<QString, QByteArray> after = Snapshot(data.path());
        QVERIFY(after.contains(kSafetyName));
        after.remove(kSafetyName);
        QCOMPARE(after, before);

        // The copy holds the old data and is a backup like any other.
        const std::optional<ArchiveContents> kept = CheckArchive(safety, true, nullptr);
        QVERIFY(kept);
        QStringList names;
        for (const ArchiveFile& f : kept->files)
            names << f.name;
        QCOMPARE(names, (QStringList{u"Sessions/Spa/b.ses"_s, u"Sessions/a.ses"_s, u"pacewright.ini"_s,
                                     u"todo.txt"_s, u"Tracks/tracks.txt"_s}));
    }

    void restoreReplacesAndKeepsTheRest()
    {
        QTemporaryDir data, usb;
        FillOldData(data.path());
        WriteFile(data.filePath(u"Sessions/mine.ses"_s), "not in the backup");
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const RestoreResult result = Make(data.path()).Restore(archive, {false, {}}, nullptr);
        QCOMPARE(result.outcome, BackupOutcome::Done);
        QCOMPARE(result.restored, 6);
        QCOMPARE(result.safetyArchivePath, data.filePath(kSafetyName));
        QMap<QString, QByteArray> expected;
        for (const test::MadeEntry& e : NewerBackup())
            expected.insert(QString::fromUtf8(e.name), e.data);
        expected.insert(u"Sessions/mine.ses"_s, "not in the backup");
        expected.insert(u"pacewright.log"_s, "not in any backup");
        for (const QString& folder : {u"Sessions/"_s, u"Sessions/Spa/"_s, u"Sessions/Assen/"_s,
                                      u"Sessions/Assen/2024/"_s, u"Tracks/"_s})
            expected.insert(folder, {});
        QMap<QString, QByteArray> after = Snapshot(data.path());
        QVERIFY(after.contains(kSafetyName));
        after.remove(kSafetyName);
        QCOMPARE(after, expected);
    }

    void declinedRestoreWritesNothing()
    {
        QTemporaryDir data, usb;
        FillOldData(data.path());
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const QMap<QString, QByteArray> before = Snapshot(data.path());
        mPrompter.Expect(u"Restore %1? This replaces your current data."_s.arg(Native(archive)),
                         PromptAnswer::No);
        QCOMPARE(Make(data.path()).Restore(archive, {}, nullptr).outcome, BackupOutcome::Declined);
        QCOMPARE(Snapshot(data.path()), before);
    }

    void cancelledRestoreWritesNothing_data()
    {
        QTest::addColumn<BackupStage>("stage");
        QTest::newRow("while checking") << BackupStage::Checking;
        QTest::newRow("while keeping the current data") << BackupStage::SavingCurrent;
        QTest::newRow("while unpacking") << BackupStage::Unpacking;
    }
    void cancelledRestoreWritesNothing()
    {
        QFETCH(BackupStage, stage);
        QTemporaryDir data, usb;
        FillOldData(data.path());
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const QMap<QString, QByteArray> before = Snapshot(data.path());
        Progress progress;
        progress.cancelIn = stage;
        QCOMPARE(Make(data.path()).Restore(archive, {false, {}}, &progress).outcome,
                 BackupOutcome::Cancelled);
        QCOMPARE(Snapshot(data.path()), before);
    }

    // Entries outside the backup's folders are named and left alone.
    void entriesOutsideTheLayoutAreNotWritten()
    {
        QTemporaryDir data, usb;
        const QString archive = usb.filePath(u"odd.zip"_s);
        QVERIFY(test::MakeArchive(archive, {{"Sessions/a.ses", "a", {}, 0},
                                            {"run.exe", "MZ", {}, 0},
                                            {"Tracks/Maps/x.png", "png", {}, 0},
                                            {"Sessions/", {}, 0040755u, 0},
                                            {"pacewright.log", "log", {}, 0}}));
        mSink.ExpectWarning(
            u"These entries of the archive lie outside the backup's folders and were not restored: "
            "run.exe, Tracks/Maps/x.png, pacewright.log"_s);
        const RestoreResult result = Make(data.path()).Restore(archive, {false, {}}, nullptr);
        QCOMPARE(result.restored, 1);
        QCOMPARE(result.notRestored,
                 (QStringList{u"run.exe"_s, u"Tracks/Maps/x.png"_s, u"pacewright.log"_s}));
        QCOMPARE(Snapshot(data.path()),
                 (QMap<QString, QByteArray>{{u"Sessions/"_s, {}}, {u"Sessions/a.ses"_s, "a"}}));
    }

    void archiveLargerThanTheFreeSpaceIsRefused()
    {
        QTemporaryDir data, usb;
        FillOldData(data.path());
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const QMap<QString, QByteArray> before = Snapshot(data.path());
        const ScopedFreeSpace full(0);
        try {
            Make(data.path()).Restore(archive, {}, nullptr);
            QFAIL("restored onto a full disk");
        } catch (const ArchiveRefused& e) {
            QCOMPARE(e.Message(),
                     Refused(archive, u"it needs 1 MB of free space, and the data folder has 0 MB"_s));
        }
        QCOMPARE(Snapshot(data.path()), before);
    }

    // A folder of the data folder that is a link to elsewhere cannot carry a restored file out.
    void linkedFolderCannotRedirectAWrite_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("sessions folder") << u"Sessions"_s;
        QTest::newRow("track folder inside") << u"Sessions/Spa"_s;
    }
    void linkedFolderCannotRedirectAWrite()
    {
        QFETCH(QString, linked);
        QTemporaryDir data, usb, elsewhere;
        WriteFile(data.filePath(u"pacewright.ini"_s), "old");
        QDir().mkpath(QFileInfo(data.filePath(linked)).absolutePath());
        QVERIFY(QFile::link(elsewhere.path(), data.filePath(linked)));
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const QMap<QString, QByteArray> before = Snapshot(data.path());
        try {
            Make(data.path()).Restore(archive, {}, nullptr);
            QFAIL("restored through a link");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(),
                     u"%1 leads outside the data folder, so nothing can be restored into it."_s.arg(
                         Native(data.filePath(linked))));
        }
        QCOMPARE(Snapshot(data.path()), before);
        QCOMPARE(Snapshot(elsewhere.path()), (QMap<QString, QByteArray>{}));
    }

    void previewListsWhatWouldChange()
    {
        QTemporaryDir data, usb;
        WriteFile(data.filePath(u"Sessions/a.ses"_s), "new session a"); // as in the archive
        WriteFile(data.filePath(u"Tracks/tracks.txt"_s), "new track");  // shorter
        WriteFile(data.filePath(u"todo.txt"_s), "old to-do");           // as long, other bytes
        const QString archive = usb.filePath(u"newer.zip"_s);
        Entries entries = NewerBackup();
        entries.push_back({"run.exe", "MZ", {}, 0});
        QVERIFY(test::MakeArchive(archive, entries));
        const QMap<QString, QByteArray> before = Snapshot(data.path());
        const std::optional<RestorePreview> preview = Make(data.path()).PreviewRestore(archive, nullptr);
        QVERIFY(preview);
        QCOMPARE(RestorePreviewText(*preview), u"new           pacewright.ini\n"
                                               "unchanged     Sessions/a.ses\n"
                                               "new           Sessions/Spa/b.ses\n"
                                               "new           Sessions/Assen/2024/c.ses\n"
                                               "replaced      Tracks/tracks.txt\n"
                                               "replaced      todo.txt\n"
                                               "not restored  run.exe\n"
                                               "3 new, 2 replaced, 1 unchanged, 1 not restored\n"_s);
        QCOMPARE(Snapshot(data.path()), before);
    }

    void verifyAnswersForASoundArchive()
    {
        QTemporaryDir data, usb;
        const QString archive = usb.filePath(u"newer.zip"_s);
        QVERIFY(test::MakeArchive(archive, NewerBackup()));
        const std::optional<ArchiveContents> contents = Make(data.path()).Verify(archive, nullptr);
        QVERIFY(contents);
        QCOMPARE(VerifiedText(archive, *contents),
                 u"%1 is a sound backup: 6 files, 101 bytes."_s.arg(Native(archive)));
    }

    void backupOfAnEmptyNameIsRefused()
    {
        QTemporaryDir data;
        FillOldData(data.path());
        try {
            Make(data.path()).Backup(u"  "_s, {}, nullptr);
            QFAIL("a backup without a name was made");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"You must enter a backup file name!"_s);
        }
    }

    void existingArchiveIsReplacedOnlyWhenConfirmed_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<BackupOutcome>("outcome");
        QTest::newRow("Cancel keeps it") << PromptAnswer::Cancel << BackupOutcome::Declined;
        QTest::newRow("OK replaces it") << PromptAnswer::Ok << BackupOutcome::Done;
    }
    void existingArchiveIsReplacedOnlyWhenConfirmed()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(BackupOutcome, outcome);
        QTemporaryDir data, usb;
        FillOldData(data.path());
        const QString archive = usb.filePath(u"season.zip"_s);
        WriteFile(archive, "older archive");
        mPrompter.Expect(u"The file %1 already exists! Overwrite it?"_s.arg(Native(archive)), answer);
        QCOMPARE(Make(data.path()).Backup(archive, {}, nullptr).outcome, outcome);
        QCOMPARE(FileBytes(archive) == "older archive", outcome == BackupOutcome::Declined);
        QCOMPARE(mPrompter.questions.front().kind, PromptKind::Warning);
        QCOMPARE(mPrompter.questions.front().buttons, PromptButtons::OkCancel);
    }

    void emptyDataFolderHasNothingToBackUp()
    {
        QTemporaryDir data, usb;
        WriteFile(data.filePath(u"pacewright.log"_s), "log");
        try {
            Make(data.path()).Backup(usb.filePath(u"a.zip"_s), {}, nullptr);
            QFAIL("an empty backup was made");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"There is nothing to back up in %1."_s.arg(Native(data.path())));
        }
        QVERIFY(QDir(usb.path()).isEmpty());
    }

    void namesARestoreRefusesAreLeftOutWithAWarning()
    {
        QTemporaryDir data, usb;
        WriteFile(data.filePath(u"todo.txt"_s), "x");
        WriteFile(data.filePath(u"C:notes.txt"_s), "x");
        mSink.ExpectWarning(
            u"These files were left out of the backup because their names cannot be restored: C:notes.txt"_s);
        const QString archive = usb.filePath(u"a.zip"_s);
        QCOMPARE(Make(data.path()).Backup(archive, {}, nullptr).summary.entries, 1);
        QVERIFY(Make(data.path()).Verify(archive, nullptr));
    }
};

QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
