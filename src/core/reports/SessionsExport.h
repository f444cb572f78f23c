// The export of a selection of completed sessions: the overview page "sessions.htm" with one row per
// session (optionally grouped by event), each linked to the session's own report, which is written as
// well, after the page of the setup kept in the session. The job works on the session files alone, never on
// the session a window holds, and runs in steps so that a window can show its progress and offer to cancel
// it.
#pragma once

#include "core/reports/HTMLWriter.h"
#include "core/reports/ReportContext.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace pw {

struct Settings;

// What the "Export options" dialog shows: the title and the grouping, and three values preset from
// the settings and stored back into them on OK.
struct SessionsExportForm {
    QString title;
    bool groupByEvent = false;
    bool exportPartSetupNames = false;
    bool pageBreakBeforeLapTimes = false;
    QString maxLapsToShow; // "List lap times in a table if less than" N "laps", as typed

    static constexpr int kMostLapsToShow = 100'000;

    static SessionsExportForm FromSettings(const Settings& settings);
    // The lap count only when it is a whole number from 0 to kMostLapsToShow; otherwise it stays.
    void StoreInto(Settings& settings) const;
};

struct SessionsExportOptions {
    QStringList sessionFiles;
    bool groupByEvent = false;
    QString title; // the overview's subtitle
};

class SessionsExportJob {
public:
    SessionsExportJob(ReportContext context, SessionsExportOptions options);

    // Told before each session is exported: its file name and the share done in percent.
    std::function<void(const QString& fileName, int percent)> onProgress;

    // Does the next piece of work (reading one file, or exporting one session); false when nothing is
    // left because the job finished or was cancelled. Raises PwError when a page cannot be written;
    // the pages written until then stay.
    bool Step();
    // Stops before the next step; the overview is then not written.
    void Cancel() { mCancelled = true; }
    bool IsCancelled() const { return mCancelled; }
    bool IsFinished() const { return mPhase == Phase::Done && !mCancelled; }

    // Runs every step. Returns the overview's path, or "" when the job was cancelled.
    QString Run();

    QString OverviewPath() const;
    // Files that could not be read as sessions; each was reported to the context's sink and left out.
    const QStringList& SkippedFiles() const { return mSkipped; }

private:
    enum class Phase { ReadStartTimes, Sessions, Done };

    struct Entry {
        QString path;
        QString startKey; // "driver1_start_time" as stored, "" when missing or no number
    };

    void ReadStartTime(Entry& entry) const;
    void BeginOverview();
    void ExportOne(const Entry& entry);
    void WriteRow(const SessionDocument& doc, const QString& baseName);
    void FinishOverview();
    void Cell(const std::function<void()>& content);
    void TextCell(const QString& text, bool bold = false);

    ReportContext mContext;
    SessionsExportOptions mOptions;
    std::vector<Entry> mEntries;
    Phase mPhase = Phase::ReadStartTimes;
    size_t mNext = 0;
    bool mCancelled = false;
    QStringList mSkipped;
    QString mLogotype;
    THTMLWriter mWriter;
    QString mPreviousTrack;
    QString mPreviousClass;
    QString mPreviousEvent;
};

} // namespace pw
