#include "core/shell/StartupFiles.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

using namespace Qt::StringLiterals;

namespace pw {

const QStringList& DataFolderEntries()
{
    static const QStringList entries{u"Sessions"_s,
                                     u"Setups"_s,
                                     u"Tracks"_s,
                                     u"Exports"_s,
                                     u"pacewright.ini"_s,
                                     u"maintenance.ini"_s,
                                     u"orderstatus.ini"_s,
                                     u"partstatus.ini"_s,
                                     u"partstatuslog.txt"_s,
                                     u"schedule.ini"_s,
                                     u"suppliers.ini"_s,
                                     u"tirelist_car.ini"_s,
                                     u"tirelist_mc.ini"_s,
                                     u"tirelist_mc_sidecar.ini"_s,
                                     u"tirelist_kart.ini"_s,
                                     u"pwdrivertemplate.txt"_s,
                                     u"pwvehicletemplate.txt"_s,
                                     u"pwnotes1.txt"_s,
                                     u"pwnotes2.txt"_s,
                                     u"todo.txt"_s};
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
    static const QStringList pictures{u"gif"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s,
                                      u"ico"_s, u"emf"_s, u"wmf"_s,  u"png"_s};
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
