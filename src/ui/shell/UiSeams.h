// The real seams of the running program: the desktop beep (plus whatever a page adds to make a refused
// press visible), message boxes for questions, and message boxes for the message sink.
#pragma once

#include "core/foundation/Seams.h"

class QWidget;

namespace pw {

class SystemBeeper final : public IBeeper {
public:
    void Beep() override;
};

class MessageBoxPrompter final : public IPrompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : mParent(parent) {}
    void SetParent(QWidget* parent) { mParent = parent; }
    PromptAnswer Ask(PromptKind kind, const QString& text, PromptButtons buttons) override;

private:
    QWidget* mParent;
};

class MessageBoxSink final : public IMessageSink {
public:
    explicit MessageBoxSink(IPrompter* prompter) : mPrompter(prompter) {}
    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    void Information(const QString& text) override;

private:
    IPrompter* mPrompter;
};

} // namespace pw
