// Fuzzes the lap timer's download: the line assembler must give the same lines whatever pieces the
// bytes arrive in and stay within its bounds; the parser and the captured-file reader must never crash
// or fill the table halfway before a message.
#include "core/import/T200Download.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pw::SerialLineAssembler whole;
    whole.Feed(bytes);
    pw::SerialLineAssembler pieces;
    const qsizetype piece = size == 0 ? 1 : data[0] % 7 + 1;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        pieces.Feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    if (whole.Lines() != pieces.Lines() || whole.PendingLine() != pieces.PendingLine() ||
        whole.Overflowed() != pieces.Overflowed())
        __builtin_trap();
    if (whole.Lines().size() > pw::SerialLineAssembler::kMaxLines ||
        whole.PendingLine().size() > pw::SerialLineAssembler::kMaxLineChars)
        __builtin_trap();

    const int splits = size == 0 ? 0 : static_cast<int>(data[size - 1] % 6) - 1; // -1 .. 4
    for (const pw::ImportRows& read : {pw::ParseT200Data(whole.Lines(), splits),
                                       pw::ReadT200File(bytes, splits, QStringLiteral("fuzz.txt"))}) {
        if (!read.message.isEmpty() && !read.rows.empty())
            __builtin_trap();
        if (read.splitCount < 0 || read.splitCount > pw::kMaxImportSplits)
            __builtin_trap();
    }
    return 0;
}
