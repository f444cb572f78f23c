/*
 * Carries out backup, verification, preview and restore of the data folder through BackupRestore.
 * Every restore path first runs Prepare, which checks the whole archive through CheckArchive, maps
 * entries onto the layout with Place, and refuses folders leading outside the data folder or too
 * little free space. Restore then writes a copy of the current data and unpacks the placed entries
 * into a staging folder inside the data folder. It moves them into place through Swap, which
 * undoes every move when a later one fails. Failures after the copy name the copy in their
 * message.
 */
#include "core/backup/BackupRestore.h"

#include "core/backup/BackupProgress.h"
#include "core/backup/ZipSupport.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// Test seams.
qint64 gFailAfterUnpackedBytes = -1;
// The move number at which Restore fails as if the disk were full; -1 never matches, since
// counting starts at 1.
int gFailAtMove = -1;
// When set, FreeSpace returns this instead of asking the file system.
std::optional<qint64> gFreeSpace;

// Bounds how many numbered names SafetyArchivePath tries for one time stamp.
constexpr int kMaxSafetyNames = 1000;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Megabytes(qint64 bytes)
{
    // Rounds up to whole megabytes: 1 byte gives "1", 1048577 bytes gives "2", and 0 gives "0".
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

qint64 FreeSpace(const QString& folder)
{
    if (gFreeSpace)
        return *gFreeSpace;
    // Asks the volume that holds the folder; callers pass an existing path, since the data folder
    // may not exist yet.
    return QStorageInfo(folder).bytesAvailable();
}

// Hands the steps of a part of the work on as another stage (the copy a restore makes first is a backup).
class StageAs final : public IBackupProgress {
public:
    StageAs(IBackupProgress* inner, BackupStage stage) : mInner(inner), mStage(stage) {}
    bool Step(const BackupProgressStep& step) override
    {
        // With no inner progress every step goes on, so the work cannot be cancelled.
        if (!mInner)
            return true;
        // Only the stage is replaced; the entry and all byte counts pass through unchanged.
        BackupProgressStep shown = step;
        shown.stage = mStage;
        return mInner->Step(shown);
    }

private:
    IBackupProgress* mInner;
    BackupStage mStage;
};

// A failure after the copy of the data was made; the message says where that copy is.
[[noreturn]] void RestoreFailed(const QString& reason, const QString& safetyArchive, bool putBack)
{
    // putBack chooses between saying the folder is unchanged and saying some files could not be
    // put back.
    QString message =
        putBack ? Fmt(Tr("The restore failed: %s\nThe data folder is as it was."), {reason})
                : Fmt(Tr("The restore failed: %s\nNot every file could be put back as it was."), {reason});
    if (!safetyArchive.isEmpty())
        message += QLatin1Char(' ') +
                   Fmt(Tr("The data as it was before the restore is kept in %s."), {Native(safetyArchive)});
    throw PwError(message);
}

// The folder a file goes into must be the data folder or lie inside it once links are followed, so
// that a folder that is a link cannot carry a write elsewhere.
bool FolderInside(const QString& canonicalDataFolder, const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical == canonicalDataFolder || IsInsideFolder(canonicalDataFolder, folder);
}

// The path itself when it exists (a link counts), else its nearest folder that does.
QString NearestExisting(QString path)
{
    // A dangling link counts as existing, so the climb stops at the link itself and not at the
    // folder above it.
    while (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        const QString up = QFileInfo(path).absolutePath();
        // At the root absolutePath gives back the same path, which ends the climb when nothing
        // exists.
        if (up == path)
            break;
        path = up;
    }
    return path;
}

QString ParentOf(const QString& relative)
{
    // "a/b/c" gives "a/b"; a top-level name gives "".
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// The file moves of a swap, undone in reverse order when a later one fails.
class Swap {
public:
    Swap(QString dataFolder, QString staged, QString aside)
        : mDataFolder(std::move(dataFolder)), mStaged(std::move(staged)), mAside(std::move(aside))
    {
    }

    // Makes the folders the files need, remembering the new ones; false with the reason.
    bool MakeFolders(const QStringList& folders, QString* reason)
    {
        // Folders are made one part at a time, so each new one is recorded in mCreated in creation
        // order for Undo to remove in reverse.
        for (const QString& folder : folders) {
            QString path = mDataFolder;
            for (const QString& part : folder.split(QLatin1Char('/'))) {
                path += QLatin1Char('/') + part;
                const QFileInfo info(path);
                if (info.isDir())
                    continue;
                // Anything other than a folder at a needed path, a link included, refuses rather
                // than being replaced.
                if (info.exists() || info.isSymLink() || !QDir().mkdir(path)) {
                    *reason = Fmt(Tr("Cannot create directory %s"), {Native(path)});
                    return false;
                }
                mCreated << path;
            }
        }
        return true;
    }

    bool Move(const QString& name, QString* reason)
    {
        const QString target = mDataFolder + QLatin1Char('/') + name;
        const QFileInfo existing(target);
        // aside stays empty unless an existing file is moved out of the way.
        Done step{target, QString()};
        // A real folder where a file should go is refused; a link, even to a folder, is moved
        // aside like a file.
        if (existing.isDir() && !existing.isSymLink()) {
            *reason = Fmt(Tr("Cannot write file %s. %s"), {Native(target), qt_error_string(EISDIR)});
            return false;
        }
        if (existing.exists() || existing.isSymLink()) {
            // The replaced file keeps its relative name under the aside folder, so Undo can move
            // it straight back.
            step.aside = mAside + QLatin1Char('/') + name;
            const QString folder = QFileInfo(step.aside).absolutePath();
            if (!QDir().mkpath(folder)) {
                *reason = Fmt(Tr("Cannot create directory %s"), {Native(folder)});
                return false;
            }
            if (!MoveReplacing(target, step.aside, reason))
                return false;
        }
        // If the staged file cannot be moved in, the replaced file is moved back at once; if that
        // also fails, mLost makes Undo report the folder as not whole.
        if (!MoveReplacing(mStaged + QLatin1Char('/') + name, target, reason)) {
            QString ignored;
            if (!step.aside.isEmpty() && !MoveReplacing(step.aside, target, &ignored))
                mLost = true;
            return false;
        }
        // Only completed moves are recorded, so Undo never touches a target that this call left as
        // it was.
        mDone.push_back(step);
        return true;
    }

    // Puts every replaced file back and takes the new ones and the new folders away; false when
    // something could not be put back.
    bool Undo()
    {
        // Each action sits to the left of &&, so it still runs after an earlier failure; whole
        // ends false if any step failed.
        bool whole = !mLost;
        QString ignored;
        for (auto it = mDone.rbegin(); it != mDone.rend(); ++it) {
            if (it->aside.isEmpty())
                whole = QFile::remove(it->target) && whole;
            else
                whole = MoveReplacing(it->aside, it->target, &ignored) && whole;
        }
        mDone.clear();
        // Folders go after the files, newest first, so each should be empty when removed; rmdir
        // fails on a folder that still holds something.
        for (auto it = mCreated.crbegin(); it != mCreated.crend(); ++it)
            whole = QDir().rmdir(*it) && whole;
        mCreated.clear();
        return whole;
    }

private:
    struct Done {
        QString target;
        QString aside; // where the file it replaced waits; "" when there was none
    };
    QString mDataFolder, mStaged, mAside;
    std::vector<Done> mDone;
    QStringList mCreated;
    // Set when Move could not put a replaced file back; Undo then reports the result as not whole.
    bool mLost = false;
};

} // namespace

// The result of Prepare: every entry with its placed name, the bytes of the placed ones, and the
// logotype entry found.
struct BackupRestore::Prepared {
    struct Item {
        ArchiveFile file;
        QString target; // placed name, relative to the data folder; "" when outside the layout
    };
    std::vector<Item> files; // archive order
    qint64 bytes = 0;        // of the files placed
    QString logotypeEntry;
};

BackupRestore::BackupRestore(QString dataFolder, IClock& clock, IPrompter& prompter, IMessageSink& sink)
    : mDataFolder(std::move(dataFolder)), mClock(clock), mPrompter(prompter), mSink(sink)
{
}

BackupResult BackupRestore::Backup(const QString& archivePath, const BackupOptions& options,
                                   IBackupProgress* progress)
{
    // Surrounding spaces are ignored, and an empty name is refused before any prompt.
    const QString path = archivePath.trimmed();
    if (path.isEmpty())
        throw PwError(Tr("You must enter a backup file name!"));
    const QFileInfo target(path);
    if (target.isDir())
        throw PwError(Fmt(Tr("The backup to %s failed: %s"), {Native(path), qt_error_string(EISDIR)}));
    // An existing file, or a link even when dangling, asks before being overwritten; declining
    // returns with nothing written.
    if (target.exists() || target.isSymLink()) {
        if (mPrompter.Ask(PromptKind::Warning,
                          Fmt(Tr("The file %s already exists! Overwrite it?"), {Native(path)}),
                          PromptButtons::OkCancel) != PromptAnswer::Ok)
            return {BackupOutcome::Declined, {}};
    }
    QStringList skipped;
    const std::vector<BackupItem> items = PlanBackup(mDataFolder, options, &skipped);
    if (items.empty())
        throw PwError(Fmt(Tr("There is nothing to back up in %s."), {Native(mDataFolder)}));
    if (!skipped.isEmpty())
        mSink.Warning(
            Fmt(Tr("These files were left out of the backup because their names cannot be restored: %s"),
                {skipped.join(u", "_s)}));
    // WriteBackupArchive returns nothing on a cancel, which is reported as Cancelled rather than
    // raised.
    const std::optional<BackupSummary> summary = WriteBackupArchive(items, path, progress);
    if (!summary)
        return {BackupOutcome::Cancelled, {}};
    return {BackupOutcome::Done, *summary};
}

std::optional<ArchiveContents> BackupRestore::Verify(const QString& archivePath, IBackupProgress* progress)
{
    // A missing path or a folder is refused before the archive is opened.
    if (!QFileInfo(archivePath).isFile())
        throw PwError(Fmt(Tr("The file %s does not exists! Restore aborted."), {Native(archivePath)}));
    std::optional<ArchiveContents> contents = CheckArchive(archivePath, true, progress);
    // Place runs only so that entries whose respelled names clash are refused; its result is
    // dropped.
    if (contents)
        Place(archivePath, *contents);
    return contents;
}

BackupRestore::Prepared BackupRestore::Place(const QString& archivePath, const ArchiveContents& contents)
{
    Prepared prepared;
    // The logotype entry is the picture the archive's own settings name.
    const QString settingsName = Settings::FileName();
    // The settings file is found among the entries by name, regardless of case, to learn the
    // logotype the archive's own settings name.
    const auto settings =
        std::find_if(contents.files.begin(), contents.files.end(), [&settingsName](const ArchiveFile& f) {
            return f.name.compare(settingsName, Qt::CaseInsensitive) == 0;
        });
    if (settings != contents.files.end()) {
        ZipReader zip;
        QString reason;
        std::optional<QByteArray> bytes;
        // A failure to open or read leaves the logotype entry empty rather than refusing; the read
        // is given kMaxStoreFileBytes as its limit.
        if (zip.Open(archivePath, &reason))
            bytes = zip.ReadSmall(settings->index, settings->size, kMaxStoreFileBytes, &reason);
        if (bytes) {
            TTxtParser parser;
            parser.OpenText(*bytes);
            // The setting passes through LogotypeEntryName, so only a plain picture name can
            // become the logotype entry.
            prepared.logotypeEntry =
                LogotypeEntryName(parser.ReadId(QStringLiteral("general"), QStringLiteral("logotype")));
        }
    }

    QStringList targets;
    for (const ArchiveFile& f : contents.files) {
        const std::optional<QString> target = PlacedName(f.name, prepared.logotypeEntry);
        // Every entry is kept, placed or not, so the preview and the restore can list what is left
        // out.
        prepared.files.push_back({f, target.value_or(QString())});
        if (target) {
            targets << *target;
            // Only placed files count toward the bytes used for the free-space check and the
            // unpacking progress.
            prepared.bytes += f.size;
        }
    }
    // Folder names are spelled as the program spells them, which can make two entries one file.
    if (const QString clash = FirstClash(targets); !clash.isEmpty())
        throw ArchiveRefused(ArchiveRefusedMessage(
            archivePath, Fmt(Tr("the entry \"%s\" clashes with another entry"), {clash})));
    return prepared;
}

std::optional<BackupRestore::Prepared> BackupRestore::Prepare(const QString& archivePath,
                                                              IBackupProgress* progress)
{
    if (!QFileInfo(archivePath).isFile())
        throw PwError(Fmt(Tr("The file %s does not exists! Restore aborted."), {Native(archivePath)}));
    const std::optional<ArchiveContents> contents = CheckArchive(archivePath, true, progress);
    if (!contents)
        return std::nullopt;
    Prepared prepared = Place(archivePath, *contents);

    // A folder of the data folder that leads elsewhere refuses the restore before anything is written;
    // the same check runs again once the missing folders are made.
    const QString canonical = QFileInfo(mDataFolder).canonicalFilePath();
    QSet<QString> seen;
    for (const Prepared::Item& item : prepared.files) {
        const QString parent = ParentOf(item.target);
        // Each parent folder is checked once; top-level files have no parent to check.
        if (canonical.isEmpty() || parent.isEmpty() || seen.contains(parent))
            continue; // a data folder still to be made holds no links
        seen.insert(parent);
        // The nearest existing folder is checked, since a missing one is made later and checked
        // again then.
        const QString existing = NearestExisting(mDataFolder + QLatin1Char('/') + parent);
        if (!FolderInside(canonical, existing))
            throw PwError(Fmt(Tr("%s leads outside the data folder, so nothing can be restored into it."),
                              {Native(existing)}));
    }

    // Free space is measured on the nearest existing folder, since the data folder may still be
    // missing.
    const qint64 free = FreeSpace(NearestExisting(mDataFolder));
    if (prepared.bytes > free)
        throw ArchiveRefused(ArchiveRefusedMessage(
            archivePath, Fmt(Tr("it needs %s MB of free space, and the data folder has %s MB"),
                             {Megabytes(prepared.bytes), Megabytes(free)})));
    return prepared;
}

std::optional<RestorePreview> BackupRestore::PreviewRestore(const QString& archivePath,
                                                            IBackupProgress* progress)
{
    const std::optional<Prepared> prepared = Prepare(archivePath, progress);
    if (!prepared)
        return std::nullopt;
    RestorePreview preview;
    preview.archivePath = archivePath;
    preview.bytes = prepared->bytes;
    for (const Prepared::Item& item : prepared->files) {
        if (item.target.isEmpty()) {
            // Entries outside the layout are listed under their archive names.
            preview.entries.push_back({item.file.name, RestoreChange::NotRestored, item.file.size});
            continue;
        }
        const QFileInfo current(mDataFolder + QLatin1Char('/') + item.target);
        RestoreChange change = RestoreChange::New;
        // Any existing target, a dangling link included, counts as replaced unless it is a file of
        // the same size and CRC.
        if (current.exists() || current.isSymLink()) {
            change = RestoreChange::Replaced;
            QString reason;
            // The CRC is computed only when the sizes match, so files that must differ are never
            // read.
            if (current.isFile() && current.size() == item.file.size &&
                FileCrc32(current.absoluteFilePath(), &reason) == item.file.crc)
                change = RestoreChange::Unchanged;
        }
        preview.entries.push_back({item.target, change, item.file.size});
    }
    return preview;
}

QString BackupRestore::SafetyArchivePath() const
{
    // The stem carries the clock's time to the second; the names tried are the stem itself, then
    // the stem with "-2" up to "-1000", each ending in ".zip".
    const QString stem = mDataFolder + QStringLiteral("/pacewright-before-restore-") +
                         ValueToDateTime(mClock.Now()).toString(u"yyyy-MM-dd-HHmmss"_s);
    for (int n = 1; n <= kMaxSafetyNames; ++n) {
        const QString path = stem + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + u".zip"_s;
        // A dangling link also takes up a name, so the copy is never written through one.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
    // When every name is taken, the copy counts as failed and nothing is restored.
    throw PwError(Fmt(Tr("The copy of the current data could not be written, so nothing was restored: %s"),
                      {qt_error_string(EEXIST)}));
}

RestoreResult BackupRestore::Restore(const QString& archivePath, const RestoreOptions& options,
                                     IBackupProgress* progress)
{
    // Prepare runs before the question, so the user is only asked about an archive that passed
    // every check.
    const std::optional<Prepared> prepared = Prepare(archivePath, progress);
    if (!prepared)
        return {BackupOutcome::Cancelled, 0, {}, {}};
    if (options.ask &&
        mPrompter.Ask(PromptKind::Question,
                      Fmt(Tr("Restore %s? This replaces your current data."), {Native(archivePath)}),
                      PromptButtons::YesNo) != PromptAnswer::Yes)
        return {BackupOutcome::Declined, 0, {}, {}};

    RestoreResult result;
    std::vector<Prepared::Item> items;
    // Unplaced entries are reported and not written; the rest keep archive order for unpacking and
    // moving.
    for (const Prepared::Item& item : prepared->files) {
        if (item.target.isEmpty())
            result.notRestored << item.file.name;
        else
            items.push_back(item);
    }
    if (!result.notRestored.isEmpty())
        mSink.Warning(
            Fmt(Tr("These entries of the archive lie outside the backup's folders and were not restored: %s"),
                {result.notRestored.join(u", "_s)}));
    // With nothing placed, no copy is written and the data folder is left untouched.
    if (items.empty())
        return result;
    if (!QDir().mkpath(mDataFolder))
        throw PwError(Fmt(Tr("Cannot create directory %s"), {Native(mDataFolder)}));

    // The copy of the current data: what a backup takes, plus every other file the restore replaces.
    BackupOptions current;
    // The copy uses the current logotype setting, and takes movies or exports only when the
    // archive brings some that could replace them.
    current.logoFileName = options.currentLogoFileName;
    for (const Prepared::Item& item : items) {
        current.withMovies = current.withMovies || IsMovieName(item.target);
        current.withExports = current.withExports || IsExportName(item.target);
    }
    std::vector<BackupItem> keep = PlanBackup(mDataFolder, current);
    QSet<QString> kept;
    for (const BackupItem& item : keep)
        kept.insert(item.name);
    // Placed targets that the plan does not take are added, so every file the swap can overwrite
    // is in the copy.
    for (const Prepared::Item& item : items) {
        const QFileInfo file(mDataFolder + QLatin1Char('/') + item.target);
        if (file.isFile() && !kept.contains(item.target))
            keep.push_back({item.target, file.absoluteFilePath(), file.size(), false});
    }
    if (!keep.empty()) {
        const QString safety = SafetyArchivePath();
        StageAs saving(progress, BackupStage::SavingCurrent);
        try {
            // A cancel during the copy returns before anything in the data folder has changed.
            if (!WriteBackupArchive(keep, safety, &saving))
                return {BackupOutcome::Cancelled, 0, {}, {}};
        } catch (const PwError& e) {
            // A failed copy stops the restore before any entry is unpacked.
            throw PwError(
                Fmt(Tr("The copy of the current data could not be written, so nothing was restored: %s"),
                    {e.Message()}));
        }
        result.safetyArchivePath = safety;
    }
    // A cancel before the swap changes nothing, so the copy would only be in the way.
    const auto cancelled = [&result] {
        // The copy is removed only when one was written.
        if (!result.safetyArchivePath.isEmpty())
            QFile::remove(result.safetyArchivePath);
        return RestoreResult{BackupOutcome::Cancelled, 0, {}, {}};
    };

    // The staging folder lies inside the data folder, so the moves stay within it. QTemporaryDir
    // removes it when Restore returns unless auto-removal is turned off.
    QTemporaryDir staging(mDataFolder + QStringLiteral("/.pacewright-restore-XXXXXX"));
    if (!staging.isValid())
        RestoreFailed(staging.errorString(), result.safetyArchivePath, true);
    // Unpacked entries wait under "new" and replaced files under "old", both inside the staging
    // folder.
    const QString staged = staging.path() + QStringLiteral("/new");
    const QString aside = staging.path() + QStringLiteral("/old");

    ZipReader zip;
    QString reason;
    if (!zip.Open(archivePath, &reason))
        RestoreFailed(reason, result.safetyArchivePath, true);
    ProgressMeter meter(progress, BackupStage::Unpacking, prepared->bytes);
    qint64 unpacked = 0;
    for (const Prepared::Item& item : items) {
        // Staged paths mirror the placed names, so the swap moves each file by the same relative
        // name.
        const QString path = staged + QLatin1Char('/') + item.target;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            RestoreFailed(Fmt(Tr("Cannot create directory %s"), {Native(QFileInfo(path).absolutePath())}),
                          result.safetyArchivePath, true);
        QFile out(path);
        // A new file of the program's own making: no permission bits come from the archive.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            RestoreFailed(Fmt(Tr("Cannot write file %s. %s"), {Native(path), out.errorString()}),
                          result.safetyArchivePath, true);
        // Begin comes after the file is opened, so a cancel here leaves an empty staged file that
        // goes with the staging folder.
        if (!meter.Begin(item.target, item.file.size))
            return cancelled();
        QString writeError;
        const bool read = zip.Read(
            item.file.index, item.file.size,
            [&](const char* data, qint64 n) {
                // The fault acts as a full disk once the written total would pass the limit: with
                // a limit of 100 and 80 bytes written, a chunk of 30 fails.
                if (gFailAfterUnpackedBytes >= 0 && unpacked + n > gFailAfterUnpackedBytes) {
                    writeError = qt_error_string(ENOSPC);
                    return false;
                }
                if (out.write(data, n) != n) {
                    writeError = out.errorString();
                    return false;
                }
                unpacked += n;
                // The meter's answer decides whether the read goes on, so a cancel stops in the
                // middle of an entry.
                return meter.Advance(n);
            },
            &reason);
        // Cancel is checked first, then a write failure, then the read result, so each fault gets
        // its own message.
        if (meter.Cancelled())
            return cancelled();
        if (!writeError.isEmpty())
            RestoreFailed(Fmt(Tr("Cannot write file %s. %s"), {Native(path), writeError}),
                          result.safetyArchivePath, true);
        if (!read)
            RestoreFailed(Fmt(Tr("the entry \"%s\" cannot be read: %s"), {item.file.name, reason}),
                          result.safetyArchivePath, true);
        // flush is checked so that a buffered write failing late is still reported for this file.
        if (!out.flush())
            RestoreFailed(Fmt(Tr("Cannot write file %s. %s"), {Native(path), out.errorString()}),
                          result.safetyArchivePath, true);
        out.close();
        if (!meter.End())
            return cancelled();
    }

    // Settings from another machine name the logotype where it was there.
    if (!prepared->logotypeEntry.isEmpty()) {
        // Only the staged settings file is changed, never the current one, and only when the
        // archive carried a logotype entry.
        const QString ini = staged + QLatin1Char('/') + Settings::FileName();
        if (QFileInfo(ini).isFile()) {
            try {
                NullMessageSink quiet; // damaged lines are reported when the program reads the file
                Settings restored;
                // Read with a silent sink; a PwError from reading or writing leaves the staged
                // file as it was unpacked.
                restored.ReadSettings(ini, mClock.Now(), &quiet);
                const QString logo =
                    RestoredLogotype(restored.mLogoFileName, mDataFolder, prepared->logotypeEntry);
                // The file is written back only when the logotype path changes.
                if (logo != restored.mLogoFileName) {
                    restored.mLogoFileName = logo;
                    restored.WriteIniFile(ini, mClock.Now());
                }
            } catch (const PwError&) {
                // A settings file the program cannot read is kept aside at its next start.
            }
        }
    }
    // The staged data is synced before the moves that put it in place.
    SyncFileSystemOf(staged);

    // From here on nothing is cancelled: the moves are quick, and each one is undone on a failure.
    QStringList folders;
    QSet<QString> seen;
    // Each parent folder is collected once, in archive order; MakeFolders then makes each one part
    // by part.
    for (const Prepared::Item& item : items) {
        const QString parent = ParentOf(item.target);
        if (!parent.isEmpty() && !seen.contains(parent)) {
            seen.insert(parent);
            folders << parent;
        }
    }
    Swap swap(mDataFolder, staged, aside);
    // Undoes every move and new folder so far, keeps the staging folder when some file could not
    // be put back, and raises through RestoreFailed, which never returns.
    const auto undo = [&](const QString& why) {
        const bool whole = swap.Undo();
        if (!whole)
            staging.setAutoRemove(false); // the files that could not be put back wait there
        RestoreFailed(why, result.safetyArchivePath, whole);
    };
    if (!swap.MakeFolders(folders, &reason))
        undo(reason);
    // Once the missing folders exist, each must still resolve inside the data folder, which
    // catches a link that appeared after Prepare.
    const QString canonical = QFileInfo(mDataFolder).canonicalFilePath();
    for (const QString& folder : folders) {
        const QString path = mDataFolder + QLatin1Char('/') + folder;
        if (!FolderInside(canonical, path))
            undo(Fmt(Tr("%s leads outside the data folder, so nothing can be restored into it."),
                     {Native(path)}));
    }
    int moves = 0;
    for (const Prepared::Item& item : items) {
        // The fault fires before the chosen move, so with gFailAtMove at 2 the first move is
        // undone.
        if (++moves == gFailAtMove) {
            undo(Fmt(Tr("Cannot write file %s. %s"),
                     {Native(mDataFolder + QLatin1Char('/') + item.target), qt_error_string(ENOSPC)}));
        }
        if (!swap.Move(item.target, &reason))
            undo(reason);
        // Counts only files moved in; the result also carries the path of the copy for the
        // caller's message.
        ++result.restored;
    }
    SyncFileSystemOf(mDataFolder);
    return result;
}

QString RestoredLogotype(const QString& storedLogo, const QString& dataFolder, const QString& logotypeEntry)
{
    // The stored path is kept unless its file name is the logotype entry the archive carried.
    if (logotypeEntry.isEmpty() || LogotypeEntryName(storedLogo) != logotypeEntry)
        return storedLogo;
    const QString carried = dataFolder + QLatin1Char('/') + logotypeEntry;
    const QString stored = ResolveDataPath(dataFolder, storedLogo);
    // Kept when it already points at the carried file or at an existing file; otherwise it points
    // at the carried copy, so a missing "/old/logo.png" becomes the data folder's "logo.png" in
    // native form.
    if (QDir::cleanPath(stored) == QDir::cleanPath(carried) || QFileInfo(stored).isFile())
        return storedLogo;
    return QDir::toNativeSeparators(carried);
}

QString RestorePreviewText(const RestorePreview& preview)
{
    // Each entry's change indexes this array by its integer value, so the order of the words must
    // follow RestoreChange.
    const QString words[] = {Tr("new"), Tr("replaced"), Tr("unchanged"), Tr("not restored")};
    // Words are padded to the longest one plus two, so the names line up in one column.
    qsizetype width = 0;
    for (const QString& w : words)
        width = std::max(width, w.size());
    int counts[4] = {0, 0, 0, 0};
    QString text;
    for (const RestoreListEntry& e : preview.entries) {
        const auto kind = static_cast<int>(e.change);
        ++counts[kind];
        text += words[kind].leftJustified(width + 2) + e.name + QLatin1Char('\n');
    }
    text += Fmt(Tr("%d new, %d replaced, %d unchanged, %d not restored"),
                {QString::number(counts[0]), QString::number(counts[1]), QString::number(counts[2]),
                 QString::number(counts[3])}) +
            QLatin1Char('\n');
    return text;
}

QString VerifiedText(const QString& archivePath, const ArchiveContents& contents)
{
    // The counts are of files only, since the check leaves folder entries out.
    return Fmt(
        Tr("%s is a sound backup: %d files, %d bytes."),
        {Native(archivePath), QString::number(contents.files.size()), QString::number(contents.totalBytes)});
}

QString RestoreFinishedMessage()
{
    return Tr("The program will now exit and you must\nrestart to use the restored environment");
}

// Each fault holds the values it replaced and puts them back when destroyed, so nested faults
// unwind in order.
ScopedRestoreFault::ScopedRestoreFault(qint64 bytes, int move)
    : mPreviousBytes(gFailAfterUnpackedBytes), mPreviousMove(gFailAtMove)
{
    gFailAfterUnpackedBytes = bytes;
    gFailAtMove = move;
}

ScopedRestoreFault::~ScopedRestoreFault()
{
    gFailAfterUnpackedBytes = mPreviousBytes;
    gFailAtMove = mPreviousMove;
}

// Keeps the earlier value, which may be empty, and puts it back on destruction.
ScopedFreeSpace::ScopedFreeSpace(qint64 bytes) : mPrevious(gFreeSpace)
{
    gFreeSpace = bytes;
}

ScopedFreeSpace::~ScopedFreeSpace()
{
    gFreeSpace = mPrevious;
}

} // namespace pw
