/*
 * Builds the session comparison table. CompareRowDefinitions collects row definitions through
 * RowTable, each a title plus a reader that takes one value from a session file; which rows exist
 * depends on the options' vehicle, units and included parts. BuildComparison opens each file as a
 * CompareSource and lets CompareValues run every reader, giving one value list per file. It then
 * drops empty or identical rows and turns those lists into title rows with one value per file. A
 * CompareSource reads its file once and parses its split times lazily, on the first Timer call.
 * The progress callback can cancel at any step, which yields an empty table; ComparisonJson and
 * ComparisonText render a finished table.
 */
#include "core/sessions/SessionComparison.h"

#include "core/calculators/AirDensity.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/timing/LapTimer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// The jetting and engine-detail rows repeat for cylinder sections 1 through this count: 13 jetting
// rows and 28 engine-detail rows each, so 208 and 448 rows. Rows that no file fills are dropped
// later by BuildComparison.
constexpr int kCylinders = 16;

// Section names in the session file. The session-information rows read them, and Timer also reads
// the lap times section.
const QString kConditions = u"conditions"_s;
const QString kNotes = u"session_notes"_s;
const QString kLapTimes = u"lap_times"_s;

// Pairs a translatable label with the storage text it stands for. Depending on the caller, the key
// is a key prefix, a whole setup section or an axle's suspension section.
struct Wheel {
    const char* name; // English source text of the wheel or corner name
    const char* key;  // prefix of the session notes keys, or the setup section
};

// The four names of the engine page's type choice, by stored index.
constexpr const char* kEngineTypes[] = {PW_TR_NOOP("2-stroke"), PW_TR_NOOP("4-stroke"),
                                        PW_TR_NOOP("2-stroke fuel injection"),
                                        PW_TR_NOOP("4-stroke fuel injection")};

// Joins two stored halves with a slash, e.g. "14" and "48" give "14/48"; when only one is set, the
// other side stays empty, as in "14/".
QString Joined(const QString& a, const QString& b)
{
    // One of the pair alone still tells something; none shows nothing rather than a lone "/".
    if (a.isEmpty() && b.isEmpty())
        return {};
    return a + QLatin1Char('/') + b;
}

// Builds the definitions in order; each reader appends one row.
class RowTable {
public:
    // Keeps only a reference to the options, so the table must not outlive them. The readers it
    // adds copy what they need (sections, keys, units), so the returned definitions refer neither
    // to the table nor to the options.
    RowTable(const CompareOptions& o) : o(o) {}

    // Definitions in the order they were added; this order is the row order of the comparison, and
    // row 0 must stay the session name.
    std::vector<CompareRowDefinition> rows;

    // The reader takes the source by non-const reference because Timer parses and caches on first
    // use.
    void Add(const QString& title, std::function<QString(CompareSource&)> value)
    {
        rows.push_back({title, std::move(value)});
    }
    // The stored text exactly as read, without unit conversion; an unreadable file or a missing
    // key gives an empty value.
    void Plain(const QString& title, const QString& section, const QString& key)
    {
        Add(title, [section, key](CompareSource& s) { return s.Read(section, key); });
    }
    // Takes the untranslated source text, translates it with Tr and takes the key as Latin-1 text.
    void Plain(const char* title, const QString& section, const char* key)
    {
        Plain(Tr(title), section, QLatin1String(key));
    }
    // A stored value shown in the unit of the options.
    void Converted(const QString& title, const QString& section, const QString& key, Quantity quantity)
    {
        // The units are copied by value so the reader keeps working after the options are gone.
        const Units units = o.units;
        Add(title, [section, key, quantity, units](CompareSource& s) {
            return units.Shown(quantity, s.Read(section, key));
        });
    }
    // Amounts of fuel are stored as volumes and shown in the volume unit of the options.
    void Fuel(const char* title, const QString& section, const char* key)
    {
        Converted(Tr(title), section, QLatin1String(key), Quantity::Volume);
    }
    // The first value, or when it is empty the second (older files kept some values elsewhere).
    void WithFallback(const QString& title, const QString& section, const QString& key,
                      const QString& otherSection, const QString& otherKey)
    {
        // Copies all four strings. An empty first value, whether missing or stored empty, falls
        // through to the second.
        Add(title, [=](CompareSource& s) {
            const QString v = s.Read(section, key);
            return v.isEmpty() ? s.Read(otherSection, otherKey) : v;
        });
    }

    // The vehicle texts are compared exactly. Any other text counts as none of these, and
    // SetupRows then adds the bike suspension rows.
    bool CarOrKart() const { return o.vehicle == u"car"_s || o.vehicle == u"gokart"_s; }
    bool Car() const { return o.vehicle == u"car"_s; }
    bool Kart() const { return o.vehicle == u"gokart"_s; }
    bool Sidecar() const { return o.vehicle == u"sidecar"_s; }

    const CompareOptions& o;
};

// Translates both the pattern and the wheel name, then puts the name in for %s; e.g. "%s tire ID"
// with "FL" gives "FL tire ID" before translation.
QString WheelTitle(const char* pattern, const Wheel& w)
{
    return Fmt(Tr(pattern), {Tr(w.name)});
}

// Puts a colon and the number in for %s, e.g. "Main jet%s" for cylinder 3 gives "Main jet:3".
QString NumberTitle(const char* pattern, int n)
{
    return Fmt(Tr(pattern), {u":"_s + QString::number(n)});
}

// ---- session information -----------------------------------------------------------------------------

void AirDensityRows(RowTable& t)
{
    // The units say how the stored temperature and pressure are read, so they are copied into the
    // shared lambda.
    const Units units = t.o.units;
    // Shared by the AD and RAD rows. Each row calls it on its own, so the density is worked out
    // twice per file.
    const auto density = [units](CompareSource& s) -> std::optional<double> {
        const auto temperature = TryTextToFloat(s.Read(kConditions, u"temperature"_s));
        const auto pressure = TryTextToFloat(s.Read(kConditions, u"barometric_pressure"_s));
        const auto humidity = TryTextToFloat(s.Read(kConditions, u"humidity"_s));
        // All three weather values must parse as numbers; if any is missing or not numeric, both
        // rows stay empty for that file.
        if (!temperature || !pressure || !humidity)
            return std::nullopt;
        // Temperature and pressure are passed with the units the options use for them.
        const auto d =
            AirDensityFromWeather(*temperature, units.Temperature(), *pressure, units.Pressure(), *humidity);
        // A failed, non-finite or negative density leaves both cells empty instead of showing a
        // number.
        if (!d || !std::isfinite(*d) || *d < 0)
            return std::nullopt;
        return d;
    };
    // Air density with three decimals.
    t.Add(Tr("AD"), [density](CompareSource& s) {
        const auto d = density(s);
        return d ? FormatFixed(*d, 3) : QString();
    });
    // RadFromAd of the same density, with one decimal.
    t.Add(Tr("RAD"), [density](CompareSource& s) {
        const auto d = density(s);
        return d ? FormatFixed(RadFromAd(*d), 1) : QString();
    });
}

// The stored count is always per kilometre. It is shown as it is unless the options convert
// kilometres, in which case it is shown per mile.
void DetonationRow(RowTable& t)
{
    const Units units = t.o.units;
    if (!units.Converts(Quantity::Kilometres)) {
        t.Plain(PW_TR_NOOP("Detonations/km"), kNotes, "detonations_per_km");
        return;
    }
    t.Add(Tr("Detonations/mile"), [units](CompareSource& s) {
        const auto perKm = TryTextToInt(s.Read(kNotes, u"detonations_per_km"_s));
        if (!perKm)
            return QString();
        // The converted count is rounded to the nearest whole number; a result of zero or below
        // shows an empty cell.
        const long perMile = std::lround(units.PerDistanceShown(*perKm));
        return perMile > 0 ? QString::number(perMile) : QString();
    });
}

// Cars and karts get four corners with outer, middle and inner temperatures. Every other vehicle
// gets front, rear and side wheels with left, middle and right temperatures; side rows that no
// file fills are dropped in BuildComparison.
void TiresAfterSessionRows(RowTable& t)
{
    if (t.CarOrKart()) {
        // Keys are prefixes, e.g. "fl" makes "fl_pressure_hot" in the session notes.
        static const Wheel corners[] = {{PW_TR_NOOP("FL"), "fl"},
                                        {PW_TR_NOOP("FR"), "fr"},
                                        {PW_TR_NOOP("RL"), "rl"},
                                        {PW_TR_NOOP("RR"), "rr"}};
        // All hot pressures come first, then three temperatures per corner, then the
        // circumferences; the rows appear in this order.
        for (const Wheel& w : corners)
            t.Plain(WheelTitle(PW_TR_NOOP("%s tire pressure (hot)"), w), kNotes,
                    QLatin1String(w.key) + u"_pressure_hot"_s);
        for (const Wheel& w : corners) {
            const QString key = QLatin1String(w.key);
            t.Plain(WheelTitle(PW_TR_NOOP("%s tire temp (O)"), w), kNotes, key + u"_temp_outer"_s);
            t.Plain(WheelTitle(PW_TR_NOOP("%s tire temp (M)"), w), kNotes, key + u"_temp_middle"_s);
            t.Plain(WheelTitle(PW_TR_NOOP("%s tire temp (I)"), w), kNotes, key + u"_temp_inner"_s);
        }
        // Circumferences are converted to the length unit of the options.
        for (const Wheel& w : corners)
            t.Converted(WheelTitle(PW_TR_NOOP("%s tire circ."), w), kNotes,
                        QLatin1String(w.key) + u"_circumference"_s, Quantity::Millimetres);
        return;
    }
    static const Wheel wheels[] = {
        {PW_TR_NOOP("Front"), "front"}, {PW_TR_NOOP("Rear"), "rear"}, {PW_TR_NOOP("Side"), "side"}};
    for (const Wheel& w : wheels)
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire pressure (hot)"), w), kNotes,
                QLatin1String(w.key) + u"_pressure_hot"_s);
    for (const Wheel& w : wheels) {
        const QString key = QLatin1String(w.key);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire temp (L)"), w), kNotes, key + u"_temp_left"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire temp (M)"), w), kNotes, key + u"_temp_middle"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire temp (R)"), w), kNotes, key + u"_temp_right"_s);
    }
}

// The session-information rows, in the order they appear after the session name.
void SessionRows(RowTable& t)
{
    t.Plain(PW_TR_NOOP("Driver"), kLapTimes, "driver1_name");
    t.Plain(PW_TR_NOOP("Name of event"), kConditions, "name_of_event");
    t.Plain(PW_TR_NOOP("Track"), kConditions, "track");
    t.Plain(PW_TR_NOOP("Type"), kConditions, "session_type");
    t.Plain(PW_TR_NOOP("Class"), kConditions, "class");
    t.Plain(PW_TR_NOOP("Info"), kConditions, "session_info");
    // A damaged split list shows an empty cell instead of the lap count of the empty timer that
    // replaced it.
    t.Add(Tr("Laps"), [](CompareSource& s) {
        return s.LapsDamaged() ? QString() : QString::number(s.Timer().GetCurrentLap());
    });
    // Timer parses the split times on first use; the later rows reuse the cached result.
    t.Add(Tr("Best laptime"), [](CompareSource& s) { return FormatLapTime(s.Timer().GetBestLapTimeMSec()); });
    // Beside the best lap: what the best split times add up to.
    t.Add(Tr("Optimal lap"), [](CompareSource& s) {
        // Without a single complete lap there is nothing to add up, so the cell stays empty.
        const TLapTimer& timer = s.Timer();
        return timer.CompleteLapTimes().empty() ? QString() : FormatLapTime(timer.GetOptimalLapTimeMSec());
    });
    t.Plain(PW_TR_NOOP("Track cond."), kConditions, "track_condition");
    t.Plain(PW_TR_NOOP("Track temp."), kConditions, "track_temperature");
    t.Plain(PW_TR_NOOP("Weather"), kConditions, "weather");
    t.Plain(PW_TR_NOOP("Temp."), kConditions, "temperature");
    t.Plain(PW_TR_NOOP("Bar."), kConditions, "barometric_pressure");
    t.Plain(PW_TR_NOOP("Hum."), kConditions, "humidity");
    t.Fuel(PW_TR_NOOP("Amount fuel"), kConditions, "amount_fuel");
    // Adds the AD and RAD rows here, right after the fuel amount.
    AirDensityRows(t);
    t.Plain(PW_TR_NOOP("Competitors"), kConditions, "competitors");
    t.Plain(PW_TR_NOOP("Comp. best lap"), kConditions, "competitors_best_lap");
    t.Plain(PW_TR_NOOP("Best comp."), kConditions, "best_competitor_name");
    t.Plain(PW_TR_NOOP("My pos"), kConditions, "position");
    t.Plain(PW_TR_NOOP("Setup rank"), kConditions, "rank_setup");
    t.Plain(PW_TR_NOOP("Top speed"), kNotes, "top_speed");
    t.Plain(PW_TR_NOOP("Radiator tape"), kNotes, "radiator_tape");
    t.Plain(PW_TR_NOOP("Coolant temp."), kNotes, "coolant_temp");
    t.Plain(PW_TR_NOOP("Oil temp."), kNotes, "oil_temp");
    t.Plain(PW_TR_NOOP("Exhaust temp."), kNotes, "exhaust_temp");
    t.Plain(PW_TR_NOOP("CH temp."), kNotes, "cylinder_head_temp");
    t.Plain(PW_TR_NOOP("Detonations"), kNotes, "detonations");
    // Follows the raw detonations row: either the stored per-kilometre count or its per-mile
    // conversion.
    DetonationRow(t);
    t.Plain(PW_TR_NOOP("Weight after"), kNotes, "weight_after_session");
    t.Plain(PW_TR_NOOP("Front remaining stroke"), kNotes, "remaining_stroke_front");
    t.Plain(PW_TR_NOOP("Rear remaining stroke"), kNotes, "remaining_stroke_rear");
    t.Fuel(PW_TR_NOOP("Remaining fuel"), kNotes, "fuel_after_session");
    // The tire readings after the session come last.
    TiresAfterSessionRows(t);
}

// ---- setup ------------------------------------------------------------------------------------------

void GeneralRows(RowTable& t)
{
    // The general page's section; the rows depend on the vehicle.
    const QString general = u"general"_s;
    t.Plain(PW_TR_NOOP("Frame"), general, "frame");
    t.Plain(PW_TR_NOOP("Wheel base"), general, "wheel_base");
    // The general page shows the wheel tracks for cars only; karts keep theirs with the suspension.
    if (t.Car()) {
        t.Plain(PW_TR_NOOP("Front wheel track"), general, "f_wheel_track");
        t.Plain(PW_TR_NOOP("Rear wheel track"), general, "r_wheel_track");
    }
    t.Plain(PW_TR_NOOP("Weight dry"), general, "weight_dry");
    t.Plain(PW_TR_NOOP("Weight wet"), general, "weight_wet");
    t.Plain(PW_TR_NOOP("Front brakes"), general, "front_brakes");
    t.Plain(PW_TR_NOOP("Rear brakes"), general, "rear_brakes");
    // Only sidecars store a third brake.
    if (t.Sidecar())
        t.Plain(PW_TR_NOOP("Side brakes"), general, "side_brakes");
    // Seat and pedal positions are only kept for cars and karts.
    if (t.CarOrKart()) {
        t.Plain(PW_TR_NOOP("Seat position"), general, "chair_position");
        t.Plain(PW_TR_NOOP("Pedal position"), general, "pedal_position");
    }
}

// Each wheel has its own section with the same nine keys.
void TireRows(RowTable& t)
{
    static const Wheel corners[] = {{PW_TR_NOOP("FL"), "front_left_tire"},
                                    {PW_TR_NOOP("FR"), "front_right_tire"},
                                    {PW_TR_NOOP("RL"), "rear_left_tire"},
                                    {PW_TR_NOOP("RR"), "rear_right_tire"}};
    static const Wheel wheels[] = {{PW_TR_NOOP("Front"), "front_tire"},
                                   {PW_TR_NOOP("Rear"), "rear_tire"},
                                   {PW_TR_NOOP("Side"), "side_tire"}};
    // Cars and karts use the four corners. Other vehicles use front and rear, plus the side wheel
    // for sidecars; the end minus one drops the last entry, "Side".
    std::vector<Wheel> used;
    if (t.CarOrKart())
        used.assign(std::begin(corners), std::end(corners));
    else
        used.assign(std::begin(wheels), std::end(wheels) - (t.Sidecar() ? 0 : 1));
    // Nine rows per wheel, e.g. 36 for a car or kart and 18 for a solo bike.
    for (const Wheel& w : used) {
        const QString section = QLatin1String(w.key);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire ID"), w), section, u"id"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire brand"), w), section, u"brand"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire dimension"), w), section, u"dimension"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire compound"), w), section, u"compound"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire pressure"), w), section, u"pressure_cold"_s);
        t.Converted(WheelTitle(PW_TR_NOOP("%s tire mileage"), w), section, u"mileage"_s,
                    Quantity::Kilometres);
        t.Converted(WheelTitle(PW_TR_NOOP("%s tire circ."), w), section, u"circumference"_s,
                    Quantity::Millimetres);
        t.Plain(WheelTitle(PW_TR_NOOP("%s tire rotation"), w), section, u"rotation"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s wheel"), w), section, u"wheel"_s);
    }
}

// 2 shared rows plus 13 rows for each of the 16 cylinder sections, so 210 rows.
void JettingRows(RowTable& t)
{
    const QString jetting = u"jetting"_s;
    t.Plain(PW_TR_NOOP("Fuel pump"), jetting, "fuel_pump");
    t.Plain(PW_TR_NOOP("Link to mapping"), jetting, "link_to_mapping");
    struct Row {
        const char* title;
        const char* key;
    };
    // "Needle clip pos" carries the number too: sixteen rows of one title could not be told apart.
    static const Row kRows[] = {
        {PW_TR_NOOP("Carburator%s"), "carburator"},
        {PW_TR_NOOP("Main jet%s"), "main_jet"},
        {PW_TR_NOOP("Power jet%s"), "power_jet"},
        {PW_TR_NOOP("Needle%s"), "needle"},
        {PW_TR_NOOP("Needle clip pos%s"), "needle_clip"},
        {PW_TR_NOOP("Needle jet%s"), "needle_jet"},
        {PW_TR_NOOP("Pilot jet%s"), "pilot_jet"},
        {PW_TR_NOOP("Air screw%s"), "air_screw"},
        {PW_TR_NOOP("Throttle slide%s"), "slide"},
        {PW_TR_NOOP("Float level%s"), "float_level"},
        {PW_TR_NOOP("Injector%s"), "injector"},
        {PW_TR_NOOP("Fuel pressure%s"), "fuel_pressure"},
        {PW_TR_NOOP("Other%s"), "other"},
    };
    // Sections cylinder_1 to cylinder_16. The rows are grouped by cylinder: all 13 rows of
    // cylinder 1 come first.
    for (int c = 1; c <= kCylinders; ++c) {
        const QString section = u"cylinder_"_s + QString::number(c);
        for (const Row& r : kRows)
            t.Plain(NumberTitle(r.title, c), section, QLatin1String(r.key));
    }
}

// 2 + 20 shared engine rows (the type read with its own reader), then 28 detail rows per cylinder.
void EngineRows(RowTable& t)
{
    const QString engine = u"engine"_s;
    t.Plain(PW_TR_NOOP("Engine ID"), engine, "engine");
    // A stored index 0 to 3 shows its translated name, e.g. "1" gives "4-stroke". Text that is not
    // a number, or lies out of range such as "7", is shown as stored.
    t.Add(Tr("Engine type"), [engine](CompareSource& s) {
        const QString stored = s.Read(engine, u"type"_s);
        const std::optional<int> type = TryTextToInt(stored);
        if (type && *type >= 0 && *type < static_cast<int>(std::size(kEngineTypes)))
            return Tr(kEngineTypes[*type]);
        return stored;
    });
    t.Plain(PW_TR_NOOP("Cylinders"), engine, "num_of_cylinders");
    t.Plain(PW_TR_NOOP("Crankshafts"), engine, "num_of_crankshafts");
    // 20 rows read as stored from the engine section, in this order.
    for (const auto& [title, key] : std::initializer_list<std::pair<const char*, const char*>>{
             {PW_TR_NOOP("Bore"), "bore"},
             {PW_TR_NOOP("Stroke"), "stroke"},
             {PW_TR_NOOP("Pistons"), "pistons"},
             {PW_TR_NOOP("Head"), "head"},
             {PW_TR_NOOP("Exhaust"), "exhaust"},
             {PW_TR_NOOP("Clutch"), "clutch"},
             {PW_TR_NOOP("Ignition timing"), "ignition"},
             {PW_TR_NOOP("Spark plug"), "sparkplug"},
             {PW_TR_NOOP("Gasoline"), "gasoline"},
             {PW_TR_NOOP("Gearbox oil"), "gearbox_oil"},
             {PW_TR_NOOP("Premix oil"), "premix_oil"},
             {PW_TR_NOOP("Premix ratio"), "premix_ratio"},
             {PW_TR_NOOP("Other"), "other"},
             {PW_TR_NOOP("Cam timing intake"), "cam_timing_intake"},
             {PW_TR_NOOP("Cam timing exhaust"), "cam_timing_exhaust"},
             {PW_TR_NOOP("Valve adj. intake"), "valve_adj_intake"},
             {PW_TR_NOOP("Valve adj. exhaust"), "valve_adj_exhaust"},
             {PW_TR_NOOP("Valve retainers"), "valve_retainers"},
             {PW_TR_NOOP("Valve cotters"), "valve_cotters"},
             {PW_TR_NOOP("Squish"), "squish"},
         })
        t.Plain(title, engine, key);

    struct Row {
        const char* title;
        const char* key;
        const char* jettingKey = nullptr; // where older files kept the value
        const char* otherKey = nullptr;   // the key of the other stroke type's field with that label
    };
    // 28 detail rows per cylinder. A row with a jetting key can also take its value from the
    // cylinder's jetting section; a row with an other key can take it from another field of the
    // same details section.
    static const Row kRows[] = {
        {PW_TR_NOOP("Crankshaft%s"), "crankshaft"},
        {PW_TR_NOOP("Crankshaft%s end play"), "crankshaft_endplay"},
        {PW_TR_NOOP("Crankshaft%s connecting rod"), "connecting_rod"},
        {PW_TR_NOOP("Crankshaft%s bearing"), "crankshaft_bearing"},
        {PW_TR_NOOP("Crankshaft%s shims"), "crankshaft_shims"},
        {PW_TR_NOOP("Cylinder%s"), "cylinder"},
        {PW_TR_NOOP("Cylinder%s size"), "cylinder_size"},
        {PW_TR_NOOP("Cylinder%s base gasket"), "cylinder_base_gasket", "base_gasket"},
        {PW_TR_NOOP("Cylinder%s deck height"), "cylinder_deck_height", "deck_height"},
        {PW_TR_NOOP("Cylinder%s exhaust valve"), "cylinder_exhaust_valve", nullptr, "exhaust_valve"},
        {PW_TR_NOOP("Cylinder%s exhaust valve clearance"), "cylinder_exhaust_valve_clearance"},
        {PW_TR_NOOP("Cylinder%s exhaust flange"), "cylinder_exhaust_flange"},
        {PW_TR_NOOP("Cylinder%s exhaust flange gasket"), "cylinder_exhaust_flange_gasket"},
        {PW_TR_NOOP("Cylinder%s piston"), "piston"},
        {PW_TR_NOOP("Cylinder%s piston size"), "piston_size"},
        {PW_TR_NOOP("Cylinder%s piston clearance"), "piston_clearance"},
        {PW_TR_NOOP("Cylinder%s piston ring"), "piston_ring"},
        {PW_TR_NOOP("Cylinder%s piston ring endgap"), "piston_ring_clearance_endgap"},
        {PW_TR_NOOP("Cylinder%s piston needle cage"), "piston_needle_cage"},
        {PW_TR_NOOP("Cylinder%s piston pin"), "piston_pin"},
        {PW_TR_NOOP("Cylinder%s head"), "head", "cylinder_head"},
        {PW_TR_NOOP("Cylinder%s squish"), "head_squish", "squish"},
        {PW_TR_NOOP("Cylinder%s disc valve timing"), "intake_disc_valve_timing"},
        {PW_TR_NOOP("Cylinder%s reed valves"), "intake_reed_valves"},
        {PW_TR_NOOP("Cylinder%s intake valve"), "intake_valve"},
        {PW_TR_NOOP("Cylinder%s intake valve spring"), "intake_valve_spring"},
        {PW_TR_NOOP("Cylinder%s exhaust valve spring"), "exhaust_valve_spring"},
        {PW_TR_NOOP("Cylinder%s intake valve clearance"), "intake_valve_piston_clearance"},
    };
    // For cylinder c the detail rows read engine_details_cylinder_c, and the jetting fallback
    // reads cylinder_c.
    for (int c = 1; c <= kCylinders; ++c) {
        const QString details = u"engine_details_cylinder_"_s + QString::number(c);
        const QString jetting = u"cylinder_"_s + QString::number(c);
        for (const Row& r : kRows) {
            const QString title = NumberTitle(r.title, c);
            // The jetting key is checked first; no row here sets both. For example "Cylinder:2
            // base gasket" reads cylinder_base_gasket and, when that is empty, base_gasket in
            // cylinder_2.
            if (r.jettingKey)
                t.WithFallback(title, details, QLatin1String(r.key), jetting, QLatin1String(r.jettingKey));
            else if (r.otherKey)
                t.WithFallback(title, details, QLatin1String(r.key), details, QLatin1String(r.otherKey));
            else
                t.Plain(title, details, QLatin1String(r.key));
        }
    }
}

// The drive tire circumference is converted to the length unit of the options; the other gearing
// rows are the stored text.
void GearingRows(RowTable& t)
{
    const QString gearing = u"gearing"_s;
    t.Converted(Tr("Drive tire circ."), gearing, u"tire_circumference"_s, Quantity::Millimetres);
    t.Plain(PW_TR_NOOP("Chain"), gearing, "chain");
    static const std::pair<const char*, const char*> kGears[] = {
        {PW_TR_NOOP("First gear"), "first"},    {PW_TR_NOOP("Second gear"), "second"},
        {PW_TR_NOOP("Third gear"), "third"},    {PW_TR_NOOP("Fourth gear"), "fourth"},
        {PW_TR_NOOP("Fifth gear"), "fifth"},    {PW_TR_NOOP("Sixth gear"), "sixth"},
        {PW_TR_NOOP("Seventh gear"), "seventh"}};
    // Seven gears, each read as first_gear, second_gear and so on under the gearing section.
    for (const auto& [title, ordinal] : kGears) {
        const QString gear = QLatin1String(ordinal) + u"_gear"_s;
        // A typed ratio when the setup enters ratios, else the gear's teeth.
        t.Add(Tr(title), [gearing, gear](CompareSource& s) {
            // Only the exact text "true" switches to typed ratios; any other value, or none, shows
            // input/output teeth such as "14/32".
            if (s.Read(gearing, u"enter_ratios"_s) == u"true"_s)
                return s.Read(gearing, u"ratio_"_s + gear);
            return Joined(s.Read(gearing, u"input_"_s + gear), s.Read(gearing, u"output_"_s + gear));
        });
    }
    // Primary drive as input/output teeth, empty when neither is stored.
    t.Add(Tr("Primary ratio"), [gearing](CompareSource& s) {
        return Joined(s.Read(gearing, u"primary_drive_input"_s), s.Read(gearing, u"primary_drive_output"_s));
    });
    // Shaft-drive teeth when uses_shaftdrive is exactly "true", otherwise countershaft/rear
    // sprocket.
    t.Add(Tr("Final gear"), [gearing](CompareSource& s) {
        if (s.Read(gearing, u"uses_shaftdrive"_s) == u"true"_s)
            return Joined(s.Read(gearing, u"shaftdrive_input"_s), s.Read(gearing, u"shaftdrive_output"_s));
        return Joined(s.Read(gearing, u"countershaft"_s), s.Read(gearing, u"rear_sprocket"_s));
    });
}

// Used for every vehicle that is neither car nor kart. Front and rear sections share key names, so
// the title tells which end a row reads.
void BikeSuspensionRows(RowTable& t)
{
    const QString front = u"suspension_front"_s;
    const QString rear = u"suspension_rear"_s;
    t.Plain(PW_TR_NOOP("Fork ID"), front, "fork_id");
    t.Plain(PW_TR_NOOP("Front compression (Low speed)"), front, "compression");
    t.Plain(PW_TR_NOOP("Front compression (High speed)"), front, "compression_fast");
    t.Plain(PW_TR_NOOP("Front rebound (Low speed)"), front, "rebound");
    t.Plain(PW_TR_NOOP("Front rebound (High speed)"), front, "rebound_fast");
    t.Plain(PW_TR_NOOP("Front preload"), front, "preload");
    t.Plain(PW_TR_NOOP("Front springs"), front, "springs");
    t.Plain(PW_TR_NOOP("Front sag (no rider)"), front, "sag_no_rider");
    t.Plain(PW_TR_NOOP("Front sag (with rider)"), front, "sag_with_rider");
    t.Plain(PW_TR_NOOP("Fork oil"), front, "fork_oil");
    t.Plain(PW_TR_NOOP("Fork oil level"), front, "fork_oil_level");
    t.Plain(PW_TR_NOOP("Fork rake"), front, "fork_rake");
    t.Plain(PW_TR_NOOP("Fork trail"), front, "fork_trail");
    t.Plain(PW_TR_NOOP("Tube height"), front, "fork_height");
    t.Plain(PW_TR_NOOP("Steering damper"), front, "steering_damper");
    t.Plain(PW_TR_NOOP("Shock ID"), rear, "shock_id");
    t.Plain(PW_TR_NOOP("Rear compression (Low speed)"), rear, "compression");
    t.Plain(PW_TR_NOOP("Rear compression (High speed)"), rear, "compression_fast");
    t.Plain(PW_TR_NOOP("Rear rebound (Low speed)"), rear, "rebound");
    t.Plain(PW_TR_NOOP("Rear rebound (High speed)"), rear, "rebound_fast");
    t.Plain(PW_TR_NOOP("Rear preload"), rear, "preload");
    t.Plain(PW_TR_NOOP("Rear spring(s)"), rear, "springs");
    t.Plain(PW_TR_NOOP("Rear sag (no rider)"), rear, "sag_no_rider");
    t.Plain(PW_TR_NOOP("Rear sag (with rider)"), rear, "sag_with_rider");
    t.Plain(PW_TR_NOOP("Rear ride height"), rear, "rideheight");
    t.Plain(PW_TR_NOOP("Swingarm pivot pos."), rear, "swingarm_pivot_pos");
    t.Plain(PW_TR_NOOP("Axle to swing distance"), rear, "axle_to_swingarm_distance");
    t.Plain(PW_TR_NOOP("Rear suspension link"), rear, "rear_link");
    t.Plain(PW_TR_NOOP("Shock oil"), rear, "shock_oil");
    t.Plain(PW_TR_NOOP("Shock free length"), rear, "shock_free_length");
    t.Plain(PW_TR_NOOP("Shock nitrogen pressure"), rear, "nitrogen_pressure");
    // The sidecar's toe settings are in the shared suspension section.
    if (t.Sidecar()) {
        t.Plain(PW_TR_NOOP("Side toe-in"), u"suspension"_s, "side_toein");
        t.Plain(PW_TR_NOOP("Side toe-out"), u"suspension"_s, "side_toeout");
    }
}

// Kart suspension keys carry a kart_ prefix, so they do not clash with the car keys in the same
// sections.
void KartSuspensionRows(RowTable& t)
{
    const QString front = u"suspension_front"_s;
    const QString rear = u"suspension_rear"_s;
    t.Plain(PW_TR_NOOP("FL camber"), front, "kart_fl_camber");
    t.Plain(PW_TR_NOOP("FR camber"), front, "kart_fr_camber");
    t.Plain(PW_TR_NOOP("RL camber"), rear, "kart_rl_camber");
    t.Plain(PW_TR_NOOP("RR camber"), rear, "kart_rr_camber");
    // Here the key is the axle's whole section; both axles use the same toe keys.
    const Wheel axles[] = {{PW_TR_NOOP("Front"), "suspension_front"},
                           {PW_TR_NOOP("Rear"), "suspension_rear"}};
    for (const Wheel& a : axles) {
        t.Plain(WheelTitle(PW_TR_NOOP("%s toe-in"), a), QLatin1String(a.key), u"kart_toein"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s toe-out"), a), QLatin1String(a.key), u"kart_toeout"_s);
    }
    t.Plain(PW_TR_NOOP("Front ride height"), front, "kart_rideheight");
    t.Plain(PW_TR_NOOP("Rear ride height"), rear, "kart_rideheight");
    t.Plain(PW_TR_NOOP("Front wheel track"), front, "kart_wheel_track");
    t.Plain(PW_TR_NOOP("Rear wheel track"), rear, "kart_wheel_track");
    t.Plain(PW_TR_NOOP("Front torsion bar"), front, "kart_torsionbar");
    t.Plain(PW_TR_NOOP("Rear torsion bar"), rear, "kart_torsionbar");
    t.Plain(PW_TR_NOOP("Caster"), front, "kart_caster");
    t.Plain(PW_TR_NOOP("Axle diameter"), rear, "kart_axle_diameter");
    t.Plain(PW_TR_NOOP("Axle stiffness"), rear, "kart_axle_stiffness");
}

// Five damper sections: the front monoshock, then the four corners, each with six damper rows.
// Only the corners add five wheel-angle rows, so 50 rows in all before the shared ones.
void CarSuspensionRows(RowTable& t)
{
    // The front monoshock's dampers are kept in the front section, the corners' in their own.
    static const Wheel dampers[] = {{PW_TR_NOOP("Front"), "front_susp"},
                                    {PW_TR_NOOP("FL"), "front_left_susp"},
                                    {PW_TR_NOOP("FR"), "front_right_susp"},
                                    {PW_TR_NOOP("RL"), "rear_left_susp"},
                                    {PW_TR_NOOP("RR"), "rear_right_susp"}};
    for (const Wheel& w : dampers) {
        const QString section = QLatin1String(w.key);
        t.Plain(WheelTitle(PW_TR_NOOP("%s spring"), w), section, u"spring"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s spring preload"), w), section, u"spring_preload"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s bump (slow)"), w), section, u"bump_slow"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s bump (fast)"), w), section, u"bump_fast"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s rebound (slow)"), w), section, u"rebound_slow"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s rebound (fast)"), w), section, u"rebound_fast"_s);
        // Compares pointers, so only the first entry of this table matches.
        if (w.key == dampers[0].key)
            continue; // the monoshock has no wheel angles
        t.Plain(WheelTitle(PW_TR_NOOP("%s bump steer"), w), section, u"bump_steer"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s camber"), w), section, u"camber"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s caster"), w), section, u"caster"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s toe-in"), w), section, u"toein"_s);
        t.Plain(WheelTitle(PW_TR_NOOP("%s toe-out"), w), section, u"toeout"_s);
    }
    t.Plain(PW_TR_NOOP("Front ride height"), u"front_susp"_s, "f_rideheight");
    t.Plain(PW_TR_NOOP("Rear ride height"), u"rear_susp"_s, "r_rideheight");
    t.Plain(PW_TR_NOOP("Front roll-bar"), u"front_susp"_s, "f_rollbar");
    t.Plain(PW_TR_NOOP("Rear roll-bar"), u"rear_susp"_s, "r_rollbar");
    t.Plain(PW_TR_NOOP("Front brake bias"), u"suspension"_s, "f_brakebias");
    t.Plain(PW_TR_NOOP("Other"), u"suspension"_s, "car_susp_other");
}

// Used for cars and karts only: corner weights and ballast, then front and rear aerodynamics.
void WeightAndAeroRows(RowTable& t)
{
    const QString weight = u"weight_distribution"_s;
    t.Plain(PW_TR_NOOP("Ballast"), weight, "weight_car_ballast");
    t.Plain(PW_TR_NOOP("FL Weight"), weight, "weight_car_fl");
    t.Plain(PW_TR_NOOP("FR Weight"), weight, "weight_car_fr");
    t.Plain(PW_TR_NOOP("RL Weight"), weight, "weight_car_rl");
    t.Plain(PW_TR_NOOP("RR Weight"), weight, "weight_car_rr");
    const QString aero = u"aerodynamics"_s;
    t.Plain(PW_TR_NOOP("Front wing type"), aero, "front_wing_type");
    t.Plain(PW_TR_NOOP("Front wing setting"), aero, "front_wing_setting");
    t.Plain(PW_TR_NOOP("Front flap setting"), aero, "front_flap_setting");
    t.Plain(PW_TR_NOOP("Front splitter"), aero, "front_splitter");
    t.Plain(PW_TR_NOOP("Front other"), aero, "front_other");
    t.Plain(PW_TR_NOOP("Rear upper wing type"), aero, "rear_upper_wing_type");
    t.Plain(PW_TR_NOOP("Rear upper wing setting"), aero, "rear_upper_wing_setting");
    t.Plain(PW_TR_NOOP("Rear upper flap setting"), aero, "rear_upper_flap_setting");
    t.Plain(PW_TR_NOOP("Rear lower wing type"), aero, "rear_lower_wing_type");
    t.Plain(PW_TR_NOOP("Rear lower wing setting"), aero, "rear_lower_wing_setting");
    t.Plain(PW_TR_NOOP("Rear lower flap setting"), aero, "rear_lower_flap_setting");
    t.Plain(PW_TR_NOOP("Rear diffuser"), aero, "rear_diffuser");
    t.Plain(PW_TR_NOOP("Rear other"), aero, "rear_other");
}

// The setup pages in order: general, tires, jetting, engine, gearing, then the suspension for the
// vehicle type, then weight and aero for cars and karts.
void SetupRows(RowTable& t)
{
    GeneralRows(t);
    TireRows(t);
    JettingRows(t);
    EngineRows(t);
    GearingRows(t);
    if (t.Car())
        CarSuspensionRows(t);
    else if (t.Kart())
        KartSuspensionRows(t);
    else
        BikeSuspensionRows(t);
    if (t.CarOrKart())
        WeightAndAeroRows(t);
}

// Returns true to go on. Without a callback the build always goes on; otherwise the step gets
// "..." and a percentage, e.g. done 3 of total 8 gives 37.5, rounded to 38. A total of zero or
// less reports 100. A false from the callback cancels.
bool Report(const CompareProgress& progress, const QString& step, int done, int total)
{
    return !progress || progress(step + u"..."_s, total > 0 ? qRound(done * 100.0 / total) : 100);
}

} // namespace

// ---- CompareSource -----------------------------------------------------------------------------------

CompareSource::CompareSource(const QString& path, IMessageSink* sink)
    : mPath(path), mReader(std::make_unique<TTxtParser>(sink))
{
    // Only PwError is caught, as an unreadable file; any other exception from OpenFile leaves the
    // constructor.
    try {
        mReadable = mReader->OpenFile(path);
    } catch (const PwError&) {
        mReadable = false;
    }
}

CompareSource::~CompareSource() = default;

// For an unreadable file every key reads as empty, so every reader sees empty text.
QString CompareSource::Read(const QString& section, const QString& key)
{
    return mReadable ? mReader->ReadId(section, key) : QString();
}

// Built and parsed once per source and cached; later calls return the same timer.
const TLapTimer& CompareSource::Timer()
{
    if (!mTimer) {
        mTimer = std::make_unique<TLapTimer>();
        // The value is trimmed before parsing; if it is missing or not a number, zero splits per
        // lap is set.
        const std::optional<int> splits = TryTextToInt(Read(kLapTimes, u"splits_per_lap"_s).trimmed());
        mTimer->SetSplitTimesPerLap(splits.value_or(0));
        try {
            mTimer->ReadCommaSeparatedSplits(Read(kLapTimes, u"driver1_split_times"_s));
        } catch (const PwError&) {
            // A damaged list gives no laps rather than the part before the damage.
            mTimer = std::make_unique<TLapTimer>();
            mDamaged = true;
        }
    }
    return *mTimer;
}

// Calls Timer first, so the flag is set by a parse even if no row has needed the timer yet.
bool CompareSource::LapsDamaged()
{
    Timer();
    return mDamaged;
}

// ---- the walk ----------------------------------------------------------------------------------------

std::vector<CompareRowDefinition> CompareRowDefinitions(const CompareOptions& options)
{
    // The session name is always added first; BuildComparison keeps row 0 without checking it.
    RowTable t(options);
    t.Add(Tr("Session name"), [](CompareSource& s) { return QFileInfo(s.Path()).fileName(); });
    if (options.includeSessionInfo)
        SessionRows(t);
    if (options.includeSetup)
        SetupRows(t);
    return std::move(t.rows);
}

// Titles in the same order as the definitions, so a row's index is the same in both.
QStringList CompareTitles(const std::vector<CompareRowDefinition>& rows)
{
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(rows.size()));
    for (const CompareRowDefinition& r : rows)
        titles << r.title;
    return titles;
}

// One value per definition, in order. For an unreadable file no reader runs, so every value is
// empty and the split times are never parsed.
QStringList CompareValues(const std::vector<CompareRowDefinition>& rows, CompareSource& source)
{
    QStringList values;
    values.reserve(static_cast<qsizetype>(rows.size()));
    for (const CompareRowDefinition& r : rows)
        values << (source.IsReadable() ? r.value(source) : QString());
    return values;
}

ComparisonTable BuildComparison(const QStringList& files, const CompareOptions& options,
                                const CompareProgress& progress)
{
    // One step per file plus four fixed steps: titles, removing rows, headers and data. done is
    // post-incremented, so each report shows the steps finished before it; e.g. 3 files give a
    // total of 7, reported as 0, 14, 29, 43, 57, 71 and 86 percent, never 100.
    const int total = static_cast<int>(files.size()) + 4;
    int done = 0;
    // A cancel here, or at any later report, returns an empty table without partial results.
    if (!Report(progress, Tr("Storing titles"), done++, total))
        return {};
    const std::vector<CompareRowDefinition> definitions = CompareRowDefinitions(options);
    const QStringList titles = CompareTitles(definitions);

    ComparisonTable table;
    // work, readable, paths, columns and laps all grow once per file, so position k means the same
    // file in each.
    std::vector<QStringList> work; // one value list per file
    std::vector<bool> readable;
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        if (!Report(progress, name, done++, total))
            return {};
        CompareSource source(path, options.sink);
        work.push_back(CompareValues(definitions, source));
        readable.push_back(source.IsReadable());
        table.paths << path;
        table.columns << name;
        // An unreadable file still gets a column of empty values and an empty lap series, and is
        // also listed in unreadable, so the positions stay aligned.
        if (source.IsReadable())
            table.laps.push_back(LapSeriesOf(source.Timer(), name));
        else {
            table.unreadable << path;
            table.laps.push_back(LapSeries{name, {}, 0});
        }
    }

    if (!Report(progress,
                options.hideIdentical ? Tr("Removing empty and identical values")
                                      : Tr("Removing empty values"),
                done++, total))
        return {};
    // Row indexes into the definitions, in their original order.
    std::vector<size_t> kept;
    for (size_t row = 0; row < definitions.size(); ++row) {
        if (row == 0) { // the session name always stays
            kept.push_back(row);
            continue;
        }
        // Only the files that were read take part: an empty column says nothing about a row.
        bool anyValue = false;
        bool allEqual = true;
        const QString* first = nullptr;
        // A row stays when any readable file has a value. With hideIdentical it also needs two
        // readable values that differ, empty counting as a value; e.g. "12", "" and "12" differ.
        for (size_t k = 0; k < work.size(); ++k) {
            if (!readable[k])
                continue;
            const QString& v = work[k][static_cast<qsizetype>(row)];
            anyValue = anyValue || !v.isEmpty();
            // Each value is compared with the first readable file's value, so allEqual means equal
            // to that one.
            if (!first)
                first = &v;
            else if (v != *first)
                allEqual = false;
        }
        // With no readable file every row but the name is dropped. With hideIdentical and only one
        // readable file, allEqual stays true and again only the name remains.
        if (!anyValue || (options.hideIdentical && allEqual))
            continue;
        kept.push_back(row);
    }

    if (!Report(progress, Tr("Entering column headers"), done++, total))
        return {};
    if (!Report(progress, Tr("Entering data"), done++, total))
        return {};
    table.rows.reserve(kept.size());
    for (const size_t row : kept) {
        // Turns the per-file lists into one row per kept definition, taking that row's value from
        // every file in file order, unreadable files included as empty cells.
        ComparisonRow r{titles[static_cast<qsizetype>(row)], {}};
        for (const QStringList& values : work)
            r.values << values[static_cast<qsizetype>(row)];
        table.rows.push_back(std::move(r));
    }
    return table;
}

// Gives {"columns": [...], "rows": [{"title", "values"}]}; the paths, lap series and unreadable
// list are not included.
QJsonObject ComparisonJson(const ComparisonTable& table)
{
    QJsonArray rows;
    for (const ComparisonRow& r : table.rows)
        rows.append(QJsonObject{{u"title"_s, r.title}, {u"values"_s, QJsonArray::fromStringList(r.values)}});
    return QJsonObject{{u"columns"_s, QJsonArray::fromStringList(table.columns)}, {u"rows"_s, rows}};
}

// A plain-text grid. The first line holds the column names under an empty title cell; each row
// then gives its title and values, all padded to their column's widest text.
QString ComparisonText(const ComparisonTable& table)
{
    if (table.IsEmpty())
        return {};
    // widths[0] is for the titles; widths[k + 1] is for file column k, across its header and all
    // of its values.
    std::vector<qsizetype> widths(static_cast<size_t>(table.columns.size()) + 1, 0);
    for (const ComparisonRow& r : table.rows) {
        widths[0] = std::max(widths[0], r.title.size());
        for (qsizetype k = 0; k < r.values.size(); ++k)
            widths[static_cast<size_t>(k) + 1] =
                std::max(widths[static_cast<size_t>(k) + 1], r.values[k].size());
    }
    for (qsizetype k = 0; k < table.columns.size(); ++k)
        widths[static_cast<size_t>(k) + 1] =
            std::max(widths[static_cast<size_t>(k) + 1], table.columns[k].size());
    // Pads each cell to its width and puts two spaces between cells, then trims trailing spaces.
    // E.g. with widths 5 and 3, "Track" and "ab" give "Track  ab", without the pad after "ab".
    const auto line = [&](const QString& first, const QStringList& cells) {
        QString text = first.leftJustified(widths[0]);
        for (qsizetype k = 0; k < cells.size(); ++k)
            text += u"  "_s + cells[k].leftJustified(widths[static_cast<size_t>(k) + 1]);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };
    // The header line pads an empty title cell, so the column names start where the values start.
    QString out = line(QString(), table.columns);
    for (const ComparisonRow& r : table.rows)
        out += line(r.title, r.values);
    return out;
}

} // namespace pw
