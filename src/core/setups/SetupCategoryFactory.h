// Which model serves each setup category: the one place where a finished category replaces the
// stand-in that carries its sections unchanged.
#pragma once

#include "core/setups/SetupCategory.h"

#include <memory>

namespace pw {

std::unique_ptr<SetupCategory> MakeSetupCategory(SetupCategoryId id);

} // namespace pw
