// Start-up time: from process start to the main window shown (splash pauses skipped), beside a bare
// Qt window started the same way in the same run. Prints both medians and their ratio (target 1.3x).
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

double Median(const QString& program, const QStringList& args, int runs)
{
    RunOnce(program, args); // warm the file cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = RunOnce(program, args);
        if (ms < 0)
            return -1;
        times.push_back(ms);
    }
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

    const int runs = 7;
    const double program = Median(QStringLiteral(PW_PROGRAM), args, runs);
    const double bare = Median(QStringLiteral(PW_BARE_WINDOW), {}, runs);
    // For scale only: the share of the gap that any window showing text pays.
    const double withText = Median(QStringLiteral(PW_BARE_WINDOW), {QStringLiteral("--text")}, runs);
    if (program < 0 || bare < 0 || withText < 0) {
        std::fprintf(stderr, "start-up benchmark: a run failed\n");
        return 1;
    }
    std::printf("start-up: pacewright %.1f ms, bare Qt window %.1f ms, %.2fx (target 1.3x)\n", program, bare,
                program / bare);
    std::printf("start-up: bare Qt window with one line of text %.1f ms, %.2fx the bare window\n", withText,
                withText / bare);
    return 0;
}
