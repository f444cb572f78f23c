// The program's version texts, taken from the build (the project version and the build kind).
#pragma once

#include <QString>

namespace pw {

// "major.minor.release.build"
QString VersionText();
// Appends the build remarks that apply, in the fixed order and without separators.
QString BuildFlagsText(const QString& text = QString());
// What the window title shows: "Pacewright " + version + " " + build remarks, trimmed.
QString ProgramTitle();

} // namespace pw
