/*
 * Connects the report core to the window. Each command runs an export, shows a PwError through the
 * prompter and offers to open the page it wrote. RunSessionsExport first stores the chosen options
 * into the settings, then copies the three report presets from the settings into the context. It
 * drives the job through the status window and shows the job's error if one occurred.
 */
#include "ui/reports/ReportCommands.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/reports/SessionReport.h"
#include "ui/foundation/SafeOpener.h"
#include "ui/reports/ExportSessionOptionsDialog.h"
#include "ui/reports/ExportStatusDialog.h"

namespace pw {

bool OfferToOpenReport(const QString& reportPath, IPrompter& prompter)
{
    // Any answer other than Yes returns false without opening anything.
    if (prompter.Ask(PromptKind::Question, Tr("Open in browser?"), PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    // The page was written by this program just now: nothing to confirm. Its path is absolute, so no
    // folder is needed to resolve it.
    return SafeOpen(reportPath, OpenSource::UserChoice, prompter,
                    Tr("Unable to start web browser. Make sure you have it properly set-up on your system."),
                    QString());
}

QString ExportSessionCommand(const SessionDocument& doc, const QString& sessionFilePath,
                             const ReportContext& context, IPrompter& prompter)
{
    QString path;
    try {
        // When the export throws, no page exists, so nothing is offered for opening.
        path = ExportSession(doc, sessionFilePath, context);
    } catch (const PwError& e) {
        // The answer is not used; the message only has an OK button.
        prompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return {};
    }
    OfferToOpenReport(path, prompter);
    return path;
}

std::optional<SessionsExportForm> AskExportOptions(const Settings& settings, QWidget* parent)
{
    ExportSessionOptionsDialog dialog(SessionsExportForm::FromSettings(settings), parent);
    // Cancel or closing the dialog gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Form();
}

QString RunSessionsExport(const QStringList& sessionFiles, const SessionsExportForm& form, Settings& settings,
                          ReportContext context, ExportStatusDialog& status, IPrompter& prompter)
{
    // Stored first, so the three context fields below take the values just chosen rather than the
    // old settings.
    form.StoreInto(settings);
    context.exportPartSetupNames = settings.mHTMLExportPartSetupNames;
    context.pageBreakBeforeLapTimes = settings.mHTMLPageBreakBeforeSessions;
    context.maxLapsToShow = settings.mHTMLSessionMaxLapsToShow;

    // The job lives on this stack frame, and Run returns only after Finished, so it outlives the
    // run as Start requires.
    SessionsExportJob job(std::move(context), {sessionFiles, form.groupByEvent, form.title});
    const QString path = status.Run(job);
    // An error takes priority: it is shown and nothing is offered for opening.
    if (!status.ErrorMessage().isEmpty()) {
        prompter.Ask(PromptKind::Error, status.ErrorMessage(), PromptButtons::Ok);
        return {};
    }
    // An empty path without an error ends quietly.
    if (!path.isEmpty())
        OfferToOpenReport(path, prompter);
    return path;
}

} // namespace pw
