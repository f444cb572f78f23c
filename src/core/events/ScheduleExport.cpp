/*
 * Turns the schedule's events into an iCalendar file and into the text and JSON that the command
 * line prints. ScheduleToICalendar builds each content line, escaping TEXT values with
 * EscapeICalendarText and passing every line through FoldICalendarLine; ScheduleEventUids gives
 * each event a UID from a hash of its identifying fields. WriteScheduleCalendar takes only the
 * events whose date can be read, reports the others to the sink and writes the calendar through
 * AtomicFileWriter. EventsJson and EventsText work directly on the grid rows, so they also list
 * rows whose date cannot be read.
 */
#include "core/events/ScheduleExport.h"

#include "core/events/Schedule.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TextColumns.h"
#include "core/foundation/Translate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QJsonArray>

namespace pw {

namespace {

// RFC 5545 limits a line to 75 octets, line break excluded; a continuation's leading blank counts.
constexpr qsizetype kMaxLineOctets = 75;

QString CalendarDate(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QString Summary(const ScheduleEvent& e)
{
    QStringList parts;
    // Empty parts are dropped before joining, so no " - " stands at either end or twice in a row.
    for (const QString* text : {&e.type, &e.eventClass, &e.name}) {
        if (!text->trimmed().isEmpty())
            parts << text->trimmed();
    }
    return parts.join(QStringLiteral(" - "));
}

QString IsoDay(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

} // namespace

QString EscapeICalendarText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair becomes a single "\n", and so does a lone CR or a lone LF.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QStringLiteral("\\n");
        } else if (c != QLatin1Char('\t') && c.category() == QChar::Other_Control) {
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray FoldICalendarLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    qsizetype pos = 0;
    bool first = true;
    // A do-while, so an empty line still gives one line ending.
    do {
        // Continuations have one octet less room because of their leading blank: a 160-octet ASCII
        // line is split into 75, 74 and 11 octets.
        const qsizetype room = first ? kMaxLineOctets : kMaxLineOctets - 1;
        qsizetype end = std::min(pos + room, bytes.size());
        // Back up to the start of a character: a fold never splits a UTF-8 sequence.
        while (end < bytes.size() && end > pos && (static_cast<uchar>(bytes[end]) & 0xC0) == 0x80)
            --end;
        if (!first)
            out += ' ';
        out += bytes.mid(pos, end - pos);
        out += "\r\n";
        pos = end;
        first = false;
    } while (pos < bytes.size());
    return out;
}

QStringList ScheduleEventUids(const std::vector<ScheduleEvent>& events)
{
    QStringList uids;
    QHash<QByteArray, int> seen;
    for (const ScheduleEvent& e : events) {
        // The fields are joined with U+001F so that neighbouring fields cannot run into one
        // another and give the same key for different events.
        const QString key = QStringList{CalendarDate(e.first), e.TrackName(), e.type.trimmed(),
                                        e.eventClass.trimmed(), e.name.trimmed()}
                                .join(QChar(0x1F));
        const QByteArray hash =
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(32);
        // The count is kept per hash, so the second of two events alike in all key fields gets the
        // suffix "-2", the third "-3", in the order given.
        const int n = ++seen[hash];
        QString uid = QString::fromLatin1(hash);
        if (n > 1)
            uid += QLatin1Char('-') + QString::number(n);
        uids << uid + QStringLiteral("@pacewright");
    }
    return uids;
}

QByteArray ScheduleToICalendar(const std::vector<ScheduleEvent>& events, const QDateTime& stamp)
{
    // DTSTAMP is written in UTC with the 'Z' suffix, whatever the time zone of `stamp`.
    const QString dtStamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QStringList uids = ScheduleEventUids(events);
    QByteArray out;
    const auto line = [&out](const QString& text) { out += FoldICalendarLine(text); };
    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//Pacewright//Pacewright//EN"));
    line(QStringLiteral("CALSCALE:GREGORIAN"));
    for (size_t i = 0; i < events.size(); ++i) {
        const ScheduleEvent& e = events[i];
        // The same rule as the date cell: a missing last day or one not after the first gives an
        // event of one day.
        const QDate last = e.last.isValid() && e.last > e.first ? e.last : e.first;
        line(QStringLiteral("BEGIN:VEVENT"));
        line(QStringLiteral("UID:") + uids[static_cast<qsizetype>(i)]);
        line(QStringLiteral("DTSTAMP:") + dtStamp);
        line(QStringLiteral("DTSTART;VALUE=DATE:") + CalendarDate(e.first));
        // The day after the last day, since DTEND is exclusive: an event of one day ends on the
        // following day.
        line(QStringLiteral("DTEND;VALUE=DATE:") + CalendarDate(last.addDays(1)));
        // SUMMARY, LOCATION and DESCRIPTION are left out entirely when they would be empty.
        if (const QString summary = Summary(e); !summary.isEmpty())
            line(QStringLiteral("SUMMARY:") + EscapeICalendarText(summary));
        if (const QString track = e.TrackName(); !track.isEmpty())
            line(QStringLiteral("LOCATION:") + EscapeICalendarText(track));
        if (!e.comments.trimmed().isEmpty())
            line(QStringLiteral("DESCRIPTION:") + EscapeICalendarText(e.comments.trimmed()));
        line(QStringLiteral("END:VEVENT"));
    }
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}

int WriteScheduleCalendar(const Schedule& schedule, const QString& path, const QDateTime& stamp,
                          IMessageSink* sink)
{
    std::vector<int> unreadable;
    const std::vector<ScheduleEvent> events = schedule.Events(&unreadable);
    // The warnings come before the file is written; without a sink the unreadable rows are skipped
    // silently.
    if (sink) {
        for (const int row : unreadable)
            sink->Warning(Fmt(
                Tr("The date \"%s\" in row %d cannot be read; the event is left out of the calendar."),
                {schedule.Grid().Cell(row, static_cast<int>(ScheduleColumn::Date)), QString::number(row)}));
    }
    AtomicFileWriter file(path);
    // A failure in Open or in Commit raises PwError carrying the writer's error text.
    if (!file.Open() || !file.Commit(ScheduleToICalendar(events, stamp)))
        throw PwError(Fmt(Tr("Cannot write %s: %s"), {QDir::toNativeSeparators(path), file.ErrorString()}));
    // Only the events written are counted, so the rows left out with a warning are not included.
    return static_cast<int>(events.size());
}

QJsonObject EventsJson(const Schedule& schedule)
{
    QJsonArray events;
    for (int row = 1; row <= schedule.EventCount(); ++row) {
        const QStringList cells = schedule.Grid().Row(row);
        const auto days = ReadScheduleDates(cells.value(static_cast<int>(ScheduleColumn::Date)));
        // The event is built only to apply TrackName, which turns the track prompt into "".
        ScheduleEvent e;
        e.track = cells.value(static_cast<int>(ScheduleColumn::Track));
        events.append(QJsonObject{
            {QStringLiteral("date"), days ? QJsonValue(IsoDay(days->first)) : QJsonValue()},
            {QStringLiteral("end_date"), days ? QJsonValue(IsoDay(days->second)) : QJsonValue()},
            {QStringLiteral("track"), e.TrackName()},
            {QStringLiteral("type"), cells.value(static_cast<int>(ScheduleColumn::Type))},
            {QStringLiteral("class"), cells.value(static_cast<int>(ScheduleColumn::Class))},
            {QStringLiteral("name"), cells.value(static_cast<int>(ScheduleColumn::Name))},
        });
    }
    return QJsonObject{{QStringLiteral("events"), events}};
}

QString EventsText(const Schedule& schedule)
{
    const QStringList headers = Schedule::Headers();
    // Cutting at the index of the Comments column keeps the first five columns for the title row
    // and for every event row.
    std::vector<QStringList> rows{headers.mid(0, static_cast<int>(ScheduleColumn::Comments))};
    for (int row = 1; row <= schedule.EventCount(); ++row)
        rows.push_back(schedule.Grid().Row(row).mid(0, static_cast<int>(ScheduleColumn::Comments)));
    return TextColumns(rows);
}

} // namespace pw
