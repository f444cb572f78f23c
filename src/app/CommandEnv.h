// What a subcommand is given by the program: the data folder, its output streams and the lock.
#pragma once

#include <QString>
#include <QTextStream>
#include <functional>

namespace pw {

struct CommandEnv {
    QString dataFolder;
    QTextStream& out;
    QTextStream& err;
    std::function<bool()> lockDataFolder;
};

} // namespace pw
