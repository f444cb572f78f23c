// Backup and restore of the data folder, as the "Backup / Restore" dialog and the `backup` and
// `restore` commands run them. A backup packs the planned files and counts only once the archive has
// been read back whole. A restore checks the whole archive before it writes a byte, asks, keeps a copy
// of the current data in the data folder, unpacks into a folder of its own inside the data folder and
// moves the files into place only when every entry was read and checked; a failure at any point puts
// back what was moved, so the data folder stays as it was.
#pragma once

#include "core/backup/ArchiveCheck.h"
#include "core/backup/BackupPlan.h"
#include "core/backup/BackupWriter.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pw {

class IBackupProgress;
class IClock;
class IMessageSink;
class IPrompter;

enum class BackupOutcome {
    Done,
    Declined,  // the user answered the question with No or Cancel
    Cancelled, // stopped through the progress; nothing changed
};

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::Done;
    BackupSummary summary; // when done
};

struct RestoreOptions {
    bool ask = true;             // ask before anything is written (`restore --yes` does not)
    QString currentLogoFileName; // the logotype of the running program, kept in the copy of the data
};

enum class RestoreChange { New, Replaced, Unchanged, NotRestored };

struct RestoreListEntry {
    QString name; // where it goes in the data folder; the entry's own name when it is not restored
    RestoreChange change = RestoreChange::New;
    qint64 size = 0;
};

// What a restore of an archive would do, entry by entry in archive order.
struct RestorePreview {
    QString archivePath;
    std::vector<RestoreListEntry> entries;
    qint64 bytes = 0; // written by the restore
};

struct RestoreResult {
    BackupOutcome outcome = BackupOutcome::Done;
    int restored = 0;          // files moved into place
    QStringList notRestored;   // entries outside the backup's layout
    QString safetyArchivePath; // the copy of the data before the restore; "" when there was nothing
};

class BackupRestore {
public:
    BackupRestore(QString dataFolder, IClock& clock, IPrompter& prompter, IMessageSink& sink);

    const QString& DataFolder() const { return mDataFolder; }

    // Packs the data folder into `archivePath`. An empty name raises "You must enter a backup file
    // name!"; an existing file asks "The file %s already exists! Overwrite it?" and is replaced only by
    // the checked new archive. Files left out for their names go to the sink as a warning. Raises
    // PwError when the backup fails; the reminder is the caller's, after a Done.
    BackupResult Backup(const QString& archivePath, const BackupOptions& options, IBackupProgress* progress);

    // Reads the whole archive and checks it as a restore would (the data folder aside). Raises
    // ArchiveRefused with the fault,
    // PwError when the file does not exist; nothing when cancelled.
    std::optional<ArchiveContents> Verify(const QString& archivePath, IBackupProgress* progress);

    // What a restore would change, without writing anything; raises what Restore raises before its
    // question. Nothing when cancelled.
    std::optional<RestorePreview> PreviewRestore(const QString& archivePath, IBackupProgress* progress);

    // Restores the archive over the data folder. Raises "The file %s does not exists! Restore
    // aborted." for a missing file, ArchiveRefused for an archive that fails the check or does not fit
    // the free space, both before anything is written. Asks "Restore %s? This replaces your current
    // data." unless told not to. Entries outside the backup's layout go to the sink as a warning and
    // are not written. Any later failure raises PwError naming the copy of the data made first, after
    // the data folder was put back as it was.
    RestoreResult Restore(const QString& archivePath, const RestoreOptions& options,
                          IBackupProgress* progress);

private:
    struct Prepared;
    // Checks the archive, places its entries and checks the data folder can take them.
    std::optional<Prepared> Prepare(const QString& archivePath, IBackupProgress* progress);
    // Where each entry of a checked archive goes; raises ArchiveRefused when two would meet.
    static Prepared Place(const QString& archivePath, const ArchiveContents& contents);
    QString SafetyArchivePath() const;

    QString mDataFolder;
    IClock& mClock;
    IPrompter& mPrompter;
    IMessageSink& mSink;
};

// The list of `restore` without `--yes`: one line per entry with what happens to it, then the counts.
QString RestorePreviewText(const RestorePreview& preview);
// The answer of `backup --verify` for an archive that passed.
QString VerifiedText(const QString& archivePath, const ArchiveContents& contents);
// What the window says before it ends after a restore.
QString RestoreFinishedMessage();

// The settings of a restored data folder name the logotype where it was on the machine the backup
// came from; when no picture is there, the copy carried in the archive (now at the top of the data
// folder) takes its place. Returns the logotype path to use.
QString RestoredLogotype(const QString& storedLogo, const QString& dataFolder, const QString& logotypeEntry);

// Test seams: while an instance lives, restores fail as a full disk would, either after `bytes` bytes
// were unpacked or when the `n`-th file (from 1) is moved into place.
class ScopedRestoreFault {
public:
    static ScopedRestoreFault AfterUnpackedBytes(qint64 bytes) { return ScopedRestoreFault(bytes, -1); }
    static ScopedRestoreFault AtMove(int n) { return ScopedRestoreFault(-1, n); }
    ~ScopedRestoreFault();
    ScopedRestoreFault(ScopedRestoreFault&&) = delete;

private:
    ScopedRestoreFault(qint64 bytes, int move);
    qint64 mPreviousBytes;
    int mPreviousMove;
};

// While an instance lives, restores see this much free space in the data folder.
class ScopedFreeSpace {
public:
    explicit ScopedFreeSpace(qint64 bytes);
    ~ScopedFreeSpace();
    ScopedFreeSpace(const ScopedFreeSpace&) = delete;
    ScopedFreeSpace& operator=(const ScopedFreeSpace&) = delete;

private:
    std::optional<qint64> mPrevious;
};

} // namespace pw
