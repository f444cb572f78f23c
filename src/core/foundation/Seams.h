// The seams through which core logic reaches the outside world: time, sound, questions to the user,
// file and text dialogs, and messages. The window installs real ones; tests install fakes, so core runs
// without a display.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace pw {

// A monotonic millisecond tick that wraps at 2^32 like the system tick counter, plus the wall clock
// as a date-time double (days since 1899-12-30). A tick of 0 means "never" in several places.
class IClock {
public:
    virtual ~IClock() = default;
    virtual quint32 TickMs() const = 0;
    virtual double Now() const = 0;
};

// The warning sound of a refused timing press.
class IBeeper {
public:
    virtual ~IBeeper() = default;
    virtual void Beep() = 0;
};

enum class PromptKind { Question, Error, Warning, Information };
enum class PromptButtons { Ok, OkCancel, YesNo, YesCancel, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// Modal questions and notices. Core never opens a message box itself.
class IPrompter {
public:
    virtual ~IPrompter() = default;
    virtual PromptAnswer Ask(PromptKind kind, const QString& text, PromptButtons buttons) = 0;
};

// The file and text dialogs a command opens.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // The chosen existing file, or empty when cancelled. `filter` is in Qt's form: "Session files (*.ses)".
    virtual QString OpenFile(const QString& title, const QString& startFolder, const QString& filter) = 0;
    // The path to save to, or empty when cancelled. `proposed` gives the folder and the file name the
    // dialog starts with; the dialog asks before an existing file is replaced.
    virtual QString SaveFile(const QString& title, const QString& proposed, const QString& filter) = 0;
    // One line of text, or nothing when cancelled. The label is shown as plain text.
    virtual std::optional<QString> AskText(const QString& title, const QString& label,
                                           const QString& text) = 0;
};

// Messages that are not errors of the current command (a damaged key line, a skipped entry).
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void Error(const QString& text) = 0;
    virtual void Warning(const QString& text) = 0;
    virtual void Information(const QString& text) = 0;
};

// A sink that drops everything, for readers used where nobody listens (batch tools, indexing).
class NullMessageSink final : public IMessageSink {
public:
    void Error(const QString&) override {}
    void Warning(const QString&) override {}
    void Information(const QString&) override {}
};

} // namespace pw
