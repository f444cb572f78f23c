#include "core/shell/StartupFiles.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace pw {

const QStringList& DataFolderEntries()
{
    static const QStringList entries{"Sessions",
                                     "Setups",
                                     "Tracks",
                                     "Exports",
                                     "pacewright.ini",
                                     "maintenance.ini",
                                     "orderstatus.ini",
                                     "partstatus.ini",
                                     "partstatuslog.txt",
                                     "schedule.ini",
                                     "suppliers.ini",
                                     "tirelist_car.ini",
                                     "tirelist_mc.ini",
                                     "tirelist_mc_sidecar.ini",
                                     "tirelist_kart.ini",
                                     "pwdrivertemplate.txt",
                                     "pwvehicletemplate.txt",
                                     "pwnotes1.txt",
                                     "pwnotes2.txt",
                                     "todo.txt"};
    return entries;
}

MoveReport MoveOldData(const QString& programFolder, const QString& dataFolder)
{
    MoveReport report;
    const QDir from(programFolder);
    if (!QFileInfo(from.filePath(QStringLiteral("pacewright.ini"))).isFile())
        return report;
    report.attempted = true;
    for (const QString& entry : DataFolderEntries()) {
        const QString source = from.filePath(entry);
        if (!QFileInfo::exists(source))
            continue;
        if (QDir().rename(source, QDir(dataFolder).filePath(entry)))
            report.moved << entry;
        else
            report.failed << entry;
    }
    return report;
}

QString MoveReportMessage(const MoveReport& report, const QString& dataFolder)
{
    const QString folder = QDir::toNativeSeparators(dataFolder);
    if (report.failed.isEmpty())
        return Fmt(Tr("All saved data have been moved to %s!"), {folder});
    return Fmt(Tr("Some saved data could not be moved to %s: %s"),
               {folder, report.failed.join(QStringLiteral(", "))});
}

std::unique_ptr<QLockFile> LockDataFolder(const QString& dataFolder)
{
    auto lock = std::make_unique<QLockFile>(QDir(dataFolder).filePath(QStringLiteral("pacewright.lock")));
    lock->setStaleLockTime(0); // a lock of a crashed copy is taken over when its process is gone
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QString ExtractLanguage(QStringList& arguments)
{
    QString code;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString a = arguments[i];
        if (a == QLatin1String("-lang") || a == QLatin1String("--lang")) {
            code = i + 1 < arguments.size() ? arguments[i + 1] : QString();
            arguments.remove(i, i + 1 < arguments.size() ? 2 : 1);
            --i;
        } else if (a.startsWith(QLatin1String("--lang="))) {
            code = a.mid(7);
            arguments.removeAt(i--);
        }
    }
    return code.trimmed();
}

StartupDocument DecideStartupDocument(const QStringList& positional, bool loadLastSession,
                                       const QString& lastSessionPath)
{
    if (!positional.isEmpty() && QFileInfo(positional.first()).isFile()) {
        const QString suffix = QFileInfo(positional.first()).fileName().section(QLatin1Char('.'), -1);
        if (positional.first().endsWith(QLatin1String(".ses")) && suffix == QLatin1String("ses"))
            return {StartupDocument::Session, positional.first()};
        if (positional.first().endsWith(QLatin1String(".set")) && suffix == QLatin1String("set"))
            return {StartupDocument::Setup, positional.first()};
        return {};
    }
    if (loadLastSession && !lastSessionPath.isEmpty())
        return {StartupDocument::Session, lastSessionPath};
    return {};
}

QString AdoptLogotype(const QString& chosenPath, const QString& dataFolder)
{
    static const QStringList pictures{"gif", "jpg", "jpeg", "bmp", "ico", "emf", "wmf", "png"};
    const QFileInfo chosen(chosenPath);
    if (!chosen.isFile() || !pictures.contains(chosen.suffix().toLower()))
        throw PwError(Fmt(Tr("%s is not a picture file."), {QDir::toNativeSeparators(chosenPath)}));
    const QDir data(dataFolder);
    if (chosen.absoluteDir().canonicalPath().compare(data.canonicalPath(), Qt::CaseInsensitive) == 0)
        return chosen.absoluteFilePath(); // already in the data folder: never copied over itself
    // Only pictures are taken, so the copy can never land on one of the program's data files.
    const QString target = data.filePath(SanitizePathComponent(chosen.fileName()));
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(chosen.absoluteFilePath(), target))
        throw PwError(Fmt(Tr("Cannot copy %s to %s"),
                          {QDir::toNativeSeparators(chosenPath), QDir::toNativeSeparators(target)}));
    return target;
}

} // namespace pw
