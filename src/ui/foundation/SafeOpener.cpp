/*
 * Each opener classifies its target first, then OpenChecked refuses it, asks about it or opens it,
 * in that order. It reports every refusal or failure through the prompter and returns true only
 * when the system accepted the target. Web and mail addresses always count as the user's own
 * choice, so they are never confirmed.
 */
#include "ui/foundation/SafeOpener.h"

#include "core/foundation/SafeOpen.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QDesktopServices>
#include <QDir>

namespace pw {

namespace {

bool OpenChecked(const OpenTarget& t, OpenSource source, IPrompter& prompter, const QString& failureMessage)
{
    if (t.kind == OpenTarget::Refused) {
        prompter.Ask(PromptKind::Error, t.message, PromptButtons::Ok);
        return false;
    }
    // Only local files that came from a document are asked about; any answer but Yes stops before
    // anything is opened.
    if (t.kind == OpenTarget::LocalFile && source == OpenSource::FromDocument) {
        const QString question =
            Fmt(Tr("Open %s with its associated program?"), {QDir::toNativeSeparators(t.url.toLocalFile())});
        if (prompter.Ask(PromptKind::Question, question, PromptButtons::YesNo) != PromptAnswer::Yes)
            return false;
    }
    // The failure message is shown only here, for a target that passed the checks but that the
    // system could not open.
    if (!QDesktopServices::openUrl(t.url)) {
        prompter.Ask(PromptKind::Error, failureMessage, PromptButtons::Ok);
        return false;
    }
    return true;
}

} // namespace

bool SafeOpen(const QString& target, OpenSource source, IPrompter& prompter, const QString& failureMessage,
              const QString& baseFolder)
{
    return OpenChecked(ClassifyOpenTarget(target, baseFolder), source, prompter, failureMessage);
}

bool SafeOpenWeb(const QString& address, IPrompter& prompter, const QString& failureMessage)
{
    return OpenChecked(WebTarget(address), OpenSource::UserChoice, prompter, failureMessage);
}

bool SafeOpenMail(const QString& address, IPrompter& prompter, const QString& failureMessage)
{
    return OpenChecked(MailTarget(address), OpenSource::UserChoice, prompter, failureMessage);
}

} // namespace pw
