// The subcommands of "pacewright <command>": one row per command, each run without a window or a
// display. A new command is one row here and its own Run<Name>Command.
#pragma once

#include "app/CommandEnv.h"

#include <QStringList>
#include <span>

namespace pw {

struct CommandEntry {
    const char* name;
    const char* summary; // one line for "pacewright --help", translated when shown
    CommandFunction run;
};

std::span<const CommandEntry> Commands();
QStringList CommandNames();
// The row of a command name; nullptr when there is none.
const CommandEntry* FindCommand(const QString& name);

} // namespace pw
