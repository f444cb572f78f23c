// The "Reopen session" list: at most five session files, most recent first.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

class RecentSessions {
public:
    static constexpr int kMaxEntries = 5;

    explicit RecentSessions(const QString& dataFolder) : mDataFolder(dataFolder) {}

    // Adds a path after a save or an open: relative paths are taken in the data folder, then in its
    // "Sessions" folder; a path that names no file changes nothing. A known entry moves to the top.
    void Add(const QString& path);
    const QStringList& Entries() const { return mEntries; }
    // For the settings file, written oldest first.
    QStringList OldestFirst() const;
    // Where an entry is opened from: the path itself, or "Sessions" + entry when that does not exist;
    // empty when neither names a file.
    QString Resolve(const QString& entry) const;
    // While set (batch exports), adds are ignored.
    void SetFrozen(bool frozen) { mFrozen = frozen; }

private:
    QString mDataFolder;
    QStringList mEntries;
    bool mFrozen = false;
};

} // namespace pw
