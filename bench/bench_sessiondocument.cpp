// Opening and saving a session of four drivers with 250 laps each (target: under 20 ms each way).
#include "core/sessions/SessionDocument.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pw;

namespace {

// Builds one large document: every condition and notes key filled, CRLF multi-line notes, and four
// slots of 1000 split times each, which is 250 × 4 entries. The times cycle through 20000–22999
// via (i * 37) % 3000.
SessionDocument BigSession()
{
    SessionDocument d;
    d.vehicle = QStringLiteral("mc");
    for (const QString& key : SessionDocument::ConditionKeys())
        d.SetField(key, QStringLiteral("value of ") + key);
    for (const QString& key : SessionDocument::NotesKeys())
        d.SetField(key, QStringLiteral("12.5"));
    d.driverNotes =
        QStringLiteral("Front end pushes in turn 3; try one click less rebound.\r\n").repeated(20);
    d.vehicleNotes = QStringLiteral("Chain adjusted, 2 mm play.\r\n").repeated(10);
    d.splitsPerLap = QStringLiteral("3");
    for (size_t s = 0; s < 4; ++s) {
        d.slots[s].name = QStringLiteral("Driver %1").arg(s + 1);
        d.slots[s].startTime = 45424.5 + static_cast<double>(s) / 100;
        d.slots[s].stopTime = 45424.6;
        for (int i = 0; i < 250 * 4; ++i)
            d.slots[s].splitTimes.push_back(20'000 + (i * 37) % 3'000);
    }
    return d;
}

void BM_SaveSession(benchmark::State& state)
{
    QTemporaryDir dir;
    const SessionDocument doc = BigSession();
    const QString path = dir.filePath(QStringLiteral("big.ses"));
    // Each iteration overwrites the same file, so the timing includes replacing an existing file.
    for (auto _ : state)
        SaveSessionFile(doc, path, {}, 45424.7);
}
BENCHMARK(BM_SaveSession)->Unit(benchmark::kMillisecond);

void BM_OpenSession(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ses"));
    // The file is written once, untimed, and every iteration loads the same bytes; DoNotOptimize
    // keeps the loaded document from being discarded.
    SaveSessionFile(BigSession(), path, {}, 45424.7);
    for (auto _ : state) {
        SessionDocument doc = LoadSessionFile(path, {}, QStringLiteral("mc"), nullptr);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_OpenSession)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
