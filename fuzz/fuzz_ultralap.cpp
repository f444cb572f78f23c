// Fuzzes the UltraLap reader: the session list and the collection of the listed sessions' times
// (every ID, and one twice) must never crash, and an ID ticked twice must not add its times twice.
#include "core/import/UltraLapFile.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<pw::UltraLapSession> sessions = pw::ReadUltraLapSessions(bytes);
    QStringList ids;
    for (const pw::UltraLapSession& s : sessions)
        ids << s.id;
    const pw::ImportRows once = pw::CollectUltraLapTimes(bytes, ids, 0);
    if (static_cast<qsizetype>(once.rows.size()) > pw::kMaxImportRows)
        __builtin_trap();
    if (!ids.isEmpty()) {
        const pw::ImportRows twice = pw::CollectUltraLapTimes(bytes, ids + ids, 0);
        if (twice.rows != once.rows)
            __builtin_trap();
    }
    return 0;
}
