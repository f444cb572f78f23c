/*
 * Keeps the reopen list as resolved full paths, so one file given as a relative or a full path is
 * a single entry.
 */
#include "core/sessions/RecentSessions.h"

#include "core/foundation/DataFolder.h"

#include <QFileInfo>
#include <algorithm>

namespace pw {

QString RecentSessions::Resolve(const QString& entry) const
{
    const QString full = ResolveDataPath(mDataFolder, entry);
    if (QFileInfo(full).isFile())
        return full;
    QString name = entry;
    // Backslashes become slashes before "Sessions/" is put in front: "sub\a.ses" becomes
    // "Sessions/sub/a.ses".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString inSessions = ResolveDataPath(mDataFolder, QStringLiteral("Sessions/") + name);
    if (QFileInfo(inSessions).isFile())
        return inSessions;
    return {};
}

void RecentSessions::Add(const QString& path)
{
    if (mFrozen || path.trimmed().isEmpty())
        return;
    const QString full = Resolve(path);
    if (full.isEmpty())
        return;
    // A known path moves to the top instead of appearing twice. The oldest entries beyond
    // kMaxEntries are dropped.
    mEntries.removeAll(full);
    mEntries.prepend(full);
    while (mEntries.size() > kMaxEntries)
        mEntries.removeLast();
}

QStringList RecentSessions::OldestFirst() const
{
    QStringList list = mEntries;
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace pw
