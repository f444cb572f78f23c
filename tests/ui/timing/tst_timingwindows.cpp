// The time display and pit board windows driven through the controller's link, offscreen, with a
// hand-moved clock: texts shown, undo, gaps with names, countdown, and font scaling of a resized display.
#include "Fakes.h"
#include "ui/timing/PitPanelDialog.h"
#include "ui/timing/ShowTime.h"
#include "ui/timing/TimingWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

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
        // The display for session 2 exists after ShowForSession and is checked through this
        // pointer until it is hidden.
        TShowTimeDlg* d = windows.Display(2);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Ben (F6)"));
        // Right after a reset, the display shows "Out lap" instead of a running time.
        QCOMPARE(d->TimeText(), QStringLiteral("Out lap"));
        // The fake clock moves only when advanced. This gives a 30 s out lap, then laps of 82 s
        // and 81 s, each closed by FreezeAndReset.
        clock.Advance(30'000);
        windows.FreezeAndReset(2);
        clock.Advance(82'000);
        windows.FreezeAndReset(2);
        clock.Advance(81'000);
        windows.FreezeAndReset(2);
        QCOMPARE(d->TimeText(), QStringLiteral("1:21.000"));
        QVERIFY(d->DifferenceShown());
        // 81 s minus the previous 82 s gives -1.000.
        QCOMPARE(d->DifferenceText(), QStringLiteral("Difference last lap: -1.000"));
        clock.Advance(4'000);
        windows.StepBack(2); // undo: running again from the 82 s lap's end
        QVERIFY(!d->DifferenceShown());
        // StepBack undoes the 81 s freeze, so the lap has run since the 82 s lap ended. That is 81
        // s plus the 4 s just advanced, 85 s, shown as 1:25 without thousandths while running.
        QCOMPARE(d->TimeText(), QStringLiteral("1:25"));
        windows.PitIn(2);
        clock.Advance(12'000);
        windows.PitOut(2);
        // The pit time counts the 12 s between PitIn and PitOut.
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
        // The test expects the point size at 720 by 400 to be twice the size at first showing.
        QCOMPARE(d.TimeFontPointSize(), original * 2);
        // Dropping the minimum size lets resize reach 1 by 1, where the font must still keep a
        // point size of at least 1.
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
        // Ann crosses at 100.000 s and Ben at 100.800 s. Ben's row therefore shows 0.800 under
        // Ann, and Ann's row shows -0.800 under Ben.
        windows.TimingEvent(1, 100'000);
        windows.TimingEvent(2, 100'800);
        QTableWidget* t = windows.PitBoard()->GapTable();
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Ann"));
        QCOMPARE(t->verticalHeaderItem(1)->text(), QStringLiteral("Ben"));
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("0.800"));
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("-0.800"));
        // Undoing Ben's timing event clears his gap. ResetAll afterwards keeps the driver names in
        // the headers.
        windows.StepBack(2, 0);
        QCOMPARE(t->item(1, 0)->text(), QString());
        windows.ResetAll();
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Ann"));
        QCOMPARE(
            windows.PitBoard()->findChild<QLabel*>(QStringLiteral("GapCaption"))->text(),
            QStringLiteral("Gaps in seconds: how far the driver of each row crossed after the driver of the "
                           "column at their last common timing point (negative: ahead)"));
    }

    // Ben stops and starts again while Ann runs on: the board drops Ben's gap of the first run.
    void restartedDriverLosesHisOldGap()
    {
        test::FakeClock clock;
        QMainWindow main;
        TimingWindows windows(clock, &main);
        windows.ShowBoard();
        windows.TimingEvent(1, 100'000);
        windows.TimingEvent(2, 100'800);
        QTableWidget* t = windows.PitBoard()->GapTable();
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("0.800"));
        // Showing and resetting Ben's session starts a new run, which clears the gap in both
        // directions.
        windows.ShowForSession(2, QStringLiteral("Ben (F6)"));
        windows.Reset(2);
        QCOMPARE(t->item(1, 0)->text(), QString());
        QCOMPARE(t->item(0, 1)->text(), QString());
    }

    void sessionEndTakesTypedDigits_data()
    {
        QTest::addColumn<bool>("clickMinutes"); // where the user clicks before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("expected");
        // With the clock at 12.00, an end at 15:30 leaves 03:30:00. An end at 00:45 lies after
        // midnight, 12:45:00 away.
        QTest::addColumn<QString>("remaining"); // the fake clock reads 12.00
        QTest::newRow("hours and minutes typed after a click on the hours")
            << false << "1530" << QTime(15, 30) << "03:30:00";
        QTest::newRow("minutes typed after a click on the minutes, an end after midnight")
            << true << "45" << QTime(0, 45) << "12:45:00";
    }

    void sessionEndTakesTypedDigits()
    {
        QFETCH(bool, clickMinutes);
        QFETCH(QString, typed);
        QFETCH(QTime, expected);
        QFETCH(QString, remaining);
        test::FakeClock clock;
        TPitPanelDlg board(clock);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QTimeEdit* edit = board.SessionEndsEdit();
        QLineEdit* text = edit->findChild<QLineEdit*>();
        const QFontMetrics metrics(text->font());
        // Inside "00" or inside ":00" of "00:00", as a mouse would.
        const int x =
            metrics.horizontalAdvance(clickMinutes ? QStringLiteral("00:0") : QStringLiteral("0")) + 2;
        // The click lands vertically centred, in the section chosen by the offset. From the hours,
        // 1530 fills hours then minutes; from the minutes, 45 fills only the minutes.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QTest::keyClicks(edit, typed); // keys go to the field, which has the focus
        QCOMPARE(edit->time(), expected);
        QCOMPARE(board.RemainingText(), remaining);
    }

    void firstPlacesLeaveTheSlotsInSight()
    {
        test::FakeClock clock;
        QWidget main;
        const QRect screen = main.screen()->availableGeometry();
        main.setGeometry(screen);
        // The slots fill the window but for a notes column at the right and the bars at the top.
        auto* panel = new QWidget(&main);
        panel->setObjectName(QStringLiteral("DriverSlotPanel1"));
        panel->setGeometry(0, 40, screen.width() - 220, screen.height() - 40);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // A top-level window's frame geometry is in screen coordinates, so the panel's rectangle
        // is mapped to global coordinates before the overlap check.
        const QRect slots(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        TimingWindows windows(clock, &main);
        for (int s = 1; s <= 4; ++s) {
            // Sessions 1 to 4 are titled F5 to F8.
            windows.ShowForSession(s, QStringLiteral("Driver (F%1)").arg(4 + s));
            const QRect d = windows.Display(s)->frameGeometry();
            QVERIFY2(screen.contains(d), qPrintable(QStringLiteral("display %1 off the screen").arg(s)));
            QVERIFY2(!d.intersects(slots), qPrintable(QStringLiteral("display %1 over the slots").arg(s)));
        }
        windows.ShowBoard();
        QVERIFY(screen.contains(windows.PitBoard()->frameGeometry()));
    }

    void storedPlacesComeBackOnScreen()
    {
        test::FakeClock clock;
        QMainWindow main;
        TimingWindows windows(clock, &main);
        const QRect screen = main.screen()->availableGeometry();
        // The stored places lie 500 px right of the screen, and 2000 px left of and 300 px below
        // it. Showing must bring both windows back inside the available area.
        windows.SetDisplayPlace(4, QRect(screen.right() + 500, screen.top() + 10, 360, 200));
        windows.SetPitBoardPlace(QPoint(screen.left() - 2000, screen.bottom() + 300));
        windows.ShowForSession(4, QStringLiteral("Dan (F8)"));
        QVERIFY(screen.contains(windows.Display(4)->frameGeometry()));
        windows.ShowBoard();
        QVERIFY(screen.contains(windows.PitBoard()->frameGeometry()));
    }
};

QTEST_MAIN(TestTimingWindows)
#include "tst_timingwindows.moc"
