/*
 * Reads and writes session files in four sections (information, conditions, session notes, lap
 * times), with any setup values appended or read last through a caller's callback. SaveSessionFile
 * and LoadSessionFile walk the same key lists, ConditionKeys and NotesKeys, so every key written
 * is also read back. Values whose key has a Quantity are converted between shown and stored units
 * on each pass, and all other values are copied as text. ReadSessionNotes is shared by loading and
 * can also refresh only the notes part of a document. Loading throws PwError for a path that is
 * not a regular file, a vehicle mismatch or an unreadable split list.
 */
#include "core/sessions/SessionDocument.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/timing/LapTimer.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// Section and block names used by both the writer and the readers; changing one makes earlier
// files read as empty for that part.
const QString kInformation = QStringLiteral("information");
const QString kConditions = QStringLiteral("conditions");
const QString kNotes = QStringLiteral("session_notes");
const QString kLapTimes = QStringLiteral("lap_times");
const QString kPitStopBlock = QStringLiteral("pitstop_lap_info_list");
const QString kPitStopBegin = QStringLiteral("pitstop_lap_info_begin");
const QString kPitStopEnd = QStringLiteral("pitstop_lap_info_end");

// Only keys that QuantityOf knows are converted through the Units; every other value is written as
// shown.
QString ToStored(const QString& key, const QString& shown, const Units& u)
{
    const auto q = SessionDocument::QuantityOf(key);
    return q ? u.Stored(*q, shown) : shown;
}

// The reverse of ToStored, used while reading: a stored value of a known quantity becomes the text
// in the current units.
QString ToShown(const QString& key, const QString& stored, const Units& u)
{
    const auto q = SessionDocument::QuantityOf(key);
    return q ? u.Shown(*q, stored) : stored;
}

// Zero stands for "no date" and is written as an empty value; any other date is written at full
// precision.
QString DateValueText(double v)
{
    return v == 0 ? QString() : FormatFullPrecision(v);
}

// Empty text, "0" and text that does not parse all read as 0, the same no-date value that
// DateValueText writes as empty.
double ReadDateValue(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return 0;
    return TryTextToFloat(text).value_or(0);
}

// For example, SlotKey(2, "name") gives "driver2_name".
QString SlotKey(int slot, const char* suffix)
{
    return QStringLiteral("driver%1_%2").arg(slot).arg(QLatin1String(suffix));
}

} // namespace

// The order is the write order in the conditions section. The last five result keys, from
// competitors to rank_setup, are also cleared and reread with the notes.
const QStringList& SessionDocument::ConditionKeys()
{
    static const QStringList keys{u"name_of_event"_s,
                                  u"track"_s,
                                  u"track_condition"_s,
                                  u"track_temperature"_s,
                                  u"session_type"_s,
                                  u"class"_s,
                                  u"session_info"_s,
                                  u"competitors"_s,
                                  u"competitors_best_lap"_s,
                                  u"best_competitor_name"_s,
                                  u"position"_s,
                                  u"rank_setup"_s,
                                  u"weather"_s,
                                  u"temperature"_s,
                                  u"barometric_pressure"_s,
                                  u"humidity"_s,
                                  u"amount_fuel"_s};
    return keys;
}

const QStringList& SessionDocument::NotesKeys()
{
    // Built once on first use; the loops below add generated keys after the fixed ones.
    static const QStringList keys = [] {
        QStringList k{u"onboardvideo_filename"_s,
                      u"datalogging_filename"_s,
                      u"top_speed"_s,
                      u"fl_pressure_hot"_s,
                      u"fr_pressure_hot"_s,
                      u"rl_pressure_hot"_s,
                      u"rr_pressure_hot"_s,
                      u"front_pressure_hot"_s,
                      u"rear_pressure_hot"_s,
                      u"side_pressure_hot"_s,
                      u"radiator_tape"_s,
                      u"coolant_temp"_s,
                      u"oil_temp"_s,
                      u"exhaust_temp"_s,
                      u"cylinder_head_temp"_s,
                      u"detonations"_s,
                      u"detonations_per_km"_s};
        // Adds nine keys, "front_temp_left" through "side_temp_right".
        for (const char* tire : {"front", "rear", "side"})
            for (const char* pos : {"left", "middle", "right"})
                k << QStringLiteral("%1_temp_%2").arg(QLatin1String(tire), QLatin1String(pos));
        // Adds twelve keys, "fl_temp_outer" through "rr_temp_inner", then four circumference keys
        // such as "fl_circumference".
        for (const char* corner : {"fl", "fr", "rl", "rr"})
            for (const char* pos : {"outer", "middle", "inner"})
                k << QStringLiteral("%1_temp_%2").arg(QLatin1String(corner), QLatin1String(pos));
        for (const char* corner : {"fl", "fr", "rl", "rr"})
            k << QStringLiteral("%1_circumference").arg(QLatin1String(corner));
        k << u"weight_after_session"_s << u"remaining_stroke_front"_s << u"remaining_stroke_rear"_s
          << u"fuel_after_session"_s << u"pitstop_fuel_tank_capacity"_s << u"pitstop_fuel_least_amount"_s
          << u"pitstop_wet_percent"_s << u"pitstop_time_to_run"_s << u"pitstop_approx_lap_time"_s
          << u"pitstop_laps_to_run"_s;
        return k;
    }();
    return keys;
}

// Fuel amounts are volumes; every "_circumference" key and both "remaining_stroke_" keys are
// millimetres. Any other key has no quantity and is never converted.
std::optional<Quantity> SessionDocument::QuantityOf(const QString& key)
{
    if (key == QLatin1String("amount_fuel") || key == QLatin1String("fuel_after_session") ||
        key == QLatin1String("pitstop_fuel_tank_capacity") ||
        key == QLatin1String("pitstop_fuel_least_amount"))
        return Quantity::Volume;
    if (key.endsWith(QLatin1String("_circumference")) || key.startsWith(QLatin1String("remaining_stroke_")))
        return Quantity::Millimetres;
    return std::nullopt;
}

void SessionDocument::SetField(const QString& key, const QString& text)
{
    // An empty value removes the key, so the map holds only non-empty fields.
    if (text.isEmpty())
        mFields.remove(key);
    else
        mFields.insert(key, text);
}

// Clears what belongs to one run: the result conditions, every notes key, both note texts and the
// pit stops. Track, weather and the other conditions stay.
void SessionDocument::ClearNotes()
{
    for (const QString& key :
         {QStringLiteral("competitors"), QStringLiteral("competitors_best_lap"),
          QStringLiteral("best_competitor_name"), QStringLiteral("position"), QStringLiteral("rank_setup")})
        mFields.remove(key);
    for (const QString& key : NotesKeys())
        mFields.remove(key);
    driverNotes.clear();
    vehicleNotes.clear();
    pitStops.Clear();
}

void SaveSessionFile(const SessionDocument& doc, const QString& path, const Units& units, double now,
                     const std::function<void(TTxtParser&)>& appendSetup)
{
    TTxtParser w;
    w.CreateFile(path, now);

    w.WriteHeader(kInformation);
    w.WriteId(QStringLiteral("vehicle"), doc.vehicle);

    w.WriteHeader(kConditions);
    for (const QString& key : SessionDocument::ConditionKeys())
        w.WriteId(key, ToStored(key, doc.Field(key), units));
    // The update time is saved only when it is set and equals slot 1's start time; otherwise the
    // key is left out.
    if (doc.partStatusUpdated != 0 && doc.partStatusUpdated == doc.slots[0].startTime)
        w.WriteId(QStringLiteral("part_status_updated"), DateValueText(doc.partStatusUpdated));

    // Plain keys first, blocks last: readers of any age then find every key.
    w.WriteHeader(kNotes);
    for (const QString& key : SessionDocument::NotesKeys())
        w.WriteId(key, ToStored(key, doc.Field(key), units));
    // Notes made only of whitespace are not written, so they load back as empty.
    if (!doc.driverNotes.trimmed().isEmpty())
        w.WriteBlock(QStringLiteral("notes"), QStringLiteral("notes_begin"), QStringLiteral("notes_end"),
                     NotesLines(doc.driverNotes));
    if (!doc.vehicleNotes.trimmed().isEmpty())
        w.WriteBlock(QStringLiteral("notes_vehicle"), QStringLiteral("notes_begin"),
                     QStringLiteral("notes_end"), NotesLines(doc.vehicleNotes));
    if (!doc.pitStops.Entries().empty())
        w.WriteBlock(kPitStopBlock, kPitStopBegin, kPitStopEnd, doc.pitStops.ToLines());

    w.WriteHeader(kLapTimes);
    w.WriteId(QStringLiteral("splits_per_lap"), doc.splitsPerLap);
    // Every slot is written, even an empty one; slot d is array index d - 1.
    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        const SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        w.WriteId(SlotKey(d, "name"), s.name);
        w.WriteId(SlotKey(d, "start_time"), DateValueText(s.startTime));
        w.WriteId(SlotKey(d, "stop_time"), DateValueText(s.stopTime));
        // A pit stop time of zero is written as an empty value.
        w.WriteId(SlotKey(d, "pitstop_time"),
                  s.pitStopTimeMs != 0 ? QString::number(s.pitStopTimeMs) : QString());
        // Splits are joined with commas, e.g. {61234, 62010} gives "61234,62010".
        QString splits;
        for (size_t i = 0; i < s.splitTimes.size(); ++i) {
            if (i > 0)
                splits += QLatin1Char(',');
            splits += QString::number(s.splitTimes[i]);
        }
        w.WriteId(SlotKey(d, "split_times"), splits);
    }

    // Setup values go after the lap times, into the still-open file, before it is closed.
    if (appendSetup)
        appendSetup(w);
    w.CloseFile();
}

void ReadSessionNotes(TTxtParser& r, const Units& units, SessionDocument& doc)
{
    // Clearing first keeps values that the file lacks from surviving from an earlier document.
    doc.ClearNotes();
    // These result keys are read without unit conversion; none of them has a quantity, so this
    // matches ToShown.
    for (const QString& key :
         {QStringLiteral("competitors"), QStringLiteral("competitors_best_lap"),
          QStringLiteral("best_competitor_name"), QStringLiteral("position"), QStringLiteral("rank_setup")})
        doc.SetField(key, r.ReadId(kConditions, key));
    for (const QString& key : SessionDocument::NotesKeys())
        doc.SetField(key, ToShown(key, r.ReadId(kNotes, key), units));
    // Block lines are joined with CRLF into one text.
    auto notes = [&r](const QString& key) {
        return r.ReadBlock(kNotes, key, QStringLiteral("notes_begin"), QStringLiteral("notes_end"))
            .join(QStringLiteral("\r\n"));
    };
    doc.driverNotes = notes(QStringLiteral("notes"));
    doc.vehicleNotes = notes(QStringLiteral("notes_vehicle"));
    // The pit stop block is parsed only when its key holds the begin marker; otherwise the list
    // stays empty from ClearNotes.
    if (r.ReadId(kNotes, kPitStopBlock) == kPitStopBegin)
        doc.pitStops.FromLines(r.ReadBlock(kNotes, kPitStopBlock, kPitStopBegin, kPitStopEnd));
}

namespace {

// Why a path that is no regular file cannot be opened: a folder or a device is not "missing".
QString NotASessionFileMessage(const QString& path)
{
    // Checks run from the most common case to the least; whatever none of them matches gets the
    // generic message at the end.
    const QFileInfo info(path);
    if (!info.exists())
        return Fmt(Tr("File %s does not exist!"), {path});
    if (info.isDir())
        return Fmt(Tr("%s is a folder, not a session file."), {path});
#ifdef Q_OS_UNIX
    struct stat st;
    // If stat itself fails, the generic "not a regular file" message is returned.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return Fmt(Tr("%s is a device, not a session file."), {path});
        if (S_ISFIFO(st.st_mode))
            return Fmt(Tr("%s is a pipe, not a session file."), {path});
        if (S_ISSOCK(st.st_mode))
            return Fmt(Tr("%s is a socket, not a session file."), {path});
    }
#endif
    return Fmt(Tr("%s is not a regular file."), {path});
}

} // namespace

SessionDocument LoadSessionFile(const QString& path, const Units& units, const QString& currentVehicle,
                                IMessageSink* sink, const std::function<void(TTxtParser&)>& readSetup)
{
    // isFile is false for a missing path, a folder and any special file, so none of these reaches
    // the parser.
    if (!QFileInfo(path).isFile())
        throw PwError(NotASessionFileMessage(path));
    TTxtParser r(sink);
    r.OpenFile(path);

    SessionDocument doc;
    doc.vehicle = r.ReadId(kInformation, QStringLiteral("vehicle"));
    // The check applies only when both types are known. A file without a vehicle, or a caller
    // passing an empty current vehicle, accepts any file.
    if (!doc.vehicle.isEmpty() && !currentVehicle.isEmpty() && doc.vehicle != currentVehicle)
        throw PwError(Fmt(Tr("Vehicle types doesn't match!\nChange vehicle to %s to open this setup."),
                          {VehicleTypeName(doc.vehicle)}));

    for (const QString& key : SessionDocument::ConditionKeys())
        doc.SetField(key, ToShown(key, r.ReadId(kConditions, key), units));
    doc.partStatusUpdated = ReadDateValue(r.ReadId(kConditions, QStringLiteral("part_status_updated")));
    doc.setupFileName = r.ReadId(kConditions, QStringLiteral("setup"));

    // Runs after the conditions loop; it clears and rereads the five result keys, which gives the
    // same text.
    ReadSessionNotes(r, units, doc);

    const QString splits = r.ReadId(kLapTimes, QStringLiteral("splits_per_lap"));
    // The list offers 0..3; another stored value reads as the nearest allowed one.
    const auto n = TryTextToInt(splits);
    // For example "7" gives "3", "-1" gives "0", and empty or non-numeric text gives "0".
    doc.splitsPerLap = QString::number(n ? qBound(0, *n, 3) : 0);

    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        s.name = r.ReadId(kLapTimes, SlotKey(d, "name"));
        s.startTime = ReadDateValue(r.ReadId(kLapTimes, SlotKey(d, "start_time")));
        s.stopTime = ReadDateValue(r.ReadId(kLapTimes, SlotKey(d, "stop_time")));
        s.pitStopTimeMs = TryTextToInt(r.ReadId(kLapTimes, SlotKey(d, "pitstop_time"))).value_or(0);
        // A fresh timer per slot parses the list; a parse error is rethrown naming the slot, e.g.
        // "2 (name)", and the file, and the whole load fails.
        TLapTimer timer;
        try {
            timer.ReadCommaSeparatedSplits(r.ReadId(kLapTimes, SlotKey(d, "split_times")));
        } catch (const PwError& e) {
            const QString slot =
                s.name.isEmpty() ? QString::number(d) : Fmt(Tr("%d (%s)"), {QString::number(d), s.name});
            throw PwError(
                Fmt(Tr("The split times of driver %s in %s cannot be read: %s"), {slot, path, e.Message()}));
        }
        // Split indices run from 1 to RecordedCount.
        for (qint32 i = 1; i <= timer.RecordedCount(); ++i)
            s.splitTimes.push_back(timer.SplitTime(i));
    }
    // Setup values are read last, while the file is still open.
    if (readSetup)
        readSetup(r);
    r.CloseFile();
    return doc;
}

} // namespace pw
