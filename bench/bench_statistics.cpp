// Statistics and comparison of completed sessions. Statistics over 5,000 session files written by the
// program's own writer (4 drivers of 30 laps with two split points, notes and a whole setup, spread
// over track folders), against the completed-sessions page's cold index of the same files: both read
// every byte of every file. A comparison of 20 sessions with every setup row (four cylinders of
// jetting and engine details, two tires, gearing, suspension). Goals: statistics under 2x the cold
// index; the comparison under 0.1 s.
#include "core/foundation/TagParser.h"
#include "core/sessions/SessionComparison.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionIndex.h"
#include "core/sessions/SessionStatistics.h"

#include <QCoreApplication>
#include <QDir>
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
constexpr int kCompared = 20;
constexpr int kDrivers = 4;
constexpr int kLaps = 30;
constexpr int kSplitPoints = 2;
// Sets how many cylinder sections jetting and engine details get, and the num_of_cylinders value
// written in both places.
constexpr int kCylinders = 4;

QTemporaryDir* gData = nullptr;
// Paths of the first kCompared files, filled by CreateFolder and compared by BM_Comparison.
QStringList gCompared;
std::map<std::string, double> gBest; // fastest round of each benchmark, seconds

const char* const kTracks[] = {"Assen", "Brno", "Mugello",      "Spa",
                               "Jerez", "Most", "Oschersleben", "Anderstorp"};
const char* const kDriverNames[] = {"Anna", "Bert", "Cleo", "Dan", "Eva", "Finn"};

// A whole motorcycle setup under the keys the setup pages write, so that the comparison finds values.
void WriteSetup(TTxtParser& w, int n)
{
    // Values always fall within 100–139; for n = 1 and k = 1 the value is 100 + 10 % 40 = 110.
    const auto v = [n](int k) { return QString::number(100 + (n * 7 + k * 3) % 40); };
    w.WriteHeader(QStringLiteral("general"));
    w.WriteId(QStringLiteral("frame"), QStringLiteral("Frame %1").arg(n % 2 + 1));
    w.WriteId(QStringLiteral("wheel_base"), v(1));
    for (const char* tire : {"front_tire", "rear_tire"}) {
        w.WriteHeader(QLatin1String(tire));
        for (const char* key :
             {"id", "brand", "dimension", "compound", "pressure_cold", "mileage", "rotation"})
            w.WriteId(QLatin1String(key), v(key[0]));
    }
    w.WriteHeader(QStringLiteral("jetting"));
    w.WriteId(QStringLiteral("fuel_pump"), v(2));
    // Written before the cylinder sections, the same way the engine section below does it.
    w.WriteId(QStringLiteral("num_of_cylinders"), QString::number(kCylinders));
    for (int c = 1; c <= kCylinders; ++c) {
        w.WriteHeader(QStringLiteral("cylinder_%1").arg(c));
        for (const char* key : {"carburator", "main_jet", "needle", "needle_clip", "pilot_jet", "air_screw"})
            w.WriteId(QLatin1String(key), v(c + key[1]));
    }
    w.WriteHeader(QStringLiteral("engine"));
    w.WriteId(QStringLiteral("type"), QStringLiteral("1"));
    w.WriteId(QStringLiteral("num_of_cylinders"), QString::number(kCylinders));
    for (const char* key :
         {"engine", "bore", "stroke", "ignition", "sparkplug", "gasoline", "cam_timing_intake"})
        w.WriteId(QLatin1String(key), v(key[2]));
    for (int c = 1; c <= kCylinders; ++c) {
        w.WriteHeader(QStringLiteral("engine_details_cylinder_%1").arg(c));
        for (const char* key : {"crankshaft", "connecting_rod", "cylinder", "piston", "piston_ring", "head",
                                "intake_valve", "exhaust_valve"})
            w.WriteId(QLatin1String(key), v(c * 5 + key[3]));
    }
    w.WriteHeader(QStringLiteral("gearing"));
    w.WriteId(QStringLiteral("countershaft"), QStringLiteral("15"));
    w.WriteId(QStringLiteral("rear_sprocket"), QString::number(40 + n % 4));
    w.WriteId(QStringLiteral("chain"), QStringLiteral("520"));
    for (const char* gear : {"first", "second", "third", "fourth", "fifth", "sixth"}) {
        // Input and output gear values use different letters of the gear name, so the two rows
        // usually differ.
        w.WriteId(QStringLiteral("input_%1_gear").arg(QLatin1String(gear)), v(gear[0]));
        w.WriteId(QStringLiteral("output_%1_gear").arg(QLatin1String(gear)), v(gear[1]));
    }
    for (const char* section : {"suspension_front", "suspension_rear"}) {
        w.WriteHeader(QLatin1String(section));
        for (const char* key : {"compression", "compression_fast", "rebound", "rebound_fast", "preload",
                                "springs", "sag_no_rider", "sag_with_rider"})
            w.WriteId(QLatin1String(key), v(key[4]));
    }
}

// Adds the fuel fields to the session fields, so the statistics have them to collect; n = 5 gives
// track "Most", "Wet", "Practice" and 15 for amount_fuel.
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
    d.SetField(QStringLiteral("amount_fuel"), QString::number(10 + n % 8));
    d.SetField(QStringLiteral("fuel_after_session"), QString::number(n % 5));
    d.SetField(QStringLiteral("position"), QString::number(n % 20 + 1));
    d.SetField(QStringLiteral("top_speed"), QString::number(230 + n % 40));
    d.driverNotes =
        QStringLiteral("Front end pushes in turn %1; one click less rebound.\r\n").arg(n % 9).repeated(6);
    d.vehicleNotes = QStringLiteral("Chain adjusted, 2 mm play.\r\n").repeated(3);
    d.splitsPerLap = QString::number(kSplitPoints);
    for (int s = 0; s < kDrivers; ++s) {
        SessionSlot& slot = d.slots[static_cast<size_t>(s)];
        slot.name = QString::fromLatin1(kDriverNames[(n + s) % 6]);
        slot.startTime = 43000.4 + n * 0.7 + s * 0.001;
        slot.stopTime = slot.startTime + 0.03;
        for (int i = 0; i < kLaps * (kSplitPoints + 1); ++i)
            slot.splitTimes.push_back(27'000 + (n * 131 + i * 37 + s * 11) % 4'000);
    }
    return d;
}

// Besides writing the files, records the first kCompared paths. Because even and odd n land in
// different folders, the compared set spans both the Sessions folder and the track folders.
void CreateFolder(const QString& data)
{
    const QString sessions = QDir(data).filePath(QStringLiteral("Sessions"));
    for (const char* track : kTracks)
        QDir().mkpath(sessions + QLatin1Char('/') + QLatin1String(track));
    for (int n = 0; n < kFiles; ++n) {
        // Half in the sessions folder, half in track folders as smart save puts them.
        const QString folder = n % 2 ? sessions : sessions + QLatin1Char('/') + QLatin1String(kTracks[n % 8]);
        const QString path = folder + QStringLiteral("/session %1.ses").arg(n);
        SaveSessionFile(MakeSession(n), path, {}, 45000.5, [n](TTxtParser& w) { WriteSetup(w, n); });
        if (n < kCompared)
            gCompared << path;
    }
}

// Keeps the fastest round per name in gBest; the first round inserts the entry, and later ones can
// only lower it.
template <typename Work> void Timed(benchmark::State& state, const std::string& name, Work&& work)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto [it, fresh] = gBest.emplace(name, seconds);
        if (!fresh)
            it->second = std::min(it->second, seconds);
    }
}

// Stored as "index", the yardstick the statistics ratio is divided by.
void BM_ColdIndex(benchmark::State& state)
{
    ScanControl noCache;
    noCache.useCache = false;
    noCache.writeCache = false;
    Timed(state, "index", [&] {
        const SessionIndex index = BuildSessionIndex(ScanSessionFiles(gData->path(), noCache), {});
        benchmark::DoNotOptimize(index.rows.data());
    });
}

void BM_Statistics(benchmark::State& state)
{
    Timed(state, "statistics", [&] {
        TSessionStatistics stats;
        // Collects over the whole data folder for vehicle "mc".
        CollectStatistics({gData->path(), QStringLiteral("mc"), {}, std::nullopt}, stats);
        // All eight tracks have files, so any other count means some files were not collected.
        if (stats.NumOfTracks() != 8)
            state.SkipWithError("not every track was collected");
        benchmark::DoNotOptimize(stats.Tracks().data());
    });
}

void BM_Comparison(benchmark::State& state)
{
    Timed(state, "comparison", [&] {
        // Reads the 20 recorded files and builds one table from their setups.
        const ComparisonTable table = BuildComparison(gCompared, CompareOptions());
        // Every setup carries far more than 50 keys, so fewer rows means the setup sections were
        // not found.
        if (table.rows.size() < 50)
            state.SkipWithError("the setup rows are missing");
        benchmark::DoNotOptimize(table.rows.data());
    });
}

BENCHMARK(BM_ColdIndex)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond)->Iterations(5);
// More iterations for the comparison because each round is short.
BENCHMARK(BM_Comparison)->Unit(benchmark::kMillisecond)->Iterations(20);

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
    gData = &dir;
    std::printf("writing %d session files...\n", kFiles);
    std::fflush(stdout);
    CreateFolder(dir.path());
    // Every timed run reads from the page cache.
    BuildSessionIndex(ScanSessionFiles(dir.path(), {false, false, {}}), {});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // If any benchmark was filtered out, nothing is printed, and the run still returns 0.
    if (!gBest.count("index") || !gBest.count("statistics") || !gBest.count("comparison"))
        return 0;
    const double index = gBest["index"];
    const double stats = gBest["statistics"];
    const double compare = gBest["comparison"];
    std::printf("\nfastest rounds:\n");
    std::printf("%-34s %7.3f s\n", "cold index, 5000 files", index);
    // For example, 1.5 s against a 1.0 s index prints "1.50x the index" with no "MISSED".
    std::printf("%-34s %7.3f s  %5.2fx the index  (goal < 2x)%s\n", "statistics, 5000 files", stats,
                stats / index, stats < 2 * index ? "" : "  MISSED");
    std::printf("%-34s %7.3f s  (goal < 0.1 s)%s\n", "comparison, 20 sessions with setup", compare,
                compare < 0.1 ? "" : "  MISSED");
    return 0;
}
