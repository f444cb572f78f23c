// What the completed-sessions index takes from one session file: the shown keys, slot 1's laps and best
// lap, the notes and the setup highlights, read from the file's bytes in one pass. A summary holds only
// what the file says, never the options it is shown with, so it stays valid (and cacheable) until the
// file changes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

namespace pw {

// The texts of a summary, in their stored order (the cache writes them in this order).
enum class SummaryText {
    Vehicle,        // "information"/"vehicle"
    StartText,      // "lap_times"/"driver1_start_time" as stored; empty when missing, 0 or no number
    Event,          // "conditions"/"name_of_event"
    Driver,         // "lap_times"/"driver1_name"
    Track,          // "conditions"/"track"
    TrackCondition, // "conditions"/"track_condition"
    SessionType,    // "conditions"/"session_type"
    SessionClass,   // "conditions"/"class"
    Position,       // "conditions"/"position"
    Rank,           // "conditions"/"rank_setup"
    Information,    // "conditions"/"session_info"
    TopSpeed,       // "session_notes"/"top_speed"
    Temperature,    // "conditions"/"temperature", "barometric_pressure", "humidity"
    Pressure,
    Humidity,
    Frame,        // "general"/"frame" of the setup
    Engine,       // "engine"/"engine" of the setup
    FinalGear,    // "countershaft/rear_sprocket", or the shaft drive's "input/output"
    DriverNotes,  // the lines of the notes block joined by CR
    VehicleNotes, // the same for the vehicle notes
    Count
};

struct SessionSummary {
    static constexpr int kTextCount = static_cast<int>(SummaryText::Count);

    std::array<QString, kTextCount> texts;
    double start = 0;            // the stored start, else the file's modification time (local)
    bool hasDriverNotes = false; // the notes blocks are there (they may still be empty)
    bool hasVehicleNotes = false;
    qint32 laps = 0;          // slot 1's current lap, an unfinished last lap included
    qint64 bestLapMs = 0;     // slot 1's best complete lap, 0 for none
    bool lapsDamaged = false; // the split list is no list of whole numbers: laps and best lap unknown

    const QString& Text(SummaryText t) const { return texts[static_cast<size_t>(t)]; }
    QString& Text(SummaryText t) { return texts[static_cast<size_t>(t)]; }

    friend bool operator==(const SessionSummary&, const SessionSummary&) = default;
};

// Reads a summary from the bytes of a session file (any vehicle type). `modifiedMs` is the file's
// modification time (milliseconds since 1970 UTC); it stands in for a missing or unreadable start.
// Damaged key lines read as empty; a damaged split list sets lapsDamaged. Never throws.
SessionSummary ReadSessionSummary(const QByteArray& bytes, qint64 modifiedMs);

// Whether a date-time value names a day the program can show (finite, within about 8,000 years).
bool IsShowableDateValue(double value);

struct SplitsSummary {
    qint32 laps = 0;
    qint64 bestLapMs = 0;
    bool valid = true;
};

// The current lap and the best complete lap of a stored split list (comma-separated milliseconds) with
// `splitsPerLap` split points per lap (0..3), counted as the lap timer counts them: a trailing comma
// adds nothing, an empty or non-integer field inside the list makes it invalid, and times beyond the
// timer's store are dropped. Reads the text in place, without a list of parts.
SplitsSummary SummariseSplits(QStringView splits, int splitsPerLap);

} // namespace pw
