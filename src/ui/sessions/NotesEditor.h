// A notes editor of the session pages with the context-menu commands "Load template" and "Save as
// template" for its template file in the data folder.
#pragma once

#include "core/sessions/NotesTemplates.h"

#include <QPlainTextEdit>

namespace pw {

class CommandRunner;

class NotesEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    NotesEditor(NotesKind kind, CommandRunner& commands, const QString& dataFolder,
                QWidget* parent = nullptr);

    QString TemplatePath() const { return NotesTemplatePath(mDataFolder, mKind); }
    // When the template exists, the notes are replaced by its text (a change like typing). Returns
    // whether it was loaded.
    bool LoadTemplate();
    // Writes the notes as the template and says "Template saved!"; a failure is shown instead.
    bool SaveTemplate();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    NotesKind mKind;
    CommandRunner& mCommands;
    QString mDataFolder;
};

} // namespace pw
