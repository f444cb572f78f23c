// Multi-line texts of the setup sections (shim stacks, notes) as blocks of the tagged text format.
// A text line that would read as a section heading or as the block's end line is written behind one
// backslash, and the reader takes that backslash off again; lines of older files without it read as
// they always did. A user's text therefore can neither end its block early nor forge a section, even
// when a damaged file has lost the block's end line.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

class TTxtParser;

struct TextBlockMarkers {
    QString begin; // "list_begin", "notes_begin"
    QString end;   // "list_end", "notes_end"
};

// The line as written inside the block of `key`, and back. EscapeBlockLine(l) never reads as a heading
// or as the end line, and UnescapeBlockLine(EscapeBlockLine(l), ...) == l for every line.
QString EscapeBlockLine(const QString& line, const QString& key, const QString& endMarker);
QString UnescapeBlockLine(const QString& line, const QString& key, const QString& endMarker);

// The text of the block of `key` in `section` (lines joined with CR LF), or an empty text when the
// key does not hold the begin marker.
QString ReadTextBlock(TTxtParser& reader, const QString& section, const QString& key,
                      const TextBlockMarkers& markers);
// Writes the block when the text has anything but blanks; line breaks of any kind end lines.
void WriteTextBlock(TTxtParser& writer, const QString& key, const TextBlockMarkers& markers,
                    const QString& text);

} // namespace pw
