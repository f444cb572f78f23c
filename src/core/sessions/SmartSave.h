// Smart save: the proposed "Track Date Type.ses" name and the optional per-track folder, both kept
// inside the sessions folder whatever the track is called.
#pragma once

#include <QString>

namespace pw {

// Track + " " + slot 1's start in form "c" (or `now` when slot 1 has no start) + " " + type + ".ses",
// made safe as one file name.
QString SmartSaveFileName(const QString& track, double slot1Start, const QString& sessionType, double now);

// The folder "Sessions/<track>" under the data folder, or the sessions folder itself when the track
// name is empty or the option is off. Creates it; raises PwError "Cannot create directory " + folder.
QString SmartSaveFolder(const QString& dataFolder, const QString& track, bool intoTrackFolders);

} // namespace pw
