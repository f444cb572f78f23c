#include "ui/shell/UiSeams.h"

#include <QApplication>
#include <QMessageBox>

namespace pw {

void SystemBeeper::Beep()
{
    QApplication::beep();
}

PromptAnswer MessageBoxPrompter::Ask(PromptKind kind, const QString& text, PromptButtons buttons)
{
    QMessageBox box(mParent);
    box.setWindowTitle(QStringLiteral("Pacewright"));
    // Texts may come from files or users: never let Qt render them as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case PromptKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case PromptKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case PromptKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case PromptKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case PromptButtons::YesCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

void MessageBoxSink::Error(const QString& text)
{
    mPrompter->Ask(PromptKind::Error, text, PromptButtons::Ok);
}

void MessageBoxSink::Warning(const QString& text)
{
    mPrompter->Ask(PromptKind::Warning, text, PromptButtons::Ok);
}

void MessageBoxSink::Information(const QString& text)
{
    mPrompter->Ask(PromptKind::Information, text, PromptButtons::Ok);
}

} // namespace pw
