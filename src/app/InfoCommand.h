// "pacewright info FILE.ses [--json]": prints a session's drivers and laps without opening a window.
#pragma once

#include "app/CommandEnv.h"

namespace pw {

int RunInfoCommand(const QStringList& args, const CommandEnv& env);

} // namespace pw
