/*
 * Reads and records the backup reminder held in Settings: the interval text is parsed and bounded,
 * the due test compares date values, and a confirmed backup updates the name, list, interval and
 * both dates together.
 */
#include "core/backup/BackupReminder.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"

#include <algorithm>

namespace pw {

int BackupReminderDays(const Settings& settings)
{
    const std::optional<int> days = TryTextToInt(settings.mDaysToBackupRemainder.trimmed());
    if (!days || *days < 0 || *days > kMaxBackupReminderDays)
        return kDefaultBackupReminderDays;
    return *days;
}

bool BackupIsDue(const Settings& settings, double now)
{
    return now >= settings.mDateForNextBackup;
}

void RecordConfirmedBackup(Settings& settings, const QString& archivePath, int days, double now)
{
    // An interval out of range is clamped first, so 5000 days is stored as 3650 and the next date
    // is set from that.
    days = std::clamp(days, 0, kMaxBackupReminderDays);
    settings.mBackupFileName = archivePath;
    if (!settings.mBackupFileList.contains(archivePath))
        settings.mBackupFileList << archivePath;
    settings.mDaysToBackupRemainder = QString::number(days);
    settings.mDateForLastBackup = now;
    settings.mDateForNextBackup = now + days;
}

} // namespace pw
