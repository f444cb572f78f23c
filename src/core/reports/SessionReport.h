// The session report: one session as a web page, laid out like the session page (conditions, notes,
// pit stops, tire and vehicle readings, then the lap times of every driver who drove).
#pragma once

#include <QString>

namespace pw {

class SessionDocument;
struct ReportContext;

// Writes the report of the document to outputPath. `logotype` is the file name of the logotype copy
// beside the report ("" for none). Raises PwError when the file cannot be written.
void WriteSessionReport(const SessionDocument& doc, const QString& baseName, const QString& outputPath,
                        const ReportContext& context, const QString& logotype);

// The export of one session: the exports folder and the logotype copy made ready, then the page
// "session_" + safe name + ".htm" there. sessionFilePath names the session ("untitled" when that
// file does not exist). Returns the report's path.
QString ExportSession(const SessionDocument& doc, const QString& sessionFilePath,
                      const ReportContext& context);

} // namespace pw
