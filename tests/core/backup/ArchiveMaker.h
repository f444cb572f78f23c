// Zip archives made by the tests with libzip, including the hostile kinds no backup of ours writes:
// names given byte for byte, links, entries that unpack to a gigabyte, damaged and truncated files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace pw::test {

struct MadeEntry {
    QByteArray name; // written as it is
    QByteArray data;
    std::optional<quint32> unixMode; // the file type and permission bits of a Unix maker
    qint64 zeros = 0;                // instead of data: this many zero bytes (whole mebibytes), deflated
};

namespace detail {

// Zeros already deflated, handed to libzip as packed data: a gigabyte costs a megabyte and no time.
// A chunk of a mebibyte of zeros ends at a full flush, so the chunk can be repeated; one final empty
// block closes the stream.
struct PackedZeros {
    QByteArray packed;
    qint64 size = 0;
    quint32 crc = 0;
    qint64 done = 0;
    zip_error_t error;

    explicit PackedZeros(qint64 zeros) : size(zeros)
    {
        constexpr qint64 kChunk = 1024 * 1024;
        const QByteArray input(kChunk, '\0');
        QByteArray out(64 * 1024, Qt::Uninitialized);
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        const auto run = [&](const QByteArray& in, int flush) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
            z.avail_in = static_cast<uInt>(in.size());
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            return out.left(out.size() - static_cast<qsizetype>(z.avail_out));
        };
        const QByteArray chunk = run(input, Z_FULL_FLUSH);
        const QByteArray tail = run(QByteArray(), Z_FINISH);
        deflateEnd(&z);
        const auto chunkCrc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(input.constData()), static_cast<uInt>(kChunk)));
        for (qint64 n = 0; n < zeros / kChunk; ++n) {
            packed += chunk;
            crc = n == 0 ? chunkCrc : static_cast<quint32>(crc32_combine(crc, chunkCrc, kChunk));
        }
        packed += tail;
        zip_error_init(&error);
    }
};

inline zip_int64_t ReadPackedZeros(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* s = static_cast<PackedZeros*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const auto n = static_cast<qint64>(
            std::min<zip_uint64_t>(length, static_cast<zip_uint64_t>(s->packed.size() - s->done)));
        std::memcpy(data, s->packed.constData() + s->done, static_cast<size_t>(n));
        s->done += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &s->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(s->size);
        st->comp_size = static_cast<zip_uint64_t>(s->packed.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = s->crc;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace detail

// Writes the entries in order; data is stored as it is (so that a test can find and damage it), zeros
// are deflated. Returns false when libzip refused.
inline bool MakeArchive(const QString& path, const std::vector<MadeEntry>& entries)
{
    QFile::remove(path);
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip)
        return false;
    for (const MadeEntry& e : entries) {
        zip_source_t* source = nullptr;
        if (e.zeros > 0) {
            source = zip_source_function(zip, detail::ReadPackedZeros, new detail::PackedZeros(e.zeros));
        } else {
            source = zip_source_buffer(zip, e.data.constData(), static_cast<zip_uint64_t>(e.data.size()), 0);
        }
        const zip_int64_t index = source ? zip_file_add(zip, e.name.constData(), source, ZIP_FL_ENC_RAW) : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (e.zeros == 0)
            zip_set_file_compression(zip, at, ZIP_CM_STORE, 0);
        if (e.unixMode)
            zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
    }
    // The buffers must live until here: libzip reads them while it closes.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    return true;
}

} // namespace pw::test
