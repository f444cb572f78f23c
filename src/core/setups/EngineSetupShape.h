// How the engine type and the cylinder and crankshaft counts shape the engine and jetting pages: the
// rows of the two detail grids and of the jetting grid, which of them an engine type shows, and which
// cylinders share a crankshaft.
#pragma once

#include "core/setups/SetupGrid.h"

#include <span>
#include <vector>

namespace pw {

inline constexpr int kMaxCylinders = 16;
inline constexpr int kTwoStrokeDetailRowCount = 24;
inline constexpr int kFourStrokeDetailRowCount = 21;
inline constexpr int kJettingRowCount = 13;

std::span<const SetupGridRow> TwoStrokeDetailRows();
std::span<const SetupGridRow> FourStrokeDetailRows();
std::span<const SetupGridRow> JettingRows();

// The two intake rows of the two-stroke grid ("Disc valve timing", "Reed valves"): only a carburetted
// two-stroke has them.
inline constexpr int kFirstIntakeRow = 22;

struct EngineShape {
    bool premixFields = true;      // "Premix oil", "Premix ratio"
    bool twoStrokeDetails = true;  // the two-stroke detail grid
    bool intakeRows = false;       // its two intake rows
    bool fourStrokeDetails = true; // the four-stroke detail grid and the eight four-stroke fields
};

// kNoEngineType (no type chosen) shows everything except the intake rows.
EngineShape ShapeOfEngineType(int engineType);
bool TwoStrokeRowShown(int engineType, int row);
bool JettingRowShown(int engineType, int row);

// Cylinders sharing one crankshaft, as columns of the detail grids (0 = cylinder 1).
struct CrankshaftGroup {
    int column = 0;
    int width = 0;
    friend bool operator==(const CrankshaftGroup&, const CrankshaftGroup&) = default;
};

// With fewer crankshafts than cylinders each crankshaft takes n / k cylinders (rounded to the nearest,
// halves to even) from the first on. Groups are cut at the last cylinder; a group that would start
// past it, or would hold a single cylinder, is left out. Counts below 1 give no groups.
std::vector<CrankshaftGroup> CrankshaftGroups(int cylinders, int crankshafts);

// The detail-grid rows whose cells are merged across a crankshaft group.
std::span<const int> CrankshaftRows(bool twoStroke);

// The merges of the crankshaft rows of a detail grid for these counts.
std::vector<CellMerge> CrankshaftMerges(bool twoStroke, int cylinders, int crankshafts);

} // namespace pw
