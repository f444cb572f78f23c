// The working folders under the data folder (sessions, setups, tracks, track movies, exports), created
// at start-up when missing. A missing sessions folder means this is the program's first run.
#pragma once

#include <QString>

namespace pw {

// Creates the missing folders in order; returns whether ".\Sessions\" was missing (first run).
// Raises PwError "Cannot create directory .\Sessions\" (or the folder concerned) when one cannot be made.
bool CreateWorkingFolders(const QString& dataFolder);

} // namespace pw
