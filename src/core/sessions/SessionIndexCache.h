// The lasting part of the completed-sessions index: the summary of every session file, kept in one file
// in the data folder and keyed by the file's path, size and modification time, so that showing the
// page again rereads only new and changed files. The cache is rebuildable at any moment: a missing,
// damaged, foreign or outdated cache reads as empty, and a cache that cannot be written is no error.
#pragma once

#include "core/sessions/SessionSummary.h"

#include <QHash>
#include <QString>
#include <vector>

namespace pw {

struct CachedSession {
    QString relativePath; // to the data folder, "/" between folders: "Sessions/Spa/x.ses"
    qint64 size = 0;
    qint64 modifiedMs = 0; // since the epoch, UTC
    SessionSummary summary;

    friend bool operator==(const CachedSession&, const CachedSession&) = default;
};

// "sessionindex.cache" in the data folder.
QString SessionIndexCachePath(const QString& dataFolder);

// The cached summaries by relative path; empty when the file is missing or is not a whole, intact cache
// of this program's current format.
QHash<QString, CachedSession> ReadSessionIndexCache(const QString& path);

// Replaces the cache atomically; false (and the old cache stays) when it cannot be written.
bool WriteSessionIndexCache(const QString& path, const std::vector<CachedSession>& sessions);

} // namespace pw
