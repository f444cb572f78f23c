/*
 * Keeps the last usable fuel figures while the pit time is too long, and leaves PitTimeWarning to
 * decide when the message is due.
 */
#include "core/calculators/SessionFuelConsumption.h"

namespace pw {

bool SessionFuelConsumption::Update(const FuelConsumptionInputs& inputs)
{
    const FuelConsumption figures = CalcFuelConsumptionAfterSession(inputs);
    if (!figures.pitTimeTooLong)
        mShown = figures;
    return mWarning.Update(figures.pitTimeTooLong);
}

} // namespace pw
