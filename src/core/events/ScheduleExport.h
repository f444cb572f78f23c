// The schedule for other programs: an iCalendar file (RFC 5545) that a phone's calendar imports, with
// one all-day entry per event whose identity stays the same from one export to the next, and what the
// command line prints ("pacewright events", as text or as one JSON object).
#pragma once

#include "core/events/ScheduleEvent.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IMessageSink;
class Schedule;

// A TEXT value escaped: "\" "," ";" with a backslash, every line break as "\n"; other control
// characters, which a TEXT value cannot hold, become blanks.
QString EscapeICalendarText(const QString& text);
// One content line folded into lines of at most 75 octets of UTF-8, each continuation starting with
// one blank, never inside a character; every line ends with CR LF.
QByteArray FoldICalendarLine(const QString& line);

// The UID of each event, in order. It depends on the first day, track, type, class and name only,
// so that exporting again, also after the comments or the last day changed, updates the calendar's
// entry instead of adding a second one. Events alike in all of these are told apart by their order.
QStringList ScheduleEventUids(const std::vector<ScheduleEvent>& events);

// The calendar: VCALENDAR with one VEVENT per event, DTSTART and the day after the last day as DTEND
// (all-day dates, DTEND is exclusive), SUMMARY of the type, class and name, LOCATION the track,
// DESCRIPTION the comments. `stamp` is the DTSTAMP of every entry (the time of the export).
QByteArray ScheduleToICalendar(const std::vector<ScheduleEvent>& events, const QDateTime& stamp);

// Writes the schedule's events as a calendar file, whole and atomically, to a path of the user's
// choice. Rows whose date cannot be read are left out with a warning to the sink (may be null).
// Raises PwError when the file cannot be written. Returns the number of events written.
int WriteScheduleCalendar(const Schedule& schedule, const QString& path, const QDateTime& stamp,
                          IMessageSink* sink = nullptr);

// {"events": [{"date", "end_date" (ISO 8601, equal for one day; null when the row's date cannot be
// read), "track", "type", "class", "name"}]} in row order; "track" is "" while no track was chosen.
QJsonObject EventsJson(const Schedule& schedule);
// The events in columns: dates, track, type, class and name.
QString EventsText(const Schedule& schedule);

} // namespace pw
