#include "core/setups/SetupCategoryFactory.h"

#include "core/setups/EngineSetup.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/JettingSetup.h"
#include "core/setups/RawSetupCategory.h"

namespace pw {

std::unique_ptr<SetupCategory> MakeSetupCategory(SetupCategoryId id)
{
    // One case per category, so that each finished model replaces its own line.
    switch (id) {
    case SetupCategoryId::Tires:
        return std::make_unique<RawSetupCategory>(id);
    case SetupCategoryId::Suspension:
        return std::make_unique<RawSetupCategory>(id);
    case SetupCategoryId::Aerodynamics:
        return std::make_unique<RawSetupCategory>(id);
    case SetupCategoryId::Engine:
        return std::make_unique<EngineSetup>();
    case SetupCategoryId::Gearing:
        return std::make_unique<GearingSetup>();
    case SetupCategoryId::Jetting:
        return std::make_unique<JettingSetup>();
    case SetupCategoryId::WeightDistr:
        return std::make_unique<RawSetupCategory>(id);
    case SetupCategoryId::General:
        return std::make_unique<RawSetupCategory>(id);
    }
    return std::make_unique<RawSetupCategory>(id);
}

} // namespace pw
