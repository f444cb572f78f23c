#include "core/import/LogFileImport.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/import/LapTable.h"
#include "core/import/LapTransfer.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionTiming.h"
#include "core/timing/TimingController.h"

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
    PromptAnswer Ask(PromptKind, const QString&, PromptButtons buttons) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
};

} // namespace

LogFileImportResult ImportLogFileToSession(const LogFileImportRequest& request)
{
    LapTable table;
    table.SetSplitCountText(QString::number(LapTable::SplitCountFromText(request.splitCountText)));

    Settings settings;
    if (!request.dataFolder.isEmpty())
        settings.ReadSettings(QDir(request.dataFolder).filePath(Settings::FileName()),
                              std::floor(request.now), request.sink);

    const QString fullName = QFileInfo(request.logFile).absoluteFilePath();
    const ImportRows read =
        ReadLoggerFile(request.source, ReadLoggerFileBytes(fullName), table.SplitCount(), fullName);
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
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        const QString& name = settings.mSessionLastDrivers[static_cast<size_t>(d - 1)];
        if (!name.isEmpty())
            timing.SetDriverName(d, name);
    }
    table.SetDriverName(request.driverName.isEmpty() ? timing.DriverName(1) : request.driverName);
    table.SetStartTime(request.startTime);

    LogFileImportResult result;
    result.slot = TransferLapImport(table.Prepare(), timing, true);
    result.driverName = timing.DriverName(result.slot);
    result.laps = timing.LapTimer(result.slot).GetCurrentLap();

    SessionDocument doc;
    doc.vehicle = settings.mVehicleTypeStr;
    CollectTimingIntoSession(timing, doc);
    SaveSessionFile(doc, request.sessionFile, Units{}, request.now);
    return result;
}

std::optional<double> ParseSessionStartText(const QString& text)
{
    const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid())
        return std::nullopt;
    return DateTimeToValue(dt);
}

} // namespace pw
