/*
 * Packs each backup item into a new zip through a callback source that computes the CRC of the
 * bytes as libzip reads them and drives the packing meter. It then reopens the finished archive
 * and reads every entry back through a checking meter, and only after that syncs the temporary
 * file and moves it over the chosen name. Guards discard the open archive and remove the temporary
 * file on every exit until the move succeeds. The per-file source states are kept in a vector so
 * the check can compare names, sizes and CRCs with what was actually packed.
 */
#include "core/backup/BackupWriter.h"

#include "core/backup/ZipSupport.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <limits>
#include <memory>
#include <zip.h>

namespace pw {

namespace {

// Shifted into the upper 16 bits of the external attributes when each entry is added, where a Unix
// mode is read.
constexpr quint32 kRegularFileMode = 0100644; // what the archive says of each file; a restore ignores it

// What libzip reads one file through: the bytes come from the file as they are packed, so the CRC of
// exactly those bytes is known without reading the file twice.
struct FileSource {
    // Both pointers are set by WriteBackupArchive before the source is handed to libzip and point
    // at objects that outlive the packing.
    const BackupItem* item = nullptr;
    ProgressMeter* meter = nullptr;
    QFile file;
    // The crc and read fields cover only the bytes handed to libzip, so a file that changes on
    // disk is still checked against what went into the archive.
    quint32 crc = 0;
    qint64 read = 0;
    zip_error_t error;
    QString failure; // why the file could not be read, for the user

    FileSource() { zip_error_init(&error); }
    ~FileSource() { zip_error_fini(&error); }

    // Stores the libzip code for ZIP_SOURCE_ERROR to report, and returns -1 so libzip treats the
    // command as failed. A cancel passes no reason, so an earlier reason is not overwritten.
    zip_int64_t Fail(int code, const QString& reason = QString())
    {
        if (!reason.isEmpty())
            failure = reason;
        zip_error_set(&error, code, 0);
        return -1;
    }
};

// libzip drives this with OPEN, READ until it gets 0, then CLOSE, asking STAT and ERROR as it
// needs them.
zip_int64_t ReadFileSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* s = static_cast<FileSource*>(state);
    const auto shown = [s] { return QDir::toNativeSeparators(s->item->sourcePath); };
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->file.setFileName(s->item->sourcePath);
        if (!s->file.open(QIODevice::ReadOnly))
            return s->Fail(ZIP_ER_OPEN, Fmt(Tr("Cannot open file %s. %s"), {shown(), s->file.errorString()}));
        // Reset on every open, so a second open by libzip starts the CRC and the count from zero
        // again.
        s->crc = Crc32(0, nullptr, 0);
        s->read = 0;
        if (!s->meter->Begin(s->item->name, s->item->size))
            return s->Fail(ZIP_ER_CANCELLED);
        return 0;
    case ZIP_SOURCE_READ: {
        // Clamps the request so the cast cannot turn a very large length into a negative qint64.
        const auto wanted = static_cast<qint64>(
            std::min<zip_uint64_t>(length, static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max())));
        // QFile::read returns 0 at end of file, which libzip takes as the end of the data.
        const qint64 n = s->file.read(static_cast<char*>(data), wanted);
        if (n < 0)
            return s->Fail(ZIP_ER_READ, Fmt(Tr("Cannot read file %s. %s"), {shown(), s->file.errorString()}));
        s->crc = Crc32(s->crc, static_cast<const char*>(data), n);
        s->read += n;
        if (!s->meter->Advance(n))
            return s->Fail(ZIP_ER_CANCELLED);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        s->file.close();
        // A meter that refuses End is treated as a cancel, like Begin and Advance.
        return s->meter->End() ? 0 : s->Fail(ZIP_ER_CANCELLED);
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &s->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        // Reports the planned size; the read-back check compares the archive against the bytes
        // actually read.
        st->size = static_cast<zip_uint64_t>(s->item->size);
        st->mtime = static_cast<time_t>(QFileInfo(s->item->sourcePath).lastModified().toSecsSinceEpoch());
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        // Each state is owned by a unique_ptr in the writer's sources vector, so libzip must not
        // free it.
        return 0; // the state belongs to the writer
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return s->Fail(ZIP_ER_OPNOTSUPP);
    }
}

// A name beside the archive that nothing else uses; libzip makes the file itself.
QString TemporaryNameFor(const QString& archivePath)
{
    // Draws random base-36 suffixes until the name is free, giving names such as
    // "x.zip.k3f9a.part". ZIP_EXCL on open makes libzip refuse a name that appears in the
    // meantime.
    for (;;) {
        const QString name = archivePath + QLatin1Char('.') +
                             QString::number(QRandomGenerator::global()->generate(), 36) +
                             QStringLiteral(".part");
        // exists follows links, so a dangling link would look free without the isSymLink test.
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

// Removes the temporary archive on every way out but the one that renamed it.
struct TemporaryArchive {
    QString path;
    bool kept = false;
    ~TemporaryArchive()
    {
        // kept becomes true only after the move, so every earlier return or throw removes the
        // file.
        if (!kept)
            QFile::remove(path);
    }
};

struct ZipDiscarder {
    zip_t* zip;
    ~ZipDiscarder()
    {
        if (zip)
            zip_discard(zip);
    }
};

[[noreturn]] void Fail(const QString& archivePath, const QString& reason)
{
    throw PwError(Fmt(Tr("The backup to %s failed: %s"), {QDir::toNativeSeparators(archivePath), reason}));
}

// Reopens the written archive and reads every entry back: names, sizes and CRCs must be those of the
// bytes that were packed, and the data must inflate to them. False when cancelled.
bool CheckWritten(const QString& archivePath, const QString& temporary,
                  const std::vector<std::unique_ptr<FileSource>>& sources, qint64 total,
                  IBackupProgress* progress)
{
    ZipReader zip;
    QString reason;
    if (!zip.Open(temporary, &reason))
        Fail(archivePath, reason);
    // A differing entry count is reported as an inconsistent archive before any entry is read.
    if (zip.Count() != static_cast<qint64>(sources.size()))
        Fail(archivePath, ZipErrorText(ZIP_ER_INCONS));
    ProgressMeter meter(progress, BackupStage::Checking, total);
    for (size_t i = 0; i < sources.size(); ++i) {
        const FileSource& packed = *sources[i];
        const auto index = static_cast<qint64>(i);
        ZipEntryInfo info;
        if (!zip.Info(index, &info, &reason))
            Fail(archivePath, reason);
        // The name, size and CRC must match the bytes the source actually passed to libzip during
        // packing.
        if (info.name != packed.item->name || info.size != packed.read || info.crc != packed.crc)
            Fail(archivePath,
                 Fmt(Tr("the entry \"%s\" does not read back as it was packed"), {packed.item->name}));
        if (!meter.Begin(info.name, info.size))
            return false;
        // The callback keeps no bytes; it only feeds the meter, and the meter's refusal stops the
        // read.
        const bool read = zip.Read(
            index, info.size, [&meter](const char*, qint64 n) { return meter.Advance(n); }, &reason);
        // Tested before the read result, so a cancel is never reported as a failed read.
        if (meter.Cancelled())
            return false;
        if (!read)
            Fail(archivePath, Fmt(Tr("the entry \"%s\" cannot be read: %s"), {info.name, reason}));
        if (!meter.End())
            return false;
    }
    return true;
}

} // namespace

std::optional<BackupSummary> WriteBackupArchive(const std::vector<BackupItem>& items,
                                                const QString& archivePath, IBackupProgress* progress)
{
    // An empty list is refused as an invalid argument before any file is made.
    if (items.empty())
        Fail(archivePath, ZipErrorText(ZIP_ER_INVAL));
    qint64 total = 0;
    for (const BackupItem& item : items)
        total += item.size;

    // Declared before the archive: libzip still calls the sources while it discards an archive that
    // failed, so they must outlive it.
    ProgressMeter meter(progress, BackupStage::Packing, total);
    std::vector<std::unique_ptr<FileSource>> sources;
    sources.reserve(items.size());
    TemporaryArchive temporary{TemporaryNameFor(archivePath)};
    int code = 0;
    // ZIP_CREATE with ZIP_EXCL creates the temporary file and refuses one that already exists.
    ZipDiscarder zip{zip_open(ZipPath(temporary.path).constData(), ZIP_CREATE | ZIP_EXCL, &code)};
    if (!zip.zip)
        Fail(archivePath, ZipErrorText(code));

    for (const BackupItem& item : items) {
        auto state = std::make_unique<FileSource>();
        state->item = &item;
        state->meter = &meter;
        zip_source_t* source = zip_source_function(zip.zip, ReadFileSource, state.get());
        if (!source)
            Fail(archivePath, QString::fromUtf8(zip_strerror(zip.zip)));
        const zip_int64_t index =
            zip_file_add(zip.zip, item.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // When the add fails, the source still belongs to the caller, so it is freed here.
            zip_source_free(source);
            Fail(archivePath, QString::fromUtf8(zip_strerror(zip.zip)));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Stored items get level 0, and the others get deflate at kBackupCompressionLevel.
        if (zip_set_file_compression(zip.zip, at, item.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     item.store ? 0 : kBackupCompressionLevel) != 0 ||
            zip_file_set_external_attributes(zip.zip, at, 0, ZIP_OPSYS_UNIX, kRegularFileMode << 16) != 0)
            Fail(archivePath, QString::fromUtf8(zip_strerror(zip.zip)));
        sources.push_back(std::move(state));
    }

    // libzip packs everything here, into a file of its own that takes the temporary name at the end.
    if (zip_close(zip.zip) != 0) {
        // A cancel makes zip_close fail too, so it is told apart from a real failure first.
        if (meter.Cancelled())
            return std::nullopt;
        QString reason = QString::fromUtf8(zip_strerror(zip.zip));
        // A reason recorded by a source is clearer than libzip's generic text; the last one
        // recorded wins.
        for (const auto& s : sources)
            if (!s->failure.isEmpty())
                reason = s->failure;
        Fail(archivePath, reason);
    }
    zip.zip = nullptr;

    if (!CheckWritten(archivePath, temporary.path, sources, total, progress))
        return std::nullopt;
    QString reason;
    // The file's data is synced before the rename, and the folder is synced after it, so both the
    // content and the new name reach the disk.
    if (!SyncFileToDisk(temporary.path, &reason) || !MoveReplacing(temporary.path, archivePath, &reason))
        Fail(archivePath, reason);
    temporary.kept = true;
    SyncFolderToDisk(QFileInfo(archivePath).absolutePath());

    BackupSummary summary;
    summary.archivePath = archivePath;
    summary.entries = static_cast<int>(items.size());
    // bytes counts what was read from the sources, while archiveBytes is the size of the final
    // archive.
    for (const auto& s : sources)
        summary.bytes += s->read;
    summary.archiveBytes = QFileInfo(archivePath).size();
    return summary;
}

} // namespace pw
