// Start-up time: from process start to the main window shown (splash pauses skipped), beside a bare
// Qt window started the same way in the same run, the two taking turns. Prints both medians and the
// median ratio of the rounds (target 1.3x).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Wall time of one run of the program, in milliseconds; -1 when it failed.
double RunOnce(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(30'000) || p.exitCode() != 0)
        return -1;
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir data, config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8()); // keep the user's window places out of it
    // A data folder that has seen its first run, as at the track.
    const QStringList args{QStringLiteral("--data-dir"), data.path(), QStringLiteral("--startup-benchmark")};
    QDir().mkpath(data.filePath(QStringLiteral("Sessions")));

    // The three take turns, so that a slow spell of the machine weighs on all of them alike.
    struct Subject {
        QString program;
        QStringList args;
        std::vector<double> times;
    };
    Subject subjects[] = {{QStringLiteral(PW_PROGRAM), args, {}},
                          {QStringLiteral(PW_BARE_WINDOW), {}, {}},
                          // For scale only: the share of the gap that any window showing text pays.
                          {QStringLiteral(PW_BARE_WINDOW), {QStringLiteral("--text")}, {}}};
    for (Subject& s : subjects)
        RunOnce(s.program, s.args); // warm the file cache
    const int runs = 9;
    for (int i = 0; i < runs; ++i) {
        for (Subject& s : subjects) {
            const double ms = RunOnce(s.program, s.args);
            if (ms < 0) {
                std::fprintf(stderr, "start-up benchmark: a run failed\n");
                return 1;
            }
            s.times.push_back(ms);
        }
    }
    // The ratio of each round, beside its neighbour run, then the middle one.
    const auto ratio = [&subjects](size_t of) {
        std::vector<double> ratios;
        for (size_t i = 0; i < subjects[of].times.size(); ++i)
            ratios.push_back(subjects[of].times[i] / subjects[1].times[i]);
        return Median(ratios);
    };
    std::printf("start-up: pacewright %.1f ms, bare Qt window %.1f ms, %.2fx (target 1.3x)\n",
                Median(subjects[0].times), Median(subjects[1].times), ratio(0));
    std::printf("start-up: bare Qt window with one line of text %.1f ms, %.2fx the bare window\n",
                Median(subjects[2].times), ratio(2));
    return 0;
}
