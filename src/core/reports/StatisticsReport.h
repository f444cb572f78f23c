// The statistics report "statistics.htm": per track the dates, sessions, laps, distance, fuel, time on
// track and best and mean lap, optionally each session with its figures and lap times; a summary when
// there is more than one track; and the sessions that were left out, by name.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

class TSessionStatistics;
struct ReportContext;
struct Settings;

// What the "Export statistics" dialog shows: the title, preset with the completed-sessions view last
// chosen, and whether each session's lap times are listed.
struct StatisticsExportForm {
    QString title;
    bool includeLaps = false;

    static StatisticsExportForm FromSettings(const Settings& settings);
};

// Writes "statistics.htm" into the exports folder and returns its path, or "" when the collection has
// no track (nothing to write). Raises PwError when the page cannot be written.
QString ExportStatistics(const TSessionStatistics& stats, const ReportContext& context, const QString& title,
                         bool includeLaps);

// "Export statistics of selected session(s)": the files collected (left-out ones go to the context's
// sink), sorted by track, and written. Returns the page's path, or "" when no session could be counted.
QString ExportSessionStatistics(const QStringList& files, const ReportContext& context, const QString& title,
                                bool includeLaps);

// The time on track: lap-time text below a day, whole hours beyond it (the lap-time text of a day and
// more would lose its days).
QString TimeOnTrackText(qint64 ms);

} // namespace pw
