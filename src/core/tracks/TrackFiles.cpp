/*
 * Turns stored picture and movie names into absolute paths, and copies a file the user picked into
 * a tracks folder under a sanitised name. The copy refuses the tracks file's own name, a target
 * that IsInsideFolder rejects, and an existing folder or link at the target. An existing regular
 * file is replaced only after the overwrite callback agrees.
 */
#include "core/tracks/TrackFiles.h"

#include "core/foundation/PathSafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw {

QString ResolveTrackFile(const QString& dataFolder, const QString& stored)
{
    const QString t = stored.trimmed();
    // After trimming, the empty text and any name starting with "http" in any letter case are
    // returned as they are, so web addresses never get a folder put in front of them.
    if (t.isEmpty() || t.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return t;
    QString p = t;
    // Backslashes become slashes before the absolute test, so ".\Tracks\map.png" counts as
    // relative and ends up as <dataFolder>/Tracks/map.png once cleanPath drops the "./".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(p))
        return QDir::cleanPath(p);
    return QDir::cleanPath(dataFolder + QLatin1Char('/') + p);
}

bool IsDirectlyInFolder(const QString& folder, const QString& file)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing folder never
    // matches, even when the file's parent is missing too.
    const QString dir = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    return !dir.isEmpty() && dir == parent;
}

TrackFileCopyResult CopyTrackFileInto(const QString& source, const QString& folder,
                                       const std::function<bool(const QString&)>& overwrite)
{
    const QFileInfo from(source);
    if (!from.isFile())
        return {TrackFileCopy::Failed, {}};
    const QString name = SanitizePathComponent(from.fileName());
    // The tracks file shares the folder with the pictures.
    if (name.compare(QStringLiteral("tracks.txt"), Qt::CaseInsensitive) == 0)
        return {TrackFileCopy::Declined, {}};
    // If the folder cannot be made, QFile::copy below fails and the result is Failed.
    QDir().mkpath(folder);
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (!IsInsideFolder(folder, target))
        return {TrackFileCopy::Declined, {}};
    const QFileInfo to(target);
    if (to.exists()) {
        // Both paths lead to the same file, so there is nothing to copy; removing the target here
        // would delete the source.
        if (from.canonicalFilePath() == to.canonicalFilePath())
            return {TrackFileCopy::Copied, target};
        // A folder or symbolic link at the target is never replaced, even when overwrite would
        // agree.
        if (!to.isFile() || to.isSymLink())
            return {TrackFileCopy::Declined, {}};
        // With no overwrite callback, an existing file is always kept.
        if (!overwrite || !overwrite(QDir::toNativeSeparators(target)))
            return {TrackFileCopy::Declined, {}};
        // QFile::copy does not overwrite an existing file, so the old one is removed first; if it
        // cannot be removed it stays, and the result is Failed.
        if (!QFile::remove(target))
            return {TrackFileCopy::Failed, {}};
    }
    if (!QFile::copy(source, target))
        return {TrackFileCopy::Failed, {}};
    return {TrackFileCopy::Copied, target};
}

} // namespace pw
