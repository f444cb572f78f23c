// The sessions index for batch work ("pacewright sessions"): a readable table, or one JSON object with
// paths relative to the data folder, ISO 8601 dates and times in milliseconds.
#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

struct SessionIndex;

// Date, event, driver, track, laps, best lap and file of every listed session, in columns as wide as
// their longest text, then "Sessions: " and their number.
QString SessionIndexTable(const SessionIndex& index);

// {"sessions": [{"path", "date", "event", "driver", "track", "laps", "best_lap_ms", "complete"}],
//  "unreadable": [paths]}; laps is null when the lap times are damaged, best_lap_ms when there is no
// finished lap, date when the start names no day.
QByteArray SessionIndexJson(const SessionIndex& index);

} // namespace pw
