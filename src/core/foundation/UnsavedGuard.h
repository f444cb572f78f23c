// The one question asked before unsaved changes could be lost: "Unsaved %s changes exists, save now?".
// Yes saves and goes on only when the save really happened; No goes on; Cancel stays.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace pw {

class IPrompter;

// Returns whether the caller may go on. `save` returns false when the save was cancelled or failed.
bool ConfirmUnsavedChanges(IPrompter& prompter, const QString& storeName, bool dirty,
                           const std::function<bool()>& save);

// A store whose unsaved changes the close sequence asks about.
struct UnsavedStore {
    QString name; // shown in the question: "Session", "Track", "General notes", ...
    std::function<bool()> isDirty;
    std::function<bool()> save;
};

// Asks about every store with unsaved changes, in order; false as soon as one answer keeps the
// program open (Cancel, or Yes with a save that did not happen).
bool ConfirmAllUnsaved(IPrompter& prompter, const std::vector<UnsavedStore>& stores);

} // namespace pw
