// Guards for names that come from users or files and become file or folder names (track folders,
// part-setup names, exports): such a name must stay one harmless component inside its folder.
#pragma once

#include <QString>

namespace pw {

// A safe single file or folder name made from text: separators, reserved characters (< > : " / \ | ? *)
// and control characters become "_", runs of dots become one dot, trailing dots and blanks and
// surrounding blanks are removed, device names (CON, NUL, COM1 ...) get a leading "_", and the name is
// cut to 200 UTF-8 bytes. A name that is left empty or only a dot becomes "_".
QString SanitizePathComponent(const QString& text);

// True when path lies below folder (not the folder itself) once both are made absolute and "." and
// ".." are resolved; links in the existing part of either path are followed. "\" counts as a separator.
// A relative path is taken relative to folder.
bool IsInsideFolder(const QString& folder, const QString& path);

} // namespace pw
