// Indexing a sessions folder for the "Completed" page: 5,000 session files written by the program's own
// writer (4 drivers of 30 laps with two split points each, notes and a whole setup), spread over track
// folders. Cold: every file read and summarised (in the page cache, no index cache); warm: the index
// cache present and no file changed. Both against a raw read of the same files, as `cat` would do it.
// Goals: cold under 1 s and under 2x the raw read; warm under 0.1 s.
#include "core/foundation/CountedGrid.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/SessionBrowser.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionIndex.h"
#include "core/sessions/SessionIndexCache.h"
#include "core/sessions/SessionSummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace pw;

namespace {

constexpr int kFiles = 5000;
constexpr int kDrivers = 4;
constexpr int kLaps = 30;
// Each lap stores kSplitPoints + 1 times, so every driver has 30 × 3 = 90 entries.
constexpr int kSplitPoints = 2;

// Set in main before any benchmark runs; the directory lives until main returns.
QTemporaryDir* gData = nullptr;
// Filled by Timed and BM_FirstShowing and read by main after all runs, under the keys "raw",
// "cold", "first" and the rest.
std::map<std::string, double> gBest; // fastest round of each benchmark, seconds

// Eight tracks; session n uses kTracks[n % 8], so every track gets files.
const char* const kTracks[] = {"Assen", "Brno", "Mugello",      "Spa",
                               "Jerez", "Most", "Oschersleben", "Anderstorp"};
// Slot s of session n takes name (n + s) % 6, so the four drivers in one file are always distinct.
const char* const kDriverNames[] = {"Anna", "Bert", "Cleo", "Dan", "Eva", "Finn"};

// Writes a large setup as tagged sections of key/value lines so that each file has a realistic
// size. The values depend on n: for n = 0 and k = 2 the value is "2.2 clicks".
void WriteSetup(TTxtParser& w, int n)
{
    auto section = [&](const char* name, int keys) {
        w.WriteHeader(QString::fromLatin1(name));
        for (int k = 0; k < keys; ++k)
            w.WriteId(QStringLiteral("%1_setting_%2").arg(QLatin1String(name)).arg(k),
                      QStringLiteral("%1.%2 clicks").arg(n % 17 + k).arg(k % 10));
    };
    section("tires", 30);
    section("suspension", 40);
    section("aerodynamics", 15);
    w.WriteHeader(QStringLiteral("engine"));
    w.WriteId(QStringLiteral("engine"), QStringLiteral("Engine %1").arg(n % 3 + 1));
    // The detail values vary with both the key index and n % 5, so files differ from each other.
    for (int k = 0; k < 30; ++k)
        w.WriteId(QStringLiteral("engine_detail_%1").arg(k), QStringLiteral("%1").arg(k * 3 + n % 5));
    w.WriteHeader(QStringLiteral("gearing"));
    w.WriteId(QStringLiteral("countershaft"), QStringLiteral("15"));
    w.WriteId(QStringLiteral("rear_sprocket"), QString::number(40 + n % 4));
    section("jetting", 20);
    section("weight_distribution", 10);
    w.WriteHeader(QStringLiteral("general"));
    w.WriteId(QStringLiteral("frame"), QStringLiteral("Frame %1").arg(n % 2 + 1));
    for (int k = 0; k < 15; ++k)
        w.WriteId(QStringLiteral("general_%1").arg(k), QStringLiteral("value %1").arg(k));
}

// Varies each field with a different modulus so that files differ: n = 5 gives track "Most", "Wet"
// (5 % 5 = 0), "Practice" (5 % 3 = 2) and round 6.
SessionDocument MakeSession(int n)
{
    SessionDocument d;
    d.vehicle = QStringLiteral("mc");
    d.SetField(QStringLiteral("name_of_event"), QStringLiteral("Club race round %1").arg(n % 12 + 1));
    d.SetField(QStringLiteral("track"), QString::fromLatin1(kTracks[n % 8]));
    d.SetField(QStringLiteral("track_condition"), n % 5 ? QStringLiteral("Dry") : QStringLiteral("Wet"));
    d.SetField(QStringLiteral("session_type"), n % 3 ? QStringLiteral("Practice") : QStringLiteral("Race"));
    d.SetField(QStringLiteral("class"), QStringLiteral("Supersport"));
    d.SetField(QStringLiteral("temperature"), QString::number(12 + n % 20));
    d.SetField(QStringLiteral("barometric_pressure"), QString::number(990 + n % 40));
    d.SetField(QStringLiteral("humidity"), QString::number(30 + n % 50));
    d.SetField(QStringLiteral("position"), QString::number(n % 20 + 1));
    d.SetField(QStringLiteral("top_speed"), QString::number(230 + n % 40));
    d.driverNotes =
        QStringLiteral("Front end pushes in turn %1; one click less rebound.\r\n").arg(n % 9).repeated(6);
    d.vehicleNotes = QStringLiteral("Chain adjusted, 2 mm play.\r\n").repeated(3);
    d.splitsPerLap = QString::number(kSplitPoints);
    for (int s = 0; s < kDrivers; ++s) {
        SessionSlot& slot = d.slots[static_cast<size_t>(s)];
        slot.name = QString::fromLatin1(kDriverNames[(n + s) % 6]);
        // Start times step by 0.7 per file and by 0.001 per slot, so no two slots share a start;
        // each stop is 0.03 after its start.
        slot.startTime = 43000.4 + n * 0.7 + s * 0.001;
        slot.stopTime = slot.startTime + 0.03;
        // Values stay within 27000–30999 because of the % 4000.
        for (int i = 0; i < kLaps * (kSplitPoints + 1); ++i)
            slot.splitTimes.push_back(27'000 + (n * 131 + i * 37 + s * 11) % 4'000);
    }
    return d;
}

// Makes the eight track folders first, since saves into them need the folder to exist. Odd n go
// straight into Sessions, and even n go into the track folder kTracks[n % 8].
void CreateFolder(const QString& data)
{
    const QString sessions = QDir(data).filePath(QStringLiteral("Sessions"));
    for (const char* track : kTracks)
        QDir().mkpath(sessions + QLatin1Char('/') + QLatin1String(track));
    for (int n = 0; n < kFiles; ++n) {
        // Half in the sessions folder, half in track folders as smart save puts them.
        const QString folder = n % 2 ? sessions : sessions + QLatin1Char('/') + QLatin1String(kTracks[n % 8]);
        // Every file gets the same fixed time value. The callback appends the setup through the
        // writer's parser.
        SaveSessionFile(MakeSession(n), folder + QStringLiteral("/session %1.ses").arg(n), {}, 45000.5,
                        [n](TTxtParser& w) { WriteSetup(w, n); });
    }
}

// Reads every .ses file under Sessions, including subfolders, and returns the total byte count;
// files that fail to open are skipped.
qint64 RawRead(const QString& data)
{
    qint64 bytes = 0;
    QDirIterator it(QDir(data).filePath(QStringLiteral("Sessions")), {QStringLiteral("*.ses")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll().size();
    }
    return bytes;
}

// Times each iteration with its own steady clock and keeps the fastest per name. The first round
// inserts the entry, and later rounds can only lower it.
template <typename Work> void Timed(benchmark::State& state, const std::string& name, Work&& work)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // emplace never overwrites an existing key, so after the first round `fresh` is false and
        // the minimum is taken instead.
        auto [it, fresh] = gBest.emplace(name, seconds);
        if (!fresh)
            it->second = std::min(it->second, seconds);
    }
}

void BM_RawRead(benchmark::State& state)
{
    qint64 bytes = 0;
    Timed(state, "raw", [&] { bytes = RawRead(gData->path()); });
    // Reports the bytes read in the last round, which is the same total every round.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// Neither reads nor writes the index cache, so every round parses all 5,000 files.
void BM_ColdIndex(benchmark::State& state)
{
    ScanControl noCache;
    noCache.useCache = false;
    noCache.writeCache = false;
    Timed(state, "cold", [&] {
        const SessionIndex index = BuildSessionIndex(ScanSessionFiles(gData->path(), noCache), {});
        benchmark::DoNotOptimize(index.rows.data());
    });
}

// The first showing of the page: everything read, and the cache written for the next one.
void BM_FirstShowing(benchmark::State& state)
{
    const QString cache = SessionIndexCachePath(gData->path());
    for (auto _ : state) {
        // Deleting the cache is outside the benchmark's timing, and the local stopwatch starts
        // only after it.
        state.PauseTiming();
        QFile::remove(cache);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const SessionIndex index = BuildSessionIndex(ScanSessionFiles(gData->path()), {});
        benchmark::DoNotOptimize(index.rows.data());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Recorded by hand rather than through Timed, because the timing pause has to sit inside
        // the loop.
        auto [it, fresh] = gBest.emplace("first", seconds);
        if (!fresh)
            it->second = std::min(it->second, seconds);
    }
}

void BM_WarmIndex(benchmark::State& state)
{
    // One untimed scan leaves the cache in place, so every timed round should be answered from it.
    ScanSessionFiles(gData->path()); // writes the cache
    Timed(state, "warm", [&] {
        const SessionScan scan = ScanSessionFiles(gData->path());
        // Any file read means the cache missed, which would make this a cold measurement, so the
        // run is flagged.
        if (scan.filesRead != 0)
            state.SkipWithError("the cache did not answer");
        const SessionIndex index = BuildSessionIndex(scan, {});
        benchmark::DoNotOptimize(index.rows.data());
    });
}

// What the page adds after the index: filters, tree and the list of "All sessions".
void BM_TreeAndFilters(benchmark::State& state)
{
    // The index is built once, untimed; each round times only a fresh browser taking it and
    // listing rows.
    const SessionIndex index = BuildSessionIndex(ScanSessionFiles(gData->path()), {});
    Timed(state, "tree", [&] {
        SessionBrowser browser;
        browser.SetIndex(index);
        benchmark::DoNotOptimize(browser.ListedRows().data());
    });
}

// Where the cold time goes: the tagged-text reader alone, and the summaries on top of it, over bytes
// already in memory.
std::vector<QByteArray> LoadAll()
{
    std::vector<QByteArray> all;
    QDirIterator it(QDir(gData->path()).filePath(QStringLiteral("Sessions")), {QStringLiteral("*.ses")},
                    QDir::Files, QDirIterator::Subdirectories);
    // Collects the same files RawRead touches, so the reader and summary timings cover the same
    // bytes.
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all.push_back(f.readAll());
    }
    return all;
}

void BM_ReaderAlone(benchmark::State& state)
{
    const std::vector<QByteArray> all = LoadAll();
    Timed(state, "reader", [&] {
        for (const QByteArray& bytes : all) {
            // A fresh reader per file; its parse result is discarded, and only the parse time
            // counts.
            TTxtParser r;
            r.OpenText(bytes);
        }
    });
}

void BM_SummariesAlone(benchmark::State& state)
{
    const std::vector<QByteArray> all = LoadAll();
    Timed(state, "summaries", [&] {
        for (const QByteArray& bytes : all)
            benchmark::DoNotOptimize(ReadSessionSummary(bytes, 0).laps);
    });
}

// Where the warm time goes: the cache file alone, and the rows from summaries alone.
void BM_CacheAlone(benchmark::State& state)
{
    // Writes the cache so that the timed rounds have a file to read.
    ScanSessionFiles(gData->path());
    Timed(state, "cache", [&] {
        benchmark::DoNotOptimize(ReadSessionIndexCache(SessionIndexCachePath(gData->path())).size());
    });
}

void BM_RowsAlone(benchmark::State& state)
{
    // The scan is done once, so the timed part is only turning summaries into rows.
    const SessionScan scan = ScanSessionFiles(gData->path());
    Timed(state, "rows", [&] { benchmark::DoNotOptimize(BuildSessionIndex(scan, {}).rows.data()); });
}

// What the page's list adds: sorting the rows by a column's key with the program's cell comparison,
// as the list's sort proxy does (the date column sorts by the stored start).
void BM_SortListByDate(benchmark::State& state)
{
    const SessionIndex index = BuildSessionIndex(ScanSessionFiles(gData->path()), {});
    Timed(state, "sort", [&] {
        // Starts from reversed indices, for example {2, 1, 0} for three rows, so the sort has real
        // work to do.
        std::vector<int> order(index.rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(order.size() - 1 - i); // from the far end, as after a descending sort
        // A stable sort keeps rows with equal starts in their reversed order; a result below 0
        // means a comes before b.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return CompareCellTexts(index.rows[static_cast<size_t>(a)].Cell(kColStart),
                                    index.rows[static_cast<size_t>(b)].Cell(kColStart)) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    });
}

// Iteration counts are fixed so that the slow folder-wide runs stay short; each round still feeds
// gBest.
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdIndex)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstShowing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WarmIndex)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TreeAndFilters)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SortListByDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReaderAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SummariesAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CacheAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RowsAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    // Benchmarks reach the folder only through this pointer.
    gData = &dir;
    std::printf("writing %d session files...\n", kFiles);
    std::fflush(stdout);
    CreateFolder(dir.path());
    RawRead(dir.path()); // into the page cache, as for every timed run
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // operator[] inserts 0 if the raw benchmark was filtered out, and `line` then prints nothing
    // because raw <= 0.
    const double raw = gBest["raw"];
    // Prints one result with its ratio to the raw read; for example, 0.4 s against 0.25 s raw
    // prints "1.60x raw". Results that were not run are skipped.
    auto line = [&](const char* what, const std::string& key, double goal) {
        if (!gBest.count(key) || raw <= 0)
            return;
        const double s = gBest[key];
        std::printf("%-22s %7.3f s  %5.2fx raw  (goal %.1f s)%s\n", what, s, s / raw, goal,
                    s < goal ? "" : "  MISSED");
    };
    std::printf("\nfastest rounds, %d files:\n%-22s %7.3f s\n", kFiles, "raw read", raw);
    line("cold index", "cold", 1.0);
    line("first showing", "first", 1.0);
    line("warm index", "warm", 0.1);
    line("tree and filters", "tree", 0.1);
    line("list sorted by date", "sort", 0.1);
    // Printed only when all four part benchmarks ran, since operator[] would otherwise show 0 for
    // the missing ones.
    if (gBest.count("reader") && gBest.count("summaries") && gBest.count("cache") && gBest.count("rows"))
        std::printf("parts: reader alone %.3f s, summaries (reader included) %.3f s, cache file %.3f s, rows "
                    "%.3f s\n",
                    gBest["reader"], gBest["summaries"], gBest["cache"], gBest["rows"]);
    // This is the second goal for the cold index, separate from the 1 s limit checked above.
    if (gBest.count("cold") && raw > 0)
        std::printf("cold index %s the 2x raw goal\n", gBest["cold"] < 2 * raw ? "meets" : "MISSES");
    return 0;
}
