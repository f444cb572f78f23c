// The common handling of a subcommand's own options: its help, unknown options and the count of its
// arguments, so that every command answers "--help" and mistakes the same way.
#pragma once

#include "app/CommandEnv.h"

#include <QCommandLineParser>
#include <optional>

namespace pw {

// Parses `args` (the command's own arguments) with `parser`, which holds the command's description,
// options and positional arguments. "-h"/"--help" prints the command's help to env.out and gives 0;
// an unknown option, a missing value or a count of positional arguments outside [minPositional,
// maxPositional] prints the error and the usage line to env.err and gives 1. Nothing when the command
// goes on.
std::optional<int> ParseCommandOptions(QCommandLineParser& parser, const QString& command,
                                       const QStringList& args, const CommandEnv& env,
                                       qsizetype minPositional, qsizetype maxPositional);

} // namespace pw
