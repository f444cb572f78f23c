/*
 * Keeps the default choice inside its ranges and asks the installed asker before Resolve hands the
 * choice back.
 */
#include "core/setups/SetupDefaults.h"

#include "core/setups/EngineType.h"

namespace pw {

void SetupDefaults::SetEngineType(int engineType)
{
    if (engineType >= 0 && engineType < kEngineTypeCount)
        mChoice.engineType = engineType;
}

void SetupDefaults::SetCrankshafts(int crankshafts)
{
    // CrankshaftCountItems() gives the upper bound. With four items, 0 and 5 are ignored and 3 is
    // taken.
    if (crankshafts >= 1 && crankshafts <= CrankshaftCountItems().size())
        mChoice.crankshafts = crankshafts;
}

SetupDefaults::Choice SetupDefaults::Resolve()
{
    if (!mAlwaysUse && mAsker)
        mAsker->AskDefaults(*this);
    return mChoice;
}

} // namespace pw
