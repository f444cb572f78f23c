// Writes the files of a backup plan into a zip archive and proves it: the archive is written under a
// temporary name beside the chosen one, reopened, and every entry read back whole and compared with the
// size and CRC of the bytes that were packed; only then does it take the chosen name.
#pragma once

#include "core/backup/BackupPlan.h"

#include <QString>
#include <optional>
#include <vector>

namespace pw {

class IBackupProgress;

struct BackupSummary {
    QString archivePath;
    int entries = 0;
    qint64 bytes = 0;        // of the files packed
    qint64 archiveBytes = 0; // of the archive written
};

// Deflate's level for what is compressed, the one `zip` uses unless told otherwise.
constexpr int kBackupCompressionLevel = 6;

// Packs `items` (not empty) into `archivePath`, replacing a file of that name only once the new archive
// is complete, checked and on the disk. Raises PwError "The backup to %s failed: %s" on any failure and
// returns nothing when cancelled; in both cases the temporary file is gone and a file that had the
// chosen name is left as it was.
std::optional<BackupSummary> WriteBackupArchive(const std::vector<BackupItem>& items,
                                                const QString& archivePath, IBackupProgress* progress);

} // namespace pw
