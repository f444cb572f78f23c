// Places of the time displays and the pit board: first places on common screens keep the lap lists in
// sight and stay on the screen; stored places come back onto the screens that exist.
#include "core/timing/WindowPlacement.h"

#include <QTest>

using namespace pw;

Q_DECLARE_METATYPE(QList<QRect>)

namespace {

// Outer frames as a window manager with a 28-pixel title bar would make them.
const TimingWindowSizes kSizes{QSize(368, 232), QSize(192, 142), QSize(648, 452), QSize(328, 290)};

// The "Active session" page as laid out in the main window: menus, tabs and the split bar on top, the
// session notes on the right (`notesWidth`), the four slots with their lap lists and figures between.
QRect LapArea(const QRect& main, int notesWidth)
{
    return main.adjusted(0, 90, -notesWidth, 0);
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstPlaces_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<int>("notesWidth");
        QTest::addColumn<bool>("beside");     // expected clear of the whole main window
        QTest::addColumn<bool>("boardClear"); // the pit board clear of the lap lists and the displays

        // Available areas below a 32-pixel top panel.
        const QRect small(0, 32, 1366, 736);
        const QRect full(0, 32, 1920, 1048);
        QTest::newRow("1366x768, main window filling the screen") << small << small << 265 << false << false;
        QTest::newRow("1366x768, wide notes") << small << small << 360 << false << false;
        QTest::newRow("1920x1080, main window filling the screen") << full << full << 360 << false << true;
        QTest::newRow("1920x1080, main window 1500x900 at the left")
            << full << QRect(0, 32, 1500, 900) << 300 << true << true;
        QTest::newRow("1920x1080, main window 1500x900 centred")
            << full << QRect(210, 106, 1500, 900) << 300 << false << true;
        QTest::newRow("2560x1440, main window 1500x900 centred")
            << QRect(0, 0, 2560, 1440) << QRect(530, 270, 1500, 900) << 300 << true << true;
        QTest::newRow("second screen right of the first")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024) << 300 << false << false;
    }

    void firstPlaces()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(int, notesWidth);
        QFETCH(bool, beside);
        QFETCH(bool, boardClear);
        const QRect laps = LapArea(main, notesWidth);
        const TimingWindowPlaces p = FirstTimingWindowPlaces(screen, main, laps, kSizes);

        QList<QRect> all(p.displays.begin(), p.displays.end());
        all << p.pitBoard;
        for (const QRect& r : all) {
            QVERIFY2(screen.contains(r), qPrintable(QStringLiteral("off the screen: %1,%2 %3x%4")
                                                        .arg(r.x())
                                                        .arg(r.y())
                                                        .arg(r.width())
                                                        .arg(r.height())));
            QVERIFY(r.width() >= kSizes.displayMinimum.width() &&
                    r.height() >= kSizes.displayMinimum.height());
        }
        for (int i = 0; i < 4; ++i) {
            const QRect& d = p.displays[static_cast<size_t>(i)];
            QVERIFY2(!d.intersects(laps),
                     qPrintable(QStringLiteral("display %1 covers the laps").arg(i + 1)));
            if (beside)
                QVERIFY(!d.intersects(main));
            for (int j = 0; j < i; ++j)
                QVERIFY(!d.intersects(p.displays[static_cast<size_t>(j)]));
        }
        bool clear = !p.pitBoard.intersects(laps);
        for (const QRect& d : p.displays)
            clear = clear && !p.pitBoard.intersects(d);
        QCOMPARE(clear, boardClear);
        if (beside)
            QVERIFY(!p.pitBoard.intersects(main));
    }

    // Where the board cannot stay clear of everything, it gives way on the later slots' side: it
    // leaves the first two displays, which a two-driver session uses, uncovered.
    void crowdedBoardSparesTheFirstDisplays()
    {
        const QRect screen(0, 32, 1366, 736);
        const TimingWindowPlaces p = FirstTimingWindowPlaces(screen, screen, LapArea(screen, 265), kSizes);
        QVERIFY(!p.pitBoard.intersects(p.displays[0]));
        QVERIFY(!p.pitBoard.intersects(p.displays[1]));
    }

    void displaysKeepTheirFullSizeWhenThereIsRoom()
    {
        const QRect screen(0, 0, 2560, 1440);
        const QRect main(0, 0, 1500, 900);
        const TimingWindowPlaces p = FirstTimingWindowPlaces(screen, main, LapArea(main, 300), kSizes);
        for (const QRect& d : p.displays)
            QCOMPARE(d.size(), kSizes.display);
        QCOMPARE(p.pitBoard.size(), kSizes.pitBoard);
    }

    void clampToScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QRect left(0, 0, 1920, 1080);
        const QRect right(1920, 0, 1366, 768);
        const QList<QRect> one{left};
        const QList<QRect> two{left, right};
        QTest::newRow("fully on the screen stays")
            << QRect(100, 200, 360, 200) << one << QRect(100, 200, 360, 200);
        QTest::newRow("across two screens stays")
            << QRect(1800, 100, 360, 200) << two << QRect(1800, 100, 360, 200);
        QTest::newRow("past the right edge moves in")
            << QRect(1800, 100, 360, 200) << one << QRect(1560, 100, 360, 200);
        QTest::newRow("above the top moves down")
            << QRect(50, -150, 360, 200) << one << QRect(50, 0, 360, 200);
        QTest::newRow("on a screen now gone comes to the nearest")
            << QRect(2500, 600, 360, 200) << one << QRect(1560, 600, 360, 200);
        QTest::newRow("mostly on the second screen stays there")
            << QRect(3100, 700, 360, 200) << two << QRect(2926, 568, 360, 200);
        QTest::newRow("larger than the screen shrinks") << QRect(-100, -100, 2400, 1300) << one << left;
        QTest::newRow("a sliver left of the screen")
            << QRect(-355, 10, 360, 200) << one << QRect(0, 10, 360, 200);
        QTest::newRow("no screens known")
            << QRect(5000, 5000, 360, 200) << QList<QRect>{} << QRect(5000, 5000, 360, 200);
        QTest::newRow("empty screens are ignored")
            << QRect(1800, 100, 360, 200) << QList<QRect>{QRect(), left} << QRect(1560, 100, 360, 200);
    }

    void clampToScreens()
    {
        QFETCH(QRect, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(ClampToScreens(stored, screens, QSize(192, 142)), expected);
    }

    void clampGrowsADamagedSizeToTheMinimum()
    {
        QCOMPARE(ClampToScreens(QRect(1900, 10, 20, 5), {QRect(0, 0, 1920, 1080)}, QSize(192, 142)),
                 QRect(1728, 10, 192, 142));
        // A screen smaller than the minimum wins.
        QCOMPARE(ClampToScreens(QRect(0, 0, 20, 5), {QRect(0, 0, 100, 80)}, QSize(192, 142)),
                 QRect(0, 0, 100, 80));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
