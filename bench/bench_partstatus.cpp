// Opening and saving the part status register of a busy workshop: 10,000 parts in 50 groups (ten of
// them stock groups), generated. Each is measured against a raw read or write of the same bytes: the
// read as one read of the file, the write through the same atomic writer (temporary file, sync,
// rename) that every store uses, so the ratio shows what reading and writing the rows costs beyond
// the disk. Goal: each at most 2x.
#include "core/foundation/PlainText.h"
#include "core/foundation/Seams.h"
#include "core/foundation/StoreFile.h"
#include "core/maintenance/PartStatusStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace pw;
using namespace pw::partcol;

namespace {

constexpr int kGroups = 50;
constexpr int kPartsPerGroup = 200;
constexpr int kRounds = 5;

class BenchClock final : public IClock {
public:
    quint32 TickMs() const override { return 1; }
    double Now() const override { return 45'424.5; }
};

PartRow MakePart(int group, int n, bool stock)
{
    static const char* const names[] = {"Piston",     "Chain",      "Front sprocket", "Rear sprocket",
                                        "Brake pad",  "Spark plug", "Clutch plate",   "Con rod bearing",
                                        "Air filter", "Gasket"};
    PartRow row;
    row[Changed] = QStringLiteral("2024-%1-%2")
                       .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                       .arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    row[PartNo] = QStringLiteral("PN-%1-%2").arg(group).arg(n);
    row[Id] = QStringLiteral("S%1").arg(group * 1000 + n);
    row[Name] = QString::fromLatin1(names[n % 10]) + (n % 7 == 0 ? QStringLiteral(", oversize") : QString());
    row[Location] = n % 3 ? QStringLiteral("Engine") : QStringLiteral("Rear wheel");
    if (stock) {
        row[Supplier] = QStringLiteral("Moto Parts AB");
        row[Storage] = QStringLiteral("Shelf %1").arg(n % 9);
        row[Price] = QStringLiteral("%1.50").arg(n % 90 + 10);
        row[ReqQty] = QString::number(n % 3);
    }
    row[Qty] = QString::number(n % 4);
    row[Hours] = QStringLiteral("%1.25").arg(n % 40);
    row[HoursLimit] = QStringLiteral("30");
    row[Mileage] = QString::number(n * 13 % 2000);
    row[MileageLimit] = QStringLiteral("1500");
    row[Starts] = QString::number(n % 25);
    row[StartsLimit] = QStringLiteral("20");
    row[Sessions] = QString::number(n % 30);
    row[HoursSinceInspection] = QStringLiteral("%1.5").arg(n % 10);
    row[InspectionHours] = QStringLiteral("8");
    row[InspectionTasks] = QStringLiteral("\"Check clearance\",\"Measure wear\"");
    row[Comments] = n % 5 ? QString() : QStringLiteral("Bought \"used\" at the swap meet");
    RecomputeAllDerived(row);
    SetPartStatusState(row, stock);
    return row;
}

// Processor time of this process: the machine may be busy with other work, which wall time would
// count. A sync to the disk waits without using the processor, so both writes are measured without it.
double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

template <typename F> double BestSeconds(F&& run)
{
    double best = 1e300;
    for (int r = 0; r < kRounds; ++r) {
        const double start = CpuSeconds();
        run();
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

QByteArray Bytes(const QString& path)
{
    return ReadWholeFile(path).value_or(QByteArray());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    BenchClock clock;
    PartStatusStore store(dir.path(), clock);
    for (int g = 0; g < kGroups; ++g) {
        const bool stock = g % 5 == 4;
        const int index = store.AddGroup(QStringLiteral("Group %1").arg(g, 2, 10, QLatin1Char('0')));
        store.SetStockGroup(index, stock);
        std::vector<PartRow>& parts = store.EditGroup(index).parts;
        for (int n = 0; n < kPartsPerGroup; ++n)
            parts.push_back(MakePart(g, n, stock));
        store.SetSortSettings(index, {{Name, true}, {PartNo, false}});
    }
    store.WritePartStatusFile();

    const QString iniPath = store.FilePath();
    const QString logPath = store.LogFilePath();
    const QByteArray ini = Bytes(iniPath);
    const QByteArray log = Bytes(logPath);
    std::printf("%d parts in %d groups: %lld bytes of part status, %lld bytes of log\n",
                kGroups * kPartsPerGroup, kGroups, static_cast<long long>(ini.size()),
                static_cast<long long>(log.size()));

    qint64 sink = 0;
    Bytes(iniPath); // into the page cache, as for every timed run
    const double rawRead = BestSeconds([&] { sink += Bytes(iniPath).size() + Bytes(logPath).size(); });
    const double open = BestSeconds([&] {
        PartStatusStore opened(dir.path(), clock);
        opened.OpenPartStatusFile(nullptr);
        sink += opened.GroupCount();
    });

    const QString rawIni = dir.filePath(QStringLiteral("raw.ini"));
    const QString rawLog = dir.filePath(QStringLiteral("raw.txt"));
    const double rawWrite = BestSeconds([&] {
        for (const auto& [path, bytes] : {std::pair{rawIni, ini}, std::pair{rawLog, log}}) {
            AtomicFileWriter writer(path);
            if (!writer.Open() || !writer.Commit(bytes))
                std::fprintf(stderr, "raw write failed\n");
        }
    });
    const double save = BestSeconds([&] { store.WritePartStatusFile(); });

    std::printf("open: %.1f ms, raw read %.1f ms, %.2fx raw (goal 2x) %s\n", open * 1e3, rawRead * 1e3,
                open / rawRead, open <= 2 * rawRead ? "meets" : "MISSES");
    std::printf("save: %.1f ms, raw write %.1f ms, %.2fx raw (goal 2x) %s\n", save * 1e3, rawWrite * 1e3,
                save / rawWrite, save <= 2 * rawWrite ? "meets" : "MISSES");
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
