// Fuzzes the two time parsers of logger files, the free parser and the fixed-width parser, and the
// cell text made from what they read. None may crash, hang or overflow on any text.
#include "core/foundation/LapTimeText.h"
#include "core/foundation/PwError.h"
#include "core/import/LapTimeParsers.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Walk the text value by value, as a tab-separated row is read.
    qsizetype pos = 0;
    while (pos < text.size()) {
        const pw::FreeTime time = pw::ParseFreeTime(QStringView(text).sliced(pos));
        if (time.ms < 0 || time.next <= 0 || time.next > text.size() - pos)
            __builtin_trap();
        try {
            (void)pw::ParseLapTimeMs(pw::LapCellText(time.ms));
        } catch (const pw::PwError&) {
        }
        if (!time.terminated)
            break;
        pos += time.next;
    }
    if (const auto ms = pw::ParseFixedWidthTime(text); ms && (*ms < 0 || *ms > 99 * 60'000 + 99'999))
        __builtin_trap();
    return 0;
}
