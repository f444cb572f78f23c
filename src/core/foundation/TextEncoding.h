// How stored text files are decoded: UTF-16 when they start with its byte order mark (some editors save
// so), UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252, the 8-bit code page older files were
// written in. The table is our own so that no codec plug-in is needed.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pw {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes);
QString DecodeWindows1252(QByteArrayView bytes);
// The file's text: a leading byte order mark is dropped.
QString DecodeFileText(QByteArrayView bytes);
// The same text as UTF-8 bytes; valid UTF-8 input comes back unchanged apart from the byte order mark.
QByteArray FileBytesToUtf8(const QByteArray& bytes);
// False for data that no text file holds: a NUL character anywhere, or control characters other than
// line ends, tabs, page breaks and the old end-of-file mark in more than one of 16 bytes of the first
// KiB. Give it the bytes after decoding (UTF-8), so that UTF-16 text is judged by its characters.
bool LooksLikeText(QByteArrayView utf8);

} // namespace pw
