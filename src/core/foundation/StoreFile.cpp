#include "core/foundation/StoreFile.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pw {

namespace {

// Sequential devices are read in steps of this size; files of a known size in one read.
constexpr qint64 kReadStep = 64 * 1024;
constexpr int kMaxAsideNames = 1000;

std::optional<qint64> gWriteFault;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

#ifdef Q_OS_UNIX
// File systems that cannot sync (some special ones) say so; that is no failure of the save.
bool SyncUnsupported(int error)
{
    return error == EINVAL || error == EROFS || error == ENOTSUP;
}
#endif

bool SyncFile(int handle, QString* reason)
{
#ifdef Q_OS_UNIX
    int rc;
    do {
        rc = ::fsync(handle);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && !SyncUnsupported(errno)) {
        *reason = qt_error_string(errno);
        return false;
    }
#else
    Q_UNUSED(handle);
    Q_UNUSED(reason);
#endif
    return true;
}

// The rename itself lives in the folder; syncing it keeps the new file after a power loss. Best effort:
// the file is already complete either way.
void SyncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

} // namespace

namespace {

[[noreturn]] void RaiseTooLarge(const QString& path)
{
    throw FileReadError(Fmt(Tr("File %s is too large to be read."), {Native(path)}));
}

// Reads until the end (or past the bound) through `read`, which returns the bytes read, 0 at the end,
// or -1. A file of a known size takes one call; devices and pipes come in steps.
template <typename Read>
QByteArray ReadBounded(const QString& path, qint64 size, bool sequential, qint64 maxBytes, Read&& read)
{
    if (size > maxBytes)
        RaiseTooLarge(path);
    // One byte more than the size, so that a file that grew is noticed; never the bound itself.
    QByteArray bytes(static_cast<qsizetype>(std::min(size > 0 ? size + 1 : kReadStep, maxBytes + 1)),
                     Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes)
                RaiseTooLarge(path);
            bytes.resize(static_cast<qsizetype>(std::min(std::max(have * 2, kReadStep), maxBytes + 1)));
        }
        const qint64 wanted = bytes.size() - have;
        const qint64 n = read(bytes.data() + have, wanted);
        if (n < 0)
            return {};
        have += n;
        // A file's read stops short only at its end; a device may deliver less at a time.
        if (n == 0 || (n < wanted && !sequential))
            break;
    }
    if (have > maxBytes)
        RaiseTooLarge(path);
    bytes.truncate(static_cast<qsizetype>(have));
    return bytes;
}

} // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes)
{
#ifdef Q_OS_UNIX
    // The system's calls directly: a folder of sessions is read file by file, and each call saved counts.
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // Not blocking in open: a pipe without a writer must not hang the program.
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A missing file is no error, nor one that cannot be seen at all.
        struct stat st;
        if (error == ENOENT || error == ENOTDIR || ::stat(name.constData(), &st) != 0)
            return std::nullopt;
        throw FileReadError(Fmt(Tr("Cannot open file %s. %s"), {Native(path), qt_error_string(error)}));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw FileReadError(Fmt(Tr("Cannot read file %s. %s"), {Native(path), qt_error_string(errno)}));
    if (S_ISDIR(st.st_mode))
        return std::nullopt;
    const bool regular = S_ISREG(st.st_mode);
    if (!regular)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); // wait for data as any reader does
    int readError = 0;
    QByteArray bytes = ReadBounded(path, regular ? static_cast<qint64>(st.st_size) : 0, !regular, maxBytes,
                                   [fd, &readError](char* data, qint64 wanted) -> qint64 {
                                       qint64 total = 0;
                                       while (total < wanted) {
                                           const ssize_t n =
                                               ::read(fd, data + total, static_cast<size_t>(wanted - total));
                                           if (n < 0 && errno == EINTR)
                                               continue;
                                           if (n < 0) {
                                               readError = errno;
                                               return -1;
                                           }
                                           if (n == 0)
                                               break;
                                           total += n;
                                       }
                                       return total;
                                   });
    if (readError != 0)
        throw FileReadError(Fmt(Tr("Cannot read file %s. %s"), {Native(path), qt_error_string(readError)}));
    return bytes;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // Only now ask why: a missing file is no error, so most reads cost no extra look-up.
        const QFileInfo info(path);
        if (!info.exists() || info.isDir())
            return std::nullopt;
        throw FileReadError(Fmt(Tr("Cannot open file %s. %s"), {Native(path), file.errorString()}));
    }
    const bool sequential = file.isSequential();
    bool failed = false;
    QByteArray bytes = ReadBounded(path, sequential ? 0 : file.size(), sequential, maxBytes,
                                   [&file, &failed](char* data, qint64 wanted) {
                                       const qint64 n = file.read(data, wanted);
                                       failed = n < 0;
                                       return n;
                                   });
    if (failed)
        throw FileReadError(Fmt(Tr("Cannot read file %s. %s"), {Native(path), file.errorString()}));
    return bytes;
#endif
}

AtomicFileWriter::AtomicFileWriter(const QString& path) : mPath(path) {}

AtomicFileWriter::~AtomicFileWriter()
{
    if (mFile)
        mFile->cancelWriting(); // the temporary file goes, the old file stays
}

bool AtomicFileWriter::Open()
{
    mFile = std::make_unique<QSaveFile>(mPath);
    // Unbuffered, so that every write reaches the file system at once and its error is not lost in a
    // buffer that is flushed only while the file is being committed.
    if (!mFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(mFile->errorString());
    return true;
}

bool AtomicFileWriter::Commit(const QByteArray& bytes)
{
    if (!mFile || !mFile->isOpen())
        return Fail(mError.isEmpty() ? Tr("The file is not open.") : mError);
    const char* data = bytes.constData();
    const qint64 total = bytes.size();
    qint64 written = 0;
    while (written < total) {
        qint64 chunk = total - written;
        if (gWriteFault) {
            const qint64 room = std::max<qint64>(0, *gWriteFault - written);
            if (room == 0)
                return Fail(qt_error_string(ENOSPC));
            chunk = std::min(chunk, room);
        }
        const qint64 n = mFile->write(data + written, chunk);
        if (n <= 0)
            return Fail(mFile->errorString());
        written += n;
    }
    if (!mFile->flush())
        return Fail(mFile->errorString());
    QString reason;
    if (!SyncFile(mFile->handle(), &reason))
        return Fail(reason);
    if (!mFile->commit())
        return Fail(mFile->errorString());
    mFile.reset();
    SyncFolderOf(mPath);
    return true;
}

bool AtomicFileWriter::Fail(const QString& reason)
{
    mError = reason.isEmpty() ? qt_error_string(EIO) : reason;
    if (mFile) {
        mFile->cancelWriting();
        mFile.reset();
    }
    return false;
}

ScopedWriteFault::ScopedWriteFault(qint64 failAfterBytes) : mPrevious(gWriteFault)
{
    gWriteFault = failAfterBytes;
}

ScopedWriteFault::~ScopedWriteFault()
{
    gWriteFault = mPrevious;
}

std::optional<QString> KeepUnreadableAside(const QString& path, double today, QString* reason)
{
    const QString stem = path + QStringLiteral(".unreadable-") + FormatDateValue(today);
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const QString target = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QFile file(path);
        if (file.rename(target))
            return target;
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    if (reason)
        *reason = qt_error_string(EEXIST);
    return std::nullopt;
}

} // namespace pw
