// The list blocks of the maintenance files: a key line with the begin marker, one stored row a line,
// and the key line again with the end marker. The end is only the whole line the writer emits (blanks
// around it and letter case aside), so a row that merely mentions the marker cannot cut the list.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

class TTxtParser;

// The row lines of the block of `key` in the first section of that name: nothing when the key's
// value is not the begin marker. Without an end line the rows run to the end of the section. Lines of
// blanks only hold no row and are skipped.
QStringList ReadListBlock(TTxtParser& reader, const QString& section, const QString& key,
                          const QString& beginMarker, const QString& endMarker);

} // namespace pw
