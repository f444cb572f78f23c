/*
 * Builds the model object for one setup category and hands its ownership to the caller. The
 * store's default constructor calls it once per id in the fixed order. Each of the eight ids gets
 * its own derived class.
 */
#include "core/setups/SetupCategoryFactory.h"

#include "core/setups/AerodynamicsSetup.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/GeneralSetup.h"
#include "core/setups/JettingSetup.h"
#include "core/setups/RawSetupCategory.h"
#include "core/setups/SuspensionSetup.h"
#include "core/setups/TireSetup.h"
#include "core/setups/WeightDistrSetup.h"

namespace pw {

std::unique_ptr<SetupCategory> MakeSetupCategory(SetupCategoryId id)
{
    // One case per category, so that each finished model replaces its own line.
    switch (id) {
    case SetupCategoryId::Tires:
        return std::make_unique<TireSetup>();
    case SetupCategoryId::Suspension:
        return std::make_unique<SuspensionSetup>();
    case SetupCategoryId::Aerodynamics:
        return std::make_unique<AerodynamicsSetup>();
    case SetupCategoryId::Engine:
        return std::make_unique<EngineSetup>();
    case SetupCategoryId::Gearing:
        return std::make_unique<GearingSetup>();
    case SetupCategoryId::Jetting:
        return std::make_unique<JettingSetup>();
    case SetupCategoryId::WeightDistr:
        return std::make_unique<WeightDistrSetup>();
    case SetupCategoryId::General:
        return std::make_unique<GeneralSetup>();
    }
    // Reached only for an id value outside the eight enumerators, such as a cast integer; it still
    // returns an object built from that id rather than a null pointer.
    return std::make_unique<RawSetupCategory>(id);
}

} // namespace pw
