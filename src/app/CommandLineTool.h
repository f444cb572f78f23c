// The program without a window: "--help", "--version", command-line mistakes and the subcommands.
// Everything here runs on a core application only, so it works over ssh and in scripts.
#pragma once

#include "core/shell/StartupFiles.h"

#include <span>

namespace pw {

// The options of the window itself (besides the global ones), for its parser and the help.
struct WindowOption {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* description;
};
std::span<const WindowOption> WindowOptions();

// Whether the command line is answered without a window.
bool RunsWithoutWindow(const CommandLine& line);

// Answers the command line; a QCoreApplication must exist. Returns the exit status: 0 done, 1 an
// error (written to stderr).
int RunCommandLineTool(const CommandLine& line);

} // namespace pw
