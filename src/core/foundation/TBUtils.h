// Small text helpers shared by every page: vehicle type names, file-name and HTML text, the unsaved
// mark of captions, counting and fields of delimited lines, stored-file search and date texts.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pw {

// The shown (translated) name of a stored vehicle type code: "mc", "sidecar", "gokart", "car";
// any other code gives "<none>".
QString VehicleTypeName(const QString& code);

// Replaces, case-insensitively, "å" and "ä" by "a" and "ö" by "o", ":" by "-", and each of / * ? \ | "
// by "_". Nothing else changes, so a name that becomes a path must still pass SanitizePathComponent.
QString SafeFileName(const QString& text);

// "#RRGGBB" of a stored colour 0x00BBGGRR (red in the lowest byte); the high byte is ignored.
QString ColorToHtml(quint32 colour);

// Every CR LF pair becomes "<BR>".
QString TextToHtmlBreaks(const QString& text);

// Turns each web address into an anchor whose target and link text are the address. An address
// starts with "http://" or "https://" and runs to the next blank, tab, CR, LF or the end of the text.
// The address is escaped (& < > ") for the attribute and the link text; the text around it is left as
// it is: a caller that builds HTML from user text escapes that text before linkifying.
QString LinkifyText(const QString& text);

// Appends the unsaved mark "*" unless the caption is empty or already ends with it.
QString MarkCaptionDirty(const QString& caption);
// Removes one trailing "*".
QString UnmarkCaptionDirty(const QString& caption);

int CountChar(const QString& text, QChar c);
// Non-overlapping occurrences of sub, scanning left to right; an empty sub counts 0.
int CountSubText(const QString& sub, const QString& text);
// The field after the k-th delimiter (k = 0: the text before the first one) up to the next delimiter
// or the end, trimmed; empty when the line has fewer fields.
QString ExtractField(const QString& line, int k, QChar delimiter);

// Appends the path of every file under folder and its subfolders whose name matches the wildcard
// pattern ("*.ses"; case-insensitive, as stored names come from a case-insensitive file system).
// Paths are folder + "/" + relative path. Links to folders are not followed. A null list does nothing.
void FindFilesRecursive(QStringList* list, const QString& folder, const QString& pattern);

// True when the text is a date in the program's date form.
bool IsDateText(const QString& text);

} // namespace pw
