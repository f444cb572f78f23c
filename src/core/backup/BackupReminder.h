// The backup reminder kept in the settings: the days from one backup to the next, when the last backup
// was confirmed and when the next one is due, and the archive names used so far. Only a backup that was
// written and read back whole counts; a failed or cancelled one changes nothing here.
#pragma once

#include <QString>

namespace pw {

struct Settings;

// The default of "backup_days_between_remainders", and the bounds a stored value must keep.
constexpr int kDefaultBackupReminderDays = 14;
constexpr int kMaxBackupReminderDays = 3650;

// The days between backups as the settings hold them; the default when the text is not a whole number
// from 0 to kMaxBackupReminderDays.
int BackupReminderDays(const Settings& settings);

// Whether the start of the program should remind of a backup: the next-backup date has come.
bool BackupIsDue(const Settings& settings, double now);

// A confirmed backup to `archivePath` at `now` (a date-time value): the archive becomes the remembered
// name and joins the list when it is not in it yet, the days are kept, the last backup is now and the
// next one `days` later. The caller writes the settings file.
void RecordConfirmedBackup(Settings& settings, const QString& archivePath, int days, double now);

} // namespace pw
