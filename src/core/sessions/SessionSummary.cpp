#include "core/sessions/SessionSummary.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/TagParser.h"
#include "core/timing/LapTimer.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

const QString kInformation = QStringLiteral("information");
const QString kConditions = QStringLiteral("conditions");
const QString kNotes = QStringLiteral("session_notes");
const QString kLapTimes = QStringLiteral("lap_times");
const QString kNotesBegin = QStringLiteral("notes_begin");
const QString kNotesEnd = QStringLiteral("notes_end");

// A start that names no day (missing, 0, not a number, beyond the calendar) is no start.
std::optional<double> StartValue(const QString& text)
{
    const std::optional<double> v = TryTextToFloat(text);
    if (!v || *v == 0 || !IsShowableDateValue(*v))
        return std::nullopt;
    return v;
}

QString FinalGear(TTxtParser& r)
{
    const QString gearing = QStringLiteral("gearing");
    const bool shaft = r.ReadId(gearing, QStringLiteral("uses_shaftdrive")) == QLatin1String("true");
    const QString in =
        r.ReadId(gearing, shaft ? QStringLiteral("shaftdrive_input") : QStringLiteral("countershaft"));
    const QString out =
        r.ReadId(gearing, shaft ? QStringLiteral("shaftdrive_output") : QStringLiteral("rear_sprocket"));
    // A setup without gearing shows nothing rather than a lone "/".
    if (in.isEmpty() && out.isEmpty())
        return {};
    return in + QLatin1Char('/') + out;
}

// A stored split time. Nearly all are plain digits, read here directly; anything else (blanks, a sign,
// more digits than certainly fit) goes the lap timer's way.
int SplitValue(QStringView field, bool* ok)
{
    if (field.size() > 0 && field.size() <= 9) {
        int value = 0;
        bool digits = true;
        for (const QChar c : field) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (u - u'0');
        }
        if (digits) {
            *ok = true;
            return value;
        }
    }
    return field.trimmed().toInt(ok, 10);
}

} // namespace

bool IsShowableDateValue(double value)
{
    // The range ValueToDateTime accepts; checked here without building a local date-time, which costs a
    // time-zone lookup per file.
    return std::isfinite(value) && std::fabs(value) <= 3.0e6;
}

SplitsSummary SummariseSplits(QStringView splits, int splitsPerLap)
{
    const int perLap = std::clamp(splitsPerLap, 0, 3) + 1;
    qint32 count = 0;
    qint64 lapSum = 0;
    qint64 best = 0;
    bool haveBest = false;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype comma = splits.indexOf(u',', pos);
        const bool last = comma < 0;
        const QStringView field = splits.sliced(pos, (last ? splits.size() : comma) - pos);
        // A trailing "," (or an empty text) adds nothing; an empty field inside the list is damage.
        if (last && field.isEmpty())
            break;
        bool ok = false;
        const int value = SplitValue(field, &ok);
        if (!ok)
            return {0, 0, false};
        if (count >= TLapTimer::kMaxSplitTimes)
            break;
        ++count;
        lapSum += value;
        if (count % perLap == 0) {
            if (!haveBest || lapSum < best) { // strict: an equal later lap is not a new best
                best = lapSum;
                haveBest = true;
            }
            lapSum = 0;
        }
        if (last)
            break;
        pos = comma + 1;
    }
    return {count / perLap + (count % perLap != 0 ? 1 : 0), haveBest ? best : 0, true};
}

SessionSummary ReadSessionSummary(const QByteArray& bytes, qint64 modifiedMs)
{
    TTxtParser r; // damaged key lines read as empty; nobody is told about them here
    r.OpenText(bytes);
    SessionSummary s;
    auto set = [&](SummaryText t, const QString& section, const QString& key) {
        s.Text(t) = r.ReadId(section, key);
    };
    set(SummaryText::Vehicle, kInformation, QStringLiteral("vehicle"));
    set(SummaryText::Event, kConditions, QStringLiteral("name_of_event"));
    set(SummaryText::Track, kConditions, QStringLiteral("track"));
    set(SummaryText::TrackCondition, kConditions, QStringLiteral("track_condition"));
    set(SummaryText::SessionType, kConditions, QStringLiteral("session_type"));
    set(SummaryText::SessionClass, kConditions, QStringLiteral("class"));
    set(SummaryText::Position, kConditions, QStringLiteral("position"));
    set(SummaryText::Rank, kConditions, QStringLiteral("rank_setup"));
    set(SummaryText::Information, kConditions, QStringLiteral("session_info"));
    set(SummaryText::Temperature, kConditions, QStringLiteral("temperature"));
    set(SummaryText::Pressure, kConditions, QStringLiteral("barometric_pressure"));
    set(SummaryText::Humidity, kConditions, QStringLiteral("humidity"));
    set(SummaryText::TopSpeed, kNotes, QStringLiteral("top_speed"));
    set(SummaryText::Driver, kLapTimes, QStringLiteral("driver1_name"));
    set(SummaryText::Frame, QStringLiteral("general"), QStringLiteral("frame"));
    set(SummaryText::Engine, QStringLiteral("engine"), QStringLiteral("engine"));
    s.Text(SummaryText::FinalGear) = FinalGear(r);

    const QString startText = r.ReadId(kLapTimes, QStringLiteral("driver1_start_time"));
    if (const auto start = StartValue(startText)) {
        s.start = *start;
        s.Text(SummaryText::StartText) = startText;
    } else {
        s.start = DateTimeToValue(QDateTime::fromMSecsSinceEpoch(modifiedMs));
    }

    auto notes = [&](const QString& key, SummaryText t, bool* present) {
        *present = r.ReadId(kNotes, key).contains(kNotesBegin);
        if (*present)
            s.Text(t) = r.ReadBlock(kNotes, key, kNotesBegin, kNotesEnd).join(QLatin1Char('\r'));
    };
    notes(QStringLiteral("notes"), SummaryText::DriverNotes, &s.hasDriverNotes);
    notes(QStringLiteral("notes_vehicle"), SummaryText::VehicleNotes, &s.hasVehicleNotes);

    // The list offers 0..3 split points; another whole number reads as the nearest allowed one.
    bool whole = false;
    const int perLap = r.ReadId(kLapTimes, QStringLiteral("splits_per_lap")).toInt(&whole, 10);
    const SplitsSummary laps =
        SummariseSplits(r.ReadId(kLapTimes, QStringLiteral("driver1_split_times")), whole ? perLap : 0);
    s.laps = laps.laps;
    s.bestLapMs = laps.bestLapMs;
    s.lapsDamaged = !laps.valid;
    return s;
}

} // namespace pw
