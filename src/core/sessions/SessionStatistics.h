// Session statistics: the laps, times and fuel of a set of completed session files, collected per track
// (track names compared exactly, so "Spa" and "spa" are two tracks) and per session. The reports, the
// `stats` command and its JSON all read these aggregates. Sums are 64-bit, and a best or mean lap that
// does not exist is no value rather than a sentinel that could reach the screen.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

class QJsonObject;

namespace pw {

class IMessageSink;

// One session inside a track's statistics.
class TSession {
public:
    QString SessionName; // path of the session file
    QString SessionType;
    double StartTime = 0; // date-time values of the counted driver slot
    double StopTime = 0;
    QString Competitors;
    QString CompetitorsBestLap;
    QString BestCompetitorName;
    QString MyPosition;
    double AmountFuelUsedInLitres = 0;
    qint64 BestLapTime = 0;    // the smallest lap added; 0 until the first lap
    qint64 OptimalLapTime = 0; // the sum of the best split times; 0 without a complete lap

    // Laps and best lap gone, competition texts emptied.
    void Reset();
    // Laps and best lap gone; everything else stays.
    void ClearLaps();
    void AddLap(qint64 ms);
    // Lap n (1-based), or nothing outside 1..laps.
    std::optional<qint64> GetLapTime(int n) const;
    // The mean of the laps, rounded half to even; nothing without laps.
    std::optional<qint64> GetMeanLapTime() const;
    std::optional<qint64> GetBestLapTime() const;
    int GetNumOfLaps() const { return static_cast<int>(mLapTimes.size()); }
    const std::vector<qint64>& LapTimes() const { return mLapTimes; }

private:
    std::vector<qint64> mLapTimes;
    qint64 mLapSum = 0;
};

// One track: its sessions in the order added and all their laps.
class TTrackStatistics {
public:
    QString Name;         // as written in the sessions
    double FirstTime = 0; // earliest session start; 0 until the first session
    double LastTime = 0;  // latest session stop
    double TotalAmountFuelUsedInLitres = 0;

    // Adds the session's time on track and fuel to the totals and appends it, without laps.
    void AddSession(TSession session);
    // Appends to the track's laps and to its last session's.
    void AddLap(qint64 ms);
    std::optional<qint64> GetBestLapTime() const;
    std::optional<qint64> GetMeanLapTime() const;
    std::optional<qint64> GetLapTime(int n) const;
    int GetNumOfLaps() const { return static_cast<int>(mLapTimes.size()); }
    // The sum of stop - start over the sessions, in milliseconds.
    qint64 GetTrackTime() const { return mTotalTrackTime; }
    int NumOfSessions() const { return static_cast<int>(mSessions.size()); }
    const std::vector<TSession>& Sessions() const { return mSessions; }
    void ResetStatistics();
    // Orders the sessions by start (then path) and the track's laps with them.
    void SortSessions();

private:
    std::vector<TSession> mSessions;
    std::vector<qint64> mLapTimes;
    qint64 mLapSum = 0;
    qint64 mTotalTrackTime = 0;
};

// A session file that was named and left out, with the reason as the user reads it.
struct SkippedSession {
    QString path;
    QString reason;
};

// The collection: tracks in the order they first appear.
class TSessionStatistics {
public:
    // Left-out files are told to the sink (may be null), once each; damaged key lines too.
    explicit TSessionStatistics(IMessageSink* sink = nullptr) : mSink(sink) {}

    // Files of another vehicle type are left out silently when a type is set; empty takes any.
    void SetVehicleType(const QString& code) { mVehicleTypeStr = code; }
    // The driver slot (1..4) whose laps and times are counted.
    void SetSelectedDriverNumber(int slot);
    int SelectedDriverNumber() const { return mSelectedDriverNumber; }
    // Only sessions of exactly this track are collected; no value collects every track.
    void SetSelectedTrack(std::optional<QString> track) { mSelectedTrack = std::move(track); }

    int SearchTrack(const QString& name) const;
    int AddTrack(const QString& name);
    void Reset();

    // Adds one session file. A file that cannot be read, has no start or stop time of the counted slot,
    // or holds a damaged split list is left out, named on the sink and listed in SkippedSessions.
    // Returns whether the session was added.
    bool ProcessFile(const QString& path);

    // The tracks by name as lists show them, each track's sessions by start.
    void SortByTrack();

    const std::vector<TTrackStatistics>& Tracks() const { return mTracks; }
    int NumOfTracks() const { return static_cast<int>(mTracks.size()); }
    const std::vector<SkippedSession>& SkippedSessions() const { return mSkipped; }

private:
    void Skip(const QString& path, const QString& reason);

    IMessageSink* mSink;
    std::vector<TTrackStatistics> mTracks;
    std::vector<SkippedSession> mSkipped;
    QString mVehicleTypeStr;
    int mSelectedDriverNumber = 1;
    std::optional<QString> mSelectedTrack;
};

// What the `stats` command collects: the given files, or without files every session file of the data
// folder's current vehicle type.
struct StatisticsRequest {
    QString dataFolder;
    QString vehicle = QStringLiteral("mc"); // the current type, for the data folder's sessions
    QStringList files;                      // empty: the data folder's sessions
    std::optional<QString> track;
};

// The collection of a request, sorted by track. Files named explicitly are counted whatever their
// vehicle type.
void CollectStatistics(const StatisticsRequest& request, TSessionStatistics& stats);

// The JSON object of `pacewright stats`. Paths are relative to the data folder when they lie in it.
QJsonObject StatisticsJson(const TSessionStatistics& stats, const QString& dataFolder);
// The same figures as readable text, one block per track.
QString StatisticsText(const TSessionStatistics& stats, const QString& dataFolder);

// A path as batch output names it: relative to the data folder with "/" when it lies in it.
QString DataFolderRelativePath(const QString& path, const QString& dataFolder);

} // namespace pw
