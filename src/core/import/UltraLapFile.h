// UltraLap exports: a header line, then one comma-separated record per line (driver, date and time,
// track, session ID, lap number, time, record kind, "*" on the best lap). A file may hold several
// sessions; the racer ticks the ones to import in a list, and their times fill the lap-time column one
// session after another.
#pragma once

#include "core/import/LoggerReaders.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

struct UltraLapSession {
    QString id;
    QString dateTime;
    QString driver;
    QString track;
    QString laps; // the lap number of the session's last record
    QString best; // the time of its record marked "*", empty when none is
};

// The sessions in file order: a new one starts wherever the session ID changes from the record before,
// so an ID that comes back after other sessions is listed again. Sessions whose ID is not an integer
// are not listed.
std::vector<UltraLapSession> ReadUltraLapSessions(QByteArrayView bytes);

// The times of the sessions with these IDs, session after session in the order given, each session's
// records in file order; records of kind "S" are left out. An ID given twice is collected once, at its
// first place. Times are copied as text; the table's OK step checks them. Only whole laps: any other
// split count gives "Cannot handle split times yet!".
ImportRows CollectUltraLapTimes(QByteArrayView bytes, const QStringList& ids, int splitCount);
QString CannotHandleSplitsMessage();

// The session list of the import: the sessions of one file with a tick each.
class UltraLapSessionList {
public:
    // Empties the list, then lists the sessions of the file when it exists. Raises PwError "Failed
    // reading file %s!" when it exists but cannot be read or is larger than kMaxImportFileBytes.
    void Refresh(const QString& path);
    const QString& Path() const { return mPath; }

    int Count() const { return static_cast<int>(mSessions.size()); }
    const UltraLapSession& Session(int index) const { return mSessions[static_cast<size_t>(index)]; }
    bool IsTicked(int index) const { return mTicked[static_cast<size_t>(index)]; }
    void SetTicked(int index, bool ticked);
    // The select-all box.
    void SetAllTicked(bool ticked);
    // The IDs of the ticked entries in list order, whatever the order they were ticked in.
    QStringList TickedIds() const;

    // Reads the file again and collects the ticked sessions' times. A file that is gone imports nothing.
    ImportRows ImportTicked(int splitCount) const;

private:
    QString mPath;
    std::vector<UltraLapSession> mSessions;
    std::vector<bool> mTicked;
};

} // namespace pw
