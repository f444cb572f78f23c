#include "core/maintenance/GroupName.h"

#include "core/foundation/Translate.h"

namespace pw {

QString GroupNameProblem(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Tr("Enter name of group");
    for (const QChar c : n) {
        // A line or paragraph separator is a line break to many editors and viewers of the file.
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char(';') ||
            c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return Tr("A group name cannot contain \"[\", \"]\", \";\" or control characters!");
    }
    return {};
}

} // namespace pw
