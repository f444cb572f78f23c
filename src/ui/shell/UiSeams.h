// The real seams of the running program: the desktop beep (plus whatever a page adds to make a refused
// press visible), message boxes for questions, and the file and text dialogs of the platform.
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

class WidgetDialogs final : public IDialogs {
public:
    explicit WidgetDialogs(QWidget* parent = nullptr) : mParent(parent) {}
    QString OpenFile(const QString& title, const QString& startFolder, const QString& filter) override;
    QString SaveFile(const QString& title, const QString& proposed, const QString& filter) override;
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& text) override;

private:
    QWidget* mParent;
};

} // namespace pw
