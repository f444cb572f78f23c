// The small tools backup and restore share: a reader of zip archives over libzip that checks every
// entry's data against its CRC, CRC-32 of bytes and files, a progress meter that reports now and then
// rather than for every block, and the file moves and disk syncs that make a swap safe.
#pragma once

#include "core/backup/BackupProgress.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

struct zip;

namespace pw {

// libzip's words for one of its error codes (ZIP_ER_...).
QString ZipErrorText(int code);
// The path as libzip wants it on this system.
QByteArray ZipPath(const QString& path);

quint32 Crc32(quint32 crc, const char* data, qint64 length);
// CRC-32 of the whole file; nothing with `reason` set when it cannot be read.
std::optional<quint32> FileCrc32(const QString& path, QString* reason);

struct ZipEntryInfo {
    QString name; // as stored; names without the UTF-8 flag are read as code page 437 unless valid UTF-8
    qint64 size = 0;
    qint64 packedSize = 0;
    quint32 crc = 0;
    quint16 method = 0;
    bool encrypted = false;
    quint8 system = 0;      // the "made by" system of the external attributes
    quint32 attributes = 0; // external attributes: Unix mode in the high half, DOS bits in the low
};

class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False with libzip's reason when the file is no whole, consistent zip archive.
    bool Open(const QString& path, QString* reason);
    qint64 Count() const;
    bool Info(qint64 index, ZipEntryInfo* info, QString* reason) const;
    // Hands the entry's data to `take` piece by piece and checks its CRC at the end. False with the
    // reason when the data is damaged or runs past `statedSize` (an archive may understate a size to
    // slip a bomb past the checks); false with an empty reason when `take` asked to stop.
    bool Read(qint64 index, qint64 statedSize, const std::function<bool(const char*, qint64)>& take,
              QString* reason) const;
    // The whole entry in memory, for small files such as the settings; nothing when it is larger.
    std::optional<QByteArray> ReadSmall(qint64 index, qint64 statedSize, qint64 maxBytes,
                                        QString* reason) const;

private:
    struct zip* mZip = nullptr;
};

// Reports progress at entry boundaries and after every step of bytes in between, and remembers a cancel.
class ProgressMeter {
public:
    ProgressMeter(IBackupProgress* progress, BackupStage stage, qint64 stageTotal);
    // Each returns false once the user cancelled.
    bool Begin(const QString& entry, qint64 entryTotal);
    bool Advance(qint64 bytes);
    bool End();
    bool Cancelled() const { return mCancelled; }

private:
    bool Report();

    IBackupProgress* mProgress;
    BackupProgressStep mStep;
    qint64 mUnreported = 0;
    bool mCancelled = false;
};

// Moves `from` onto `to`, replacing a file there in one step. False with the system's reason.
bool MoveReplacing(const QString& from, const QString& to, QString* reason);
// Makes the file's bytes and its name in the folder durable: a backup on a USB stick must survive the
// stick being pulled right after. False with the reason when the file cannot be synced.
bool SyncFileToDisk(const QString& path, QString* reason);
void SyncFolderToDisk(const QString& folder);
// Every file written below the folder, in one call where the system allows.
void SyncFileSystemOf(const QString& folder);

} // namespace pw
