// The report commands as the window runs them: the session report with the offer to open it, and the
// overview of completed sessions after its options, shown in the status window. Questions and errors
// go through the prompter; pages are opened only through the safe opener.
#pragma once

#include "core/reports/ReportContext.h"
#include "core/reports/SessionsExport.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pw {

class ExportStatusDialog;
class IPrompter;
class SessionDocument;
struct Settings;

// "Open in browser?" (Yes/No); Yes hands the page to the system. False when not opened.
bool OfferToOpenReport(const QString& reportPath, IPrompter& prompter);

// "Session" of "Export to HTML": writes the report of the open session and offers to open it.
// Returns the page's path; "" when it could not be written (the error was shown).
QString ExportSessionCommand(const SessionDocument& doc, const QString& sessionFilePath,
                             const ReportContext& context, IPrompter& prompter);

// "Export options", preset from the settings; nothing when the user cancelled.
std::optional<SessionsExportForm> AskExportOptions(const Settings& settings, QWidget* parent);

// The overview of the given session files with the chosen options: the three presets are stored back
// into the settings and used for these pages, the status window shows the progress and can cancel,
// and a finished overview is offered for opening. `context` comes from the settings as they were.
// Returns the overview's path; "" when cancelled or failed (a failure was shown).
QString RunSessionsExport(const QStringList& sessionFiles, const SessionsExportForm& form, Settings& settings,
                          ReportContext context, ExportStatusDialog& status, IPrompter& prompter);

} // namespace pw
