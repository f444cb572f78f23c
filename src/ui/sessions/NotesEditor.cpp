/*
 * Adds loading and saving of the notes template for its kind to a plain-text notes editor, offered
 * in its context menu. Driver and vehicle editors get different object names.
 */
#include "ui/sessions/NotesEditor.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

namespace pw {

NotesEditor::NotesEditor(NotesKind kind, CommandRunner& commands, const QString& dataFolder, QWidget* parent)
    : QPlainTextEdit(parent), mKind(kind), mCommands(commands), mDataFolder(dataFolder)
{
    setObjectName(kind == NotesKind::Driver ? QStringLiteral("DriverNotes") : QStringLiteral("VehicleNotes"));
}

bool NotesEditor::LoadTemplate()
{
    // No template gives false, and the current notes stay untouched.
    const auto text = ReadNotesTemplate(TemplatePath());
    if (!text)
        return false;
    setPlainText(*text);
    return true;
}

bool NotesEditor::SaveTemplate()
{
    // Run reports whether the write succeeded, and the confirmation is shown only then.
    if (!mCommands.Run([this] { WriteNotesTemplate(TemplatePath(), toPlainText()); }))
        return false;
    mCommands.Prompter().Ask(PromptKind::Information, Tr("Template saved!"), PromptButtons::Ok);
    return true;
}

void NotesEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard edit menu, extended, is freed when exec returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    menu->addAction(Tr("Load template"), this, [this] { LoadTemplate(); });
    menu->addAction(Tr("Save as template"), this, [this] { SaveTemplate(); });
    menu->exec(event->globalPos());
}

} // namespace pw
