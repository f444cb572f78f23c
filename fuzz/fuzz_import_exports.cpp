// Fuzzes the readers of today's logger exports (AiM, MoTeC, Alfano) and the detection of a file's
// source. None may crash, hang or grow without bound; an AiM or MoTeC file must read the same from its
// header alone as from the whole file, and the header's end must be found the same in any pieces.
#include "core/foundation/PwError.h"
#include "core/import/CsvRecords.h"
#include "core/import/LapTable.h"
#include "core/import/LoggerReaders.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

namespace {

void Check(const pw::ImportRows& read)
{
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)pw::DetectImportSource(bytes);

    const qsizetype end = pw::CsvHeaderEnd(bytes, ',');
    const qsizetype piece = size == 0 ? 1 : data[0] % 13 + 1;
    pw::CsvHeaderEndFinder finder(',');
    qsizetype found = -1;
    for (qsizetype at = 0; at < bytes.size() && found < 0; at += piece)
        found = finder.Feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    // Only a blank last line without its line end waits for bytes that never come; the file's end
    // then hands the reader the same bytes.
    if (found != end && !(found < 0 && end == bytes.size()))
        __builtin_trap();

    for (pw::ImportSource source :
         {pw::ImportSource::AimCsv, pw::ImportSource::MotecCsv, pw::ImportSource::AlfanoAda}) {
        const pw::ImportRows read = pw::ReadLoggerFile(source, bytes, 0, QStringLiteral("fuzz.csv"));
        Check(read);
        if (source != pw::ImportSource::AlfanoAda && end >= 0) {
            const pw::ImportRows head =
                pw::ReadLoggerFile(source, bytes.first(end), 0, QStringLiteral("fuzz.csv"));
            if (head.rows != read.rows || head.message != read.message || head.notes != read.notes)
                __builtin_trap();
        }
        pw::ImportRows dropped = read;
        pw::DropOutLap(dropped);
        if (dropped.rows.size() + (read.firstIsOutLap && !read.rows.empty() ? 1 : 0) != read.rows.size())
            __builtin_trap();
    }
    return 0;
}
