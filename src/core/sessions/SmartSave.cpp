/*
 * Builds the proposed smart-save file name and the folder it goes into, always under the data
 * folder's Sessions.
 */
#include "core/sessions/SmartSave.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDir>

namespace pw {

QString SmartSaveFileName(const QString& track, double slot1Start, const QString& sessionType, double now)
{
    // A start of 0 means slot 1 has no start, so the current time dates the name.
    const QString when = FormatDateTimeC(slot1Start != 0 ? slot1Start : now);
    const QString name =
        track + QLatin1Char(' ') + when + QLatin1Char(' ') + sessionType + QStringLiteral(".ses");
    // The track and type are typed by the user: keep the name a single file name in the folder.
    return SanitizePathComponent(name);
}

QString SmartSaveFolder(const QString& dataFolder, const QString& track, bool intoTrackFolders)
{
    const QString sessions = QDir::cleanPath(dataFolder + QStringLiteral("/Sessions"));
    // A blank track has no folder of its own, so its sessions go straight into Sessions.
    if (!intoTrackFolders || track.trimmed().isEmpty())
        return sessions;
    // The trimmed track is sanitised too, so the folder stays one level below Sessions whatever
    // the track is called.
    const QString folder = sessions + QLatin1Char('/') + SanitizePathComponent(track.trimmed());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw PwError(Tr("Cannot create directory ") + QDir::toNativeSeparators(folder));
    return folder;
}

} // namespace pw
