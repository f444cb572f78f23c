// A session as open data for other programs: its laps as CSV for spreadsheets (RFC 4180: a header
// row, quotes doubled, UTF-8, "." as decimal point) and the whole session as one JSON object for
// scripts. Both are built from a session file read by the same loader as the window.
#pragma once

#include "core/sessions/SessionDocument.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <span>
#include <utility>
#include <vector>

namespace pw {

class IMessageSink;
class TTxtParser;

// One setup section of a session file: its keys in file order with their values; a block's value is
// its lines joined by "\n".
struct SetupSection {
    QString name;
    std::vector<std::pair<QString, QString>> values;
};

// A session file read for export: the document with its values as stored (metric) and the setup
// sections it carries.
struct SessionExportSource {
    SessionDocument doc;
    std::vector<SetupSection> setup;
};

// Reads a session file of any vehicle type. Raises PwError as LoadSessionFile does; damaged key lines
// go to the sink.
SessionExportSource ReadSessionForExport(const QString& path, IMessageSink* sink);

// Every section of the open file that is not one of the session's own (information, conditions,
// session_notes, lap_times): the setup the session was run with, as it stands in the file.
std::vector<SetupSection> ReadSetupSections(TTxtParser& reader);

// Lap rows of one session, labelled for the "session" column (a file name, say).
struct LapsCsvSession {
    QString label;
    const SessionDocument* doc = nullptr;
};

// The header row and one row per lap of every driver of every session, lines ended by CR LF: session,
// slot, driver, lap, lap time, the split times (as many split columns as the largest split count of
// the sessions, then "finish"), cumulative time and the pit flag. Times are seconds with three
// decimals; an unfinished lap has no lap or cumulative time. A lap is a pit lap when the session's
// pit-stop list has a stop at it; that list belongs to slot 1, the main driver.
QByteArray LapsCsv(std::span<const LapsCsvSession> sessions);
QByteArray LapsCsv(const QString& label, const SessionDocument& doc);

// The object of "info --json" (vehicle, track, splits per lap, drivers with their laps), and beside it
// the conditions, the notes, the pit-stop list and the setup sections; each driver also carries its
// stop time and time in the pits, each lap whether it is a pit lap. Notes lines end with "\n".
QJsonObject SessionExportObject(const SessionExportSource& session, int percentForMean);
QByteArray SessionExportJson(const SessionExportSource& session, int percentForMean);

} // namespace pw
