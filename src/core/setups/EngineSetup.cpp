/*
 * Holds the engine setup: the basic and four-stroke text fields, the engine type, the cylinder and
 * crankshaft counts, the per-cylinder detail grids, the dyno points and the free notes. ReadValues
 * fills a fresh Values from the "engine", "jetting" and per-cylinder sections, falling back to
 * older key layouts. It asks for defaults only when the type or crankshaft count is missing, then
 * swaps the values in and signals. The Apply methods change the shape without marking a change.
 * The Edit methods first check for a real change, then apply it and call MarkChanged. Every change
 * of type or counts regroups both grids.
 */
#include "core/setups/EngineSetup.h"

#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/EngineType.h"
#include "core/setups/SetupDefaults.h"

#include <array>
#include <optional>

namespace pw {

namespace {

const QString kEngine = QStringLiteral("engine");
const QString kJetting = QStringLiteral("jetting");
// Followed by the cylinder number from 1; see CylinderSection.
const QString kDetailsSection = QStringLiteral("engine_details_cylinder_");
const QString kJettingCylinderSection = QStringLiteral("cylinder_");
const QString kType = QStringLiteral("type");
// Read from "engine" first and from "jetting" as a fallback.
const QString kCylinders = QStringLiteral("num_of_cylinders");
const QString kCrankshafts = QStringLiteral("num_of_crankshafts");
const QString kDetailsOther = QStringLiteral("details_other");
// Bracket the lines of the "details_other" notes block.
const QString kListBegin = QStringLiteral("list_begin");
const QString kListEnd = QStringLiteral("list_end");

// The first text of each entry is its key in "engine". Reading and writing go through
// kBasicWriteOrder, not this table, so both must hold the same 14 keys; a key found only here
// could be edited but would never be loaded or saved.
const std::array<EngineSetup::Field, 14> kBasicFields = {{
    {"engine", PW_TR_NOOP("Engine Id"), "EngineID"},
    {"bore", PW_TR_NOOP("Bore"), "EngineBore"},
    {"stroke", PW_TR_NOOP("Stroke"), "EngineStroke"},
    {"pistons", PW_TR_NOOP("Pistons"), "EnginePistons"},
    {"head", PW_TR_NOOP("Head"), "EngineHead"},
    {"ignition", PW_TR_NOOP("Ignition timing"), "Ignition"},
    {"sparkplug", PW_TR_NOOP("Spark plug"), "SparkPlug"},
    {"gasoline", PW_TR_NOOP("Gasoline"), "Gasoline"},
    {"gearbox_oil", PW_TR_NOOP("Gearbox oil"), "GearboxOil"},
    {"premix_oil", PW_TR_NOOP("Premix oil"), "PremixOil"},
    {"premix_ratio", PW_TR_NOOP("Premix ratio"), "PremixRatio"},
    {"clutch", PW_TR_NOOP("Clutch"), "Clutch"},
    {"exhaust", PW_TR_NOOP("Exhaust"), "Exhaust"},
    {"other", PW_TR_NOOP("Other"), ""},
}};

// Read and written only for four-stroke types. Writing uses kFourStrokeWriteOrder, which must hold
// the same eight keys.
const std::array<EngineSetup::Field, 8> kFourStrokeFields = {{
    {"valve_retainers", PW_TR_NOOP("Valve retainers"), "ValveRetainers"},
    {"head_gasket", PW_TR_NOOP("Head gasket"), "HeadGasket"},
    {"cam_timing_intake", PW_TR_NOOP("Cam timing intake"), "CamTimingIntake"},
    {"cam_timing_exhaust", PW_TR_NOOP("Cam timing exhaust"), "CamTimingExhaust"},
    {"valve_cotters", PW_TR_NOOP("Valve cotters"), "ValveCotters"},
    {"squish", PW_TR_NOOP("Squish"), "Squish"},
    {"valve_adj_intake", PW_TR_NOOP("Valve adj. intake"), "ValveAdjIntake"},
    {"valve_adj_exhaust", PW_TR_NOOP("Valve adj. exhaust"), "ValveAdjExhaust"},
}};

// The order of the keys in "engine" after the counts; readers do not depend on it.
constexpr std::array<const char*, 14> kBasicWriteOrder = {
    "gasoline", "gearbox_oil", "premix_oil", "premix_ratio", "ignition", "sparkplug", "exhaust",
    "clutch",   "head",        "pistons",    "engine",       "bore",     "stroke",    "other"};
constexpr std::array<const char*, 8> kFourStrokeWriteOrder = {
    "cam_timing_intake", "cam_timing_exhaust", "valve_adj_intake", "valve_adj_exhaust",
    "valve_retainers",   "head_gasket",        "valve_cotters",    "squish"};

// Moved from the jetting section into the engine's four-stroke fields by an earlier version.
constexpr std::array<const char*, 4> kOldJettingFourStrokeKeys = {"cam_timing_intake", "cam_timing_exhaust",
                                                                  "valve_adj_intake", "valve_adj_exhaust"};

// Earlier versions stored the dyno curve as one key per 500 rpm from 1500 to 17000.
constexpr int kOldDynoFirstRpm = 1500;
// Example: steps of 500 from 1500 to 17000 give 32 keys, dyno_1500 through dyno_17000.
constexpr int kOldDynoLastRpm = 17000;
constexpr int kOldDynoStep = 500;

// Turns the Latin-1 key literals of the tables into QString keys for the reader, writer and field
// map.
QString L(const char* text)
{
    return QString::fromLatin1(text);
}

// The count a choice of "1" .. max shows for the text, or nothing when it names no item.
std::optional<int> ChoiceCount(const QString& text, int max)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // The round-trip check rejects any text whose canonical number text differs. Example: "3" with
    // max 4 gives 3, while "03", "+3", "0" and "5" give nothing.
    if (!ok || n < 1 || n > max || text != QString::number(n))
        return std::nullopt;
    return n;
}

std::optional<int> EngineTypeIndex(const QString& text)
{
    bool ok = false;
    const int type = text.toInt(&ok);
    // There is no round-trip check here, so any text toInt accepts as 0..kEngineTypeCount-1
    // selects a type.
    if (!ok || type < 0 || type >= kEngineTypeCount)
        return std::nullopt;
    return type;
}

QString CylinderSection(const QString& prefix, int cylinder)
{
    return prefix + QString::number(cylinder);
}

// Keys of the jetting cylinder section that held detail values in earlier versions, for the detail
// key whose cell is empty.
struct DetailFallback {
    const char* detailKey;
    const char* jettingKey;
};
// Each pair maps a detail-grid key to the jetting-cylinder key that held its value in older files.
// Only two-stroke grids also take "squish" into "head_squish".
constexpr std::array<DetailFallback, 4> kTwoStrokeFallbacks = {{{"cylinder_base_gasket", "base_gasket"},
                                                                {"cylinder_deck_height", "deck_height"},
                                                                {"head", "cylinder_head"},
                                                                {"head_squish", "squish"}}};
constexpr std::array<DetailFallback, 3> kFourStrokeFallbacks = {{{"cylinder_base_gasket", "base_gasket"},
                                                                 {"cylinder_deck_height", "deck_height"},
                                                                 {"head", "cylinder_head"}}};

} // namespace

std::span<const EngineSetup::Field> EngineSetup::BasicFields()
{
    return kBasicFields;
}

std::span<const EngineSetup::Field> EngineSetup::FourStrokeFields()
{
    return kFourStrokeFields;
}

EngineSetup::EngineSetup(QObject* parent) : SetupCategory(SetupCategoryId::Engine, parent) {}

EngineSetup::~EngineSetup() = default;

bool EngineSetup::IsFieldKey(const QString& key)
{
    auto has = [&](std::span<const Field> fields) {
        return std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return key == L(f.key); });
    };
    // Only keys of the two field tables (22 in all) can be set through the text setters below.
    return has(kBasicFields) || has(kFourStrokeFields);
}

QString EngineSetup::FieldText(const QString& key) const
{
    return mValues.fields.value(key);
}

// Emits FieldChanged but does not mark the setup changed; EditFieldText does the opposite.
void EngineSetup::SetFieldText(const QString& key, const QString& text)
{
    if (!IsFieldKey(key) || mValues.fields.value(key) == text)
        return;
    mValues.fields.insert(key, text);
    Q_EMIT FieldChanged(key);
}

void EngineSetup::EditFieldText(const QString& key, const QString& text)
{
    if (!IsFieldKey(key) || mValues.fields.value(key) == text)
        return;
    mValues.fields.insert(key, text);
    MarkChanged();
}

void EngineSetup::Regroup(Values& v)
{
    // Both grids are regrouped whatever the engine type, so the hidden one also matches the
    // current counts.
    v.twoStroke.SetMerges(CrankshaftMerges(true, v.cylinders, v.crankshafts));
    v.fourStroke.SetMerges(CrankshaftMerges(false, v.cylinders, v.crankshafts));
}

void EngineSetup::ApplyEngineType(int engineType)
{
    if (engineType < 0 || engineType >= kEngineTypeCount)
        return;
    mValues.engineType = engineType;
    // For engine types without intake rows, the two-stroke grid's rows from kFirstIntakeRow to the
    // end are cleared, not kept hidden.
    if (!ShapeOfEngineType(engineType).intakeRows) {
        for (int row = kFirstIntakeRow; row < kTwoStrokeDetailRowCount; ++row)
            mValues.twoStroke.ClearRow(row);
    }
    Regroup(mValues);
    Q_EMIT ShapeChanged();
}

void EngineSetup::ApplyCylinders(int cylinders)
{
    if (cylinders < 1 || cylinders > kMaxCylinders)
        return;
    mValues.cylinders = cylinders;
    Regroup(mValues);
    Q_EMIT ShapeChanged();
}

void EngineSetup::ApplyCrankshafts(int crankshafts)
{
    if (crankshafts < 1 || crankshafts > kMaxCrankshafts)
        return;
    mValues.crankshafts = crankshafts;
    Regroup(mValues);
    Q_EMIT ShapeChanged();
}

void EngineSetup::EditEngineType(int engineType)
{
    // The range is checked here as well as in ApplyEngineType, so an invalid value is never marked
    // as a change.
    if (engineType == mValues.engineType || engineType < 0 || engineType >= kEngineTypeCount)
        return;
    ApplyEngineType(engineType);
    MarkChanged();
}

void EngineSetup::EditCylinders(int cylinders)
{
    if (cylinders == mValues.cylinders || cylinders < 1 || cylinders > kMaxCylinders)
        return;
    ApplyCylinders(cylinders);
    MarkChanged();
}

void EngineSetup::EditCrankshafts(int crankshafts)
{
    if (crankshafts == mValues.crankshafts || crankshafts < 1 || crankshafts > kMaxCrankshafts)
        return;
    ApplyCrankshafts(crankshafts);
    MarkChanged();
}

void EngineSetup::EditOtherNotes(const QStringList& lines)
{
    if (lines == mValues.otherNotes)
        return;
    mValues.otherNotes = lines;
    MarkChanged();
}

void EngineSetup::EditDynoPoints(const EngineDynoPoints& points)
{
    if (points == mValues.dyno)
        return;
    mValues.dyno = points;
    MarkChanged();
    Q_EMIT DynoChanged();
}

void EngineSetup::ReadDyno(TTxtParser& reader, EngineDynoPoints& dyno)
{
    // Cleared first, so points not found in the file stay empty.
    dyno = {};
    size_t next = 0;
    // Older form: each non-empty dyno_<rpm> key fills the next point, closing gaps. Example: if
    // only dyno_1500 and dyno_3000 are present, they become points 1 and 2 with rpm texts "1500"
    // and "3000".
    for (int rpm = kOldDynoFirstRpm; rpm <= kOldDynoLastRpm && next < dyno.size(); rpm += kOldDynoStep) {
        const QString power = reader.ReadId(kEngine, QStringLiteral("dyno_%1").arg(rpm));
        if (!power.isEmpty())
            dyno[next++] = {QString::number(rpm), power};
    }
    if (next > 0) // the older form wins: numbered keys beside it are left over from elsewhere
        return;
    // Otherwise the numbered keys from 1 fill every point, empty ones included.
    for (size_t i = 0; i < dyno.size(); ++i) {
        dyno[i].rpm = reader.ReadId(kEngine, QStringLiteral("dyno_rpm_%1").arg(i + 1));
        dyno[i].power = reader.ReadId(kEngine, QStringLiteral("dyno_power_%1").arg(i + 1));
    }
}

void EngineSetup::ReadDetails(TTxtParser& reader, Values& v)
{
    const bool twoStroke = IsTwoStroke(v.engineType);
    // Only the grid of the engine's stroke type is read; the other grid is left untouched.
    SetupGrid& grid = twoStroke ? v.twoStroke : v.fourStroke;
    const std::span<const DetailFallback> fallbacks =
        twoStroke ? std::span<const DetailFallback>(kTwoStrokeFallbacks)
                  : std::span<const DetailFallback>(kFourStrokeFallbacks);
    // Needs v.engineType and v.cylinders set beforehand. Cylinder c+1 of the file goes to column
    // c.
    for (int c = 0; c < v.cylinders; ++c) {
        const QString section = CylinderSection(kDetailsSection, c + 1);
        for (int row = 0; row < grid.RowCount(); ++row)
            grid.SetCell(row, c, reader.ReadId(section, grid.Key(row)));
        const QString jettingSection = CylinderSection(kJettingCylinderSection, c + 1);
        for (const DetailFallback& f : fallbacks) {
            for (int row = 0; row < grid.RowCount(); ++row) {
                // A fallback fills only an empty cell, so a value in the details section always
                // wins over the jetting section.
                if (grid.Key(row) == L(f.detailKey) && grid.Cell(row, c).isEmpty())
                    grid.SetCell(row, c, reader.ReadId(jettingSection, L(f.jettingKey)));
            }
        }
    }
}

bool EngineSetup::ReadValues(TTxtParser& reader, const SetupReadContext& context)
{
    // Everything is read into a fresh set of values first: the defaults question may end the read
    // (a command without a window), and nothing must have changed then.
    Values v;
    std::optional<SetupDefaults::Choice> defaults;
    // Resolved at most once, and only when the type or crankshaft count is invalid, so a complete
    // file never asks.
    auto resolveDefaults = [&] {
        if (!defaults)
            defaults = context.Defaults().Resolve();
        return *defaults;
    };

    // The basic fields are read in write order; see kBasicFields for why the two lists must match.
    for (const char* key : kBasicWriteOrder)
        v.fields.insert(L(key), reader.ReadId(kEngine, L(key)));

    if (const auto type = EngineTypeIndex(reader.ReadId(kEngine, kType)))
        v.engineType = *type;
    else
        v.engineType = resolveDefaults().engineType;

    // Example: an "engine" count of "0" or "x" falls back to the "jetting" count, and if that is
    // invalid too, to one cylinder.
    if (const auto n = ChoiceCount(reader.ReadId(kEngine, kCylinders), kMaxCylinders))
        v.cylinders = *n;
    else if (const auto j = ChoiceCount(reader.ReadId(kJetting, kCylinders), kMaxCylinders))
        v.cylinders = *j;
    else
        v.cylinders = 1;

    ReadDyno(reader, v.dyno);
    // Must come after the type and cylinder count above, which pick the grid and the number of
    // columns.
    ReadDetails(reader, v);

    // The four-stroke fields come from "engine". The four old jetting keys then fill only those
    // still empty.
    if (isFourStroke(v.engineType)) {
        for (const Field& f : kFourStrokeFields)
            v.fields.insert(L(f.key), reader.ReadId(kEngine, L(f.key)));
        for (const char* key : kOldJettingFourStrokeKeys) {
            if (v.fields.value(L(key)).isEmpty())
                v.fields.insert(L(key), reader.ReadId(kJetting, L(key)));
        }
    }

    // An invalid count takes the defaults' crankshafts; they are resolved now if the engine type
    // did not already need them.
    if (const auto k = ChoiceCount(reader.ReadId(kEngine, kCrankshafts), kMaxCrankshafts))
        v.crankshafts = *k;
    else
        v.crankshafts = resolveDefaults().crankshafts;
    Regroup(v);

    v.otherNotes = reader.ReadBlock(kEngine, kDetailsOther, kListBegin, kListEnd);

    // The setup changes only here, in one move. The signals follow, so listeners see the complete
    // values.
    mValues = std::move(v);
    Q_EMIT ShapeChanged();
    Q_EMIT DynoChanged();
    return true;
}

void EngineSetup::WriteValues(TTxtParser& writer, const SetupWriteContext&) const
{
    const Values& v = mValues;
    // The type and both counts are written first, then the basic keys.
    writer.WriteId(kType, QString::number(v.engineType));
    writer.WriteId(kCylinders, QString::number(v.cylinders));
    writer.WriteId(kCrankshafts, QString::number(v.crankshafts));
    for (const char* key : kBasicWriteOrder)
        writer.WriteId(L(key), v.fields.value(L(key)));
    // Always the numbered dyno form, every point including empty ones, so this output holds none
    // of the per-rpm keys ReadDyno checks first.
    for (size_t i = 0; i < v.dyno.size(); ++i) {
        writer.WriteId(QStringLiteral("dyno_rpm_%1").arg(i + 1), v.dyno[i].rpm);
        writer.WriteId(QStringLiteral("dyno_power_%1").arg(i + 1), v.dyno[i].power);
    }
    const bool fourStroke = isFourStroke(v.engineType);
    if (fourStroke) {
        for (const char* key : kFourStrokeWriteOrder)
            writer.WriteId(L(key), v.fields.value(L(key)));
    }
    // The notes block stays the last entry of "engine", where older readers expect it.
    if (!v.otherNotes.join(QString()).trimmed().isEmpty())
        writer.WriteBlock(kDetailsOther, kListBegin, kListEnd, v.otherNotes);

    // Every row of the grid of the engine's stroke type is written, also rows the page hides.
    const SetupGrid& grid = fourStroke ? v.fourStroke : v.twoStroke;
    // One section per cylinder in use, named as ReadDetails reads them; columns beyond the
    // cylinder count are not written.
    for (int c = 0; c < v.cylinders; ++c) {
        writer.WriteHeader(CylinderSection(kDetailsSection, c + 1));
        for (int row = 0; row < grid.RowCount(); ++row)
            writer.WriteId(grid.Key(row), grid.Cell(row, c));
    }
}

void EngineSetup::ClearValues()
{
    // Default values, regrouped so both grids match the default counts before the signals go out.
    mValues = Values();
    Regroup(mValues);
    Q_EMIT ShapeChanged();
    Q_EMIT DynoChanged();
}

} // namespace pw
