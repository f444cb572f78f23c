/*
 * Exports many session files, each as its own pages, plus an overview table linking to them.
 * SessionsExportJob works as a state machine driven by Step. It first reads each file's driver-1
 * start time, then sorts the entries and opens the overview. Each later step loads one session,
 * adds its row and writes its pages, and the last step closes the overview. Run calls Step until
 * it stops. The writer and the previous event, track and class persist across steps, which lets
 * grouped rows blank repeated values.
 */
#include "core/reports/SessionsExport.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/reports/ReportSetupReader.h"
#include "core/reports/SessionReport.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/LapTimer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace pw {

namespace {

const QString kOverviewFileName = QStringLiteral("sessions.htm");

// A fresh timer replays slot 0's split times with the document's split count, clamped at zero. The
// text is empty when the timer reports no best lap.
QString BestLapOfDriver1(const SessionDocument& doc, int percentForMean)
{
    TLapTimer timer;
    timer.SetSplitTimesPerLap(qMax(0, doc.splitsPerLap.toInt()));
    timer.SetPercentForMean(percentForMean);
    for (const qint32 ms : doc.slots[0].splitTimes)
        timer.SetSplitTime(ms);
    int lap = 0;
    const qint64 best = timer.GetBestLapTimeMSecAndLapNbr(lap);
    return lap > 0 ? FormatLapTime(best) : QString();
}

// The tool tip of a session's link: its notes, driver's first.
QString NotesTitle(const SessionDocument& doc)
{
    // Heading and text are joined by "\n\r", and a line of 14 dashes separates the two notes only
    // when both are present.
    const QString breakPair = QStringLiteral("\n\r");
    QString title;
    const bool driver = !doc.driverNotes.trimmed().isEmpty();
    if (driver)
        title = Tr("Driver Notes") + breakPair + doc.driverNotes;
    if (!doc.vehicleNotes.trimmed().isEmpty()) {
        if (driver)
            title += breakPair + QString(14, QLatin1Char('-')) + breakPair;
        title += Tr("Vehicle Notes") + breakPair + doc.vehicleNotes;
    }
    return title;
}

} // namespace

SessionsExportForm SessionsExportForm::FromSettings(const Settings& s)
{
    SessionsExportForm form;
    form.exportPartSetupNames = s.mHTMLExportPartSetupNames;
    form.pageBreakBeforeLapTimes = s.mHTMLPageBreakBeforeSessions;
    // The lap limit is turned into text for the form's edit field.
    form.maxLapsToShow = QString::number(s.mHTMLSessionMaxLapsToShow);
    return form;
}

void SessionsExportForm::StoreInto(Settings& s) const
{
    s.mHTMLExportPartSetupNames = exportPartSetupNames;
    s.mHTMLPageBreakBeforeSessions = pageBreakBeforeLapTimes;
    // The stored limit changes only when the trimmed text parses as an integer from 0 to
    // kMostLapsToShow, so " 40 " stores 40 while "abc" or a negative value leaves the setting as
    // it was.
    const auto laps = TryTextToInt(maxLapsToShow.trimmed());
    if (laps && *laps >= 0 && *laps <= kMostLapsToShow)
        s.mHTMLSessionMaxLapsToShow = *laps;
}

SessionsExportJob::SessionsExportJob(ReportContext context, SessionsExportOptions options)
    : mContext(std::move(context)), mOptions(std::move(options))
{
    // Each file starts with an empty start key, which the first phase fills in.
    for (const QString& path : mOptions.sessionFiles)
        mEntries.push_back({path, QString()});
}

QString SessionsExportJob::OverviewPath() const
{
    return QDir(mContext.exportsFolder).filePath(kOverviewFileName);
}

QString SessionsExportJob::Run()
{
    while (Step()) {
    }
    // A cancelled job stops before Done and returns an empty path.
    return IsFinished() ? OverviewPath() : QString();
}

bool SessionsExportJob::Step()
{
    // Step returns true while work remains, so callers loop on it.
    if (mCancelled || mPhase == Phase::Done)
        return false;
    if (mPhase == Phase::ReadStartTimes) {
        if (mNext < mEntries.size()) {
            ReadStartTime(mEntries[mNext++]);
            return true;
        }
        BeginOverview();
        mPhase = Phase::Sessions;
        mNext = 0;
        return true;
    }
    if (mNext < mEntries.size()) {
        const Entry& entry = mEntries[mNext];
        if (onProgress)
            onProgress(QFileInfo(entry.path).fileName(),
                       qRound(static_cast<double>(mNext) * 100.0 / static_cast<double>(mEntries.size())));
        ++mNext;
        ExportOne(entry);
        return true;
    }
    FinishOverview();
    mPhase = Phase::Done;
    return false;
}

void SessionsExportJob::ReadStartTime(Entry& entry) const
{
    // Damaged lines are reported once, when the session itself is read.
    TTxtParser reader(nullptr);
    try {
        reader.OpenFile(entry.path);
    } catch (const PwError&) {
        return;
    }
    const QString start = reader.ReadId(QStringLiteral("lap_times"), QStringLiteral("driver1_start_time"));
    reader.CloseFile();
    // Only text IsFloatText accepts is kept as a sort key.
    entry.startKey = IsFloatText(start) ? start : QString();
}

void SessionsExportJob::BeginOverview()
{
    // Sessions without a start time come last; sessions that start together keep the order given.
    std::stable_sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
        return CompareCellTexts(a.startKey, b.startKey) < 0;
    });

    mLogotype = PrepareExportsFolder(mContext);
    THTMLWriter& w = mWriter;
    w.CreateFile(OverviewPath(), mContext.Now());
    mContext.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Sessions"));
    WriteLogotype(w, mContext.exportsFolder, mLogotype);
    w.InitTable("90%");
    // The title spans 8 or 9 columns, the number of columns in the chosen layout.
    w.InitGroupTitle(Tr("Sessions"), mOptions.title, mOptions.groupByEvent ? 8 : 9);
    w.EndOfGroup();

    const QStringList columns =
        mOptions.groupByEvent
            ? QStringList{Tr("Track"), Tr("Class"),    Tr("Date"), Tr("Type"),
                          Tr("Cond."), Tr("Best lap"), Tr("Pos."), Tr("Information")}
            : QStringList{Tr("Name of event"), Tr("Date"),     Tr("Track"), Tr("Cond."),      Tr("Type"),
                          Tr("Class"),         Tr("Best lap"), Tr("Pos."),  Tr("Information")};
    w.WriteTag("<TR>");
    for (const QString& title : columns) {
        w.WriteTag(Html("<TD VALIGN=\"top\" BGCOLOR=\"") + w.HeaderColor + Html("\">"));
        w.WriteHeader2(title);
        w.WriteTag("</TD>");
    }
    w.WriteTag("</TR>");
}

void SessionsExportJob::ExportOne(const Entry& entry)
{
    SessionDocument doc;
    ReportSetupReader setup(mContext);
    bool hasSetup = false;
    // The setup reader is fed through the load callback while the session file is read. A load
    // failure adds the file to mSkipped, sends a warning to the sink when there is one, and writes
    // no row or pages.
    try {
        // Any vehicle type: the export only reads, and each page follows its own session's vehicle.
        doc = LoadSessionFile(entry.path, mContext.units, QString(), mContext.sink,
                              [&](TTxtParser& reader) { hasSetup = setup.ReadSession(reader, entry.path); });
    } catch (const PwError& e) {
        mSkipped << entry.path;
        if (mContext.sink)
            mContext.sink->Warning(QDir::toNativeSeparators(entry.path) + QStringLiteral(": ") + e.Message());
        return;
    }
    const QString baseName = SessionBaseName(entry.path);
    const QDir exports(mContext.exportsFolder);
    WriteRow(doc, baseName);
    // The setup's page first: the session's page links to it.
    if (hasSetup)
        WriteSetupReport(setup.Setup(), baseName, exports.filePath(SetupReportFileName(baseName)), mContext,
                         mLogotype);
    WriteSessionReport(doc, baseName, exports.filePath(SessionReportFileName(baseName)), mContext, mLogotype,
                       hasSetup ? &setup.Setup() : nullptr);
}

void SessionsExportJob::Cell(const std::function<void()>& content)
{
    // Every overview cell uses the content colour and top alignment.
    mWriter.WriteTag(Html("<TD VALIGN=\"top\" BGCOLOR=\"") + mWriter.ContentColor + Html("\">"));
    content();
    mWriter.WriteTag("</TD>");
}

void SessionsExportJob::TextCell(const QString& text, bool bold)
{
    Cell([&] {
        // Empty text is written as a non-breaking space, so the cell still shows its background.
        if (text.isEmpty())
            mWriter.WriteText("&nbsp;");
        else if (bold)
            mWriter.WriteTextBold(text);
        else
            mWriter.WriteText(text);
    });
}

void SessionsExportJob::WriteRow(const SessionDocument& doc, const QString& baseName)
{
    THTMLWriter& w = mWriter;
    const QString event = doc.Field(QStringLiteral("name_of_event"));
    const QString track = doc.Field(QStringLiteral("track"));
    const QString sessionClass = doc.Field(QStringLiteral("class"));
    const QString position = doc.Field(QStringLiteral("position"));
    const QString competitors = doc.Field(QStringLiteral("competitors"));
    const bool grouped = mOptions.groupByEvent;

    // In grouped mode a heading row spanning all 8 columns opens each new non-empty event. Because
    // the previous event is stored even when empty, an event that returns after an empty one gets
    // a new heading.
    if (grouped && !event.isEmpty() && event != mPreviousEvent) {
        w.WriteTag(Html("<TR><TD VALIGN=\"top\" BGCOLOR=\"") + w.ContentColor + Html("\" COLSPAN=\"8\">"));
        w.WriteTag("<center>");
        w.WriteHeader2(event);
        w.WriteTag("</center>");
        w.WriteTag("</TD></TR>");
    }

    const auto date = [&] {
        const double start = doc.slots[0].startTime;
        // A session without a start time is still reached through its name.
        const QString text = start != 0 ? FormatDateTimeC(start) : baseName;
        Cell([&] {
            w.WriteLink(text, Href::File(SessionReportFileName(baseName)), NotesTitle(doc), baseName);
        });
    };
    const auto trackCell = [&] {
        // When grouped, a track equal to the previous row's track is blanked, and the first row of
        // each track is linked in bold.
        const bool shown = !track.isEmpty() && (!grouped || track != mPreviousTrack);
        Cell([&] {
            if (!shown)
                w.WriteText("&nbsp;");
            else if (grouped)
                w.WriteLinkBold(track, Href::File(TrackReportFileName(track)));
            else
                w.WriteLink(track, Href::File(TrackReportFileName(track)));
        });
    };
    const auto classCell = [&] {
        if (grouped)
            TextCell(sessionClass != mPreviousClass ? sessionClass : QString(), true);
        else
            TextCell(sessionClass);
    };
    // Position and competitors combine as "3" and "12" into "3/12", and a missing competitor count
    // leaves just the position.
    QString place = position;
    if (!position.isEmpty() && !competitors.isEmpty())
        place += QLatin1Char('/') + competitors;

    // The cell order in each branch must match the column titles written in BeginOverview.
    w.WriteTag("<TR>");
    if (grouped) {
        trackCell();
        classCell();
        date();
        TextCell(doc.Field(QStringLiteral("session_type")));
        TextCell(doc.Field(QStringLiteral("track_condition")));
    } else {
        TextCell(event);
        date();
        trackCell();
        TextCell(doc.Field(QStringLiteral("track_condition")));
        TextCell(doc.Field(QStringLiteral("session_type")));
        classCell();
    }
    TextCell(BestLapOfDriver1(doc, mContext.percentForMean));
    TextCell(place);
    TextCell(doc.Field(QStringLiteral("session_info")));
    w.WriteTag("</TR>");

    // These are stored after every row, so the next row's grouping compares against this one.
    mPreviousEvent = event;
    mPreviousTrack = track;
    mPreviousClass = sessionClass;
}

void SessionsExportJob::FinishOverview()
{
    THTMLWriter& w = mWriter;
    // The version note spans the same 8 or 9 columns as the overview header.
    w.WriteNote(mContext.versionText, mOptions.groupByEvent ? 8 : 9);
    w.EndOfTable();
    w.EndOfDocument();
    w.CloseFile();
}

} // namespace pw
