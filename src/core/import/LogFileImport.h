// The import without a window: one logger file read into one driver's laps of a new session file,
// through the same reader, table and transfer into a slot as the import dialog.
#pragma once

#include "core/import/LoggerReaders.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pw {

class IMessageSink;

struct LogFileImportRequest {
    ImportSource source = ImportSource::Aim;
    QString logFile;
    QString sessionFile;
    QString splitCountText = QStringLiteral("0");
    QString driverName;   // empty: the driver the file's header names, else slot 1's driver
    double startTime = 0; // the session start as a date-time
    // Pick the reader from the file's first lines instead of taking `source`.
    bool detectSource = false;
    // The session start that the file's header gives, when it gives one, instead of `startTime`.
    bool startFromFile = false;
    // Exports that list the out lap as lap 1 keep it unless this is false.
    bool keepOutLap = true;
    double now = 0; // the time the file is written
    // The settings there give the vehicle type and the slots' driver names, as the window has them;
    // its tracks database names the session's track when it knows the export's venue.
    QString dataFolder;
    IMessageSink* sink = nullptr; // damaged lines of the settings and tracks files
};

struct LogFileImportResult {
    ImportSource source = ImportSource::Aim; // the reader that read the file
    int slot = 0;
    QString driverName;
    int laps = 0;      // a lap in progress included
    QString trackName; // empty when the session names no track
    QStringList notes; // what the reader says of a file it read ("1 partial lap left out")
};

// Raises PwError with the reader's or the table's message, or "The format of file %s was not
// recognized!" when the source is to be detected and is not; no file is written then.
LogFileImportResult ImportLogFileToSession(const LogFileImportRequest& request);

// A session start typed as "yyyy-mm-dd hh:mm".
std::optional<double> ParseSessionStartText(const QString& text);

} // namespace pw
