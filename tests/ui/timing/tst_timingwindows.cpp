// The time display and pit board windows driven through the controller's link, offscreen, with a
// hand-moved clock: texts shown, undo, gaps with names, countdown, and font scaling of a resized display.
#include "Fakes.h"
#include "ui/timing/PitPanelDialog.h"
#include "ui/timing/ShowTime.h"
#include "ui/timing/TimingWindows.h"

#include <QMainWindow>
#include <QTableWidget>
#include <QTest>

using namespace pw;

class TestTimingWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayFollowsTheSession()
    {
        test::FakeClock clock;
        QMainWindow main;
        main.resize(1200, 800);
        TimingWindows windows(clock, &main);
        windows.ShowForSession(2, QStringLiteral("Ben (F6)"));
        windows.Reset(2);
        TShowTimeDlg* d = windows.Display(2);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Ben (F6)"));
        QCOMPARE(d->TimeText(), QStringLiteral("Out lap"));
        clock.Advance(30'000);
        windows.FreezeAndReset(2);
        clock.Advance(82'000);
        windows.FreezeAndReset(2);
        clock.Advance(81'000);
        windows.FreezeAndReset(2);
        QCOMPARE(d->TimeText(), QStringLiteral("1:21.000"));
        QVERIFY(d->DifferenceShown());
        QCOMPARE(d->DifferenceText(), QStringLiteral("Difference last lap: -1.000"));
        clock.Advance(4'000);
        windows.StepBack(2); // undo: running again from the 82 s lap's end
        QVERIFY(!d->DifferenceShown());
        QCOMPARE(d->TimeText(), QStringLiteral("1:25"));
        windows.PitIn(2);
        clock.Advance(12'000);
        windows.PitOut(2);
        QCOMPARE(d->TimeText(), QStringLiteral("Pit:12"));
        windows.StopAndHide(2);
        QVERIFY(!d->isVisible());
    }

    void fontsScaleButNeverVanish()
    {
        test::FakeClock clock;
        TShowTimeDlg d(1, clock);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int original = d.TimeFontPointSize();
        d.resize(720, 400);
        QCOMPARE(d.TimeFontPointSize(), original * 2);
        d.setMinimumSize(0, 0); // as a window manager might squeeze it
        d.resize(1, 1);
        QVERIFY(d.TimeFontPointSize() >= 1);
    }

    void pitBoardShowsGapsAndNames()
    {
        test::FakeClock clock;
        QMainWindow main;
        TimingWindows windows(clock, &main);
        QVERIFY(!windows.EverPlaced());
        windows.SetDriverName(1, QStringLiteral("Ann"));
        windows.SetDriverName(2, QStringLiteral("Ben"));
        windows.ShowBoard();
        QVERIFY(windows.IsVisible());
        QVERIFY(windows.EverPlaced());
        windows.TimingEvent(1, 100'000);
        windows.TimingEvent(2, 100'800);
        QTableWidget* t = windows.PitBoard()->GapTable();
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Ann"));
        QCOMPARE(t->verticalHeaderItem(1)->text(), QStringLiteral("Ben"));
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("0.800"));
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("-0.800"));
        windows.StepBack(2, 0);
        QCOMPARE(t->item(1, 0)->text(), QString());
        windows.ResetAll();
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Ann"));
    }
};

QTEST_MAIN(TestTimingWindows)
#include "tst_timingwindows.moc"
