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

namespace pw {

namespace {

const QString kInformation = QStringLiteral("information");
const QString kConditions = QStringLiteral("conditions");
const QString kNotes = QStringLiteral("session_notes");
const QString kLapTimes = QStringLiteral("lap_times");
const QString kPitStopBlock = QStringLiteral("pitstop_lap_info_list");
const QString kPitStopBegin = QStringLiteral("pitstop_lap_info_begin");
const QString kPitStopEnd = QStringLiteral("pitstop_lap_info_end");

// Stored in litres, shown in the volume unit of the options.
bool IsVolumeKey(const QString& key)
{
    return key == QLatin1String("amount_fuel") || key == QLatin1String("fuel_after_session") ||
           key == QLatin1String("pitstop_fuel_tank_capacity") ||
           key == QLatin1String("pitstop_fuel_least_amount");
}

// Stored in millimetres, shown in inches when distances are in miles.
bool IsMillimetreKey(const QString& key)
{
    return key.endsWith(QLatin1String("_circumference")) ||
           key.startsWith(QLatin1String("remaining_stroke_"));
}

QString ToStored(const QString& key, const QString& shown, const SessionUnits& u)
{
    if (IsVolumeKey(key)) {
        if (u.volumeUnit == QLatin1String("gallons (US)"))
            return ConvertVolumeText(4, shown, true);
        if (u.volumeUnit == QLatin1String("gallons (Imperial)"))
            return ConvertVolumeText(3, shown, true);
    } else if (IsMillimetreKey(key) && u.distanceUnit == QLatin1String("miles")) {
        return ConvertLengthText(4, shown, true);
    }
    return shown;
}

QString ToShown(const QString& key, const QString& stored, const SessionUnits& u)
{
    if (IsVolumeKey(key)) {
        if (u.volumeUnit == QLatin1String("gallons (US)"))
            return ConvertVolumeText(1, stored, false);
        if (u.volumeUnit == QLatin1String("gallons (Imperial)"))
            return ConvertVolumeText(2, stored, false);
    } else if (IsMillimetreKey(key) && u.distanceUnit == QLatin1String("miles")) {
        return ConvertLengthText(3, stored, false);
    }
    return stored;
}

QString DateValueText(double v)
{
    return v == 0 ? QString() : FormatFullPrecision(v);
}

double ReadDateValue(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return 0;
    return TryTextToFloat(text).value_or(0);
}

QString SlotKey(int slot, const char* suffix)
{
    return QStringLiteral("driver%1_%2").arg(slot).arg(QLatin1String(suffix));
}

} // namespace

const QStringList& SessionDocument::ConditionKeys()
{
    static const QStringList keys{
        "name_of_event", "track",        "track_condition", "track_temperature",    "session_type",
        "class",         "session_info", "competitors",     "competitors_best_lap", "best_competitor_name",
        "position",      "rank_setup",   "weather",         "temperature",          "barometric_pressure",
        "humidity",      "amount_fuel"};
    return keys;
}

const QStringList& SessionDocument::NotesKeys()
{
    static const QStringList keys = [] {
        QStringList k{"onboardvideo_filename",
                      "datalogging_filename",
                      "top_speed",
                      "fl_pressure_hot",
                      "fr_pressure_hot",
                      "rl_pressure_hot",
                      "rr_pressure_hot",
                      "front_pressure_hot",
                      "rear_pressure_hot",
                      "side_pressure_hot",
                      "radiator_tape",
                      "coolant_temp",
                      "oil_temp",
                      "exhaust_temp",
                      "cylinder_head_temp",
                      "detonations",
                      "detonations_per_km"};
        for (const char* tire : {"front", "rear", "side"})
            for (const char* pos : {"left", "middle", "right"})
                k << QStringLiteral("%1_temp_%2").arg(QLatin1String(tire), QLatin1String(pos));
        for (const char* corner : {"fl", "fr", "rl", "rr"})
            for (const char* pos : {"outer", "middle", "inner"})
                k << QStringLiteral("%1_temp_%2").arg(QLatin1String(corner), QLatin1String(pos));
        for (const char* corner : {"fl", "fr", "rl", "rr"})
            k << QStringLiteral("%1_circumference").arg(QLatin1String(corner));
        k << "weight_after_session"
          << "remaining_stroke_front"
          << "remaining_stroke_rear"
          << "fuel_after_session"
          << "pitstop_fuel_tank_capacity"
          << "pitstop_fuel_least_amount"
          << "pitstop_wet_percent"
          << "pitstop_time_to_run"
          << "pitstop_approx_lap_time"
          << "pitstop_laps_to_run";
        return k;
    }();
    return keys;
}

void SessionDocument::SetField(const QString& key, const QString& text)
{
    if (text.isEmpty())
        mFields.remove(key);
    else
        mFields.insert(key, text);
}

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

void SaveSessionFile(const SessionDocument& doc, const QString& path, const SessionUnits& units, double now,
                     const std::function<void(TTxtParser&)>& appendSetup)
{
    TTxtParser w;
    w.CreateFile(path, now);

    w.WriteHeader(kInformation);
    w.WriteId(QStringLiteral("vehicle"), doc.vehicle);

    w.WriteHeader(kConditions);
    for (const QString& key : SessionDocument::ConditionKeys())
        w.WriteId(key, ToStored(key, doc.Field(key), units));
    if (doc.partStatusUpdated != 0 && doc.partStatusUpdated == doc.slots[0].startTime)
        w.WriteId(QStringLiteral("part_status_updated"), DateValueText(doc.partStatusUpdated));

    // Plain keys first, blocks last: readers of any age then find every key.
    w.WriteHeader(kNotes);
    for (const QString& key : SessionDocument::NotesKeys())
        w.WriteId(key, ToStored(key, doc.Field(key), units));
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
    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        const SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        w.WriteId(SlotKey(d, "name"), s.name);
        w.WriteId(SlotKey(d, "start_time"), DateValueText(s.startTime));
        w.WriteId(SlotKey(d, "stop_time"), DateValueText(s.stopTime));
        w.WriteId(SlotKey(d, "pitstop_time"),
                  s.pitStopTimeMs != 0 ? QString::number(s.pitStopTimeMs) : QString());
        QString splits;
        for (size_t i = 0; i < s.splitTimes.size(); ++i) {
            if (i > 0)
                splits += QLatin1Char(',');
            splits += QString::number(s.splitTimes[i]);
        }
        w.WriteId(SlotKey(d, "split_times"), splits);
    }

    if (appendSetup)
        appendSetup(w);
    w.CloseFile();
}

void ReadSessionNotes(TTxtParser& r, const SessionUnits& units, SessionDocument& doc)
{
    doc.ClearNotes();
    for (const QString& key :
         {QStringLiteral("competitors"), QStringLiteral("competitors_best_lap"),
          QStringLiteral("best_competitor_name"), QStringLiteral("position"), QStringLiteral("rank_setup")})
        doc.SetField(key, r.ReadId(kConditions, key));
    for (const QString& key : SessionDocument::NotesKeys())
        doc.SetField(key, ToShown(key, r.ReadId(kNotes, key), units));
    auto notes = [&r](const QString& key) {
        return r.ReadBlock(kNotes, key, QStringLiteral("notes_begin"), QStringLiteral("notes_end"))
            .join(QStringLiteral("\r\n"));
    };
    doc.driverNotes = notes(QStringLiteral("notes"));
    doc.vehicleNotes = notes(QStringLiteral("notes_vehicle"));
    if (r.ReadId(kNotes, kPitStopBlock) == kPitStopBegin)
        doc.pitStops.FromLines(r.ReadBlock(kNotes, kPitStopBlock, kPitStopBegin, kPitStopEnd));
}

namespace {

// Why a path that is no regular file cannot be opened: a folder or a device is not "missing".
QString NotASessionFileMessage(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Fmt(Tr("File %s does not exist!"), {path});
    if (info.isDir())
        return Fmt(Tr("%s is a folder, not a session file."), {path});
#ifdef Q_OS_UNIX
    struct stat st;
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

SessionDocument LoadSessionFile(const QString& path, const SessionUnits& units, const QString& currentVehicle,
                                IMessageSink* sink, const std::function<void(TTxtParser&)>& readSetup)
{
    if (!QFileInfo(path).isFile())
        throw PwError(NotASessionFileMessage(path));
    TTxtParser r(sink);
    r.OpenFile(path);

    SessionDocument doc;
    doc.vehicle = r.ReadId(kInformation, QStringLiteral("vehicle"));
    if (!doc.vehicle.isEmpty() && !currentVehicle.isEmpty() && doc.vehicle != currentVehicle)
        throw PwError(Fmt(Tr("Vehicle types doesn't match!\nChange vehicle to %s to open this setup."),
                          {VehicleTypeName(doc.vehicle)}));

    for (const QString& key : SessionDocument::ConditionKeys())
        doc.SetField(key, ToShown(key, r.ReadId(kConditions, key), units));
    doc.partStatusUpdated = ReadDateValue(r.ReadId(kConditions, QStringLiteral("part_status_updated")));
    doc.setupFileName = r.ReadId(kConditions, QStringLiteral("setup"));

    ReadSessionNotes(r, units, doc);

    const QString splits = r.ReadId(kLapTimes, QStringLiteral("splits_per_lap"));
    // The list offers 0..3; another stored value reads as the nearest allowed one.
    const auto n = TryTextToInt(splits);
    doc.splitsPerLap = QString::number(n ? qBound(0, *n, 3) : 0);

    for (int d = 1; d <= SessionDocument::kSlots; ++d) {
        SessionSlot& s = doc.slots[static_cast<size_t>(d - 1)];
        s.name = r.ReadId(kLapTimes, SlotKey(d, "name"));
        s.startTime = ReadDateValue(r.ReadId(kLapTimes, SlotKey(d, "start_time")));
        s.stopTime = ReadDateValue(r.ReadId(kLapTimes, SlotKey(d, "stop_time")));
        s.pitStopTimeMs = TryTextToInt(r.ReadId(kLapTimes, SlotKey(d, "pitstop_time"))).value_or(0);
        TLapTimer timer;
        try {
            timer.ReadCommaSeparatedSplits(r.ReadId(kLapTimes, SlotKey(d, "split_times")));
        } catch (const PwError& e) {
            const QString slot =
                s.name.isEmpty() ? QString::number(d) : Fmt(Tr("%d (%s)"), {QString::number(d), s.name});
            throw PwError(
                Fmt(Tr("The split times of driver %s in %s cannot be read: %s"), {slot, path, e.Message()}));
        }
        for (qint32 i = 1; i <= timer.RecordedCount(); ++i)
            s.splitTimes.push_back(timer.SplitTime(i));
    }
    if (readSetup)
        readSetup(r);
    r.CloseFile();
    return doc;
}

} // namespace pw
