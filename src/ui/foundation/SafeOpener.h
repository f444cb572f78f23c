// Hands a checked address or file to the system's associated program (never through a shell). A file
// path that came from a document rather than the user's own choice is confirmed first.
#pragma once

#include <QString>

class QWidget;

namespace pw {

class IPrompter;

enum class OpenSource { UserChoice, FromDocument };

// Returns whether the system accepted it; refusals and failures are told through the prompter
// (`failureMessage` when the system could not open an accepted target).
// Relative paths are taken in `baseFolder` (the data folder).
bool SafeOpen(const QString& target, OpenSource source, IPrompter& prompter, const QString& failureMessage,
              const QString& baseFolder);
bool SafeOpenWeb(const QString& address, IPrompter& prompter, const QString& failureMessage);
bool SafeOpenMail(const QString& address, IPrompter& prompter, const QString& failureMessage);

} // namespace pw
