// The index of completed sessions: every ".ses" file under the data folder's Sessions folder (track
// folders included, any letter case of the extension), one row of 22 columns per session of the current
// vehicle type. The files are found and summarised by ScanSessionFiles, which reads only new and changed
// files and takes the rest from the lasting cache; BuildSessionIndex turns the summaries into rows in
// the shown units. A file that cannot be read costs only itself: it is left out and named in a list.
#pragma once

#include "core/foundation/Units.h"
#include "core/sessions/SessionSummary.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace pw {

struct Settings;

// Columns 0-17 are shown; 18-21 are kept for the program's own use.
enum SessionColumn : int {
    kColDate = 0, // date of the session start
    kColEvent,
    kColDriver,
    kColTrack,
    kColCondition,
    kColAirDensity, // "AD" (kg/m³) or "RAD" (%)
    kColType,
    kColClass,
    kColLaps,
    kColDistance,
    kColBestLap,
    kColPosition,
    kColFrame,
    kColEngine,
    kColFinalGear,
    kColTopSpeed,
    kColRank,
    kColInformation,
    kColPath,      // full path of the file
    kColStart,     // the start as stored (date-time number), the sort key of "Date"
    kColNotes,     // the notes text of the hover tip
    kColBestLapMs, // the best lap in milliseconds, the sort key of "Best lap"
    kSessionColumnCount
};
inline constexpr int kShownSessionColumns = kColPath;

// The headings of the 22 columns; the hidden ones are empty.
QStringList SessionIndexHeadings(bool useAD);

// What the rows are shown with.
struct SessionIndexOptions {
    QString vehicle = QStringLiteral("mc"); // files of another type are left out
    TemperatureUnit temperatureUnit = TemperatureUnit::Celsius;
    PressureUnit pressureUnit = PressureUnit::Mbar;
    bool useAD = false; // air density in kg/m³ instead of the relative air density in %
    bool miles = false; // distances in miles instead of kilometres
    // The stored length (metres) of a track in the tracks database; empty when unknown.
    std::function<QString(const QString& track)> trackLength;

    static SessionIndexOptions FromSettings(const Settings& settings);
};

struct SessionFile {
    QString path;         // absolute
    QString relativePath; // to the data folder, "/" between folders
    SessionSummary summary;
};

struct ScanControl {
    bool useCache = true;
    // Only the window keeps the cache up to date; batch commands use it without writing.
    bool writeCache = true;
    // Told before each file; returning false cancels the scan.
    std::function<bool(int done, int total)> progress;
};

struct SessionScan {
    std::vector<SessionFile> files; // every readable file, sorted by relative path
    QStringList unreadable;         // relative paths of files that could not be read
    int filesRead = 0;              // read from disk this time; the others came from the cache
    bool cancelled = false;
};

// Finds and summarises the session files of every vehicle type. Each file is read at most once, and
// not at all when the cache holds it with the same size and modification time.
SessionScan ScanSessionFiles(const QString& dataFolder, const ScanControl& control = {});

struct SessionIndexRow {
    std::array<QString, kSessionColumnCount> cells;
    QString relativePath;
    QString year; // of the date, empty when there is none
    double start = 0;
    bool lapsKnown = true; // false when the split list is damaged
    qint32 laps = 0;
    qint64 bestLapMs = 0;
    // Listed outside "Incomplete": a whole number of laps above 0.
    bool Complete() const { return lapsKnown && laps > 0; }
    const QString& Cell(int column) const { return cells[static_cast<size_t>(column)]; }
};

struct SessionIndex {
    QStringList headings;
    std::vector<SessionIndexRow> rows; // by start, then by path
    // Relative paths of the files that could not be read and of the listed files whose lap times are
    // damaged, sorted: what the page names in its one message.
    QStringList problemFiles;
};

SessionIndex BuildSessionIndex(const SessionScan& scan, const SessionIndexOptions& options);

// The one message naming the problem files (at most a screenful of names); empty when there are none.
QString ProblemFilesMessage(const QStringList& relativePaths);

} // namespace pw
