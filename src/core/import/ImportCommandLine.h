// The arguments of "pacewright import": which logger, the split count, the driver, the session start,
// the lap-time file and the session file to write.
#pragma once

#include "core/import/LogFileImport.h"

#include <QString>
#include <QStringList>

namespace pw {

struct ImportArguments {
    LogFileImportRequest request;
    bool help = false;
    QString error; // what was wrong with the arguments; empty when they can be run
};

// `args` are the command's own arguments; `now` is the default session start.
ImportArguments ParseImportArguments(const QStringList& args, double now);
QString ImportUsage();
QString ImportHelp();

// Whether the file lies inside the folder, where only the one program holding the lock may write.
bool PathInsideFolder(const QString& path, const QString& folder);

} // namespace pw
