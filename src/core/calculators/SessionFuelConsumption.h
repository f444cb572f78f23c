// The consumption figures of the session notes, recomputed on every change of the fuel amounts or the
// number of laps. While the pit stops outlast the session the figures on show stay, and the message
// about it is due once when that state begins, not on every keystroke while it lasts.
#pragma once

#include "core/calculators/FuelAmountCalc.h"

namespace pw {

class SessionFuelConsumption {
public:
    // Recomputes from the session's fields; true when PitTimeTooLongMessage() is to be shown now.
    bool Update(const FuelConsumptionInputs& inputs);

    const FuelConsumption& Shown() const { return mShown; }

private:
    FuelConsumption mShown;
    PitTimeWarning mWarning;
};

} // namespace pw
