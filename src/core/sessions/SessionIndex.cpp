/*
 * Builds the session index in two stages. ScanSessionFiles finds every .ses file under Sessions,
 * stats it, reuses the cached summary when size and modification time match or else reads and
 * summarises the bytes, and then rewrites the cache when something changed. BuildSessionIndex
 * keeps the summaries of the current vehicle type (or of none), orders them by start, and turns
 * each into a row of display cells through MakeRow and its cell helpers. Unreadable files and
 * listed files with damaged lap times go into one sorted problem list, which ProblemFilesMessage
 * turns into text.
 */
#include "core/sessions/SessionIndex.h"

#include "core/calculators/AirDensity.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionIndexCache.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace pw {

namespace {

// No session file comes near this (100,000 split times take under a megabyte).
constexpr qint64 kMaxSessionBytes = 64 * 1024 * 1024;
// Names listed in the problem message; the rest are counted.
constexpr int kMostNamedFiles = 20;

// Needs all three weather texts as numbers. A missing or unparsable one, or a density that is not
// finite or is negative, gives an empty cell. The density is shown with 4 decimals as AD, or with
// 1 decimal as RAD through RadFromAd.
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

// The track length comes from the options callback by track name and is multiplied by the lap
// count. Worked: 3500 m over 12 laps is 42000 m, shown as "42.000" km. The cell is empty without a
// callback, with damaged laps, or with a length that is not a number.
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

// "\r" separates each heading from its text and "\r\r" separates the two parts; the cell is empty
// when neither kind of notes is present.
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

// FormatDateValue without the local date-time it builds (a time-zone lookup per row).
QString DateText(double value)
{
    // The value counts days from 1899-12-30. When the time part rounds to a whole day in
    // milliseconds, the date moves on: 45000.9999999999 rounds to 86,400,000 ms and so gives day
    // 45001. Years outside 1000-9999 do not fit four digits and fall back to FormatDateValue. The
    // digits are written right to left into a "----------" buffer, which leaves the dashes at
    // positions 4 and 7.
    if (!IsShowableDateValue(value))
        return {};
    constexpr qint64 kMsPerDay = 86'400'000;
    const double dayPart = std::floor(value);
    qint64 days = static_cast<qint64>(dayPart);
    if (std::llround((value - dayPart) * kMsPerDay) >= kMsPerDay)
        ++days;
    const QDate date = QDate(1899, 12, 30).addDays(days);
    if (date.year() < 1000 || date.year() > 9999)
        return FormatDateValue(value);
    QString text(10, QLatin1Char('-'));
    auto digits = [&text](int at, int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            text[at + i] = QLatin1Char(static_cast<char>('0' + value % 10));
    };
    digits(0, date.year(), 4);
    digits(5, date.month(), 2);
    digits(8, date.day(), 2);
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
    c[kColDate] = DateText(s.start);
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
    // When no start text is stored, the number is written with 10 decimals, so the hidden sort
    // column always has a value.
    c[kColStart] = stored.isEmpty() ? FormatFixed(s.start, 10) : stored;
    c[kColNotes] = NotesCell(s);
    c[kColBestLapMs] = QString::number(s.bestLapMs);
    return row;
}

struct FoundFile {
    QString path;
    QString relativePath;
    qint64 size = 0;
    qint64 modifiedMs = 0; // since 1970 UTC
};

// Size and modification time of a found file. QFileInfo answers the time only as a local date-time,
// and turning that back into UTC costs a time-zone lookup per file; stat() gives it directly.
bool StatFile(const QFileInfo& info, FoundFile* f)
{
#ifdef Q_OS_UNIX
    // The path goes through the file-name encoding for stat. Nanoseconds are cut down to whole
    // milliseconds so the value can be compared with the cache's. On failure the file counts as
    // unreadable.
    struct stat st;
    if (::stat(QFile::encodeName(f->path).constData(), &st) != 0)
        return false;
    f->size = static_cast<qint64>(st.st_size);
    f->modifiedMs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    return true;
#else
    // Elsewhere the file counts as found only if it still exists.
    f->size = info.size();
    f->modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return info.exists();
#endif
}

std::vector<FoundFile> FindSessionFiles(const QString& dataFolder, QStringList* unreadable)
{
    const QString sessionsName = QStringLiteral("Sessions");
    // The root is cleaned so that its length is the prefix to cut: "…/Sessions/Track/a.ses"
    // becomes "Sessions/Track/a.ses". Hidden files are included.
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
        if (StatFile(info, &f))
            found.push_back(std::move(f));
        else
            *unreadable << f.relativePath;
    }
    // Sorting by relative path is a plain case-sensitive string comparison; BuildSessionIndex
    // relies on this order for its ties.
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.relativePath < b.relativePath; });
    return found;
}

// Gives nothing when the file will not open, is larger than 64 MiB, or fails to read.
std::optional<QByteArray> ReadSessionBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > kMaxSessionBytes)
        return std::nullopt;
    // Asking for the size at hand: read(max) would first allocate the whole maximum for every file. A
    // file that grows meanwhile has a new time, so the next showing reads it again.
    QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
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
    // Pads the 18 shown headings with empty ones up to kSessionColumnCount, so each column index
    // has a heading.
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
    // Only these two system names switch distances to miles. trackLength is not set here, so
    // distance cells stay empty unless the caller supplies it.
    o.miles = settings.mSystemUnit == QLatin1String("US Standard") ||
              settings.mSystemUnit == QLatin1String("Imperial Standard");
    return o;
}

SessionScan ScanSessionFiles(const QString& dataFolder, const ScanControl& control)
{
    SessionScan scan;
    const std::vector<FoundFile> found = FindSessionFiles(dataFolder, &scan.unreadable);
    const QString cachePath = SessionIndexCachePath(dataFolder);
    QHash<QString, CachedSession> cache =
        control.useCache ? ReadSessionIndexCache(cachePath) : QHash<QString, CachedSession>();
    // Counted before the loop, so that files which have vanished since the cache was written show
    // up as a smaller kept count.
    const qsizetype cached = cache.size();

    std::vector<CachedSession> kept;
    kept.reserve(found.size());
    scan.files.reserve(found.size());
    const int total = static_cast<int>(found.size());
    for (int i = 0; i < total; ++i) {
        // On cancel the partial scan is returned with `cancelled` set, and the cache is not
        // written.
        if (control.progress && !control.progress(i, total)) {
            scan.cancelled = true;
            return scan;
        }
        const FoundFile& f = found[static_cast<size_t>(i)];
        const auto hit = cache.find(f.relativePath);
        // A hit needs the same relative path, size and modification time; anything else is read
        // again.
        if (hit != cache.end() && hit->size == f.size && hit->modifiedMs == f.modifiedMs) {
            scan.files.push_back({f.path, f.relativePath, hit->summary});
            // The summary is copied into files first, then the cache entry is moved into `kept`.
            kept.push_back(std::move(*hit));
            continue;
        }
        const std::optional<QByteArray> bytes = ReadSessionBytes(f.path);
        // Unreadable files are not kept, so the next scan tries them again.
        if (!bytes) {
            scan.unreadable << f.relativePath;
            continue;
        }
        ++scan.filesRead;
        CachedSession entry{f.relativePath, f.size, f.modifiedMs, ReadSessionSummary(*bytes, f.modifiedMs)};
        scan.files.push_back({f.path, f.relativePath, entry.summary});
        kept.push_back(std::move(entry));
    }
    if (control.progress)
        control.progress(total, total);
    scan.unreadable.sort();
    // New, changed or vanished files make the stored cache outdated.
    if (control.writeCache && (scan.filesRead > 0 || static_cast<qsizetype>(kept.size()) != cached))
        WriteSessionIndexCache(cachePath, kept);
    return scan;
}

SessionIndex BuildSessionIndex(const SessionScan& scan, const SessionIndexOptions& options)
{
    SessionIndex index;
    index.headings = SessionIndexHeadings(options.useAD);
    index.problemFiles = scan.unreadable;
    std::vector<const SessionFile*> listed;
    listed.reserve(scan.files.size());
    for (const SessionFile& file : scan.files) {
        const QString& vehicle = file.summary.Text(SummaryText::Vehicle);
        // A file that names no vehicle type is listed under every type.
        if (vehicle.isEmpty() || vehicle == options.vehicle)
            listed.push_back(&file);
    }
    // Files come sorted by path, so sessions that started together keep that order.
    std::stable_sort(listed.begin(), listed.end(), [](const SessionFile* a, const SessionFile* b) {
        return a->summary.start < b->summary.start;
    });
    index.rows.reserve(listed.size());
    for (const SessionFile* file : listed) {
        index.rows.push_back(MakeRow(*file, options));
        // A file with damaged laps still gets a row, with an empty laps cell, and is also named as
        // a problem.
        if (file->summary.lapsDamaged)
            index.problemFiles << file->relativePath;
    }
    // Sorting merges the unreadable paths and the damaged ones into one order.
    index.problemFiles.sort();
    return index;
}

QString ProblemFilesMessage(const QStringList& relativePaths)
{
    if (relativePaths.isEmpty())
        return {};
    QString text = Tr("These session files could not be read, or their lap times are damaged:");
    // At most 20 names, with native separators. With 25 paths, 20 are named and "... and 5 more"
    // follows.
    const int named = std::min<int>(kMostNamedFiles, static_cast<int>(relativePaths.size()));
    for (int i = 0; i < named; ++i)
        text += QLatin1Char('\n') + QDir::toNativeSeparators(relativePaths[i]);
    if (relativePaths.size() > named)
        text +=
            QLatin1Char('\n') + Fmt(Tr("... and %d more"), {QString::number(relativePaths.size() - named)});
    return text;
}

} // namespace pw
