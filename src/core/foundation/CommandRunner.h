// The command boundary: runs one command of the user, shows the core's error through the prompter when
// the command raised one, and shows the messages collected while it ran once, together, when the
// outermost command is done. Every menu entry, button and key of the window goes through it.
#pragma once

#include "core/foundation/MessageCollector.h"

#include <functional>

namespace pw {

class IPrompter;

class CommandRunner {
public:
    explicit CommandRunner(IPrompter& prompter) : mPrompter(prompter) {}
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    IPrompter& Prompter() { return mPrompter; }
    // Where readers send their messages while a command runs.
    IMessageSink& Sink() { return mCollected; }

    // Runs the command; false when it raised PwError, whose message has then been shown.
    bool Run(const std::function<void()>& command);
    // The same for a command that answers whether it did its work (a save that was cancelled answers
    // false); false also when it raised.
    bool RunChecked(const std::function<bool()>& command);
    // Shows what was collected outside any command, as one message.
    void ShowCollected();

private:
    IPrompter& mPrompter;
    MessageCollector mCollected;
    int mDepth = 0;
};

} // namespace pw
