/*
 * Turns a SessionDocument into a lap report for each driver, either as text or as a JSON object.
 * For each driver slot with split times, TimerOf replays those times into a TLapTimer set up with
 * the document's split count and the mean percentage. Both outputs read their laps, best, mean and
 * optimal times from that timer. Slots without split times are left out of both. SessionInfoJson
 * only serialises SessionInfoObject, so the text of the two JSON forms always matches.
 */
#include "core/sessions/SessionInfo.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/LapTimer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

TLapTimer TimerOf(const SessionSlot& slot, int splitsPerLap, int percentForMean)
{
    TLapTimer t;
    t.SetSplitTimesPerLap(splitsPerLap);
    t.SetPercentForMean(percentForMean);
    // The split count and mean percentage are set before the times are fed in, and the times go in
    // in their recorded order.
    for (qint32 ms : slot.splitTimes)
        t.SetSplitTime(ms);
    return t;
}

int SplitsOf(const SessionDocument& doc)
{
    // toInt gives 0 for text that is not a number.
    return doc.splitsPerLap.toInt();
}

} // namespace

QString SessionInfoText(const SessionDocument& doc, int percentForMean)
{
    QString out;
    out += QStringLiteral("Vehicle: %1\nTrack: %2\nSplits per lap: %3\n")
               .arg(doc.vehicle, doc.Field(QStringLiteral("track")), doc.splitsPerLap);
    const int n = SplitsOf(doc);
    // Driver numbers start at 1, while slots is indexed from 0.
    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        const SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        if (s.splitTimes.empty())
            continue;
        const TLapTimer t = TimerOf(s, n, percentForMean);
        out += QStringLiteral("\nDriver %1: %2\n").arg(d).arg(s.name);
        // A start time of 0 means there is none, and the Start line is left out.
        if (s.startTime != 0)
            out += QStringLiteral("Start: %1\n").arg(FormatDateTimeC(s.startTime));
        QString header =
            QStringLiteral("%1  %2").arg(QStringLiteral("Lap"), 5).arg(QStringLiteral("Total"), 12);
        // The header has Lap and Total, one column per split, and Finish only when the document
        // has splits.
        for (int i = 1; i <= n; ++i)
            header += QStringLiteral("  %1").arg(QStringLiteral("Split %1").arg(i), 10);
        if (n > 0)
            header += QStringLiteral("  %1").arg(QStringLiteral("Finish"), 10);
        out += header + QLatin1Char('\n');
        for (int lap = 1; lap <= t.GetCurrentLap(); ++lap) {
            // An unfinished lap prints a total of 0.
            const qint64 total = t.IsLapComplete(lap) ? t.GetLapTime(lap) : 0;
            QString line = QStringLiteral("%1  %2").arg(lap, 5).arg(FormatLapTime(total), 12);
            if (n > 0) {
                const QStringList items = t.GetLapAsStringList(lap);
                // Only the items from index first onward are printed, and first is one higher for
                // a complete lap.
                const int first = t.IsLapComplete(lap) ? 2 : 1;
                for (int i = first; i < items.size(); ++i)
                    line += QStringLiteral("  %1").arg(items[i], 10);
            }
            out += line + QLatin1Char('\n');
        }
        int bestLap = 0;
        const QString best = t.GetBestLapTimeAsStrAndLapNbr(bestLap);
        out += QStringLiteral("Best lap: %1\n")
                   .arg(best.isEmpty() ? QStringLiteral("-") : best + QStringLiteral(" (%1)").arg(bestLap));
        out += QStringLiteral("Mean lap: %1\n")
                   .arg(t.GetAverageLapTimeMSec() ? t.GetAverageLapTimeAsStr() : QStringLiteral("-"));
        out += QStringLiteral("Optimal lap: %1\n")
                   .arg(t.GetOptimalLapTimeMSec() ? t.GetOptimalLapTimeAsStr() : QStringLiteral("-"));
    }
    return out;
}

QByteArray SessionInfoJson(const SessionDocument& doc, int percentForMean)
{
    return QJsonDocument(SessionInfoObject(doc, percentForMean)).toJson(QJsonDocument::Indented);
}

QJsonObject SessionInfoObject(const SessionDocument& doc, int percentForMean)
{
    const int n = SplitsOf(doc);
    QJsonArray drivers;
    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        const SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        if (s.splitTimes.empty())
            continue;
        const TLapTimer t = TimerOf(s, n, percentForMean);
        QJsonArray laps;
        for (int lap = 1; lap <= t.GetCurrentLap(); ++lap) {
            QJsonArray splits;
            // Each lap takes n + 1 recorded times, and the index of the first time is 1-based.
            // With n = 2, lap 1 covers times 1 to 3 and lap 2 covers times 4 to 6.
            const qint32 first = lap * (n + 1) - n;
            // The upper bound is capped at RecordedCount, so the running lap lists only the times
            // recorded so far.
            for (qint32 i = first; i <= std::min(first + n, t.RecordedCount()); ++i)
                splits.append(static_cast<qint64>(t.SplitTime(i)));
            // total_ms is null for a lap that is not complete.
            const bool complete = t.IsLapComplete(lap);
            laps.append(QJsonObject{{u"lap"_s, lap},
                                    {u"complete"_s, complete},
                                    {u"total_ms"_s, complete ? QJsonValue(t.GetLapTime(lap)) : QJsonValue()},
                                    {u"splits_ms"_s, splits}});
        }
        int bestLap = 0;
        // best_lap, mean_lap_ms and optimal_lap_ms are all null unless the timer reports a best
        // lap number above 0.
        const qint64 best = t.GetBestLapTimeMSecAndLapNbr(bestLap);
        const qint64 mean = t.GetAverageLapTimeMSec();
        const qint64 optimal = t.GetOptimalLapTimeMSec();
        // start is an empty string, not null, when the slot's start time is 0.
        drivers.append(QJsonObject{
            {u"slot"_s, d},
            {u"name"_s, s.name},
            {u"start"_s, s.startTime != 0 ? FormatIsoDateTime(s.startTime) : QString()},
            {u"laps"_s, laps},
            {u"best_lap"_s,
             bestLap > 0 ? QJsonValue(QJsonObject{{u"lap"_s, bestLap}, {u"ms"_s, best}}) : QJsonValue()},
            {u"mean_lap_ms"_s, bestLap > 0 ? QJsonValue(mean) : QJsonValue()},
            {u"optimal_lap_ms"_s, bestLap > 0 ? QJsonValue(optimal) : QJsonValue()},
        });
    }
    return QJsonObject{{u"vehicle"_s, doc.vehicle},
                       {u"track"_s, doc.Field(QStringLiteral("track"))},
                       {u"splits_per_lap"_s, n},
                       {u"drivers"_s, drivers}};
}

} // namespace pw
