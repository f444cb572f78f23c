// The gear ratio window's table: every front/rear sprocket pair of the ranges with its final-drive
// ratio and the speed it gives in each gear, sorted by ratio, with the current pair selected.
#pragma once

#include "core/calculators/GearingCalc.h"

#include <QList>
#include <QString>
#include <array>

namespace pw {

// The range table as typed ("front_min_cogs" … "rear_max_cogs"); front/rear are input/output teeth
// of a shaft drive.
struct SprocketRange {
    QString frontMin;
    QString frontMax;
    QString rearMin;
    QString rearMax;
};

struct GearRatioRow {
    int front = 0;
    int rear = 0;
    QString ratio;                          // "0.000"
    std::array<QString, kGears> gearSpeeds; // index 0 is 1st gear; "0.00", empty without a speed
    bool operator==(const GearRatioRow&) const = default;
};

struct GearRatioTable {
    enum class Status {
        Unchanged, // a range is not a whole number above 0, or its maximum lies below its minimum
        Refused,   // the ranges are beyond the table's bounds; `message` says so
        Filled,
    };
    Status status = Status::Unchanged;
    QString message;
    QList<GearRatioRow> rows; // sorted by ratio, ascending
    int selectedRow = -1;     // the last row holding the starting pair; -1 when none does
};

inline constexpr int kMaxSprocketTeeth = 500;
inline constexpr int kMaxGearRatioRows = 10'000;

// Speeds are filled when copies.preMagic is above 0, for each gear whose ratio is above 0.
GearRatioTable UpdateRatioGrid(const SprocketRange& range, const GearRatioCopies& copies,
                               const QString& startFront, const QString& startRear);

} // namespace pw
