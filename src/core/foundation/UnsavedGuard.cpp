/*
 * Turns the unsaved-changes question into a go-on-or-stay answer, asking once per dirty store and
 * stopping at the first store whose answer keeps the program open.
 */
#include "core/foundation/UnsavedGuard.h"

#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

namespace pw {

bool ConfirmUnsavedChanges(IPrompter& prompter, const QString& storeName, bool dirty,
                           const std::function<bool()>& save)
{
    if (!dirty)
        return true;
    const QString question = Fmt(Tr("Unsaved %s changes exists, save now?"), {storeName});
    switch (prompter.Ask(PromptKind::Question, question, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        // A missing save callback counts as a save that did not happen, so Yes then stays.
        return save && save();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

bool ConfirmAllUnsaved(IPrompter& prompter, const std::vector<UnsavedStore>& stores)
{
    for (const UnsavedStore& store : stores) {
        // A store without an isDirty callback counts as clean and is never asked about.
        if (!ConfirmUnsavedChanges(prompter, store.name, store.isDirty && store.isDirty(), store.save))
            return false;
    }
    return true;
}

} // namespace pw
