// "pacewright import --from SOURCE [--splits N] [--driver NAME] [--start "yyyy-mm-dd hh:mm"] FILE
// -o OUT.ses": reads a logger's lap-time file into one driver's laps of a new session file.
#pragma once

#include "app/CommandEnv.h"

#include <QStringList>

namespace pw {

// `args` are the command's own arguments; returns the process exit status.
int RunImportCommand(const QStringList& args, const CommandEnv& env);

} // namespace pw
