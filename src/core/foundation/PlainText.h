// Plain texts kept by the program: notes move between editors (LF line ends) and files (CR LF), and
// whole text files (notes, templates) are read bounded and written atomically.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pw {

// Any line ends (CR LF, CR, LF) as the editor has them: LF.
QString NotesForEditor(const QString& stored);
// Any line ends as files store them: CR LF.
QString NotesForStore(const QString& edited);
// The lines of a notes text for a block, without the empty line a final line break would give.
QStringList NotesLines(const QString& text);
// Every line break (CR LF, CR or LF) as one blank: for texts that must stay on one line of a file.
QString LineBreaksToBlanks(const QString& text);

// The decoded text (UTF-16 with its byte order mark, UTF-8 or Windows-1252) of at most `maxBytes` of
// the file, or nothing when the file cannot be opened.
std::optional<QString> ReadPlainTextFile(const QString& path, qint64 maxBytes);
// Writes the text whole and atomically as UTF-8 with CR LF line ends, synced to disk; raises PwError on
// failure, and the old file then stays.
void WritePlainTextFile(const QString& path, const QString& text);

} // namespace pw
