/*
 * Collects lap statistics per track from session files. CollectStatistics sets the track and
 * vehicle filters, passes each file to ProcessFile and then calls SortByTrack. ProcessFile reads
 * one driver slot from a file and files the session under its track's TTrackStatistics. It then
 * passes each finished lap to TTrackStatistics::AddLap, which also adds the lap to that track's
 * latest session. Unusable files are recorded with a reason through Skip, while files that fail
 * the vehicle or track filter are dropped without a record. StatisticsJson and StatisticsText
 * render the sorted result, with paths relative to the data folder where possible.
 */
#include "core/sessions/SessionStatistics.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionSummary.h"
#include "core/timing/LapTimer.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// Start and stop are day-based values, so a difference between them is scaled by this to give
// milliseconds.
constexpr double kMsPerDay = 86'400'000.0;

// Round-half-to-even of num / den for a non-negative num and a positive den.
qint64 DivideHalfEven(qint64 num, qint64 den)
{
    // Worked examples: 5/2 gives q 2 and r2 2, a tie with an even q, so 2. 7/2 is a tie with q 3,
    // so 4. 7/3 gives r2 2, below 3, so 2.
    const qint64 q = num / den;
    const qint64 r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && (q % 2) != 0))
        return q + 1;
    return q;
}

std::optional<qint64> MeanOf(qint64 sum, size_t count)
{
    // A list with no laps has no mean rather than a mean of 0.
    if (count == 0)
        return std::nullopt;
    return DivideHalfEven(sum, static_cast<qint64>(count));
}

// A start or stop that names no day is no time.
std::optional<double> TimeValue(const QString& text)
{
    const std::optional<double> v = TryTextToFloat(text);
    // A value of 0, text that is not a number, or a value IsShowableDateValue rejects all count as
    // no time.
    if (!v || *v == 0 || !IsShowableDateValue(*v))
        return std::nullopt;
    return v;
}

// The split count as the list offers it: missing, not a whole number or negative reads as 0; the
// lap timer takes a larger one as 3.
int SplitCount(const QString& text)
{
    const std::optional<int> n = TryTextToInt(text.trimmed());
    // Surrounding spaces are allowed, and 0 stands for every unusable value.
    return n && *n > 0 ? *n : 0;
}

double FuelUsed(const QString& amount, const QString& after)
{
    const auto a = TryTextToFloat(amount);
    const auto b = TryTextToFloat(after);
    if (!a || !b)
        return 0;
    // For example, 40 before and 12.5 after gives 27.5. A rise in fuel, a result that is not
    // finite, or an unparsable amount counts as 0.
    const double used = *a - *b;
    return std::isfinite(used) && used > 0 ? used : 0;
}

qint64 SpanMs(double start, double stop)
{
    // For example, a stop half a day after the start gives 43,200,000 ms.
    const double ms = std::round((stop - start) * kMsPerDay);
    // A stop before the start is damage, not negative time on track.
    return std::isfinite(ms) && ms > 0 ? static_cast<qint64>(ms) : 0;
}

QJsonValue MsOrNull(const std::optional<qint64>& ms)
{
    return ms ? QJsonValue(*ms) : QJsonValue();
}

QString LapText(const std::optional<qint64>& ms)
{
    return ms ? FormatLapTime(*ms) : QString();
}

} // namespace

// ---- TSession ----------------------------------------------------------------------------------------

void TSession::ClearLaps()
{
    // Only the laps are cleared; the optimal time and competitor fields stay, which AddSession
    // relies on.
    mLapTimes.clear();
    mLapSum = 0;
    BestLapTime = 0;
}

void TSession::Reset()
{
    ClearLaps();
    OptimalLapTime = 0;
    Competitors.clear();
    CompetitorsBestLap.clear();
    BestCompetitorName.clear();
    MyPosition.clear();
}

void TSession::AddLap(qint64 ms)
{
    // The first lap always sets the best, whatever value BestLapTime held before.
    if (mLapTimes.empty() || ms < BestLapTime)
        BestLapTime = ms;
    mLapTimes.push_back(ms);
    mLapSum += ms;
}

std::optional<qint64> TSession::GetLapTime(int n) const
{
    if (n < 1 || n > GetNumOfLaps())
        return std::nullopt;
    // n counts laps from 1.
    return mLapTimes[static_cast<size_t>(n - 1)];
}

std::optional<qint64> TSession::GetMeanLapTime() const
{
    return MeanOf(mLapSum, mLapTimes.size());
}

std::optional<qint64> TSession::GetBestLapTime() const
{
    if (mLapTimes.empty())
        return std::nullopt;
    return BestLapTime;
}

// ---- TTrackStatistics --------------------------------------------------------------------------------

void TTrackStatistics::AddSession(TSession session)
{
    // An empty span counts as 0. FirstTime and LastTime use 0 to mean not yet set.
    mTotalTrackTime += SpanMs(session.StartTime, session.StopTime);
    TotalAmountFuelUsedInLitres += session.AmountFuelUsedInLitres;
    if (FirstTime == 0 || session.StartTime < FirstTime)
        FirstTime = session.StartTime;
    if (LastTime == 0 || session.StopTime > LastTime)
        LastTime = session.StopTime;
    // Laps reach the session later through TTrackStatistics::AddLap, so any laps the session
    // carried in would appear in it twice.
    session.ClearLaps(); // the laps follow through AddLap
    mSessions.push_back(std::move(session));
}

void TTrackStatistics::AddLap(qint64 ms)
{
    mLapTimes.push_back(ms);
    mLapSum += ms;
    // A lap added before any session goes to the track's totals only, so AddLap must follow the
    // AddSession for its session.
    if (!mSessions.empty())
        mSessions.back().AddLap(ms);
}

std::optional<qint64> TTrackStatistics::GetBestLapTime() const
{
    if (mLapTimes.empty())
        return std::nullopt;
    // The minimum is found by a linear scan, because the track keeps no running best.
    return *std::min_element(mLapTimes.begin(), mLapTimes.end());
}

std::optional<qint64> TTrackStatistics::GetMeanLapTime() const
{
    return MeanOf(mLapSum, mLapTimes.size());
}

std::optional<qint64> TTrackStatistics::GetLapTime(int n) const
{
    if (n < 1 || n > GetNumOfLaps())
        return std::nullopt;
    return mLapTimes[static_cast<size_t>(n - 1)];
}

void TTrackStatistics::ResetStatistics()
{
    mSessions.clear();
    mLapTimes.clear();
    mLapSum = 0;
    mTotalTrackTime = 0;
    FirstTime = 0;
    LastTime = 0;
    TotalAmountFuelUsedInLitres = 0;
}

void TTrackStatistics::SortSessions()
{
    // Sessions are ordered by start time, with ties broken by path; stable_sort keeps equal
    // sessions in the order they were added.
    std::stable_sort(mSessions.begin(), mSessions.end(), [](const TSession& a, const TSession& b) {
        if (a.StartTime != b.StartTime)
            return a.StartTime < b.StartTime;
        return a.SessionName < b.SessionName;
    });
    // The track's lap list is rebuilt in the new session order, so lap n follows the dates;
    // mLapSum is not recomputed.
    mLapTimes.clear();
    for (const TSession& s : mSessions)
        mLapTimes.insert(mLapTimes.end(), s.LapTimes().begin(), s.LapTimes().end());
}

// ---- TSessionStatistics ------------------------------------------------------------------------------

void TSessionStatistics::SetSelectedDriverNumber(int slot)
{
    // Slots outside 1 to 4 are pulled in: 0 becomes 1 and 7 becomes 4.
    mSelectedDriverNumber = std::clamp(slot, 1, 4);
}

int TSessionStatistics::SearchTrack(const QString& name) const
{
    for (size_t i = 0; i < mTracks.size(); ++i) {
        // Names must match exactly; the first match wins, and an empty name is a track like any
        // other.
        if (mTracks[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int TSessionStatistics::AddTrack(const QString& name)
{
    TTrackStatistics track;
    track.Name = name;
    mTracks.push_back(std::move(track));
    // Returns the index of the new track, which is always the last one.
    return NumOfTracks() - 1;
}

void TSessionStatistics::Reset()
{
    for (TTrackStatistics& t : mTracks)
        t.ResetStatistics();
    mTracks.clear();
    mSkipped.clear();
}

void TSessionStatistics::Skip(const QString& path, const QString& reason)
{
    mSkipped.push_back({path, reason});
    // The reason is always recorded, but a warning goes out only when a sink is set.
    if (mSink)
        mSink->Warning(
            Fmt(Tr("%s is left out of the statistics: %s"), {QDir::toNativeSeparators(path), reason}));
}

bool TSessionStatistics::ProcessFile(const QString& path)
{
    TTxtParser r(mSink);
    // OpenFile can throw PwError, and its message then becomes the skip reason.
    try {
        if (!r.OpenFile(path)) {
            Skip(path, Tr("the file was not found"));
            return false;
        }
    } catch (const PwError& e) {
        Skip(path, e.Message());
        return false;
    }
    const QString vehicle = r.ReadId(u"information"_s, u"vehicle"_s);
    // The vehicle filter applies only when both values are set, so a file naming no vehicle is
    // kept. A mismatch is not recorded as skipped.
    if (!mVehicleTypeStr.isEmpty() && !vehicle.isEmpty() && vehicle != mVehicleTypeStr)
        return false;

    const QString conditions = u"conditions"_s;
    const QString lapTimes = u"lap_times"_s;
    const QString track = r.ReadId(conditions, u"track"_s);
    // With no selected track, every track passes; a selected empty name matches only files whose
    // track is empty.
    if (mSelectedTrack && *mSelectedTrack != track)
        return false;
    // For example, driver 2 reads the keys "driver2_start_time", "driver2_stop_time" and
    // "driver2_split_times".
    const QString slot = u"driver"_s + QString::number(mSelectedDriverNumber);
    const auto start = TimeValue(r.ReadId(lapTimes, slot + u"_start_time"_s));
    const auto stop = TimeValue(r.ReadId(lapTimes, slot + u"_stop_time"_s));
    if (!start || !stop) {
        Skip(path, Tr("it has no start or stop time"));
        return false;
    }

    TLapTimer timer;
    timer.SetSplitTimesPerLap(SplitCount(r.ReadId(lapTimes, u"splits_per_lap"_s)));
    try {
        timer.ReadCommaSeparatedSplits(r.ReadId(lapTimes, slot + u"_split_times"_s));
    } catch (const PwError&) {
        Skip(path, Tr("its lap times are damaged"));
        return false;
    }

    TSession session;
    // SessionName holds the path, which the output turns into a relative path and SortSessions
    // uses to break ties.
    session.SessionName = path;
    session.SessionType = r.ReadId(conditions, u"session_type"_s);
    session.StartTime = *start;
    session.StopTime = *stop;
    session.Competitors = r.ReadId(conditions, u"competitors"_s);
    session.CompetitorsBestLap = r.ReadId(conditions, u"competitors_best_lap"_s);
    session.BestCompetitorName = r.ReadId(conditions, u"best_competitor_name"_s);
    // The position is the main driver's.
    if (mSelectedDriverNumber == 1)
        session.MyPosition = r.ReadId(conditions, u"position"_s);
    session.AmountFuelUsedInLitres = FuelUsed(r.ReadId(conditions, u"amount_fuel"_s),
                                              r.ReadId(u"session_notes"_s, u"fuel_after_session"_s));
    // The optimal lap is taken here, before the session is handed to the track, because ClearLaps
    // keeps it.
    session.OptimalLapTime = timer.GetOptimalLapTimeMSec();

    int index = SearchTrack(track);
    if (index < 0)
        index = AddTrack(track);
    TTrackStatistics& t = mTracks[static_cast<size_t>(index)];
    // AddSession must come before the laps, so that AddLap adds them to this session.
    t.AddSession(std::move(session));
    for (int lap = 1; lap <= timer.GetCurrentLap(); ++lap) {
        const qint64 ms = timer.GetLapTime(lap);
        // A negative time marks the running lap, and no lap after it is counted.
        if (ms < 0) // the running lap
            break;
        t.AddLap(ms);
    }
    return true;
}

void TSessionStatistics::SortByTrack()
{
    std::stable_sort(mTracks.begin(), mTracks.end(),
                     [](const TTrackStatistics& a, const TTrackStatistics& b) {
                         // CompareCellTexts sets the order, and ties fall back to plain string
                         // order, so two distinct names never compare equal.
                         const int c = CompareCellTexts(a.Name, b.Name);
                         return c != 0 ? c < 0 : a.Name < b.Name;
                     });
    // Each track's sessions are sorted, and its lap list is rebuilt, only after the tracks
    // themselves are ordered.
    for (TTrackStatistics& t : mTracks)
        t.SortSessions();
}

// ---- collecting and batch output ---------------------------------------------------------------------

void CollectStatistics(const StatisticsRequest& request, TSessionStatistics& stats)
{
    // The track filter always applies, but the vehicle filter applies only to files found by the
    // search.
    stats.SetSelectedTrack(request.track);
    QStringList files = request.files;
    if (files.isEmpty()) {
        stats.SetVehicleType(request.vehicle);
        // Every .ses file under the Sessions folder is collected, and sorting them makes the
        // processing order repeatable.
        FindFilesRecursive(&files, QDir(request.dataFolder).filePath(u"Sessions"_s), u"*.ses"_s);
        files.sort();
    } else {
        // An explicit list of files clears any earlier vehicle filter.
        stats.SetVehicleType(QString());
    }
    for (const QString& file : files)
        stats.ProcessFile(file);
    stats.SortByTrack();
}

QString DataFolderRelativePath(const QString& path, const QString& dataFolder)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!dataFolder.isEmpty()) {
        const QString relative = QDir(QFileInfo(dataFolder).absoluteFilePath()).relativeFilePath(absolute);
        // A result that climbs out through "..", or that is still absolute, means the file lies
        // outside the data folder, and the absolute path is kept.
        if (!relative.startsWith(u"../"_s) && relative != u".."_s && !QDir::isAbsolutePath(relative))
            return relative;
    }
    return absolute;
}

QJsonObject StatisticsJson(const TSessionStatistics& stats, const QString& dataFolder)
{
    QJsonArray tracks;
    for (const TTrackStatistics& t : stats.Tracks()) {
        QJsonArray sessions;
        for (const TSession& s : t.Sessions()) {
            // optimal_lap_ms is null when the session has no laps, even though OptimalLapTime
            // holds a value.
            sessions.append(QJsonObject{
                {u"path"_s, DataFolderRelativePath(s.SessionName, dataFolder)},
                {u"type"_s, s.SessionType},
                {u"start"_s, FormatIsoDateTime(s.StartTime)},
                {u"laps"_s, s.GetNumOfLaps()},
                {u"best_lap_ms"_s, MsOrNull(s.GetBestLapTime())},
                {u"mean_lap_ms"_s, MsOrNull(s.GetMeanLapTime())},
                {u"optimal_lap_ms"_s, s.GetNumOfLaps() > 0 ? QJsonValue(s.OptimalLapTime) : QJsonValue()},
            });
        }
        // first and last come from the earliest start and the latest stop of the track's sessions.
        tracks.append(QJsonObject{
            {u"track"_s, t.Name},
            {u"first"_s, FormatIsoDateTime(t.FirstTime)},
            {u"last"_s, FormatIsoDateTime(t.LastTime)},
            {u"sessions"_s, t.NumOfSessions()},
            {u"laps"_s, t.GetNumOfLaps()},
            {u"track_time_ms"_s, t.GetTrackTime()},
            {u"best_lap_ms"_s, MsOrNull(t.GetBestLapTime())},
            {u"mean_lap_ms"_s, MsOrNull(t.GetMeanLapTime())},
            {u"fuel_litres"_s, t.TotalAmountFuelUsedInLitres},
            {u"sessions_list"_s, sessions},
        });
    }
    QJsonArray skipped;
    for (const SkippedSession& s : stats.SkippedSessions())
        skipped.append(DataFolderRelativePath(s.path, dataFolder));
    return QJsonObject{{u"tracks"_s, tracks}, {u"skipped"_s, skipped}};
}

QString StatisticsText(const TSessionStatistics& stats, const QString& dataFolder)
{
    QString out;
    for (const TTrackStatistics& t : stats.Tracks()) {
        // A track with an empty name prints as "(no track)".
        out += QStringLiteral("%1\n").arg(t.Name.isEmpty() ? u"(no track)"_s : t.Name);
        out += QStringLiteral("  Dates: %1 - %2\n")
                   .arg(FormatDateValue(t.FirstTime), FormatDateValue(t.LastTime));
        out += QStringLiteral("  Sessions: %1\n  Laps: %2\n").arg(t.NumOfSessions()).arg(t.GetNumOfLaps());
        out += QStringLiteral("  Time on track: %1\n").arg(FormatLapTime(t.GetTrackTime()));
        out += QStringLiteral("  Fuel used: %1 litres\n")
                   .arg(FormatFullPrecision(t.TotalAmountFuelUsedInLitres));
        out += QStringLiteral("  Best lap: %1\n  Mean lap: %2\n")
                   .arg(LapText(t.GetBestLapTime()), LapText(t.GetMeanLapTime()));
        for (const TSession& s : t.Sessions()) {
            // Missing best and mean times print as empty text, and so does the optimal time of a
            // session with no laps.
            out += QStringLiteral("  %1  %2  %3  laps %4  best %5  mean %6  optimal %7\n")
                       .arg(DataFolderRelativePath(s.SessionName, dataFolder), s.SessionType,
                            FormatDateTimeC(s.StartTime), QString::number(s.GetNumOfLaps()),
                            LapText(s.GetBestLapTime()), LapText(s.GetMeanLapTime()),
                            s.GetNumOfLaps() > 0 ? FormatLapTime(s.OptimalLapTime) : QString());
        }
        out += QLatin1Char('\n');
    }
    // Skipped files are listed after all the tracks, each with its reason.
    for (const SkippedSession& s : stats.SkippedSessions())
        out +=
            QStringLiteral("Left out: %1 (%2)\n").arg(DataFolderRelativePath(s.path, dataFolder), s.reason);
    return out;
}

} // namespace pw
