// What a subcommand of "pacewright <command>" gets from the program: the data folder, where to write
// its output and errors, and how to take the data-folder lock when its job is to write there.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace pw {

struct CommandEnv {
    // The data folder as the window would use it (--data-dir, else the per-user folder).
    QString dataFolder;
    // Results for the caller (stdout) and messages for the user (stderr).
    QTextStream& out;
    QTextStream& err;
    // Takes the data-folder lock for the rest of the run. Returns false, after writing the reason to
    // err, when another copy holds it or it cannot be created. Only commands that write into the
    // data folder call it; readers do not.
    std::function<bool()> lockDataFolder;
};

// The form of every subcommand: args are the command's own arguments (global options removed);
// returns the exit status (0 done, 1 failed).
using CommandFunction = int (*)(const QStringList& args, const CommandEnv& env);

} // namespace pw
