/*
 * Implements the program's seams with Qt widgets. The beeper forwards to the application beep. The
 * prompter maps a prompt kind and a button set onto a modal message box, then maps the pressed
 * button back to an answer. The dialogs wrap the platform's open, save and text-input dialogs. All
 * dialogs are parented to the widget given at construction, and the prompter's parent can be
 * changed later with SetParent.
 */
#include "ui/shell/UiSeams.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace pw {

void SystemBeeper::Beep()
{
    QApplication::beep();
}

PromptAnswer MessageBoxPrompter::Ask(PromptKind kind, const QString& text, PromptButtons buttons)
{
    // Built on the stack and run with exec, so the box is modal and gone when Ask returns.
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
    // Cancel and any other result fall here, so callers only tell Ok, Yes and No apart from
    // Cancel.
    default:
        return PromptAnswer::Cancel;
    }
}

// An empty string means no file was chosen, as the Qt file dialog returns it; the same holds for
// SaveFile.
QString WidgetDialogs::OpenFile(const QString& title, const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileName(mParent, title, startFolder, filter);
}

QString WidgetDialogs::SaveFile(const QString& title, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(mParent, title, proposed, filter);
}

std::optional<QString> WidgetDialogs::AskText(const QString& title, const QString& label, const QString& text)
{
    QInputDialog dialog(mParent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    for (QLabel* l : dialog.findChildren<QLabel*>())
        l->setTextFormat(Qt::PlainText); // the label may hold a name from a file
    // Rejecting the dialog gives nullopt, which is kept apart from an accepted empty text; that
    // case returns an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace pw
