// The yardstick of the start-up benchmark: a bare Qt main window started and shown the same way.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1500, 900);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        std::printf("startup-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
        QApplication::exit(0);
    });
    return app.exec();
}
