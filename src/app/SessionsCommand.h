// "pacewright sessions [--json] [--vehicle mc|gokart|car|sidecar]": prints the completed-sessions index
// of the data folder without a window, for the vehicle type of the settings unless told otherwise.
#pragma once

#include "app/CommandEnv.h"

namespace pw {

// args are the command's own arguments; returns 0 when the index was printed, 1 on a usage error.
int RunSessionsCommand(const QStringList& args, const CommandEnv& env);

} // namespace pw
