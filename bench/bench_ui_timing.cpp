// A timing event on a slot that already holds 1,000 laps: from the command the F5 key triggers to the
// updated grid row and figures, painted, with the "Active session" page shown offscreen. A timing event
// must never reset the whole grid.
#include "core/foundation/Seams.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/timing/DriverSlotPanel.h"
#include "ui/timing/LapGridModel.h"
#include "core/timing/TimingController.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class BenchClock final : public pw::IClock {
public:
    quint32 tick = 1'000'000;
    quint32 TickMs() const override { return tick; }
    double Now() const override { return 45'000.5; }
};

class SilentBeeper final : public pw::IBeeper {
public:
    void Beep() override {}
};

class YesPrompter final : public pw::IPrompter {
public:
    pw::PromptAnswer Ask(pw::PromptKind, const QString&, pw::PromptButtons) override
    {
        return pw::PromptAnswer::Yes;
    }
};

class BenchTrack final : public pw::ITrackSource {
public:
    QString TrackLengthText() const override { return QStringLiteral("4123.5"); }
};

void BM_TimingEventOnThousandLaps(benchmark::State& state)
{
    BenchClock clock;
    SilentBeeper beeper;
    YesPrompter prompter;
    BenchTrack track;
    pw::TimingController controller(clock, beeper, prompter);
    controller.SetTrackSource(&track);
    controller.SetSplitCount(static_cast<int>(state.range(0)));
    pw::ActiveSessionPage page(&controller);
    page.resize(1600, 1000);
    page.show();
    QAction* f5 = page.TimingActions().front(); // the slot 1 timing key

    controller.StartSession(1);
    const int timesPerLap = static_cast<int>(state.range(0)) + 1;
    for (int i = 0; i <= 1000 * timesPerLap; ++i) {
        clock.tick += 20'000 + static_cast<quint32>((i * 7919) % 9000);
        controller.TimeDriver(1);
    }
    QCoreApplication::processEvents();

    pw::LapGridModel* model = page.SlotPanel(1)->GridModel();
    int resets = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    for (auto _ : state) {
        clock.tick += 25'000;
        f5->trigger();
        QCoreApplication::processEvents(); // layout and paint of the changed row
    }
    state.counters["laps"] = controller.LapTimer(1).GetCurrentLap();
    if (resets > 0)
        state.SkipWithError("a timing event reset the whole grid");
}
BENCHMARK(BM_TimingEventOnThousandLaps)->Arg(0)->Arg(3)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
