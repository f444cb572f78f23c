// "pacewright report FILE.ses [-o OUT.htm]": writes the session report of one session file without a
// window, into the Exports folder of the data folder unless told otherwise, and prints its path.
#pragma once

#include "app/CommandEnv.h"

#include <QStringList>

namespace pw {

// args are the command's own arguments; returns the exit status (0 written, 1 failed).
int RunReportCommand(const QStringList& args, const CommandEnv& env);

} // namespace pw
