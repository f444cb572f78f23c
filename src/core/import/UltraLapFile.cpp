/*
 * Reads UltraLap export files in two ways. ForEachRecord decodes the bytes, skips the header line
 * and hands each later line to a callback, which answers false to stop the walk.
 * ReadUltraLapSessions groups runs of records that share an ID into sessions. CollectUltraLapTimes
 * gathers the lap times of the IDs asked for. UltraLapSessionList keeps the path, the sessions
 * found by Refresh and one tick per session; ImportTicked reads the file again from that path, so
 * Refresh must come first.
 */
#include "core/import/UltraLapFile.h"

#include "core/import/ReaderSupport.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace pw {

namespace {

// The column index of each record field, handed to ExtractField with a comma separator.
enum Field { Driver = 0, DateTime = 1, Track = 2, Id = 3, LapNumber = 4, Time = 5, Kind = 6, Best = 7 };

QString FieldOf(const QString& line, Field field)
{
    return ExtractField(line, field, QLatin1Char(','));
}

// Calls `record` with every line after the header line.
template <typename F> void ForEachRecord(QByteArrayView bytes, F&& record)
{
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    if (!lines.Next(line))
        return;
    while (lines.Next(line)) {
        if (!record(line.toString()))
            return;
    }
}

} // namespace

std::vector<UltraLapSession> ReadUltraLapSessions(QByteArrayView bytes)
{
    std::vector<UltraLapSession> sessions;
    UltraLapSession current;
    bool open = false;
    // A session is kept only if one was opened and its ID passes IsIntegerText. This runs on every
    // ID change and once more after the last record, so the final session is not lost.
    auto close = [&] {
        if (open && IsIntegerText(current.id))
            sessions.push_back(current);
    };
    ForEachRecord(bytes, [&](const QString& line) {
        const QString id = FieldOf(line, Id);
        // Only an ID change opens a session, so the IDs A, B, A give three sessions.
        if (!open || id != current.id) {
            close();
            current = UltraLapSession{};
            current.id = id;
            current.dateTime = FieldOf(line, DateTime);
            current.driver = FieldOf(line, Driver);
            current.track = FieldOf(line, Track);
            open = true;
        }
        // This is overwritten on every record, so it ends as the lap number of the session's last
        // record; a later "*" likewise replaces an earlier best.
        current.laps = FieldOf(line, LapNumber);
        if (FieldOf(line, Best) == QLatin1String("*"))
            current.best = FieldOf(line, Time);
        return true;
    });
    close();
    return sessions;
}

QString CannotHandleSplitsMessage()
{
    return Tr("Cannot handle split times yet!");
}

ImportRows CollectUltraLapTimes(QByteArrayView bytes, const QStringList& ids, int splitCount)
{
    ImportRows result;
    result.splitCount = 0;
    if (splitCount != 0) {
        result.message = CannotHandleSplitsMessage();
        return result;
    }
    // One pass over the file gathers every wanted session's times; they are then laid out in the order
    // of the IDs.
    QHash<QString, QStringList> times;
    // The pre-filled keys serve as the filter for the lookup below, and an ID given twice becomes
    // a single key.
    for (const QString& id : ids)
        times.insert(id, {});
    qsizetype gathered = 0;
    ForEachRecord(bytes, [&](const QString& line) {
        const auto it = times.find(FieldOf(line, Id));
        if (it == times.end() || FieldOf(line, Kind) == QLatin1String("S"))
            return true;
        // The cap counts times across all sessions; once it is reached, the message is set and the
        // walk stops, but the times gathered so far are still laid out below.
        if (gathered >= kMaxImportRows) {
            result.message = TooManyTimesMessage();
            return false;
        }
        it->append(FieldOf(line, Time));
        ++gathered;
        return true;
    });
    QSet<QString> placed;
    for (const QString& id : ids) {
        if (placed.contains(id))
            continue; // the same records again would import the session twice
        placed.insert(id);
        for (const QString& time : times.value(id))
            result.rows.push_back(FirstColumnRow(time));
    }
    return result;
}

void UltraLapSessionList::Refresh(const QString& path)
{
    // The path is kept even when the file is missing, so ImportTicked looks for it again.
    mPath = path;
    mSessions.clear();
    mTicked.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    mSessions = ReadUltraLapSessions(ReadLoggerFileBytes(path));
    // One tick per session, all of them unticked.
    mTicked.assign(mSessions.size(), false);
}

void UltraLapSessionList::SetTicked(int index, bool ticked)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < Count())
        mTicked[static_cast<size_t>(index)] = ticked;
}

void UltraLapSessionList::SetAllTicked(bool ticked)
{
    mTicked.assign(mSessions.size(), ticked);
}

QStringList UltraLapSessionList::TickedIds() const
{
    QStringList ids;
    for (int i = 0; i < Count(); ++i) {
        if (IsTicked(i))
            ids << Session(i).id;
    }
    return ids;
}

ImportRows UltraLapSessionList::ImportTicked(int splitCount) const
{
    if (splitCount != 0) {
        ImportRows refused;
        refused.message = CannotHandleSplitsMessage();
        return refused;
    }
    // A file removed since Refresh gives an empty result with no message; the ticked IDs are
    // looked up in whatever the file now holds.
    if (mPath.isEmpty() || !QFileInfo(mPath).isFile())
        return {};
    return CollectUltraLapTimes(ReadLoggerFileBytes(mPath), TickedIds(), splitCount);
}

} // namespace pw
