// The check every archive passes before a restore writes anything, and that `backup --verify` runs on
// its own: each entry's name must be a plain relative path that stays inside the folder it is unpacked
// into, each entry a regular file or folder, no entry may unpack to far more than it holds, and every
// byte must read back with its CRC. The first fault refuses the whole archive.
#pragma once

#include "core/foundation/PwError.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pw {

class IBackupProgress;

// Raised when an archive fails the check; the message names the archive and the fault.
class ArchiveRefused : public PwError {
public:
    using PwError::PwError;
};

// An entry name as the data folder would use it: "\" read as "/", a folder's trailing "/" taken off
// (and `*folder` set). Nothing when the name is empty, absolute ("/x", "//x"), starts with a drive
// ("C:x"), has an empty, "." or ".." part, or holds a control character.
std::optional<QString> CheckedEntryName(const QString& storedName, bool* folder = nullptr);

struct ArchiveFile {
    QString name; // checked, "/" between folders
    qint64 index = 0;
    qint64 size = 0;
    quint32 crc = 0;
};

struct ArchiveContents {
    std::vector<ArchiveFile> files; // in archive order; folder entries are left out
    qint64 totalBytes = 0;
};

// No backup comes near these; they stop archives made to exhaust the disk or the memory.
constexpr qint64 kMaxArchiveEntries = 1'000'000;
// A file may unpack to at most this many times its packed size once it is larger than the floor below
// (deflate packs a run of one byte about a thousand times; real data far less).
constexpr qint64 kMaxPackingRatio = 200;
constexpr qint64 kPackingRatioFloor = 1024 * 1024;

// Opens and checks the archive; with `readData` every entry is also read whole and its CRC compared.
// Raises ArchiveRefused on the first fault. Returns nothing when the progress was cancelled.
std::optional<ArchiveContents> CheckArchive(const QString& archivePath, bool readData,
                                            IBackupProgress* progress);

// The first of `names` that another one clashes with: the same name twice, or a file where another
// name needs a folder. "" when they can all be files side by side.
QString FirstClash(const QStringList& names);

// The message of ArchiveRefused: "The archive %s cannot be used: %s".
QString ArchiveRefusedMessage(const QString& archivePath, const QString& reason);

} // namespace pw
