// Fuzzes the logger file readers: every reader reads the same bytes (in any encoding), and what it
// gives is put through the lap table's OK check. None may crash, hang or grow without bound.
#include "core/foundation/PwError.h"
#include "core/import/LapTable.h"
#include "core/import/LoggerReaders.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int splits = static_cast<int>(size % 4);
    for (const pw::ImportSourceInfo& info : pw::ImportSources()) {
        const pw::ImportRows read =
            pw::ReadLoggerFile(info.source, bytes, splits, QStringLiteral("fuzz.txt"));
        if (read.splitCount < 0 || read.splitCount > pw::kMaxImportSplits ||
            static_cast<qsizetype>(read.rows.size()) > pw::kMaxImportRows)
            __builtin_trap();
        pw::LapTable table;
        table.SetDriverName(QStringLiteral("Fuzz"));
        (void)table.ApplyReaderRows(read);
        try {
            (void)table.Prepare();
        } catch (const pw::PwError&) {
        }
    }
    return 0;
}
