// The notes templates of the session pages ("pwdrivertemplate.txt" and "pwvehicletemplate.txt" in the
// data folder), and the line ends of notes between the editor and the session document.
#pragma once

#include "core/foundation/PlainText.h"

#include <QString>
#include <optional>

namespace pw {

enum class NotesKind { Driver, Vehicle };

QString NotesTemplatePath(const QString& dataFolder, NotesKind kind);
// The template's text (UTF-8 or Windows-1252), or nothing when the file does not exist or cannot be
// read. An oversized file is read only up to kMaxTemplateBytes.
std::optional<QString> ReadNotesTemplate(const QString& path);
// Written whole and atomically with CR LF line ends; raises PwError on failure (the old file stays).
void WriteNotesTemplate(const QString& path, const QString& text);

constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;

} // namespace pw
