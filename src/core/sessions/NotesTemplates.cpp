/*
 * Finds, reads and writes the two notes template files in the data folder, turning read text into
 * the editor's line ends.
 */
#include "core/sessions/NotesTemplates.h"

#include "core/foundation/PlainText.h"

#include <QDir>

namespace pw {

QString NotesTemplatePath(const QString& dataFolder, NotesKind kind)
{
    return QDir(dataFolder)
        .filePath(kind == NotesKind::Driver ? QStringLiteral("pwdrivertemplate.txt")
                                            : QStringLiteral("pwvehicletemplate.txt"));
}

std::optional<QString> ReadNotesTemplate(const QString& path)
{
    // At most kMaxTemplateBytes are read. A file that cannot be read gives nothing rather than an
    // error.
    const auto text = ReadPlainTextFile(path, kMaxTemplateBytes);
    return text ? std::optional<QString>(NotesForEditor(*text)) : std::nullopt;
}

void WriteNotesTemplate(const QString& path, const QString& text)
{
    WritePlainTextFile(path, text);
}

} // namespace pw
