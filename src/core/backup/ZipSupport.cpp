/*
 * Wraps libzip and zlib for backup and restore. ZipReader opens an archive read-only with
 * consistency checks and reports each entry's stat fields and external attributes. It also streams
 * an entry's decompressed data through a caller's callback in fixed blocks, holding it to the size
 * the caller states; ReadSmall builds on that to collect a capped entry in memory. ProgressMeter
 * adds up byte counts and forwards a step to the IBackupProgress sink only at entry boundaries or
 * after each megabyte, and it latches a cancel. The free functions compute CRC-32s, rename over a
 * file, and flush files, folders or file systems on Unix; elsewhere the sync calls do nothing.
 */
#include "core/backup/ZipSupport.h"

#include "core/foundation/Translate.h"

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <zip.h>
#include <zlib.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pw {

namespace {

// Size of the buffer that FileCrc32 and ZipReader::Read each allocate once and reuse for every
// pass: 256 KiB.
constexpr qint64 kReadBlock = 256 * 1024;
// Often enough for a smooth bar and a quick cancel, seldom enough to cost nothing.
constexpr qint64 kReportStep = 1024 * 1024;

// Gives rename the same bytes Qt uses for the name: wide characters on Windows, QFile's file-name
// encoding elsewhere.
std::filesystem::path FsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

#ifdef Q_OS_UNIX
// File systems that cannot sync (some special ones) say so; that is no failure.
bool SyncUnsupported(int error)
{
    return error == EINVAL || error == EROFS || error == ENOTSUP;
}
#endif

} // namespace

// Builds a zip_error_t from the bare code only to borrow libzip's message text, which is copied
// into the QString before the error is released.
QString ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QByteArray ZipPath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

quint32 Crc32(quint32 crc, const char* data, qint64 length)
{
    return static_cast<quint32>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

std::optional<quint32> FileCrc32(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    QByteArray block(kReadBlock, Qt::Uninitialized);
    // Crc32 with no data returns zlib's starting value, which each block is then folded into; an
    // empty file gives that starting value.
    quint32 crc = Crc32(0, nullptr, 0);
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        // A negative read is an I/O error; a zero read is end of file, and the CRC gathered so far
        // is then the whole file's.
        if (n < 0) {
            *reason = file.errorString();
            return std::nullopt;
        }
        if (n == 0)
            return crc;
        crc = Crc32(crc, block.constData(), n);
    }
}

ZipReader::~ZipReader()
{
    if (mZip)
        zip_discard(mZip);
}

bool ZipReader::Open(const QString& path, QString* reason)
{
    int code = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency at open time. On failure the
    // reason is in code and mZip stays null, so Count reports 0.
    mZip = zip_open(ZipPath(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!mZip) {
        *reason = ZipErrorText(code);
        return false;
    }
    return true;
}

qint64 ZipReader::Count() const
{
    return mZip ? zip_get_num_entries(mZip, 0) : 0;
}

bool ZipReader::Info(qint64 index, ZipEntryInfo* info, QString* reason) const
{
    zip_stat_t st;
    if (zip_stat_index(mZip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS, &st) != 0) {
        *reason = QString::fromUtf8(zip_strerror(mZip));
        return false;
    }
    // Each field copied below must be marked valid. An entry with an unknown field, or with a size
    // above qint64's maximum, is reported as an inconsistent archive, so later size arithmetic
    // never sees a negative value.
    const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    constexpr auto kMaxSize = static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max());
    if ((st.valid & needed) != needed || st.size > kMaxSize || st.comp_size > kMaxSize) {
        *reason = ZipErrorText(ZIP_ER_INCONS);
        return false;
    }
    info->name = QString::fromUtf8(st.name);
    info->size = static_cast<qint64>(st.size);
    info->packedSize = static_cast<qint64>(st.comp_size);
    info->crc = st.crc;
    info->method = st.comp_method;
    info->encrypted = st.encryption_method != ZIP_EM_NONE;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(mZip, static_cast<zip_uint64_t>(index), 0, &system, &attributes) !=
        0) {
        *reason = QString::fromUtf8(zip_strerror(mZip));
        return false;
    }
    info->system = system;
    info->attributes = attributes;
    return true;
}

bool ZipReader::Read(qint64 index, qint64 statedSize, const std::function<bool(const char*, qint64)>& take,
                     QString* reason) const
{
    // The Closer below releases the entry handle on every return path, including the early returns
    // inside the loop.
    zip_file_t* file = zip_fopen_index(mZip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        *reason = QString::fromUtf8(zip_strerror(mZip));
        return false;
    }
    struct Closer {
        zip_file_t* file;
        ~Closer() { zip_fclose(file); }
    } closer{file};
    QByteArray block(kReadBlock, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // One byte past the stated size is enough to know the entry lies about it.
        const qint64 wanted = std::min<qint64>(block.size(), statedSize - total + 1);
        // Example with statedSize 10: the first request is min(262144, 11) = 11 bytes. If 11
        // arrive, the entry overflows and fails. If 10 arrive, the next request is for 1 byte,
        // which must return 0 for the entry to pass.
        const zip_int64_t n = zip_fread(file, block.data(), static_cast<zip_uint64_t>(wanted));
        if (n < 0) {
            *reason = QString::fromUtf8(zip_file_strerror(file));
            return false;
        }
        if (n == 0)
            break;
        total += n;
        // Checked before take, so the consumer never receives bytes past statedSize.
        if (total > statedSize) {
            *reason = Tr("its data does not match its stated size");
            return false;
        }
        if (!take(block.constData(), n)) {
            // An empty reason marks a stop asked for by take, so callers can tell it apart from
            // damaged data.
            reason->clear();
            return false;
        }
    }
    // An entry that ends early is a mismatch just as one that runs long is.
    if (total != statedSize) {
        *reason = Tr("its data does not match its stated size");
        return false;
    }
    return true;
}

std::optional<QByteArray> ZipReader::ReadSmall(qint64 index, qint64 statedSize, qint64 maxBytes,
                                               QString* reason) const
{
    // The cap is checked before anything is reserved, and Read stops the data at statedSize, so
    // bytes never grows past maxBytes.
    if (statedSize > maxBytes) {
        *reason = Tr("its data does not match its stated size");
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(statedSize);
    if (!Read(
            index, statedSize,
            [&bytes](const char* data, qint64 n) {
                bytes.append(data, n);
                return true;
            },
            reason))
        return std::nullopt;
    return bytes;
}

ProgressMeter::ProgressMeter(IBackupProgress* progress, BackupStage stage, qint64 stageTotal)
    : mProgress(progress)
{
    mStep.stage = stage;
    mStep.stageTotal = stageTotal;
}

bool ProgressMeter::Begin(const QString& entry, qint64 entryTotal)
{
    mStep.entry = entry;
    mStep.entryDone = 0;
    mStep.entryTotal = entryTotal;
    return Report();
}

bool ProgressMeter::Advance(qint64 bytes)
{
    mStep.entryDone += bytes;
    mStep.stageDone += bytes;
    mUnreported += bytes;
    // Below one megabyte of unreported bytes the sink is not called. For example, four Advance
    // calls of 256 KiB reach 1 MiB and trigger one Report, which zeroes the counter.
    if (mUnreported < kReportStep)
        return !mCancelled;
    return Report();
}

bool ProgressMeter::End()
{
    return Report();
}

bool ProgressMeter::Report()
{
    mUnreported = 0;
    // After the first false from Step the sink is never called again, and every later call returns
    // false.
    if (mProgress && !mCancelled && !mProgress->Step(mStep))
        mCancelled = true;
    return !mCancelled;
}

bool MoveReplacing(const QString& from, const QString& to, QString* reason)
{
    std::error_code error;
    // std::filesystem::rename replaces an existing file at the target. The error_code overload
    // turns a failure into the system's message instead of an exception.
    std::filesystem::rename(FsPath(from), FsPath(to), error);
    if (error) {
        *reason = QString::fromStdString(error.message());
        return false;
    }
    return true;
}

bool SyncFileToDisk(const QString& path, QString* reason)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    int rc;
    // fsync is retried while a signal interrupts it; errno is saved before close can overwrite it.
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    // A file system that cannot sync counts as success; any other error is reported.
    if (rc != 0 && !SyncUnsupported(error)) {
        *reason = qt_error_string(error);
        return false;
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(reason);
#endif
    return true;
}

// Flushes the folder itself so that a new or renamed name in it is durable. Failures are ignored
// because the function returns nothing.
void SyncFolderToDisk(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

void SyncFileSystemOf(const QString& folder)
{
#if defined(Q_OS_LINUX)
    // On Linux, syncfs flushes only the file system that holds the folder; other Unix systems fall
    // back to sync, which flushes every mounted file system.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#elif defined(Q_OS_UNIX)
    Q_UNUSED(folder);
    ::sync();
#else
    Q_UNUSED(folder);
#endif
}

} // namespace pw
