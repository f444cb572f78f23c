#include "core/sessions/SessionIndex.h"

#include "core/calculators/AirDensity.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionIndexCache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// No session file comes near this (100,000 split times take under a megabyte).
constexpr qint64 kMaxSessionBytes = 64 * 1024 * 1024;
// Names listed in the problem message; the rest are counted.
constexpr int kMostNamedFiles = 20;

QString AirDensityCell(const SessionSummary& s, const SessionIndexOptions& o)
{
    const auto temperature = TryTextToFloat(s.Text(SummaryText::Temperature));
    const auto pressure = TryTextToFloat(s.Text(SummaryText::Pressure));
    const auto humidity = TryTextToFloat(s.Text(SummaryText::Humidity));
    if (!temperature || !pressure || !humidity)
        return {};
    const std::optional<double> density =
        AirDensityFromWeather(*temperature, o.temperatureUnit, *pressure, o.pressureUnit, *humidity);
    if (!density || !std::isfinite(*density) || *density < 0)
        return {};
    return o.useAD ? FormatFixed(*density, 4) : FormatFixed(RadFromAd(*density), 1);
}

QString DistanceCell(const SessionSummary& s, const SessionIndexOptions& o)
{
    if (!o.trackLength || s.lapsDamaged)
        return {};
    const auto length = TryTextToFloat(o.trackLength(s.Text(SummaryText::Track)));
    if (!length)
        return {};
    const double metres = *length * s.laps;
    const double shown = o.miles ? ConvertLength(1, metres) : metres / 1000.0;
    return std::isfinite(shown) ? FormatFixed(shown, 3) : QString();
}

QString NotesCell(const SessionSummary& s)
{
    QString text;
    if (s.hasDriverNotes)
        text = Tr("Driver Notes") + QLatin1Char('\r') + s.Text(SummaryText::DriverNotes);
    if (s.hasVehicleNotes) {
        if (s.hasDriverNotes)
            text += QStringLiteral("\r\r");
        text += Tr("Vehicle Notes") + QLatin1Char('\r') + s.Text(SummaryText::VehicleNotes);
    }
    return text;
}

SessionIndexRow MakeRow(const SessionFile& file, const SessionIndexOptions& o)
{
    const SessionSummary& s = file.summary;
    SessionIndexRow row;
    row.relativePath = file.relativePath;
    row.start = s.start;
    row.lapsKnown = !s.lapsDamaged;
    row.laps = s.laps;
    row.bestLapMs = s.bestLapMs;
    auto& c = row.cells;
    c[kColDate] = FormatDateValue(s.start);
    row.year = c[kColDate].left(4);
    c[kColEvent] = s.Text(SummaryText::Event);
    c[kColDriver] = s.Text(SummaryText::Driver);
    c[kColTrack] = s.Text(SummaryText::Track);
    c[kColCondition] = s.Text(SummaryText::TrackCondition);
    c[kColAirDensity] = AirDensityCell(s, o);
    c[kColType] = s.Text(SummaryText::SessionType);
    c[kColClass] = s.Text(SummaryText::SessionClass);
    c[kColLaps] = row.lapsKnown ? QString::number(s.laps) : QString();
    c[kColDistance] = DistanceCell(s, o);
    c[kColBestLap] = FormatLapTime(s.bestLapMs);
    c[kColPosition] = s.Text(SummaryText::Position);
    c[kColFrame] = s.Text(SummaryText::Frame);
    c[kColEngine] = s.Text(SummaryText::Engine);
    c[kColFinalGear] = s.Text(SummaryText::FinalGear);
    c[kColTopSpeed] = s.Text(SummaryText::TopSpeed);
    c[kColRank] = s.Text(SummaryText::Rank);
    c[kColInformation] = s.Text(SummaryText::Information);
    c[kColPath] = file.path;
    const QString& stored = s.Text(SummaryText::StartText);
    c[kColStart] = stored.isEmpty() ? FormatFixed(s.start, 10) : stored;
    c[kColNotes] = NotesCell(s);
    c[kColBestLapMs] = QString::number(s.bestLapMs);
    return row;
}

struct FoundFile {
    QString path;
    QString relativePath;
    qint64 size = 0;
    QDateTime modified;
    qint64 modifiedMs = 0;
};

std::vector<FoundFile> FindSessionFiles(const QString& dataFolder)
{
    const QString sessionsName = QStringLiteral("Sessions");
    const QString root = QDir::cleanPath(QDir(dataFolder).filePath(sessionsName));
    std::vector<FoundFile> found;
    // Name filters ignore case unless told otherwise: ".SES" files of older systems are found too.
    QDirIterator it(root, QStringList{QStringLiteral("*.ses")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        FoundFile f;
        f.path = info.filePath();
        f.relativePath = sessionsName + f.path.mid(root.size());
        f.size = info.size();
        f.modified = info.lastModified();
        f.modifiedMs = f.modified.toMSecsSinceEpoch();
        found.push_back(std::move(f));
    }
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.relativePath < b.relativePath; });
    return found;
}

std::optional<QByteArray> ReadSessionBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kMaxSessionBytes + 1);
    if (bytes.size() > kMaxSessionBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QStringList SessionIndexHeadings(bool useAD)
{
    QStringList h{Tr("Date"),      Tr("Name of event"), Tr("Driver"),
                  Tr("Track"),     Tr("Cond."),         useAD ? Tr("AD") : Tr("RAD"),
                  Tr("Type"),      Tr("Class"),         Tr("Laps"),
                  Tr("Distance"),  Tr("Best lap"),      Tr("Pos."),
                  Tr("Frame"),     Tr("Engine"),        Tr("Final gear"),
                  Tr("Top speed"), Tr("Rank"),          Tr("Information")};
    while (h.size() < kSessionColumnCount)
        h << QString();
    return h;
}

SessionIndexOptions SessionIndexOptions::FromSettings(const Settings& settings)
{
    SessionIndexOptions o;
    o.vehicle = settings.mVehicleTypeStr;
    o.temperatureUnit = TemperatureUnitFromWord(settings.mTemperatureUnit);
    o.pressureUnit = PressureUnitFromWord(settings.mPressureUnit);
    o.useAD = settings.mUseAD;
    o.miles = settings.mSystemUnit == QLatin1String("US Standard") ||
              settings.mSystemUnit == QLatin1String("Imperial Standard");
    return o;
}

SessionScan ScanSessionFiles(const QString& dataFolder, const ScanControl& control)
{
    SessionScan scan;
    const std::vector<FoundFile> found = FindSessionFiles(dataFolder);
    const QString cachePath = SessionIndexCachePath(dataFolder);
    const QHash<QString, CachedSession> cache =
        control.useCache ? ReadSessionIndexCache(cachePath) : QHash<QString, CachedSession>();

    std::vector<CachedSession> kept;
    kept.reserve(found.size());
    scan.files.reserve(found.size());
    const int total = static_cast<int>(found.size());
    for (int i = 0; i < total; ++i) {
        if (control.progress && !control.progress(i, total)) {
            scan.cancelled = true;
            return scan;
        }
        const FoundFile& f = found[static_cast<size_t>(i)];
        const auto hit = cache.constFind(f.relativePath);
        if (hit != cache.constEnd() && hit->size == f.size && hit->modifiedMs == f.modifiedMs) {
            scan.files.push_back({f.path, f.relativePath, hit->summary});
            kept.push_back(*hit);
            continue;
        }
        const std::optional<QByteArray> bytes = ReadSessionBytes(f.path);
        if (!bytes) {
            scan.unreadable << f.relativePath;
            continue;
        }
        ++scan.filesRead;
        CachedSession entry{f.relativePath, f.size, f.modifiedMs,
                            ReadSessionSummary(*bytes, DateTimeToValue(f.modified))};
        scan.files.push_back({f.path, f.relativePath, entry.summary});
        kept.push_back(std::move(entry));
    }
    if (control.progress)
        control.progress(total, total);
    // New, changed or vanished files make the stored cache outdated.
    if (control.writeCache && (scan.filesRead > 0 || kept.size() != static_cast<size_t>(cache.size())))
        WriteSessionIndexCache(cachePath, kept);
    return scan;
}

SessionIndex BuildSessionIndex(const SessionScan& scan, const SessionIndexOptions& options)
{
    SessionIndex index;
    index.headings = SessionIndexHeadings(options.useAD);
    index.rows.reserve(scan.files.size());
    index.problemFiles = scan.unreadable;
    for (const SessionFile& file : scan.files) {
        const QString& vehicle = file.summary.Text(SummaryText::Vehicle);
        if (!vehicle.isEmpty() && vehicle != options.vehicle)
            continue;
        index.rows.push_back(MakeRow(file, options));
        if (file.summary.lapsDamaged)
            index.problemFiles << file.relativePath;
    }
    // Files come sorted by path, so sessions that started together keep that order.
    std::stable_sort(index.rows.begin(), index.rows.end(),
                     [](const SessionIndexRow& a, const SessionIndexRow& b) { return a.start < b.start; });
    index.problemFiles.sort();
    return index;
}

QString ProblemFilesMessage(const QStringList& relativePaths)
{
    if (relativePaths.isEmpty())
        return {};
    QString text = Tr("These session files could not be read, or their lap times are damaged:");
    const int named = std::min<int>(kMostNamedFiles, static_cast<int>(relativePaths.size()));
    for (int i = 0; i < named; ++i)
        text += QLatin1Char('\n') + QDir::toNativeSeparators(relativePaths[i]);
    if (relativePaths.size() > named)
        text +=
            QLatin1Char('\n') + Fmt(Tr("... and %d more"), {QString::number(relativePaths.size() - named)});
    return text;
}

} // namespace pw
