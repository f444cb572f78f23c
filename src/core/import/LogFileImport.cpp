/*
 * Builds a session file from one logger file without any window. Settings read from the data
 * folder supply the vehicle type and the drivers of the slots. The chosen or detected reader fills
 * a lap table, and the prepared table is moved into a timing controller as if it had been timed
 * live. The controller's laps are then collected into a session document and saved. A failed read,
 * a table message or a failed transfer raises PwError before anything is written.
 */
#include "core/import/LogFileImport.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/import/LapTable.h"
#include "core/import/LapTransfer.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionTiming.h"
#include "core/timing/TimingController.h"
#include "core/tracks/TracksDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace pw {

namespace {

// Nothing is timed live here: the clock stands still, nothing beeps and nobody is asked.
class StillClock final : public IClock {
public:
    explicit StillClock(double now) : mNow(now) {}
    quint32 TickMs() const override { return 1; }
    double Now() const override { return mNow; }

private:
    double mNow;
};

class SilentBeeper final : public IBeeper {
public:
    void Beep() override {}
};

class NoPrompter final : public IPrompter {
public:
    // A prompt whose only button is OK is acknowledged; every other prompt is answered Cancel, so
    // no question put during the transfer is ever confirmed.
    PromptAnswer Ask(PromptKind, const QString&, PromptButtons buttons) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
};

// The track of the data folder's tracks database that the venue names, if any.
QString KnownTrack(const QString& dataFolder, const QString& venue, IMessageSink* sink)
{
    // Without a data folder or a non-blank venue no database is opened; MatchTrackName would
    // return "" for a blank venue anyway.
    if (dataFolder.isEmpty() || venue.trimmed().isEmpty())
        return {};
    TracksDatabase tracks;
    try {
        tracks.OpenTracks(TracksDatabase::FilePathIn(dataFolder), QString(), Units{}, {}, sink);
    } catch (const PwError& e) {
        // The laps are worth more than the track's name: the import goes on without it.
        if (sink)
            sink->Warning(e.Message());
        return {};
    }
    return MatchTrackName(tracks.Names(), venue);
}

} // namespace

LogFileImportResult ImportLogFileToSession(const LogFileImportRequest& request)
{
    LapTable table;
    // The request's text goes through the table's own parser, so the table holds the number text
    // that parser yields, and SplitCount() then gives the reader that count.
    table.SetSplitCountText(QString::number(LapTable::SplitCountFromText(request.splitCountText)));

    Settings settings;
    // Without a data folder the settings keep their defaults for the vehicle type and the slots'
    // driver names.
    if (!request.dataFolder.isEmpty())
        settings.ReadSettings(QDir(request.dataFolder).filePath(Settings::FileName()),
                              std::floor(request.now), request.sink);

    const QString fullName = QFileInfo(request.logFile).absoluteFilePath();
    ImportSource source = request.source;
    // A detected source overrides request.source; a file whose layout is not recognized stops the
    // import here.
    if (request.detectSource) {
        const auto detected = DetectLoggerFile(fullName);
        if (!detected)
            throw PwError(Fmt(Tr("The format of file %s was not recognized!"), {fullName}));
        source = *detected;
    }
    // The source decides how much of the file is read: AiM and MoTeC CSV exports are read only up
    // to their header's end, the others whole.
    ImportRows read =
        ReadLoggerFile(source, ReadLoggerFileBytes(fullName, source), table.SplitCount(), fullName);
    // The out lap is removed before the rows reach the table, so it never becomes a lap of the
    // session.
    if (!request.keepOutLap)
        DropOutLap(read);
    const QString message = table.ApplyReaderRows(read);
    if (!message.isEmpty())
        throw PwError(message);
    // A file without a single lap would otherwise give a session with no laps and a success.
    if (read.rows.empty())
        throw PwError(FailedReadingMessage(fullName));

    StillClock clock(request.now);
    SilentBeeper beeper;
    NoPrompter prompter;
    TimingController timing(clock, beeper, prompter);
    // Slot d takes entry d-1 of the last session's drivers, so TransferLapImport can find the slot
    // whose name matches the import's driver.
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        const QString& name = settings.mSessionLastDrivers[static_cast<size_t>(d - 1)];
        if (!name.isEmpty())
            timing.SetDriverName(d, name);
    }
    // The driver is the request's name, else the file header's, else whatever slot 1 holds after
    // the names above were set.
    QString driver = request.driverName;
    if (driver.isEmpty())
        driver = read.info.driver;
    table.SetDriverName(driver.isEmpty() ? timing.DriverName(1) : driver);
    // The file's start is used only when asked for and when the header gives one; otherwise the
    // request's start stands.
    table.SetStartTime(request.startFromFile && read.info.start ? *read.info.start : request.startTime);

    LogFileImportResult result;
    result.source = source;
    result.notes = read.notes;
    result.slot = TransferLapImport(table.Prepare(), timing, true);
    // The name is read back from the slot because TransferLapImport has just given the slot the
    // table's driver.
    result.driverName = timing.DriverName(result.slot);
    result.laps = timing.LapTimer(result.slot).GetCurrentLap();

    SessionDocument doc;
    doc.vehicle = settings.mVehicleTypeStr;
    // The track is looked up only after the laps are in place; a damaged tracks database costs
    // only the track's name.
    result.trackName = KnownTrack(request.dataFolder, read.info.venue, request.sink);
    if (!result.trackName.isEmpty())
        doc.SetField(QStringLiteral("track"), result.trackName);
    // The session is collected from the controller and then saved, so it holds exactly what the
    // transfer put into the slots.
    CollectTimingIntoSession(timing, doc);
    SaveSessionFile(doc, request.sessionFile, Units{}, request.now);
    return result;
}

// Only the exact "yyyy-MM-dd HH:mm" layout is accepted after trimming, so a time with seconds or a
// missing leading zero gives nothing.
std::optional<double> ParseSessionStartText(const QString& text)
{
    const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid())
        return std::nullopt;
    return DateTimeToValue(dt);
}

} // namespace pw
