/*
 * Handles the file work at start-up. Known entries are moved from the program folder into the data
 * folder, and an advisory-locked "pacewright.lock" keeps a second copy off the same data folder.
 * The command line is split into global options, a subcommand and the rest, the file named on it
 * is chosen for opening, and a chosen logotype is copied in. The lock is taken with open, a
 * non-blocking exclusive flock and an identity check, and it is kept by holding the handle open
 * until Release removes the file. Unix is required.
 */
#include "core/shell/StartupFiles.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifndef Q_OS_UNIX
#error "DataFolderLock needs the advisory file locks of a Unix system"
#endif
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// The default Writer: a short write or failed flush returns the file's error text; success returns
// an empty string.
QString WriteOwnerLine(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return QString();
}

} // namespace

// Built once; this order is the order in which MoveOldData tries the entries.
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

// Does nothing unless the program folder holds "pacewright.ini". Entries are renamed, never
// copied; an entry whose rename fails stays behind and is listed in `failed`.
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

// Failed entries are joined with ", " after the folder.
QString MoveReportMessage(const MoveReport& report, const QString& dataFolder)
{
    const QString folder = QDir::toNativeSeparators(dataFolder);
    if (report.failed.isEmpty())
        return Fmt(Tr("All saved data have been moved to %s!"), {folder});
    return Fmt(Tr("Some saved data could not be moved to %s: %s"),
               {folder, report.failed.join(QStringLiteral(", "))});
}

// An empty Writer is replaced by WriteOwnerLine, so mWriter is always callable.
DataFolderLock::DataFolderLock(QString dataFolder, Writer writer)
    : mDataFolder(std::move(dataFolder)), mWriter(writer ? std::move(writer) : Writer(WriteOwnerLine))
{
}

// Releasing here removes the lock file whenever a holding object goes away.
DataFolderLock::~DataFolderLock()
{
    Release();
}

QString DataFolderLock::FilePath() const
{
    return QDir(mDataFolder).filePath(QStringLiteral("pacewright.lock"));
}

// Records the state and message and returns the state, so each failure path in Take is a single
// return.
DataFolderLock::State DataFolderLock::Fail(State state, const QString& message)
{
    mState = state;
    mMessage = message;
    return state;
}

// Taking the lock when it is already held changes nothing. Otherwise the folder's existence and
// writability are checked and then up to three rounds are tried; rounds that cannot settle end in
// HeldByOther.
DataFolderLock::State DataFolderLock::Take()
{
    if (mState == State::Held)
        return mState;
    mMessage.clear();
    const QString folder = QDir::toNativeSeparators(mDataFolder);
    const QString shownPath = QDir::toNativeSeparators(FilePath());
    const QByteArray path = QFile::encodeName(FilePath());
    auto cannotCreate = [&](const QString& reason) {
        return Fail(State::Failed, Fmt(Tr("Cannot create the lock file %s: %s"), {shownPath, reason}));
    };
    auto readOnly = [&] {
        return Fail(State::ReadOnlyFolder, Fmt(Tr("The data folder %s is read-only."), {folder}));
    };
    auto alreadyRunning = [&] {
        return Fail(State::HeldByOther,
                    Fmt(Tr("Pacewright is already running with the data folder %s."), {folder}));
    };
    // A missing folder is reported through the ENOENT text.
    if (!QFileInfo(mDataFolder).isDir())
        return cannotCreate(qt_error_string(ENOENT));
    // Reported as read-only even where an old lock file could still be opened: no store could be
    // saved in such a folder.
    if (!QFileInfo(mDataFolder).isWritable())
        return readOnly();

    // A copy that finds a stale file may remove it between another copy's open and lock; the identity
    // check below notices that, and the next round settles it.
    for (int round = 0; round < 3; ++round) {
        // A link put in the lock file's place is not followed out of the folder.
        const int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // EROFS means a read-only file system. Any error other than EACCES or EPERM ends the
        // attempt with its own text.
        if (handle < 0) {
            const int error = errno;
            if (error == EROFS)
                return readOnly();
            if (error != EACCES && error != EPERM)
                return cannotCreate(qt_error_string(error));
            // A lock file this user may not write, left by a damaged start or by another user: it
            // counts only while its owner still holds the system's lock on it.
            const int probe = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (probe >= 0) {
                // A shared non-blocking lock that fails with EWOULDBLOCK means a live owner holds
                // the exclusive one. If the probe gets its shared lock, closing it lets go again.
                const bool held = ::flock(probe, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                ::close(probe);
                if (held)
                    return alreadyRunning();
            }
            // The unwritable, unheld file is removed and the next round creates a fresh one; if it
            // cannot be removed, the original open error is reported.
            if (::unlink(path.constData()) != 0)
                return cannotCreate(qt_error_string(error));
            continue;
        }
        // Non-blocking: a lock already held elsewhere ends the attempt at once as HeldByOther.
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(handle);
            if (error == EWOULDBLOCK)
                return alreadyRunning();
            return cannotCreate(qt_error_string(error));
        }
        // The device and inode of the open handle must equal those of the file now at the path. A
        // mismatch means the locked file was unlinked or replaced after the open, so a lock on it
        // guards nothing.
        struct stat opened {};
        struct stat named {};
        if (::fstat(handle, &opened) != 0 || ::stat(path.constData(), &named) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
            ::close(handle);
            continue;
        }
        // The owner line only tells a person who holds the folder; the system's lock decides.
        const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + "\npacewright\n" +
                                 QSysInfo::machineHostName().toUtf8() + '\n';
        QString reason;
        {
            // DontCloseHandle leaves the descriptor open when this QFile goes out of scope.
            // Truncating first drops any earlier owner's text.
            QFile file;
            if (!file.open(handle, QIODevice::ReadWrite, QFileDevice::DontCloseHandle) || !file.resize(0))
                reason = file.errorString();
            else
                reason = mWriter(file, owner);
        }
        // Closing the handle also drops the system's lock.
        if (!reason.isEmpty()) {
            ::unlink(path.constData()); // ours: nobody else can hold it
            ::close(handle);
            return cannotCreate(reason);
        }
        // The lock lasts as long as this handle stays open.
        mHandle = handle;
        mState = State::Held;
        return mState;
    }
    return alreadyRunning();
}

// Also turns a failed or other state back to Free and clears its message, so Take can be tried
// again.
void DataFolderLock::Release()
{
    if (mState == State::Held) {
        // Removed while still locked, so that no other copy can take the old file in between.
        ::unlink(QFile::encodeName(FilePath()).constData());
        ::close(mHandle);
        mHandle = -1;
    }
    mState = State::Free;
    mMessage.clear();
}

// One pass over the arguments; global options are taken wherever they stand until "--". Examples:
// ["info", "x"] with "info" among `commands` gives command "info" and rest ["x"]; ["foo", "info"]
// puts both in rest.
CommandLine SplitCommandLine(const QStringList& arguments, const QStringList& commands)
{
    CommandLine line;
    bool optionsEnded = false;
    bool positionalSeen = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        if (optionsEnded) {
            line.rest << a;
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
            line.rest << a;
        } else if (a == QLatin1String("--data-dir")) {
            // The next argument is taken as the value even when it starts with '-'. With nothing
            // after the option, `error` is set.
            if (hasNext)
                line.dataDir = arguments[++i];
            else
                line.error = Fmt(Tr("Missing value after '%s'."), {a});
        } else if (a.startsWith(QLatin1String("--data-dir="))) {
            // 11 is the length of "--data-dir=".
            line.dataDir = a.mid(11);
        } else if (a == QLatin1String("-lang") || a == QLatin1String("--lang")) {
            // "-lang" as the last parameter selects no language.
            line.language = hasNext ? arguments[++i].trimmed() : QString();
        } else if (a.startsWith(QLatin1String("--lang="))) {
            // 7 is the length of "--lang=".
            line.language = a.mid(7).trimmed();
        } else if (line.command.isEmpty() &&
                   (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("-?"))) {
            line.help = true;
        } else if (line.command.isEmpty() && (a == QLatin1String("-v") || a == QLatin1String("--version"))) {
            line.version = true;
        } else if (!positionalSeen && !a.startsWith(QLatin1Char('-'))) {
            positionalSeen = true;
            if (commands.contains(a))
                line.command = a;
            else
                line.rest << a;
        } else {
            line.rest << a;
        }
    }
    // "pacewright --help info" asks for the command's own help.
    if (!line.command.isEmpty() && line.help) {
        line.help = false;
        line.rest.prepend(QStringLiteral("--help"));
    }
    return line;
}

// The suffix after the last dot and the path ending must both match exactly, with case: "a.ses"
// opens a session and "a.SES" opens nothing. An existing positional file with any other extension
// opens nothing even when the last session should load. A positional path that is no file falls
// through to the last session.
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

// Unlike the background picture, the logotype also accepts emf and wmf, must exist (a missing file
// throws) and comes back as a full path.
QString AdoptLogotype(const QString& chosenPath, const QString& dataFolder)
{
    static const QStringList pictures{u"gif"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s,
                                      u"ico"_s, u"emf"_s, u"wmf"_s,  u"png"_s};
    const QFileInfo chosen(chosenPath);
    if (!chosen.isFile() || !pictures.contains(chosen.suffix().toLower()))
        throw PwError(Fmt(Tr("%s is not a picture file."), {QDir::toNativeSeparators(chosenPath)}));
    const QDir data(dataFolder);
    // A picture already in the data folder, by canonical path compared without case, is used where
    // it is.
    if (chosen.absoluteDir().canonicalPath().compare(data.canonicalPath(), Qt::CaseInsensitive) == 0)
        return chosen.absoluteFilePath(); // already in the data folder: never copied over itself
    // Only pictures are taken, so the copy can never land on one of the program's data files.
    const QString target = data.filePath(SanitizePathComponent(chosen.fileName()));
    // An existing file of that name is removed before the copy.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(chosen.absoluteFilePath(), target))
        throw PwError(Fmt(Tr("Cannot copy %s to %s"),
                          {QDir::toNativeSeparators(chosenPath), QDir::toNativeSeparators(target)}));
    // The full path of the copy, stored as the logotype.
    return target;
}

} // namespace pw
