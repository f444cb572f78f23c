/*
 * Stores session summaries in one file. The file starts with a header of the magic text, a format
 * version and a checksum of the payload, and the payload follows as a QDataStream of an entry
 * count and then the entries. WriteSessionIndexCache serialises the entries with WriteEntry,
 * hashes the result and replaces the file through QSaveFile. ReadSessionIndexCache checks size,
 * magic, version and checksum before it parses anything. It returns an empty hash on any mismatch,
 * short entry or trailing byte.
 */
#include "core/sessions/SessionIndexCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace pw {

namespace {

// Raised whenever the summary or its reading changes, so that an older cache is simply rebuilt.
constexpr quint32 kFormatVersion = 1;
constexpr char kMagic[] = "Pacewright session index\n";
// sizeof counts the terminating NUL, which is not part of the file.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
// With the 25 bytes of magic text this gives a 37-byte header; the payload begins right after it.
constexpr qsizetype kHeaderSize = kMagicSize + 4 + 8; // magic, version, checksum
// Far beyond the summaries of any real collection of sessions; a larger file is no cache of ours.
constexpr qint64 kMaxCacheBytes = 256 * 1024 * 1024;
// The fewest bytes an entry takes, which bounds the count a file can claim.
constexpr qsizetype kMinEntryBytes = 4 + 8 + 8 + SessionSummary::kTextCount * 4 + 8 + 2 + 4 + 8 + 1;

// FNV-1a over the payload: a cache cut short or changed on disk must not pass as valid.
quint64 Checksum(QByteArrayView bytes)
{
    quint64 h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // Each byte is widened as unsigned, so bytes above 0x7F hash the same whether char is
        // signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

void PrepareStream(QDataStream& s)
{
    // A fixed stream version and byte order make the payload bytes the same on every host; the
    // reader and the writer must both call this.
    s.setVersion(QDataStream::Qt_6_4);
    s.setByteOrder(QDataStream::LittleEndian);
}

void WriteEntry(QDataStream& s, const CachedSession& c)
{
    // This field order is the file format: ReadEntry reads the same sequence, and any change to it
    // calls for a new kFormatVersion.
    s << c.relativePath << c.size << c.modifiedMs;
    for (const QString& text : c.summary.texts)
        s << text;
    s << c.summary.start << c.summary.hasDriverNotes << c.summary.hasVehicleNotes << c.summary.laps
      << c.summary.bestLapMs << c.summary.lapsDamaged;
}

bool ReadEntry(QDataStream& s, CachedSession& c)
{
    s >> c.relativePath >> c.size >> c.modifiedMs;
    // The number of texts comes from the summary's fixed array on both sides, so it is never
    // stored.
    for (QString& text : c.summary.texts)
        s >> text;
    s >> c.summary.start >> c.summary.hasDriverNotes >> c.summary.hasVehicleNotes >> c.summary.laps >>
        c.summary.bestLapMs >> c.summary.lapsDamaged;
    // A stream that ran out of bytes reports a non-Ok status. An empty path, a negative size or a
    // negative lap count also rejects the entry, and so the whole cache.
    return s.status() == QDataStream::Ok && !c.relativePath.isEmpty() && c.size >= 0 && c.summary.laps >= 0;
}

} // namespace

QString SessionIndexCachePath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("sessionindex.cache"));
}

QHash<QString, CachedSession> ReadSessionIndexCache(const QString& path)
{
    QFile file(path);
    // The size limit is checked before reading, so an oversized file never causes a matching
    // allocation.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCacheBytes)
        return {};
    const QByteArray bytes = file.read(file.size()); // read(max) would allocate the maximum first
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.constData(), kMagic, kMagicSize) != 0)
        return {};
    quint32 version = 0;
    quint64 checksum = 0;
    // The header integers are copied as raw host-order bytes, the same way WriteSessionIndexCache
    // appends them; only the payload goes through the little-endian stream.
    std::memcpy(&version, bytes.constData() + kMagicSize, 4);
    std::memcpy(&checksum, bytes.constData() + kMagicSize + 4, 8);
    const QByteArrayView payload = QByteArrayView(bytes).sliced(kHeaderSize);
    if (version != kFormatVersion || checksum != Checksum(payload))
        return {};

    // fromRawData wraps the bytes without copying them, which relies on bytes outliving the
    // stream.
    const QByteArray payloadBytes = QByteArray::fromRawData(payload.data(), payload.size());
    QDataStream s(payloadBytes);
    PrepareStream(s);
    qint32 count = 0;
    s >> count;
    // A count larger than the payload could hold at the smallest entry size is rejected, so
    // reserve never receives an inflated number.
    if (s.status() != QDataStream::Ok || count < 0 || count > payload.size() / kMinEntryBytes)
        return {};
    QHash<QString, CachedSession> sessions;
    sessions.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        CachedSession c;
        if (!ReadEntry(s, c))
            return {};
        // A repeated path keeps its later entry, because insert replaces.
        sessions.insert(c.relativePath, std::move(c));
    }
    // Bytes left after the last entry mean the file does not match this format.
    if (!s.atEnd())
        return {};
    return sessions;
}

bool WriteSessionIndexCache(const QString& path, const std::vector<CachedSession>& sessions)
{
    QByteArray payload;
    {
        QDataStream s(&payload, QIODevice::WriteOnly);
        PrepareStream(s);
        s << static_cast<qint32>(sessions.size());
        for (const CachedSession& c : sessions)
            WriteEntry(s, c);
        if (s.status() != QDataStream::Ok)
            return false;
    }
    // The header is built only after the payload, because the checksum covers the finished
    // payload.
    QByteArray header(kMagic, kMagicSize);
    const quint32 version = kFormatVersion;
    const quint64 checksum = Checksum(payload);
    header.append(reinterpret_cast<const char*>(&version), 4);
    header.append(reinterpret_cast<const char*>(&checksum), 8);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old cache in place; cancelWriting discards the partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(header) != header.size() || file.write(payload) != payload.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace pw
