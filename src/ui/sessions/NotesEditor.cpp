#include "ui/sessions/NotesEditor.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

namespace pw {

NotesEditor::NotesEditor(NotesKind kind, IPrompter& prompter, const QString& dataFolder, QWidget* parent)
    : QPlainTextEdit(parent), mKind(kind), mPrompter(prompter), mDataFolder(dataFolder)
{
    setObjectName(kind == NotesKind::Driver ? QStringLiteral("DriverNotes") : QStringLiteral("VehicleNotes"));
}

bool NotesEditor::LoadTemplate()
{
    const auto text = ReadNotesTemplate(TemplatePath());
    if (!text)
        return false;
    setPlainText(*text);
    return true;
}

bool NotesEditor::SaveTemplate()
{
    try {
        WriteNotesTemplate(TemplatePath(), toPlainText());
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return false;
    }
    mPrompter.Ask(PromptKind::Information, Tr("Template saved!"), PromptButtons::Ok);
    return true;
}

void NotesEditor::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    menu->addAction(Tr("Load template"), this, [this] { LoadTemplate(); });
    menu->addAction(Tr("Save as template"), this, [this] { SaveTemplate(); });
    menu->exec(event->globalPos());
}

} // namespace pw
