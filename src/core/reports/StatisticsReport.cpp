/*
 * Writes the statistics page into the exports folder. ExportSessionStatistics first collects the
 * chosen session files into a TSessionStatistics, whose left-out files go to the context's sink,
 * then passes it to ExportStatistics. ExportStatistics opens the HTML writer, writes the document
 * head and logotype, and hands the open writer to StatisticsWriter, which writes the title, one
 * group per track, a summary, the left-out sessions and the version note in that order. The
 * context's unit settings decide whether distance and fuel are shown in miles and gallons or in
 * kilometres and litres.
 */
#include "core/reports/StatisticsReport.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/ReportContext.h"
#include "core/reports/SessionReportSources.h"
#include "core/sessions/SessionStatistics.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace pw {

namespace {

const QString kFileName = QStringLiteral("statistics.htm");

// A missing time gives an empty cell rather than a formatted zero, for example the best lap of a
// session without laps.
QString LapText(const std::optional<qint64>& ms)
{
    return ms ? FormatLapTime(*ms) : QString();
}

class StatisticsWriter {
public:
    // The distance unit is read once here, so every track and the summary use the same caption and
    // the same path in Distance.
    StatisticsWriter(const TSessionStatistics& stats, const ReportContext& context, THTMLWriter& writer)
        : mStats(stats), mContext(context), w(writer), mMiles(context.units.Distance() == DistanceUnit::Miles)
    {
    }

    // The first table holds only the title group. The track groups follow, then the summary only
    // when there are two or more tracks. The left-out list and the version note come last and are
    // written every time.
    void Write(const QString& title, bool includeLaps)
    {
        w.InitTable("90%");
        w.InitGroupTitle(Tr("Statistics"), title, 2);
        w.EndOfGroup();
        w.EndOfTable();
        w.WriteTag("<P>");
        for (const TTrackStatistics& track : mStats.Tracks())
            Track(track, includeLaps);
        if (mStats.NumOfTracks() > 1)
            Summary();
        LeftOut();
        w.InitTable("90%");
        w.WriteNote(mContext.versionText, 0);
        w.EndOfTable();
    }

private:
    // The distance driven on a track in the shown unit, when the tracks database knows its length.
    std::optional<double> Distance(const TTrackStatistics& track) const
    {
        // A length that is blank or not a number leaves out the distance row, rather than showing
        // zero.
        const QString length = mContext.Sources().TrackLengthText(track.Name);
        const auto metres = TryTextToFloat(length);
        if (!metres)
            return std::nullopt;
        double distance = 0;
        // The miles figure starts from the displayed length text, so it matches the tracks page.
        // For example, a shown length of 2.5 times 10 laps gives 25.0.
        if (mMiles) {
            // Miles as the tracks page shows the length, times the laps.
            const auto miles = TryTextToFloat(mContext.units.Shown(Quantity::TrackLength, length));
            if (!miles)
                return std::nullopt;
            distance = *miles * track.GetNumOfLaps();
        } else {
            // Whole kilometres, halves to even.
            distance = std::nearbyint(*metres * track.GetNumOfLaps() / 1000.0);
        }
        // Keeps an infinite or NaN product out of the list, such as one from a huge length text.
        if (!std::isfinite(distance))
            return std::nullopt;
        return distance;
    }

    QString DistanceCaption() const
    {
        return mMiles ? Tr("Total distance [miles]") : Tr("Total distance [km]");
    }

    void FuelItem(double litres)
    {
        // Gallons are converted from the stored litres and written with four decimals; litres are
        // written as stored, with one decimal.
        if (IsGallons(mContext.units.Volume()))
            w.AddListItem(Tr("Total fuel [gallons]"),
                          FormatFixed(mContext.units.ShownValue(Quantity::Volume, litres), 4));
        else
            w.AddListItem(Tr("Total fuel [litres]"), FormatFixed(litres, 1));
    }

    // Each track gets its own table. When includeLaps is set, the sessions are written inside the
    // same content cell, below the track's figures.
    void Track(const TTrackStatistics& track, bool includeLaps)
    {
        w.InitTable("90%");
        w.InitGroup(track.Name, Html(), false);
        w.InitContent();
        w.InitList();
        w.AddListItem(Tr("Date"), FormatDateValue(track.FirstTime) + QStringLiteral(" - ") +
                                      FormatDateValue(track.LastTime));
        w.AddListItem(Tr("Total sessions"), QString::number(track.NumOfSessions()));
        w.AddListItem(Tr("Total laps"), QString::number(track.GetNumOfLaps()));
        if (const auto distance = Distance(track))
            w.AddListItem(DistanceCaption(), FormatFixed(*distance, 1));
        FuelItem(track.TotalAmountFuelUsedInLitres);
        w.AddListItem(Tr("Total time on track"), TimeOnTrackText(track.GetTrackTime()));
        w.AddListItem(Tr("Best laptime"), LapText(track.GetBestLapTime()));
        w.AddListItem(Tr("Average laptime"), LapText(track.GetMeanLapTime()));
        w.EndOfList();
        if (includeLaps) {
            for (const TSession& session : track.Sessions())
                Session(session);
        }
        w.EndOfContent();
        w.EndOfGroup();
        w.EndOfTable();
        w.WriteTag("<P>");
    }

    void Session(const TSession& s)
    {
        // completeBaseName drops only the last extension. The result names the link to the
        // session's own report page.
        const QString baseName = QFileInfo(s.SessionName).completeBaseName();
        w.WriteTag("<HR>");
        // A three-cell table: the session's figures on the left, an empty spacer cell 20 wide, and
        // the lap times on the right.
        w.WriteTag("<TABLE><TR><TD VALIGN=\"top\">");
        w.InitList();
        w.AddListItem(Tr("Start of session"), FormatDateTimeC(s.StartTime));
        // A session without a type is still reached through its name.
        const QString linkText = s.SessionType.isEmpty() ? baseName : s.SessionType;
        w.AddListItem(Tr("Type of Session"),
                      w.CreateLink(linkText, Href::File(SessionReportFileName(baseName))));
        // The link to the session's setup page comes with the setup report.
        w.AddListItem(Tr("Best laptime"), LapText(s.GetBestLapTime()));
        w.AddListItem(Tr("Average laptime"), LapText(s.GetMeanLapTime()));
        // The optimal lap is left empty when the session has no laps.
        w.AddListItem(Tr("Optimal lap"), s.GetNumOfLaps() > 0 ? FormatLapTime(s.OptimalLapTime) : QString());
        w.AddListItem(Tr("Number of competitors"), s.Competitors);
        w.AddListItem(Tr("Competitors best lap"), s.CompetitorsBestLap);
        w.AddListItem(Tr("Best competitor"), s.BestCompetitorName);
        w.AddListItem(Tr("Drivers position"), s.MyPosition);
        w.EndOfList();
        w.WriteTag("</TD><TD WIDTH=\"20\">");
        w.WriteTag("</TD><TD VALIGN=\"top\">");
        w.InitList();
        const int laps = s.GetNumOfLaps();
        // Lap times go five to a row. With 12 laps the rows are "Lap 1-5", "Lap 6-10" and "Lap
        // 11-12". With 11 laps the last row reads just "Lap 11", because last equals first.
        for (int first = 1; first <= laps; first += 5) {
            const int last = std::min(first + 4, laps);
            QString caption = Tr("Lap") + QLatin1Char(' ') + QString::number(first);
            if (last > first)
                caption += QLatin1Char('-') + QString::number(last);
            QList<Html> values;
            for (int lap = first; lap <= last; ++lap)
                values << Html(LapText(s.GetLapTime(lap)));
            w.AddListItems(caption, values);
        }
        w.EndOfList();
        w.WriteTag("</TD></TR></TABLE>");
    }

    void Summary()
    {
        // Sums laps, fuel and time over every track. Distance sums only the tracks whose length is
        // known, and stays unset, with its row left out, when none is known.
        int laps = 0;
        double fuel = 0;
        qint64 time = 0;
        std::optional<double> distance;
        for (const TTrackStatistics& t : mStats.Tracks()) {
            laps += t.GetNumOfLaps();
            fuel += t.TotalAmountFuelUsedInLitres;
            time += t.GetTrackTime();
            if (const auto d = Distance(t))
                distance = distance.value_or(0) + *d;
        }
        w.InitTable("90%");
        w.InitGroup(Tr("Summary for all tracks"), Html(), false);
        w.InitContent();
        w.InitList();
        w.AddListItem(Tr("Total laps"), QString::number(laps));
        if (distance)
            w.AddListItem(DistanceCaption(), FormatFixed(*distance, 1));
        FuelItem(fuel);
        w.AddListItem(Tr("Total time on track"), TimeOnTrackText(time));
        w.EndOfList();
        w.EndOfContent();
        w.EndOfGroup();
        w.EndOfTable();
    }

    // Each session that could not be counted, once, with the reason.
    void LeftOut()
    {
        const auto& skipped = mStats.SkippedSessions();
        // Without skipped sessions, the group is not written at all.
        if (skipped.empty())
            return;
        w.InitTable("90%");
        w.InitGroup(Tr("Sessions left out"), Html(), false);
        w.InitContent();
        w.InitList();
        for (const SkippedSession& s : skipped)
            w.AddListItem(QFileInfo(s.path).fileName(), s.reason);
        w.EndOfList();
        w.EndOfContent();
        w.EndOfGroup();
        w.EndOfTable();
    }

    const TSessionStatistics& mStats;
    const ReportContext& mContext;
    THTMLWriter& w;
    const bool mMiles;
};

} // namespace

StatisticsExportForm StatisticsExportForm::FromSettings(const Settings& settings)
{
    StatisticsExportForm form;
    // includeLaps keeps its default of false; only the title comes from the settings.
    form.title = settings.mSelectedCompletedSessionNodeText;
    return form;
}

QString TimeOnTrackText(qint64 ms)
{
    constexpr qint64 kMsPerHour = 3'600'000;
    // Below 24 hours the lap-time text is used. From a day on, hours keep counting and
    // milliseconds are dropped. For example, 90,061,000 ms is 25 h 1 min 1 s, which gives
    // "25:01:01".
    if (ms < 24 * kMsPerHour)
        return FormatLapTime(ms);
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QString::number(ms / kMsPerHour) + QLatin1Char(':') + two(ms / 60'000 % 60) + QLatin1Char(':') +
           two(ms / 1000 % 60);
}

QString ExportStatistics(const TSessionStatistics& stats, const ReportContext& context, const QString& title,
                         bool includeLaps)
{
    // An empty collection returns before the exports folder is prepared or any file is created.
    if (stats.NumOfTracks() == 0)
        return {};
    // The returned logotype name is what WriteLogotype places at the top of the page.
    const QString logotype = PrepareExportsFolder(context);
    const QString path = QDir(context.exportsFolder).filePath(kFileName);
    THTMLWriter w;
    w.CreateFile(path, context.Now());
    context.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Statistics"));
    WriteLogotype(w, context.exportsFolder, logotype);
    // The temporary writer uses the open HTML writer between InitDocument and EndOfDocument, so
    // all of its tables land in the body.
    StatisticsWriter(stats, context, w).Write(title, includeLaps);
    w.EndOfDocument();
    w.CloseFile();
    return path;
}

QString ExportSessionStatistics(const QStringList& files, const ReportContext& context, const QString& title,
                                bool includeLaps)
{
    // An empty selection returns "" without collecting anything.
    if (files.isEmpty())
        return {};
    TSessionStatistics stats(context.sink);
    StatisticsRequest request;
    request.files = files;
    // Files that cannot be counted are kept as skipped sessions, so the page can still list them
    // under "Sessions left out".
    CollectStatistics(request, stats);
    return ExportStatistics(stats, context, title, includeLaps);
}

} // namespace pw
