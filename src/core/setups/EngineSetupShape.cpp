/*
 * Holds the fixed row tables of the two engine detail grids and the jetting grid, and turns an
 * engine type and the cylinder and crankshaft counts into what the pages show. ShapeOfEngineType
 * maps a type index onto four visibility flags through the EngineType predicates, and the row
 * tests build on it or on the same predicates. CrankshaftGroups splits the cylinder columns into
 * runs of equal width. CrankshaftMerges crosses those runs with the rows that belong to a whole
 * crankshaft to give a detail grid's cell merges. The tables' row order fixes the indices used by
 * kFirstIntakeRow, kFirstInjectionRow and the crank row lists.
 */
#include "core/setups/EngineSetupShape.h"

#include "core/foundation/Translate.h"
#include "core/setups/EngineType.h"

#include <array>

namespace pw {

namespace {

// Group captions are shared by the tables.
#define PW_CRANK PW_TR_NOOP("Crankshaft")
#define PW_CYL PW_TR_NOOP("Cylinder")
#define PW_PISTON PW_TR_NOOP("Piston")
#define PW_HEAD PW_TR_NOOP("Head")

// Row order fixes indices used elsewhere: rows 22 and 23 are the intake rows marked by
// kFirstIntakeRow, and rows 0, 1 and 4 are the ones merged across a crankshaft group.
const std::array<SetupGridRow, kTwoStrokeDetailRowCount> kTwoStroke = {{
    {PW_CRANK, PW_TR_NOOP("Crankshaft"), "crankshaft", "CrankshaftKey"},
    {PW_CRANK, PW_TR_NOOP("Crankshaft end play"), "crankshaft_endplay", "CrankShaftEndPlayKey"},
    {PW_CRANK, PW_TR_NOOP("Connecting rod"), "connecting_rod", "ConnectingRodKey"},
    {PW_CRANK, PW_TR_NOOP("Crankshaft bearing"), "crankshaft_bearing", "CrankshaftBearingKey"},
    {PW_CRANK, PW_TR_NOOP("Crankshaft shims"), "crankshaft_shims", "CrankshaftShimsKey"},
    {PW_CYL, PW_TR_NOOP("Cylinder"), "cylinder", "CylinderKey"},
    {PW_CYL, PW_TR_NOOP("Cylinder size"), "cylinder_size", "CylinderSizeKey"},
    {PW_CYL, PW_TR_NOOP("Base gasket"), "cylinder_base_gasket", "BaseGasketKey"},
    {PW_CYL, PW_TR_NOOP("Deck height"), "cylinder_deck_height", "DeckHeightKey"},
    {PW_CYL, PW_TR_NOOP("Exhaust valve"), "cylinder_exhaust_valve", "ExhaustValveKey"},
    {PW_CYL, PW_TR_NOOP("Exhaust valve clearance"), "cylinder_exhaust_valve_clearance",
     "ExhaustValveClearanceKey"},
    {PW_CYL, PW_TR_NOOP("Exhaust flange"), "cylinder_exhaust_flange", "ExhaustFlangeKey"},
    {PW_CYL, PW_TR_NOOP("Exhaust flange gasket"), "cylinder_exhaust_flange_gasket", "ExhaustFlangeGasketKey"},
    {PW_PISTON, PW_TR_NOOP("Piston"), "piston", "PistonKey"},
    {PW_PISTON, PW_TR_NOOP("Piston size"), "piston_size", "PistonSizeKey"},
    {PW_PISTON, PW_TR_NOOP("Piston clearance"), "piston_clearance", "PistonClearanceKey"},
    {PW_PISTON, PW_TR_NOOP("Piston ring"), "piston_ring", "PistonRingKey"},
    {PW_PISTON, PW_TR_NOOP("Piston ring end gap"), "piston_ring_clearance_endgap",
     "PistonClearanceEndGapKey"},
    {PW_PISTON, PW_TR_NOOP("Needle cage"), "piston_needle_cage", "PistonNeedleCageKey"},
    {PW_PISTON, PW_TR_NOOP("Piston pin"), "piston_pin", "PistonPinKey"},
    {PW_HEAD, PW_TR_NOOP("Head"), "head", "HeadKey"},
    {PW_HEAD, PW_TR_NOOP("Squish"), "head_squish", "HeadSquishKey"},
    {PW_TR_NOOP("Intake"), PW_TR_NOOP("Disc valve timing"), "intake_disc_valve_timing", "DiscValveTimingKey"},
    {PW_TR_NOOP("Intake"), PW_TR_NOOP("Reed valves"), "intake_reed_valves", "ReedValvesKey"},
}};

// Most keys match the two-stroke table, so a key such as "piston" or "cylinder_size" names the
// same part in both grids; only row 0 is merged per crankshaft here.
const std::array<SetupGridRow, kFourStrokeDetailRowCount> kFourStroke = {{
    {PW_CRANK, PW_TR_NOOP("Crankshaft"), "crankshaft", "CrankshaftKey"},
    {PW_CRANK, PW_TR_NOOP("Crankshaft bearing"), "crankshaft_bearing", "CrankshaftBearingKey"},
    {PW_CRANK, PW_TR_NOOP("Connecting rod"), "connecting_rod", "ConnectingRodKey"},
    {PW_CRANK, PW_TR_NOOP("Connecting rod bearing"), "connecting_rod_bearing", "ConnectingRodBearingKey"},
    {PW_CYL, PW_TR_NOOP("Cylinder"), "cylinder", "CylinderKey"},
    {PW_CYL, PW_TR_NOOP("Cylinder size"), "cylinder_size", "CylinderSizeKey"},
    {PW_CYL, PW_TR_NOOP("Base gasket"), "cylinder_base_gasket", "BaseGasketKey"},
    {PW_CYL, PW_TR_NOOP("Deck height"), "cylinder_deck_height", "DeckHeightKey"},
    {PW_PISTON, PW_TR_NOOP("Piston"), "piston", "PistonKey"},
    {PW_PISTON, PW_TR_NOOP("Piston size"), "piston_size", "PistonSizeKey"},
    {PW_PISTON, PW_TR_NOOP("Piston clearance"), "piston_clearance", "PistonClearanceKey"},
    {PW_PISTON, PW_TR_NOOP("Piston ring"), "piston_ring", "PistonRingKey"},
    {PW_PISTON, PW_TR_NOOP("Piston ring end gap"), "piston_ring_clearance_endgap",
     "PistonClearanceEndGapKey"},
    {PW_PISTON, PW_TR_NOOP("Piston pin"), "piston_pin", "PistonPinKey"},
    {PW_HEAD, PW_TR_NOOP("Head"), "head", "HeadKey"},
    {PW_HEAD, PW_TR_NOOP("Intake valve"), "intake_valve", "HeadIntakeValveKey"},
    {PW_HEAD, PW_TR_NOOP("Exhaust valve"), "exhaust_valve", "HeadExhaustValveKey"},
    {PW_HEAD, PW_TR_NOOP("Intake valve spring"), "intake_valve_spring", "HeadIntakeValveSpringKey"},
    {PW_HEAD, PW_TR_NOOP("Exhaust valve spring"), "exhaust_valve_spring", "HeadExhaustValveSpringKey"},
    {PW_HEAD, PW_TR_NOOP("Intake valve/piston clearance"), "intake_valve_piston_clearance",
     "HeadIntakeValvePistonClearanceKey"},
    {PW_HEAD, PW_TR_NOOP("Exhaust valve/piston clearance"), "exhaust_valve_piston_clearance",
     "HeadExhaustValvePistonClearanceKey"},
}};

// The jetting grid has no groups. Several rows keep list names that differ from their captions: those
// names are what users' stored lists are filed under.
const std::array<SetupGridRow, kJettingRowCount> kJetting = {{
    {"", PW_TR_NOOP("Carburator"), "carburator", "CarburatorKey"},
    {"", PW_TR_NOOP("Main jet"), "main_jet", "MainJetKey"},
    {"", PW_TR_NOOP("Power jet"), "power_jet", "PilotJetKey"},
    {"", PW_TR_NOOP("Needle"), "needle", "NeedleJetKey"},
    {"", PW_TR_NOOP("Needle clip position"), "needle_clip", "PowerJetKey"},
    {"", PW_TR_NOOP("Needle jet"), "needle_jet", "NeedleKey"},
    {"", PW_TR_NOOP("Pilot jet (Slow jet)"), "pilot_jet", "NeedleClipKey"},
    {"", PW_TR_NOOP("Air screw"), "air_screw", "AirScrewKey"},
    {"", PW_TR_NOOP("Throttle slide"), "slide", "ThrottleSlideKey"},
    {"", PW_TR_NOOP("Float level"), "float_level", "FloatLevelKey"},
    {"", PW_TR_NOOP("Injector"), "injector", "FuelPressureKey"},
    {"", PW_TR_NOOP("Fuel pressure"), "fuel_pressure", "InjectorKey"},
    {"", PW_TR_NOOP("Other"), "other", "JettingOtherKey"},
}};

#undef PW_CRANK
#undef PW_CYL
#undef PW_PISTON
#undef PW_HEAD

constexpr int kFirstInjectionRow = 10; // "Injector", "Fuel pressure"
// Row 12 is shown for every engine type, carburetted or injected.
constexpr int kJettingOtherRow = 12;

// Two-stroke: "Crankshaft", "Crankshaft end play", "Crankshaft shims"; four-stroke: "Crankshaft".
constexpr std::array<int, 3> kTwoStrokeCrankRows = {0, 1, 4};
// Rows left out of these lists, such as "Connecting rod" in both grids, keep one cell per cylinder
// even inside a crankshaft group.
constexpr std::array<int, 1> kFourStrokeCrankRows = {0};

} // namespace

std::span<const SetupGridRow> TwoStrokeDetailRows()
{
    return kTwoStroke;
}

std::span<const SetupGridRow> FourStrokeDetailRows()
{
    return kFourStroke;
}

std::span<const SetupGridRow> JettingRows()
{
    return kJetting;
}

// kNoEngineType returns the struct's defaults. Type 0 gives premix, the two-stroke grid and the
// intake rows; type 2 gives premix and the two-stroke grid without intake rows; types 1 and 3 give
// only the four-stroke grid. Any other value makes all four flags false.
EngineShape ShapeOfEngineType(int engineType)
{
    EngineShape s;
    if (engineType == kNoEngineType)
        return s;
    s.premixFields = IsTwoStroke(engineType);
    s.twoStrokeDetails = IsTwoStroke(engineType);
    s.intakeRows = IsTwoStrokeCarb(engineType);
    s.fourStrokeDetails = isFourStroke(engineType);
    return s;
}

// False for every row when the type has no two-stroke grid, which covers both four-stroke types,
// and for indices outside the table. Rows 0 to 21 show for types 0 and 2 and for kNoEngineType;
// rows 22 and 23 show only for type 0.
bool TwoStrokeRowShown(int engineType, int row)
{
    const EngineShape s = ShapeOfEngineType(engineType);
    if (!s.twoStrokeDetails || row < 0 || row >= kTwoStrokeDetailRowCount)
        return false;
    return row < kFirstIntakeRow || s.intakeRows;
}

// Carburettor rows 0 to 9 and injection rows 10 and 11 are exclusive: types 0 and 1 show rows 0 to
// 9, types 2 and 3 show rows 10 and 11, and both show row 12. kNoEngineType shows all thirteen.
bool JettingRowShown(int engineType, int row)
{
    if (row < 0 || row >= kJettingRowCount)
        return false;
    if (engineType == kNoEngineType || row == kJettingOtherRow)
        return true;
    const bool injected = IsTwoStrokeFI(engineType) || isFourStrokeFI(engineType);
    return injected == (row >= kFirstInjectionRow);
}

std::vector<CrankshaftGroup> CrankshaftGroups(int cylinders, int crankshafts)
{
    std::vector<CrankshaftGroup> groups;
    // Crankshafts at or above the cylinder count give no groups, so with 4 cylinders on 4
    // crankshafts every cylinder keeps its own cells.
    if (cylinders < 1 || crankshafts < 1 || crankshafts >= cylinders)
        return groups;
    // n / k rounded to the nearest whole number, halves to the even one.
    int span = cylinders / crankshafts;
    const int twiceRest = 2 * (cylinders % crankshafts);
    // 6 cylinders on 4 crankshafts: 6 / 4 is 1 rest 2, twiceRest 4 equals 4 and span 1 is odd, so
    // span becomes 2, giving {0,2}, {2,2}, {4,2}; the fourth group would start at 6 and is
    // dropped. 5 on 2: span 2 is even and stays, leaving cylinder 5 unmerged.
    if (twiceRest > crankshafts || (twiceRest == crankshafts && span % 2 == 1))
        ++span;
    for (int j = 0; j < crankshafts; ++j) {
        const int first = j * span;
        if (first >= cylinders)
            break;
        const int width = std::min(span, cylinders - first);
        // 3 cylinders on 2 crankshafts: span rounds up to 2, so the second group would start at
        // column 2 with width 1 and is skipped.
        if (width >= 2)
            groups.push_back({first, width});
    }
    return groups;
}

std::span<const int> CrankshaftRows(bool twoStroke)
{
    // Both spans view static arrays, so callers may keep them.
    if (twoStroke)
        return kTwoStrokeCrankRows;
    return kFourStrokeCrankRows;
}

// One merge per group and crank row: a two-stroke grid with 6 cylinders and 4 crankshafts gets 3
// groups times 3 rows, 9 merges; the four-stroke grid gets 3.
std::vector<CellMerge> CrankshaftMerges(bool twoStroke, int cylinders, int crankshafts)
{
    std::vector<CellMerge> merges;
    for (const CrankshaftGroup& g : CrankshaftGroups(cylinders, crankshafts)) {
        for (const int row : CrankshaftRows(twoStroke))
            merges.push_back({row, g.column, g.width});
    }
    return merges;
}

} // namespace pw
