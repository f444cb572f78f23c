// Where the program keeps its data: one folder per user, decided once at start-up, and the debug log
// inside it. Stored relative paths (".\Sessions\x.ses") are resolved against it, never against the
// current directory.
#pragma once

#include <QString>

namespace pw {

// Decides the data folder: the override when given, else $LOCALAPPDATA/Pacewright when that variable
// is set, else the per-user application data folder of the platform. Does not create it. Start-up
// decides it once and hands it to whatever uses it.
void InitDataFolder(const QString& overrideDir = QString());
// The folder decided by InitDataFolder, without a trailing separator.
QString DataFolder();
// Makes a stored path absolute: "\" and "/" both separate, relative paths lie in `dataFolder`.
QString ResolveDataPath(const QString& dataFolder, const QString& storedPath);

// Creates or truncates "pacewright.log" in the data folder with its one start line.
// Throws PwError("Failed writing to log file %s") on failure.
void StartDebugLog(double now);

} // namespace pw
