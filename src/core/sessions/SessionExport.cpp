/*
 * Turns a session file into data for other programs. ReadSessionForExport loads the document with
 * LoadSessionFile in metric units and with no vehicle check, and collects the file's other
 * sections through ReadSetupSections in the loader's setup callback. LapsCsv rebuilds each driver
 * slot's laps from its stored split times with a TLapTimer and writes one CSV row per lap, with
 * split columns sized to the largest split count of all sessions. SessionExportObject starts from
 * SessionInfoObject's object and adds stop times, pit flags, conditions, notes, the pit-stop list
 * and the setup sections.
 */
#include "core/sessions/SessionExport.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/SessionInfo.h"
#include "core/timing/LapTimer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// Compares case-insensitively against the four sections the session loader fills itself;
// ReadSetupSections skips these.
bool IsSessionSection(const QString& name)
{
    for (const char* own : {"information", "conditions", "session_notes", "lap_times"}) {
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The value of a key line as the reader takes it: from the first "=" to the last ";"; nothing when
// the line has no ";".
std::optional<QString> LineValue(const QString& line, qsizetype equals)
{
    // With no ";", lastIndexOf gives -1, which is below any "=" position, so nothing is returned;
    // "a;b=c" also gives nothing. For "key=12.5;", equals is 3 and semicolon is 8, so the value is
    // mid(4, 4), which is "12.5".
    const qsizetype semicolon = line.lastIndexOf(QLatin1Char(';'));
    if (semicolon < equals)
        return std::nullopt;
    return line.mid(equals + 1, semicolon - equals - 1).trimmed();
}

// The split count as the lap timer takes it, so that the columns and the laps agree.
int SplitsPerLap(const SessionDocument& doc)
{
    // The text goes through the timer and is read back, so the CSV uses the same count the timer
    // splits laps with; a non-numeric text enters as 0.
    TLapTimer t;
    t.SetSplitTimesPerLap(doc.splitsPerLap.toInt());
    return t.SplitTimesPerLap();
}

// Replays the slot's split times in stored order, so lap numbers, completeness and lap times come
// from TLapTimer rather than being worked out here.
TLapTimer TimerOf(const SessionDocument& doc, const SessionSlot& slot)
{
    TLapTimer t;
    t.SetSplitTimesPerLap(SplitsPerLap(doc));
    for (qint32 ms : slot.splitTimes)
        t.SetSplitTime(ms);
    return t;
}

// Stops of the pit-stop list that name a whole lap.
QSet<int> PitLaps(const SessionDocument& doc)
{
    QSet<int> laps;
    for (const PitStopEntry& e : doc.pitStops.Entries()) {
        // Entries whose lap text is not an integer mark no lap; two stops on the same lap give one
        // entry in the set.
        if (const auto lap = TryTextToInt(e.lap))
            laps.insert(*lap);
    }
    return laps;
}

// Milliseconds as seconds with three decimals and "." whatever the locale; 0 is no time.
QString Seconds(qint64 ms)
{
    if (ms == 0)
        return QString();
    // The sign is written once and the digits come from the magnitude; otherwise -1234 would split
    // into -1 and -234. Worked: -1234 gives "-1.234", 5 gives "0.005" and 61000 gives "61.000".
    const qint64 magnitude = ms < 0 ? -ms : ms;
    return QStringLiteral("%1%2.%3")
        .arg(ms < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 1000)
        .arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
}

// A field quoted only when it must be: a comma, a double quote or a line break in it.
QString CsvField(const QString& text)
{
    // Example: the text a"b becomes "a""b" with its quotes doubled. Text without any of the four
    // characters is written as it is.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Rows are joined by commas and end in CR LF; an empty list writes only the line end.
void AppendRow(QString& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += CsvField(fields[i]);
    }
    out += QStringLiteral("\r\n");
}

// Stored notes end their lines with CR LF; the JSON gets "\n" only. A lone "\r" is left as it is.
QString JsonText(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// Walks each section's raw lines to keep file order and to spot blocks, but takes every value
// through the reader. Only the first line of a key counts (case-insensitive). Lines with no "=",
// or with "=" first, or with an empty key are skipped.
std::vector<SetupSection> ReadSetupSections(TTxtParser& reader)
{
    std::vector<SetupSection> sections;
    for (const QString& name : reader.DistinctSectionNames()) {
        if (IsSessionSection(name))
            continue;
        SetupSection section{name, {}};
        QSet<QString> seen;
        const QStringList lines = reader.SectionLines(name);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString key = line.left(equals).trimmed();
            if (equals <= 0 || key.isEmpty())
                continue;
            const auto value = LineValue(line, equals);
            // Worked out before the key is recorded, so a repeated key, block or not, adds
            // nothing.
            const bool firstOfKey = !seen.contains(key.toLower());
            seen.insert(key.toLower());
            // A value ending in "_begin" opens a block. "grip=front_begin;" gives the end marker
            // "front_end".
            if (value && value->endsWith(QLatin1String("_begin"))) {
                // The block's raw lines belong to it, whatever they look like.
                const QString endMarker = value->chopped(6) + QStringLiteral("_end");
                // Looks for a line with the same key and the end marker as its value. If none is
                // found, end reaches lines.size() and the rest of the section belongs to the
                // block.
                qsizetype end = i + 1;
                for (; end < lines.size(); ++end) {
                    const qsizetype e = lines[end].indexOf(QLatin1Char('='));
                    if (e > 0 && lines[end].left(e).trimmed().compare(key, Qt::CaseInsensitive) == 0 &&
                        LineValue(lines[end], e) == endMarker)
                        break;
                }
                if (firstOfKey) {
                    const QStringList block = reader.ReadBlock(name, key, *value, endMarker);
                    section.values.emplace_back(key, block.join(QLatin1Char('\n')));
                }
                // The loop's ++i moves past the end line, so lines inside the block are never read
                // as keys, even when they hold "=".
                i = end;
                continue;
            }
            if (!firstOfKey)
                continue;
            // Through the reader, so that a damaged line is told as everywhere else.
            const QString read = reader.ReadId(name, key);
            // A key whose reader value is empty is left out of the section.
            if (!read.isEmpty())
                section.values.emplace_back(key, read);
        }
        // A section without any usable key is still listed, with no values.
        sections.push_back(std::move(section));
    }
    return sections;
}

SessionExportSource ReadSessionForExport(const QString& path, IMessageSink* sink)
{
    // The setup is filled only in the callback. If LoadSessionFile raises, nothing is returned and
    // the partial setup is dropped.
    SessionExportSource source;
    std::vector<SetupSection> setup;
    // Metric units: the values as the file stores them. Any vehicle type: exporting only reads.
    source.doc = LoadSessionFile(path, Units{}, QString(), sink,
                                 [&setup](TTxtParser& reader) { setup = ReadSetupSections(reader); });
    source.setup = std::move(setup);
    return source;
}

QByteArray LapsCsv(std::span<const LapsCsvSession> sessions)
{
    // Every session gets the same columns, so the rows of a session with fewer splits leave some
    // of them empty.
    int splitColumns = 0;
    for (const LapsCsvSession& s : sessions)
        splitColumns = std::max(splitColumns, SplitsPerLap(*s.doc));

    QStringList header{u"session"_s, u"slot"_s, u"driver"_s, u"lap"_s, u"lap_time"_s};
    for (int i = 1; i <= splitColumns; ++i)
        header << QStringLiteral("split_%1").arg(i);
    // The finish column exists only when at least one session has splits.
    if (splitColumns > 0)
        header << u"finish"_s;
    header << u"cumulative_time"_s << u"pit"_s;

    QString out;
    AppendRow(out, header);
    for (const LapsCsvSession& s : sessions) {
        const SessionDocument& doc = *s.doc;
        const int n = SplitsPerLap(doc);
        const QSet<int> pitLaps = PitLaps(doc);
        for (int d = 1; d <= SessionDocument::kSlots; ++d) {
            const SessionSlot& slot = doc.slots[static_cast<size_t>(d - 1)];
            const TLapTimer t = TimerOf(doc, slot);
            qint64 cumulative = 0;
            // The loop runs up to the timer's current lap, so an unfinished lap gets a row with
            // empty lap and cumulative times.
            for (int lap = 1; lap <= t.GetCurrentLap(); ++lap) {
                const bool complete = t.IsLapComplete(lap);
                // Only complete laps add to the running total.
                if (complete)
                    cumulative += t.GetLapTime(lap);
                QStringList row{s.label, QString::number(d), slot.name, QString::number(lap),
                                complete ? Seconds(t.GetLapTime(lap)) : QString()};
                if (splitColumns > 0) {
                    // This session's splits fill the first columns; its last time is the finish.
                    QStringList times(splitColumns + 1);
                    const qint32 first = lap * (n + 1) - n;
                    for (int k = 0; k <= n && first + k <= t.RecordedCount(); ++k)
                        times[k == n ? splitColumns : k] = Seconds(t.SplitTime(first + k));
                    row << times;
                }
                row << (complete ? Seconds(cumulative) : QString())
                    << (d == 1 && pitLaps.contains(lap) ? u"1"_s : u"0"_s);
                AppendRow(out, row);
            }
        }
    }
    // UTF-8 without a byte order mark.
    return out.toUtf8();
}

QByteArray LapsCsv(const QString& label, const SessionDocument& doc)
{
    const LapsCsvSession one{label, &doc};
    // A one-element span over a local; the call finishes before `one` goes out of scope.
    return LapsCsv(std::span(&one, 1));
}

QJsonObject SessionExportObject(const SessionExportSource& session, int percentForMean)
{
    const SessionDocument& doc = session.doc;
    QJsonObject root = SessionInfoObject(doc, percentForMean);

    const QSet<int> pitLaps = PitLaps(doc);
    // QJsonArray and QJsonObject hand out copies, so each driver and lap is changed in a copy and
    // written back, and then the whole array.
    QJsonArray drivers = root.value(u"drivers"_s).toArray();
    for (qsizetype i = 0; i < drivers.size(); ++i) {
        QJsonObject driver = drivers[i].toObject();
        const int d = driver.value(u"slot"_s).toInt();
        // Slot numbers in the info object count from 1.
        const SessionSlot& slot = doc.slots[static_cast<size_t>(d - 1)];
        // A stop time of 0 means the slot never stopped, shown as an empty string.
        driver.insert(u"stop"_s, slot.stopTime != 0 ? FormatIsoDateTime(slot.stopTime) : QString());
        driver.insert(u"pit_time_ms"_s, slot.pitStopTimeMs);
        QJsonArray laps = driver.value(u"laps"_s).toArray();
        for (qsizetype k = 0; k < laps.size(); ++k) {
            QJsonObject lap = laps[k].toObject();
            lap.insert(u"pit"_s, d == 1 && pitLaps.contains(lap.value(u"lap"_s).toInt()));
            laps[k] = lap;
        }
        driver.insert(u"laps"_s, laps);
        drivers[i] = driver;
    }
    root.insert(u"drivers"_s, drivers);

    QJsonObject conditions;
    // Only fields with text are written; their values are the document's field texts.
    for (const QString& key : SessionDocument::ConditionKeys()) {
        if (const QString v = doc.Field(key); !v.isEmpty())
            conditions.insert(key, v);
    }
    root.insert(u"conditions"_s, conditions);

    QJsonObject notes;
    for (const QString& key : SessionDocument::NotesKeys()) {
        if (const QString v = doc.Field(key); !v.isEmpty())
            notes.insert(key, v);
    }
    if (!doc.driverNotes.isEmpty())
        notes.insert(u"notes"_s, JsonText(doc.driverNotes));
    if (!doc.vehicleNotes.isEmpty())
        notes.insert(u"notes_vehicle"_s, JsonText(doc.vehicleNotes));
    root.insert(u"notes"_s, notes);

    QJsonArray stops;
    for (const PitStopEntry& e : doc.pitStops.Entries()) {
        const auto lap = TryTextToInt(e.lap);
        // A lap that is not an integer becomes JSON null; the other texts are copied as they
        // stand.
        stops.append(QJsonObject{{u"lap"_s, lap ? QJsonValue(*lap) : QJsonValue()},
                                 {u"fuel"_s, e.fuel},
                                 {u"tires"_s, e.tires},
                                 {u"other"_s, e.other}});
    }
    root.insert(u"pit_stops"_s, stops);

    QJsonObject setup;
    // QJsonObject keeps its keys sorted, so the file order of the keys is not kept in the JSON.
    for (const SetupSection& section : session.setup) {
        QJsonObject values;
        for (const auto& [key, value] : section.values)
            values.insert(key, value);
        setup.insert(section.name, values);
    }
    root.insert(u"setup"_s, setup);
    return root;
}

QByteArray SessionExportJson(const SessionExportSource& session, int percentForMean)
{
    return QJsonDocument(SessionExportObject(session, percentForMean)).toJson(QJsonDocument::Indented);
}

} // namespace pw
