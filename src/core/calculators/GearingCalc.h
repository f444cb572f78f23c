// Speeds and engine speeds from the gearing: the final-drive, primary and gear ratios, the speed at
// the chosen rpm with a gear ratio of 1, and the seven result rows of the gearing page in its four
// modes. The page fills GearingInputs from its fields and shows GearingResult; nothing is stored here.
#pragma once

#include "core/foundation/Units.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

namespace pw {

class DynoCurve;

inline constexpr int kGears = 7;

enum class CalcMode { Normal = 0, FindRevLimit = 1, OptimalShiftRpm = 2, FixSpeed = 3 };

// The page's fields as typed. Front and rear are the countershaft and rear sprocket, or the shaft
// drive's input and output with the shaft drive on.
struct GearingInputs {
    QString front;
    QString rear;
    QString primaryInput;
    QString primaryOutput;
    QString primaryRatio;
    std::array<QString, kGears> gearInput;
    std::array<QString, kGears> gearOutput;
    std::array<QString, kGears> gearRatio;
    bool enterRatios = false;
    QString circumference; // millimetres, or inches with the distance unit "miles"
    bool circumferenceInInches = false;
    QString rpm;
    QString lowLimit;
    QString fixSpeed;
    SpeedUnit speedUnit = SpeedUnit::Kmh;
    CalcMode mode = CalcMode::Normal;
};

struct SpeedRow {
    QString speed; // "0.00 km/h"
    QString rpm;
    QString delta;
    bool highlighted = false;
    bool operator==(const SpeedRow&) const = default;
};

// What the gear ratio window works with: the gear ratios (0 for a missing gear) and the speed for an
// overall gear-box and final-drive ratio of 1.
struct GearRatioCopies {
    std::array<double, kGears> ratios{};
    double preMagic = 0.0;
};

struct GearingResult {
    QString finalRatio; // "0.000"; empty clears both final-drive panels
    // New texts of the ratio fields; nullopt leaves the field as typed.
    std::optional<QString> primaryRatioField;
    std::array<std::optional<QString>, kGears> gearRatioFields;
    std::array<SpeedRow, kGears> rows;
    // Set by every computation that had a primary and a final ratio; nullopt keeps the window's copies.
    std::optional<GearRatioCopies> ratioWindow;
};

// Output teeth / input teeth; 0 unless both are whole numbers above 0.
double CalcRatio(const QString& input, const QString& output);

// Recomputes the ratios and the result rows of the selected mode. The dyno curve serves the optimal
// shift rpm. Rows whose figures cannot be formed (a missing ratio, an rpm or circumference of 0 or
// less where the mode divides by it, a figure out of range) stay empty.
GearingResult CalcNewSpeeds(const GearingInputs& in, const DynoCurve& dyno);

// The rpm in the lower gear (ratio `low`) at which an upshift into the higher gear (ratio `high`) lands
// where both gears give the same power at the same road speed, searched from the rpm of maximum power
// upwards in steps of 100 and interpolated within the last step. k is the speed per rpm at ratio 1.
// 0 when there is no dyno curve or no crossing can be told.
qint64 GetRpmForEqualPower(double high, double low, double k, const DynoCurve& dyno);

// The mode choice's items ("Normal", "Find rev limit", "Optimal shift rpm", "Fix speed") in index order.
QStringList CalcModeNames();
// The explanation shown under the rows for a mode.
QString CalcModeExplanation(CalcMode mode);
// The caption of the rpm column: "Rpm" with a fixed speed, "Rpm at shifts" otherwise.
QString RpmColumnCaption(CalcMode mode);

} // namespace pw
