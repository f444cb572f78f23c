// The width and height in pixels of a picture file, read from its header without decoding it (the
// core has no image library): PNG, GIF, BMP, JPEG and ICO, the kinds a logotype may be.
#pragma once

#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <optional>

namespace pw {

// Nothing when the bytes are of no known kind, cut short, or give a size of 0 or beyond 65535.
std::optional<QSize> PictureSizeOf(QByteArrayView bytes);
// The same for a file; nothing when it cannot be read.
std::optional<QSize> PictureFileSize(const QString& path);

} // namespace pw
