// The session report: one session as a web page, laid out like the session page (conditions, notes,
// pit stops, tire and vehicle readings, then the lap times of every driver who drove).
#pragma once

#include "core/reports/SetupReport.h"

#include <QString>

namespace pw {

class SessionDocument;
class SetupStore;
struct ReportContext;

// Writes the report of the document to outputPath. `logotype` is the file name of the logotype copy
// beside the report ("" for none). With the session's setup, whose page lies beside the report under
// SetupReportFileName, the conditions link to that page and, with the part-setup option, to the
// sections of the categories loaded from part setups. Raises PwError when the file cannot be written.
void WriteSessionReport(const SessionDocument& doc, const QString& baseName, const QString& outputPath,
                        const ReportContext& context, const QString& logotype,
                        const SetupStore* setup = nullptr);

// The export of one session: the exports folder and the logotype copy made ready, then, with the
// session's setup, its page (see ExportSetup), then the page "session_" + safe name + ".htm" linking to
// it. sessionFilePath names the session ("untitled" when that file does not exist). Returns the
// session report's path.
QString ExportSession(const SessionDocument& doc, const QString& sessionFilePath,
                      const ReportContext& context, const SetupStore* setup = nullptr,
                      const SetupReportView& view = {});

} // namespace pw
