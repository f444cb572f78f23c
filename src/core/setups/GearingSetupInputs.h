// What the calculators read from the gearing setup: the speed calculation's inputs and the power
// chart's. The calculation mode and the fixed speed are the page's, not the setup's.
#pragma once

#include "core/calculators/GearingCalc.h"
#include "core/calculators/PowerChart.h"

#include <QString>

namespace pw {

class GearingSetup;

// The setup's fields for CalcNewSpeeds. With the distance unit "miles" the circumference is in
// inches. The primary drive is always taken from its teeth: it has no typed ratio of its own.
GearingInputs GearingInputsFrom(const GearingSetup& setup, const QString& distanceUnit);

// The chart's inputs from the same fields. Ratios are those the speed calculation uses, at full
// precision rather than as the three decimals shown.
PowerChartInputs PowerChartInputsFrom(const GearingSetup& setup, const QString& distanceUnit, bool metric,
                                      bool showPower);

} // namespace pw
