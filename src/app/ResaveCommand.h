// "pacewright resave IN -o OUT [--vehicle mc|gokart|car|sidecar] [--yes]": reads a session or setup
// file and writes it again through the program's own readers and writers, without a window.
#pragma once

#include "app/CommandEnv.h"

namespace pw {

// args: the arguments after the command word. Returns 0 when written, 1 with a message on err otherwise.
int RunResaveCommand(const QStringList& args, const CommandEnv& env);

} // namespace pw
