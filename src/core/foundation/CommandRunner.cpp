/*
 * Runs a user command inside a nesting count, so that the messages readers collected are shown
 * only when the outermost command ends, and any PwError the command raised is shown after them as
 * an error box.
 */
#include "core/foundation/CommandRunner.h"

#include "core/foundation/PwError.h"

namespace pw {

bool CommandRunner::RunChecked(const std::function<bool()>& command)
{
    bool done = false;
    std::optional<QString> error;
    ++mDepth;
    try {
        done = command();
    } catch (const PwError& e) {
        error = e.Message();
    } catch (...) {
        // Other exceptions restore the depth and propagate without showing the collected messages
        // or any box.
        --mDepth;
        throw;
    }
    --mDepth;
    // What the command read is told first, its outcome last.
    if (mDepth == 0)
        ShowCollected();
    if (error)
        mPrompter.Ask(PromptKind::Error, *error, PromptButtons::Ok);
    return done && !error;
}

bool CommandRunner::Run(const std::function<void()>& command)
{
    return RunChecked([&command] {
        command();
        return true;
    });
}

void CommandRunner::ShowCollected()
{
    if (const auto summary = mCollected.Take())
        mPrompter.Ask(summary->kind, summary->text, PromptButtons::Ok);
}

} // namespace pw
