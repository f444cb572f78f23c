/*
 * Creates the data folder's working subfolders in table order, telling through the return value
 * whether the first was missing and through PwError which one could not be made.
 */
#include "core/foundation/WorkingFolders.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

struct WorkingFolder {
    const char* relativePath;
    const char* failureMessage;
};

// Sessions must stay first, since only its absence marks a first run; Tracks precedes
// Tracks/Movies.
constexpr WorkingFolder kFolders[] = {
    {"Sessions", PW_TR_NOOP("Cannot create directory .\\Sessions\\")},
    {"Setups", PW_TR_NOOP("Cannot create directory .\\Setups\\")},
    {"Tracks", PW_TR_NOOP("Cannot create directory .\\Tracks\\")},
    {"Tracks/Movies", PW_TR_NOOP("Cannot create directory .\\Tracks\\Movies\\")},
    {"Exports", PW_TR_NOOP("Cannot create directory .\\Exports\\")},
};

} // namespace

bool CreateWorkingFolders(const QString& dataFolder)
{
    const QDir root(dataFolder);
    bool firstRun = false;
    for (const WorkingFolder& folder : kFolders) {
        const QString path = root.filePath(QString::fromLatin1(folder.relativePath));
        if (QFileInfo(path).isDir())
            continue;
        if (&folder == &kFolders[0])
            firstRun = true;
        // The isDir check after mkpath makes sure the path really ends up as a folder.
        if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
            throw PwError(Tr(folder.failureMessage));
    }
    return firstRun;
}

} // namespace pw
