// Whole-file reads and writes of the program's stores. A read is bounded without reserving the bound; a
// write either replaces the file with every byte of the new content, synced to disk, or leaves the old
// file exactly as it was. A store that exists but cannot be read can be kept aside under a new name, so
// that the defaults the program then works with never overwrite it.
#pragma once

#include "core/foundation/PwError.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QSaveFile;

namespace pw {

// Raised when a file exists but cannot be read whole: no access, a read error, too large, not text.
class FileReadError : public PwError {
public:
    using PwError::PwError;
};

// No data file of the program comes near this; a device or a hostile file must not fill memory.
constexpr qint64 kMaxStoreFileBytes = 256 * 1024 * 1024;

// The file's bytes, or nothing when there is no file (or only a folder) of that name. Devices and pipes,
// whose size is unknown beforehand, are read up to the bound. Raises FileReadError when the file cannot
// be opened or read, or holds more than `maxBytes`.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes = kMaxStoreFileBytes);

// Writes one file through a temporary file beside it. Open early, so that a read-only folder is
// reported before any work; Commit writes, flushes and syncs every byte before the temporary file
// replaces the old one. Without a successful Commit the old file stays untouched.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open();
    bool Commit(const QByteArray& bytes);
    // The system's reason for the last failure.
    QString ErrorString() const { return mError; }

private:
    bool Fail(const QString& reason);

    QString mPath;
    std::unique_ptr<QSaveFile> mFile;
    QString mError;
};

// Test seam: while an instance lives, every commit fails after writing `failAfterBytes` bytes, with the
// error a full disk gives.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(qint64 failAfterBytes);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    std::optional<qint64> mPrevious;
};

// Renames a store that cannot be read to "<name>.unreadable-<yyyy-MM-dd>" (then "-2", "-3"... when that
// name is taken) beside it, `today` being a date-time value. Returns the new path, or nothing with
// `*reason` set when the file could not be renamed.
std::optional<QString> KeepUnreadableAside(const QString& path, double today, QString* reason);

} // namespace pw
