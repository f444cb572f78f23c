/*
 * Builds the version and title texts from the build's version macros and build-kind defines.
 */
#include "core/foundation/VersionInfo.h"

#include "BuildInfo.h"

namespace pw {

QString VersionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(PACEWRIGHT_VERSION_MAJOR + 0)
        .arg(PACEWRIGHT_VERSION_MINOR + 0)
        .arg(PACEWRIGHT_VERSION_PATCH + 0)
        .arg(PACEWRIGHT_VERSION_TWEAK + 0);
}

QString BuildFlagsText(const QString& text)
{
    QString result = text;
#ifdef PACEWRIGHT_PRERELEASE_BUILD
    result += QStringLiteral("(prerelease build)");
#endif
#ifdef PACEWRIGHT_SPECIAL_BUILD
    result += QStringLiteral("(special build)");
#endif
#ifdef PACEWRIGHT_DEBUG_BUILD
    result += QStringLiteral("(debug build)");
#endif
#ifdef PACEWRIGHT_PRIVATE_BUILD
    result += QStringLiteral("(private build)");
#endif
    return result;
}

QString ProgramTitle()
{
    // With no build remarks the title ends in a blank, which trimmed removes.
    return (QStringLiteral("Pacewright ") + VersionText() + QLatin1Char(' ') + BuildFlagsText()).trimmed();
}

} // namespace pw
