// The yardstick of the start-up benchmark: a bare Qt main window started and shown the same way. With
// "--text" the window shows one line of text, which costs what any window with text pays once: the
// font configuration read and the first glyphs drawn.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QMainWindow window;
    if (QCoreApplication::arguments().contains(QStringLiteral("--text")))
        window.setCentralWidget(new QLabel(QStringLiteral("Active session"), &window));
    window.resize(1500, 900);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        std::printf("startup-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
        QApplication::exit(0);
    });
    return app.exec();
}
