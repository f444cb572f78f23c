/*
 * Holds the data folder, chosen once at start-up, in one file-level string. It also resolves
 * stored paths against a given folder and starts the debug log in the data folder.
 */
#include "core/foundation/DataFolder.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace pw {

namespace {
// Empty until InitDataFolder runs; DataFolder returns it as it is.
QString gDataFolder;
}

void InitDataFolder(const QString& overrideDir)
{
    QString folder = overrideDir;
    if (folder.isEmpty()) {
        const QString local = qEnvironmentVariable("LOCALAPPDATA");
        if (!local.isEmpty())
            folder = local + QStringLiteral("/Pacewright");
        else
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/Pacewright");
    }
    // The folder is made absolute (a relative override is taken from the current directory) and
    // cleaned, so it has no trailing separator and no "." or ".." parts.
    gDataFolder = QDir::cleanPath(QDir(folder).absolutePath());
}

QString DataFolder()
{
    return gDataFolder;
}

QString ResolveDataPath(const QString& dataFolder, const QString& storedPath)
{
    QString path = storedPath;
    // Backslashes become slashes first, so ".\Sessions\x.ses" turns into "./Sessions/x.ses" and is
    // then joined to the folder; an empty path stays empty.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(dataFolder + QLatin1Char('/') + path);
}

void StartDebugLog(double now)
{
    const QString path = gDataFolder + QStringLiteral("/pacewright.log");
    // A log, not a store: a torn line after a crash loses nothing, so it is not flushed to the disk,
    // which would hold up every start.
    QFile file(path);
    const QByteArray line = (QStringLiteral("Debug log started at ") + FormatDateValue(now) +
                             QLatin1Char(' ') + FormatTimeValue(now) + QStringLiteral("\r\n"))
                                .toUtf8();
    // A failed open, a short write and a failed flush all raise the same error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size() ||
        !file.flush())
        throw PwError(Fmt(Tr("Failed writing to log file %s"), {QDir::toNativeSeparators(path)}));
}

} // namespace pw
