// "pacewright info FILE.ses [--json]": prints a session without opening a window.
#pragma once

namespace pw {

// Runs the command on the arguments after "info"; returns the process exit status.
int RunInfoCommand(int argc, char* argv[]);

} // namespace pw
