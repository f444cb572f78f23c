// The import without a window: one logger file read into one driver's laps of a new session file,
// through the same reader, table and transfer into a slot as the import dialog.
#pragma once

#include "core/import/LoggerReaders.h"

#include <QString>
#include <optional>

namespace pw {

class IMessageSink;

struct LogFileImportRequest {
    ImportSource source = ImportSource::Aim;
    QString logFile;
    QString sessionFile;
    QString splitCountText = QStringLiteral("0");
    QString driverName;   // empty: slot 1's driver
    double startTime = 0; // the session start as a date-time
    double now = 0;       // the time the file is written
    // The settings there give the vehicle type and the slots' driver names, as the window has them.
    QString dataFolder;
    IMessageSink* sink = nullptr; // damaged lines of the settings file
};

struct LogFileImportResult {
    int slot = 0;
    QString driverName;
    int laps = 0; // a lap in progress included
};

// Raises PwError with the reader's or the table's message; no file is written then.
LogFileImportResult ImportLogFileToSession(const LogFileImportRequest& request);

// A session start typed as "yyyy-mm-dd hh:mm".
std::optional<double> ParseSessionStartText(const QString& text);

} // namespace pw
