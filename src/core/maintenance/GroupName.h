// The rule every group name of the maintenance stores follows (part status groups and maintenance log
// groups alike), so that a name survives the files' key lines and the headings of the lists that
// show it.
#pragma once

#include <QString>

namespace pw {

// "" when the name (trimmed) may name a group, else the message that refuses it: not empty, and no
// "[", "]", ";", control characters or line and paragraph separators.
QString GroupNameProblem(const QString& name);

} // namespace pw
