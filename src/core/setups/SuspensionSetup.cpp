/*
 * Holds the suspension category as three field lists (bike, kart, car) and two car grids: wheel
 * angles per corner, and dampers with a monoshock column in front of the corners. The vehicle's
 * layout, taken again on every read and write, decides which of them is used. Reading clears
 * everything, reads the current layout's sections, and then fills gaps from earlier layouts: flat
 * keys in section "suspension", car keys without prefix, and corner-prefixed car keys. Writing
 * emits only the current vehicle's layout and leaves out sections without values. With symmetric
 * editing on, an edit in a car grid is copied to the left/right partner column.
 */
#include "core/setups/SuspensionSetup.h"

#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/SetupStore.h"

namespace pw {

namespace {

constexpr const char* kSuspension = "suspension";
constexpr const char* kFront = "suspension_front";
constexpr const char* kRear = "suspension_rear";
constexpr const char* kFrontSusp = "front_susp";
constexpr const char* kRearSusp = "rear_susp";

// A plain text field with no unit and no side-by-side placement, shown for the vehicles in
// `vehicles`.
constexpr SetupFieldInfo Field(const char* section, const char* key, const char* group, const char* caption,
                               const char* list = nullptr, unsigned vehicles = kAllVehicles)
{
    return {section,         key,     group, caption, list,    FieldKind::Text,
            FieldUnit::None, nullptr, false, nullptr, vehicles};
}

// The first of two fields shown side by side under column heads.
constexpr SetupFieldInfo PairFirst(const char* section, const char* key, const char* group,
                                   const char* caption, const char* head, const char* list = nullptr)
{
    return {section, key, group, caption, list, FieldKind::Text, FieldUnit::None, nullptr, false, head};
}

constexpr SetupFieldInfo PairSecond(const char* section, const char* key, const char* group, const char* head,
                                    const char* list = nullptr)
{
    // The second of a pair uses its column head as its caption and sets the flag that places it
    // beside the field before it.
    return {section, key, group, head, list, FieldKind::Text, FieldUnit::None, nullptr, true, head};
}

constexpr SetupFieldInfo Sag(const char* section, const char* key, const char* group, const char* caption,
                             const char* milesCaption)
{
    // A length in millimetres, so the value is stored metric and shown in the distance unit under
    // the miles caption when miles are chosen.
    return {section, key, group, caption, nullptr, FieldKind::Text, FieldUnit::Millimetres, milesCaption};
}

// Shim stacks 1 and 2 and their comments, shown side by side.
constexpr SetupFieldInfo Shims(const char* section, const char* key, const char* group, const char* caption,
                               bool beside = false)
{
    // Stack 1 starts a row. Stack 2 and the comments set the beside flag and reuse their caption
    // as the column head; stack 2 passes no caption, so it has no head either.
    return {section,         key,
            group,           caption,
            nullptr,         FieldKind::List,
            FieldUnit::None, nullptr,
            beside,          beside ? caption : nullptr};
}

constexpr SetupFieldInfo Check(const char* section, const char* key, const char* group, const char* caption)
{
    // A check box field; the value is kept as text like every other field.
    return {section, key, group, caption, nullptr, FieldKind::Check};
}

// Fields of every vehicle that is neither kart nor car. Front and rear use the same keys and are
// told apart only by their section, "suspension_front" or "suspension_rear".
constexpr SetupFieldInfo kBikeFields[] = {
    Field(kFront, "fork_id", PW_TR_NOOP("Front"), PW_TR_NOOP("Fork ID"), "MCFrontForkID"),
    PairFirst(kFront, "compression", PW_TR_NOOP("Front"), PW_TR_NOOP("Compression"), PW_TR_NOOP("Low speed"),
              "MCFrontCompression"),
    PairSecond(kFront, "compression_fast", PW_TR_NOOP("Front"), PW_TR_NOOP("High speed"),
               "MCFrontCompressionFast"),
    PairFirst(kFront, "rebound", PW_TR_NOOP("Front"), PW_TR_NOOP("Rebound"), PW_TR_NOOP("Low speed"),
              "MCFrontRebound"),
    PairSecond(kFront, "rebound_fast", PW_TR_NOOP("Front"), PW_TR_NOOP("High speed"), "MCFrontReboundFast"),
    Field(kFront, "preload", PW_TR_NOOP("Front"), PW_TR_NOOP("Preload"), "MCFrontPreload"),
    Field(kFront, "springs", PW_TR_NOOP("Front"), PW_TR_NOOP("Springs"), "MCFrontSprings"),
    Sag(kFront, "sag_no_rider", PW_TR_NOOP("Front"), PW_TR_NOOP("Sag without rider [mm]"),
        PW_TR_NOOP("Sag without rider [in.]")),
    Sag(kFront, "sag_with_rider", PW_TR_NOOP("Front"), PW_TR_NOOP("Sag with rider [mm]"),
        PW_TR_NOOP("Sag with rider [in.]")),
    Field(kFront, "steering_damper", PW_TR_NOOP("Front"), PW_TR_NOOP("Steering damper"), "MCSteeringDamper"),
    Field(kFront, "fork_oil", PW_TR_NOOP("Front"), PW_TR_NOOP("Fork oil"), "ForkOil"),
    Field(kFront, "fork_oil_level", PW_TR_NOOP("Front"), PW_TR_NOOP("Fork oil level")),
    Field(kFront, "fork_rake", PW_TR_NOOP("Front"), PW_TR_NOOP("Fork rake"), "ForkRake"),
    Field(kFront, "fork_trail", PW_TR_NOOP("Front"), PW_TR_NOOP("Fork trail"), "ForkTrail"),
    Field(kFront, "fork_height", PW_TR_NOOP("Front"), PW_TR_NOOP("Tube height"), "ForkTubeHeight"),
    Field(kFront, "compression_adj_valve", PW_TR_NOOP("Front"), PW_TR_NOOP("Compression adj. valve"),
          "McForkCompressionAdjValue"),
    Field(kFront, "topout_spring", PW_TR_NOOP("Front"), PW_TR_NOOP("Top-out spring"), "McForkTopOutSpring"),
    Field(kFront, "bottoming_device", PW_TR_NOOP("Front"), PW_TR_NOOP("Bottoming device"),
          "McForkBottomingDevice"),
    Shims(kFront, "compression_shim_stack_1", PW_TR_NOOP("Fork compression "), nullptr),
    Shims(kFront, "compression_shim_stack_2", PW_TR_NOOP("Fork compression "), nullptr, true),
    Shims(kFront, "compression_shim_stack_comments", PW_TR_NOOP("Fork compression "), PW_TR_NOOP("Comments"),
          true),
    Shims(kFront, "rebound_shim_stack_1", PW_TR_NOOP("Fork rebound"), nullptr),
    Shims(kFront, "rebound_shim_stack_2", PW_TR_NOOP("Fork rebound"), nullptr, true),
    Shims(kFront, "rebound_shim_stack_comments", PW_TR_NOOP("Fork rebound"), PW_TR_NOOP("Comments"), true),

    Field(kRear, "shock_id", PW_TR_NOOP("Rear"), PW_TR_NOOP("Shock ID"), "MCRearShockID"),
    PairFirst(kRear, "compression", PW_TR_NOOP("Rear"), PW_TR_NOOP("Compression"), PW_TR_NOOP("Low speed"),
              "MCRearCompression"),
    PairSecond(kRear, "compression_fast", PW_TR_NOOP("Rear"), PW_TR_NOOP("High speed"),
               "MCRearCompressionFast"),
    PairFirst(kRear, "rebound", PW_TR_NOOP("Rear"), PW_TR_NOOP("Rebound"), PW_TR_NOOP("Low speed"),
              "MCRearRebound"),
    PairSecond(kRear, "rebound_fast", PW_TR_NOOP("Rear"), PW_TR_NOOP("High speed"), "MCRearReboundFast"),
    Field(kRear, "preload", PW_TR_NOOP("Rear"), PW_TR_NOOP("Preload"), "MCRearPreload"),
    Field(kRear, "springs", PW_TR_NOOP("Rear"), PW_TR_NOOP("Springs"), "MCRearSprings"),
    Sag(kRear, "sag_no_rider", PW_TR_NOOP("Rear"), PW_TR_NOOP("Sag without rider [mm]"),
        PW_TR_NOOP("Sag without rider [in.]")),
    Sag(kRear, "sag_with_rider", PW_TR_NOOP("Rear"), PW_TR_NOOP("Sag with rider [mm]"),
        PW_TR_NOOP("Sag with rider [in.]")),
    Field(kRear, "rideheight", PW_TR_NOOP("Rear"), PW_TR_NOOP("Rear ride height"), "MCRearRideHeight"),
    Field(kRear, "swingarm_pivot_pos", PW_TR_NOOP("Rear"), PW_TR_NOOP("Swingarm pivot pos."),
          "SwingarmPivotPos"),
    Field(kRear, "axle_to_swingarm_distance", PW_TR_NOOP("Rear"), PW_TR_NOOP("Axle to swing distance"),
          "AxleToSwingDistance"),
    Field(kRear, "rear_link", PW_TR_NOOP("Rear"), PW_TR_NOOP("Suspension link"), "RearSuspensionLink"),
    Field(kRear, "shock_oil", PW_TR_NOOP("Rear"), PW_TR_NOOP("Shock oil"), "RearMCShockOil"),
    Field(kRear, "shock_free_length", PW_TR_NOOP("Rear"), PW_TR_NOOP("Rear shock free length")),
    Field(kRear, "compression_adj_valve", PW_TR_NOOP("Rear"), PW_TR_NOOP("Compression adj. valve"),
          "McRearShockCompressionAdjValue"),
    Field(kRear, "topout_spring", PW_TR_NOOP("Rear"), PW_TR_NOOP("Top-out spring"),
          "McRearShockTopOutSpring"),
    Field(kRear, "bottoming_device", PW_TR_NOOP("Rear"), PW_TR_NOOP("Bottoming device"),
          "McRearShockBottomingDevice"),
    Field(kRear, "nitrogen_pressure", PW_TR_NOOP("Rear"), PW_TR_NOOP("Shock nitrogen pressure"),
          "RearMCShockNitrogenPressure"),
    Field(kRear, "ifp_position", PW_TR_NOOP("Rear"), PW_TR_NOOP("IFP Position"), "McRearIFPPosition"),
    Shims(kRear, "compression_shim_stack_1", PW_TR_NOOP("Rear compression "), nullptr),
    Shims(kRear, "compression_shim_stack_2", PW_TR_NOOP("Rear compression "), nullptr, true),
    Shims(kRear, "compression_shim_stack_comments", PW_TR_NOOP("Rear compression "), PW_TR_NOOP("Comments"),
          true),
    Shims(kRear, "rebound_shim_stack_1", PW_TR_NOOP("Rear rebound"), nullptr),
    Shims(kRear, "rebound_shim_stack_2", PW_TR_NOOP("Rear rebound"), nullptr, true),
    Shims(kRear, "rebound_shim_stack_comments", PW_TR_NOOP("Rear rebound"), PW_TR_NOOP("Comments"), true),

    // Read and written for motorcycles too; only the sidecar's page shows them.
    Field(kSuspension, "side_toein", PW_TR_NOOP("Side"), PW_TR_NOOP("Toe-in"), "SideToeIn", kSidecarBit),
    Field(kSuspension, "side_toeout", PW_TR_NOOP("Side"), PW_TR_NOOP("Toe-out"), "SideToeOut", kSidecarBit),
};

// Kart fields live in the same front and rear sections as the bike's, under keys that start with
// "kart_".
constexpr SetupFieldInfo kKartFields[] = {
    Field(kFront, "kart_caster", PW_TR_NOOP("Front"), PW_TR_NOOP("Caster"), "KartFrontCaster"),
    Field(kFront, "kart_torsionbar", PW_TR_NOOP("Front"), PW_TR_NOOP("Torsion bar"), "KartFrontTorsionBar"),
    Field(kFront, "kart_toein", PW_TR_NOOP("Front"), PW_TR_NOOP("Toe-in")),
    Field(kFront, "kart_toeout", PW_TR_NOOP("Front"), PW_TR_NOOP("Toe-out")),
    Field(kFront, "kart_rideheight", PW_TR_NOOP("Front"), PW_TR_NOOP("Ride height")),
    Field(kFront, "kart_wheel_track", PW_TR_NOOP("Front"), PW_TR_NOOP("Wheel track")),
    PairFirst(kFront, "kart_fl_camber", PW_TR_NOOP("Front"), PW_TR_NOOP("Camber"), PW_TR_NOOP("Left")),
    PairSecond(kFront, "kart_fr_camber", PW_TR_NOOP("Front"), PW_TR_NOOP("Right")),

    Field(kRear, "kart_toein", PW_TR_NOOP("Rear"), PW_TR_NOOP("Toe-in")),
    Field(kRear, "kart_toeout", PW_TR_NOOP("Rear"), PW_TR_NOOP("Toe-out")),
    Field(kRear, "kart_rideheight", PW_TR_NOOP("Rear"), PW_TR_NOOP("Ride height")),
    Field(kRear, "kart_wheel_track", PW_TR_NOOP("Rear"), PW_TR_NOOP("Wheel track")),
    Field(kRear, "kart_torsionbar", PW_TR_NOOP("Rear"), PW_TR_NOOP("Torsion bar"), "KartRearTorsionBar"),
    Field(kRear, "kart_axle_diameter", PW_TR_NOOP("Rear"), PW_TR_NOOP("Axle diameter"),
          "KartRearAxleDiameter"),
    Field(kRear, "kart_axle_stiffness", PW_TR_NOOP("Rear"), PW_TR_NOOP("Axle stiffness"),
          "KartRearAxleStiffness"),
    PairFirst(kRear, "kart_rl_camber", PW_TR_NOOP("Rear"), PW_TR_NOOP("Camber"), PW_TR_NOOP("Left")),
    PairSecond(kRear, "kart_rr_camber", PW_TR_NOOP("Rear"), PW_TR_NOOP("Right")),
};

// In the order of SuspensionSetup::CarField.
constexpr SetupFieldInfo kCarFields[] = {
    Check(kSuspension, "f_mono_enabled", PW_TR_NOOP("Damper settings"), PW_TR_NOOP("Front Monoshock")),
    Field(kSuspension, "f_brakebias", nullptr, PW_TR_NOOP("Front brake bias")),
    Field(kSuspension, "car_susp_other", nullptr, PW_TR_NOOP("Other")),
    Check(kSuspension, "car_susp_symmetric", PW_TR_NOOP("Wheel angles"), PW_TR_NOOP("Symmetric editing")),
    Field(kFrontSusp, "f_rollbar", PW_TR_NOOP("Front"), PW_TR_NOOP("Roll bar")),
    Field(kFrontSusp, "f_rideheight", PW_TR_NOOP("Front"), PW_TR_NOOP("Ride height")),
    Field(kRearSusp, "r_rollbar", PW_TR_NOOP("Rear"), PW_TR_NOOP("Roll bar")),
    Field(kRearSusp, "r_rideheight", PW_TR_NOOP("Rear"), PW_TR_NOOP("Ride height")),
};

// Rows of the car's angle grid: they have no unit, so cells are shown exactly as stored.
constexpr SetupGridItem kAngleRows[] = {
    {PW_TR_NOOP("Camber"), "camber", "CamberKey"},
    {PW_TR_NOOP("Caster"), "caster", "CasterKey"},
    {PW_TR_NOOP("Bump steer"), "bump_steer", "BumpsteerKey"},
    {PW_TR_NOOP("Toe-in"), "toein", "ToeInKey"},
    {PW_TR_NOOP("Toe-out"), "toeout", "ToeOutKey"},
};

// Rows of the car's damper grid; the keys double as the suffixes of the earliest flat car layout.
constexpr SetupGridItem kDamperRows[] = {
    {PW_TR_NOOP("Spring"), "spring", "SpringKey"},
    {PW_TR_NOOP("Preload"), "spring_preload", "SpringPreloadKey"},
    {PW_TR_NOOP("Bump (slow)"), "bump_slow", "BumpSlowKey"},
    {PW_TR_NOOP("Bump (fast)"), "bump_fast", "BumpFastKey"},
    {PW_TR_NOOP("Rebound (slow)"), "rebound_slow", "ReboundSlowKey"},
    {PW_TR_NOOP("Rebound (fast)"), "rebound_fast", "ReboundFastKey"},
};

// Angle columns, one per corner, each stored in that corner's section.
constexpr SetupGridColumn kCornerColumns[] = {
    {PW_TR_NOOP("FL"), "front_left_susp"},
    {PW_TR_NOOP("FR"), "front_right_susp"},
    {PW_TR_NOOP("RL"), "rear_left_susp"},
    {PW_TR_NOOP("RR"), "rear_right_susp"},
};

// Damper columns: the monoshock column is stored in "front_susp" and shares it with the front roll
// bar and ride height. The corner columns share their sections with the angle grid, so WriteCar
// writes both grids under one heading per corner.
constexpr SetupGridColumn kDamperColumns[] = {
    {PW_TR_NOOP("Front"), kFrontSusp},      {PW_TR_NOOP("FL"), "front_left_susp"},
    {PW_TR_NOOP("FR"), "front_right_susp"}, {PW_TR_NOOP("RL"), "rear_left_susp"},
    {PW_TR_NOOP("RR"), "rear_right_susp"},
};

// Where a key of an earlier layout goes: from section "suspension" into the field `key` of `section`.
struct FlatKey {
    // The key as the earlier layout stored it in section "suspension".
    const char* flat;
    // The section of the current field that receives the value.
    const char* section;
    // The key of that field within the section.
    const char* key;
};

// Earlier bike keys carried their end as a suffix, such as "compression_front", where the current
// layout uses the section instead.
constexpr FlatKey kBikeFlatKeys[] = {
    {"compression_front", kFront, "compression"},
    {"rebound_front", kFront, "rebound"},
    {"preload_front", kFront, "preload"},
    {"springs_front", kFront, "springs"},
    {"sag_no_rider_front", kFront, "sag_no_rider"},
    {"sag_with_rider_front", kFront, "sag_with_rider"},
    {"compression_rear", kRear, "compression"},
    {"rebound_rear", kRear, "rebound"},
    {"preload_rear", kRear, "preload"},
    {"springs_rear", kRear, "springs"},
    {"sag_no_rider_rear", kRear, "sag_no_rider"},
    {"sag_with_rider_rear", kRear, "sag_with_rider"},
    {"fork_oil", kFront, "fork_oil"},
    {"fork_oil_level", kFront, "fork_oil_level"},
    {"fork_rake", kFront, "fork_rake"},
    {"fork_trail", kFront, "fork_trail"},
    {"fork_height", kFront, "fork_height"},
    {"rear_rideheight", kRear, "rideheight"},
    // The earlier layout stored these two crosswise; they are read back into the field each meant.
    {"axle_to_swingarm_distance", kRear, "swingarm_pivot_pos"},
    {"swingarm_pivot_pos", kRear, "axle_to_swingarm_distance"},
    {"steering_damper", kFront, "steering_damper"},
    {"side_toein", kSuspension, "side_toein"},
    {"side_toeout", kSuspension, "side_toeout"},
};

// Earlier kart keys marked the end with "f_" or "r_" inside the key; camber keys keep their names
// and only change section.
constexpr FlatKey kKartFlatKeys[] = {
    {"kart_f_caster", kFront, "kart_caster"},
    {"kart_f_torsionbar", kFront, "kart_torsionbar"},
    {"kart_f_toein", kFront, "kart_toein"},
    {"kart_f_toeout", kFront, "kart_toeout"},
    {"kart_f_rideheight", kFront, "kart_rideheight"},
    {"kart_f_wheel_track", kFront, "kart_wheel_track"},
    {"kart_fl_camber", kFront, "kart_fl_camber"},
    {"kart_fr_camber", kFront, "kart_fr_camber"},
    {"kart_r_toein", kRear, "kart_toein"},
    {"kart_r_toeout", kRear, "kart_toeout"},
    {"kart_r_rideheight", kRear, "kart_rideheight"},
    {"kart_r_wheel_track", kRear, "kart_wheel_track"},
    {"kart_r_torsionbar", kRear, "kart_torsionbar"},
    {"kart_r_axle_diameter", kRear, "kart_axle_diameter"},
    {"kart_r_axle_stiffness", kRear, "kart_axle_stiffness"},
    {"kart_rl_camber", kRear, "kart_rl_camber"},
    {"kart_rr_camber", kRear, "kart_rr_camber"},
};

// Used only when neither car grid found values in the current or prefix-free sections.
constexpr FlatKey kCarFlatFields[] = {
    {"f_rollbar", kFrontSusp, "f_rollbar"},
    {"f_rideheight", kFrontSusp, "f_rideheight"},
    {"r_rollbar", kRearSusp, "r_rollbar"},
    {"r_rideheight", kRearSusp, "r_rideheight"},
};

// The column prefixes of the earlier car layout, in the angle grid's column order.
constexpr const char* kCornerPrefixes[] = {"fl_", "fr_", "rl_", "rr_"};

// The order in which keys appear inside a corner section; the damper keys follow the angle keys
// under the same heading.
constexpr const char* kAngleWriteOrder[] = {"camber", "caster", "bump_steer", "toein", "toeout"};
constexpr const char* kDamperWriteOrder[] = {"spring",    "spring_preload", "bump_slow",
                                             "bump_fast", "rebound_slow",   "rebound_fast"};

// The key and section constants are ASCII, so reading them as Latin-1 keeps them as written.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Fills the fields the earlier layout names, leaving those that already hold something: a file with
// values in both layouts keeps every value of the current one.
void ReadFlatKeys(TTxtParser& reader, SetupFieldList& fields, std::span<const FlatKey> keys)
{
    for (const FlatKey& k : keys) {
        // A mapping whose section and key are not in this list is ignored (Find gives -1).
        const int field = fields.Find(S(k.section), S(k.key));
        // Only empty or blank fields take the old value, so values already read from the current
        // layout win.
        if (field >= 0 && fields.Value(field).trimmed().isEmpty())
            fields.SetValue(field, reader.ReadId(S(kSuspension), S(k.flat)));
    }
}

bool IsPlain(const SetupFieldInfo& info)
{
    // Text and check box fields count as plain; list fields (the shim stacks) do not.
    return info.kind == FieldKind::Text || info.kind == FieldKind::Check;
}

// Writes a section of the list, with its heading when it is not the category's first section; a
// section without values is left out.
void WriteListSection(TTxtParser& writer, const SetupFieldList& fields, const char* section)
{
    // A section with no values is left out completely, heading included.
    if (!fields.SectionHasValues(S(section)))
        return;
    writer.WriteHeader(S(section));
    fields.WriteSection(writer, S(section));
}

} // namespace

// Every list and grid exists whatever the vehicle; each read and write uses only the ones of the
// current layout.
SuspensionSetup::SuspensionSetup(QObject* parent)
    : SetupCategory(SetupCategoryId::Suspension, parent), mBike(kBikeFields), mKart(kKartFields),
      mCar(kCarFields), mAngles(kAngleRows, kCornerColumns), mDampers(kDamperRows, kDamperColumns)
{
}

// Kart and car have layouts of their own; every other vehicle kind reads and writes the bike
// layout.
SuspensionSetup::Layout SuspensionSetup::LayoutOf(const VehicleType& vehicle)
{
    switch (vehicle.kind) {
    case VehicleKind::Kart:
        return Layout::Kart;
    case VehicleKind::Car:
        return Layout::Car;
    default:
        return Layout::Bike;
    }
}

bool SuspensionSetup::DamperColumnShown(int column) const
{
    // The monoshock column is shown only while front monoshock is on.
    if (column == kMonoshockColumn)
        return FrontMonoshock();
    // FL and FR (columns 1 and 2) are hidden while the monoshock replaces them.
    if (column == 1 || column == 2)
        return !FrontMonoshock();
    // RL and RR (columns 3 and 4) are always shown; any column outside the grid gives false.
    return column > 2 && column < mDampers.ColumnCount();
}

int SuspensionSetup::MirrorColumn(CarGrid grid, int column)
{
    // Corner columns: FL, FR, RL, RR; the damper grid has the monoshock before them.
    const int corner = grid == CarGrid::Dampers ? column - 1 : column;
    // The damper grid's monoshock column gives corner -1 and has no mirror, and neither does
    // anything past RR.
    if (corner < 0 || corner > 3)
        return -1;
    // Flipping the lowest bit swaps left and right: FL 0 ↔ FR 1, RL 2 ↔ RR 3. In the damper grid
    // column 3 (RL) becomes corner 2, then 3, then column 4 (RR).
    const int mirror = corner ^ 1;
    return grid == CarGrid::Dampers ? mirror + 1 : mirror;
}

bool SuspensionSetup::EditCarCell(CarGrid grid, int row, int column, const QString& text)
{
    SetupValueGrid& g = Grid(grid);
    // Car grid rows have no unit, so the text is taken in metric. Only a real change goes on to
    // the mirror.
    if (!g.Edit(row, column, text, false))
        return false;
    const int mirror = MirrorColumn(grid, column);
    // The already stored text is copied rather than the typed one, so both cells hold the same
    // stored value.
    if (SymmetricEditing() && mirror >= 0)
        g.SetCell(row, mirror, g.Cell(row, column));
    return true;
}

bool SuspensionSetup::ReadValues(TTxtParser& reader, const SetupReadContext& context)
{
    // Clearing first means that lists of layouts not read here, and fields missing from the file,
    // carry nothing over from an earlier setup.
    ClearValues();
    switch (LayoutOf(context.Environment().vehicle)) {
    case Layout::Bike:
        ReadBike(reader);
        break;
    case Layout::Kart:
        ReadKart(reader);
        break;
    case Layout::Car:
        ReadCar(reader);
        break;
    }
    // Suspension values never refuse to load; a file without these sections simply leaves the
    // category empty.
    return true;
}

void SuspensionSetup::ReadBike(TTxtParser& reader)
{
    mBike.Read(reader);
    // The side wheel's keys are the same in both layouts, so only fork and shock tell the layouts
    // apart. Shim stacks are kept when the plain fields come from the earlier layout.
    const bool current = mBike.AnyText([](const SetupFieldInfo& info) {
        // Side toe keys sit in "suspension" in both layouts and shim stacks are not plain, so
        // neither of them counts as proof of the current layout.
        return IsPlain(info) && QLatin1String(info.section) != QLatin1String(kSuspension);
    });
    // With no plain front or rear text, the file is taken to be of the earlier layout, and its
    // flat keys fill the empty fields. Shim stacks already read are kept.
    if (!current)
        ReadFlatKeys(reader, mBike, kBikeFlatKeys);
}

void SuspensionSetup::ReadKart(TTxtParser& reader)
{
    mKart.Read(reader);
    // Kart fields have no keys shared between layouts, so any text at all marks the current
    // layout.
    if (!mKart.AnyText())
        ReadFlatKeys(reader, mKart, kKartFlatKeys);
}

void SuspensionSetup::ReadCar(TTxtParser& reader)
{
    // The field list first, then both grids from the corner sections and "front_susp"; the
    // fallbacks below look at what these left empty.
    mCar.Read(reader);
    mAngles.ReadColumns(reader);
    mDampers.ReadColumns(reader);
    // Roll bar and ride height once stood in "front_susp" and "rear_susp" without their prefix.
    const struct {
        int field;
        const char* section;
        const char* key;
    } older[] = {{kFrontRollBar, kFrontSusp, "rollbar"},
                 {kFrontRideHeight, kFrontSusp, "rideheight"},
                 {kRearRollBar, kRearSusp, "rollbar"},
                 {kRearRideHeight, kRearSusp, "rideheight"}};
    for (const auto& o : older) {
        // An unprefixed old key is read only for a field the current "f_"/"r_" key left blank.
        if (mCar.Value(o.field).trimmed().isEmpty())
            mCar.SetValue(o.field, reader.ReadId(S(o.section), S(o.key)));
    }
    // If either grid already holds a value, the file is not of the earliest layout and its flat
    // keys are not looked at.
    if (!mAngles.IsEmpty() || !mDampers.IsEmpty())
        return;
    const QString suspension = S(kSuspension);
    for (int r = 0; r < mDampers.RowCount(); ++r) {
        const QString key = S(mDampers.Row(r).key);
        // The earliest layout kept the monoshock as "f_mono_" plus the damper key in "suspension",
        // for example "f_mono_bump_slow".
        mDampers.SetCell(r, kMonoshockColumn, reader.ReadId(suspension, QStringLiteral("f_mono_") + key));
        for (int corner = 0; corner < 4; ++corner)
            mDampers.SetCell(r, corner + 1, reader.ReadId(suspension, S(kCornerPrefixes[corner]) + key));
    }
    for (int r = 0; r < mAngles.RowCount(); ++r) {
        const QString key = S(mAngles.Row(r).key);
        for (int corner = 0; corner < 4; ++corner)
            mAngles.SetCell(r, corner, reader.ReadId(suspension, S(kCornerPrefixes[corner]) + key));
    }
    // Flat car fields fill roll bar and ride height only where both later layouts left them empty.
    ReadFlatKeys(reader, mCar, kCarFlatFields);
}

void SuspensionSetup::WriteValues(TTxtParser& writer, const SetupWriteContext& context) const
{
    switch (LayoutOf(context.Environment().vehicle)) {
    case Layout::Bike:
        // The bike's "suspension" section (the side toe values) is written with no heading here;
        // front and rear follow, each with its heading.
        mBike.WriteSection(writer, S(kSuspension));
        WriteListSection(writer, mBike, kFront);
        WriteListSection(writer, mBike, kRear);
        break;
    case Layout::Kart:
        // Karts write no "suspension" section; their fields live only in the front and rear
        // sections.
        WriteListSection(writer, mKart, kFront);
        WriteListSection(writer, mKart, kRear);
        break;
    case Layout::Car:
        WriteCar(writer);
        break;
    }
}

void SuspensionSetup::WriteCar(TTxtParser& writer) const
{
    // Check boxes, brake bias and the other text come first, in "suspension" with no heading here.
    mCar.WriteSection(writer, S(kSuspension));
    for (int corner = 0; corner < mAngles.ColumnCount(); ++corner) {
        // The damper column of corner c is c + 1 because the monoshock column comes first. A
        // corner is left out only when both of its grid columns are empty.
        if (mAngles.ColumnIsEmpty(corner) && mDampers.ColumnIsEmpty(corner + 1))
            continue;
        writer.WriteHeader(S(mAngles.Column(corner).section));
        mAngles.WriteColumn(writer, corner, kAngleWriteOrder);
        mDampers.WriteColumn(writer, corner + 1, kDamperWriteOrder);
    }
    // "front_susp" is written when the monoshock column or the front roll bar or ride height holds
    // something, with the monoshock damper keys ahead of those fields.
    if (!mDampers.ColumnIsEmpty(kMonoshockColumn) || mCar.SectionHasValues(S(kFrontSusp))) {
        writer.WriteHeader(S(kFrontSusp));
        mDampers.WriteColumn(writer, kMonoshockColumn, kDamperWriteOrder);
        mCar.WriteSection(writer, S(kFrontSusp));
    }
    // The rear roll bar and ride height get their own section only when one of them has a value.
    WriteListSection(writer, mCar, kRearSusp);
}

void SuspensionSetup::ClearValues()
{
    // All five are cleared, whichever layout is current, so a later vehicle change finds no stale
    // values.
    mBike.Clear();
    mKart.Clear();
    mCar.Clear();
    mAngles.Clear();
    mDampers.Clear();
}

} // namespace pw
