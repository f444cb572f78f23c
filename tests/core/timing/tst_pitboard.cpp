// Pit board gaps between drivers at their common timing points, undo, and the countdown.
#include "core/foundation/DateTimeValue.h"
#include "core/timing/PitBoard.h"

#include <QTest>

using namespace pw;

class TestPitBoard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gapsAtSameCount()
    {
        PitBoardState b;
        for (int i = 1; i <= 5; ++i) {
            b.SetTime(1, 100'000u * i);
            b.SetTime(2, 100'000u * i + 800);
        }
        // Slot 2 is always 800 ms behind slot 1 at the same point, so the gap of 2 to 1 is the
        // positive difference in seconds with three decimals.
        QCOMPARE(b.GapText(2, 1), QStringLiteral("0.800"));
        // Swapping the two slots gives the same gap with its sign turned.
        QCOMPARE(b.GapText(1, 2), QStringLiteral("-0.800"));
        // A slot compared with itself gives an empty text, not 0.000.
        QCOMPARE(b.GapText(1, 1), QString());
    }

    void differentCountKeepsLastGap()
    {
        PitBoardState b;
        b.SetTime(1, 10'000);
        b.SetTime(2, 11'000); // gap 1 s at point 1
        b.SetTime(1, 20'000);
        b.SetTime(1, 30'000); // slot 1 is two points ahead
        b.SetTime(2, 22'000); // slot 2 reports its 2nd while slot 1 is at 3: no new gap
        // The gap still comes from point 1, where both slots have a time: 11'000 - 10'000 ms gives
        // 1.000.
        QCOMPARE(b.GapText(2, 1), QStringLiteral("1.000"));
        b.SetTime(2, 33'000); // counts match again at 3
        // Both slots now have three points, so the gap is taken again: 33'000 - 30'000 ms gives
        // 3.000.
        QCOMPARE(b.GapText(2, 1), QStringLiteral("3.000"));
    }

    void threeDrivers()
    {
        PitBoardState b;
        b.SetTime(1, 50'000);
        // Slot 3 reports before slot 2 at this point; the gaps below come out the same whatever
        // the order of presses within a point.
        b.SetTime(3, 52'500);
        b.SetTime(2, 51'000);
        QCOMPARE(b.GapText(2, 1), QStringLiteral("1.000"));
        QCOMPARE(b.GapText(3, 1), QStringLiteral("2.500"));
        // A gap between two following slots is their own difference, 52'500 - 51'000 ms, not a sum
        // of their gaps to slot 1.
        QCOMPARE(b.GapText(3, 2), QStringLiteral("1.500"));
        QCOMPARE(b.GapText(2, 3), QStringLiteral("-1.500"));
        // A slot that has never reported a time has no gap to anyone.
        QCOMPARE(b.GapText(4, 1), QString());
    }

    // Slot 2 stops after three points and starts again while slots 1 and 3 run on: its old gaps go,
    // and its new points are not compared with the others' points of other numbers.
    void restartedSlotLosesItsOldGaps()
    {
        PitBoardState b;
        for (quint32 i = 1; i <= 3; ++i) {
            b.SetTime(1, 10'000 * i);
            b.SetTime(2, 10'000 * i + 700);
            b.SetTime(3, 10'000 * i + 400);
        }
        QCOMPARE(b.GapText(2, 1), QStringLiteral("0.700"));
        // ResetSlot clears slot 2's count of points and its gaps in both directions; the other
        // slots keep their points.
        b.ResetSlot(2);
        QCOMPARE(b.DriverClicks(2), 0);
        QCOMPARE(b.GapText(2, 1), QString());
        QCOMPARE(b.GapText(1, 2), QString());
        QCOMPARE(b.GapText(3, 2), QString());
        // Slot 3's last point is 30'400 against slot 1's 30'000, which gives 0.400.
        QCOMPARE(b.GapText(3, 1), QStringLiteral("0.400")); // the others keep theirs
        b.SetTime(1, 40'000);
        b.SetTime(2, 41'000); // slot 2's first point after the restart
        // After the restart slot 2 is at point 1 while slot 1 is at point 4, so no common point
        // exists and both gaps stay empty.
        QCOMPARE(b.GapText(2, 1), QString());
        QCOMPARE(b.GapText(2, 3), QString());
    }

    void undoStepsBackToCommonPoint()
    {
        PitBoardState b;
        b.SetTime(1, 10'000);
        b.SetTime(2, 10'500);
        b.SetTime(1, 20'000);
        b.SetTime(2, 21'000); // gap 1 s at point 2
        b.StepBack(2);        // slot 2's last press undone: back to point 1
        QCOMPARE(b.DriverClicks(2), 1);
        // The gap falls back to the one at point 1: 10'500 - 10'000 ms gives 0.500.
        QCOMPARE(b.GapText(2, 1), QStringLiteral("0.500"));
        b.StepBack(2);
        // With slot 2 at zero points it has no point in common with slot 1.
        QCOMPARE(b.GapText(2, 1), QString());
        b.StepBack(2); // nothing left: no effect
        QCOMPARE(b.DriverClicks(2), 0);
    }

    void resetAllKeepsNames()
    {
        PitBoardState b;
        b.SetDriverName(1, QStringLiteral("Ann"));
        b.SetTime(1, 1000);
        b.SetTime(2, 2000);
        // ResetAll clears every slot's times and counts, but the driver names set before it stay.
        b.ResetAll();
        QCOMPARE(b.DriverName(1), QStringLiteral("Ann"));
        QCOMPARE(b.GapText(2, 1), QString());
        QCOMPARE(b.DriverClicks(1), 0);
    }

    void countdown_data()
    {
        // Clock times are given as text: setAt is when the end was set, endsAt is the session end
        // as a time of day, now is the moment asked about, and remaining is the expected hh:mm:ss
        // text.
        QTest::addColumn<QString>("setAt");
        QTest::addColumn<QString>("endsAt");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("remaining");
        // 15:30:00 - 14:10:15 leaves 1:19:45.
        QTest::newRow("before the end") << "14:00"
                                        << "15:30"
                                        << "14:10:15"
                                        << "01:19:45";
        // Past the end the time since the end is shown: 15:32:00 - 15:30:00 gives 2:00, with no
        // minus sign.
        QTest::newRow("after the end, no sign") << "14:00"
                                                << "15:30"
                                                << "15:32:00"
                                                << "00:02:00";
        // An end time earlier in the day than the moment it was set lies on the next day, so 00:30
        // counts from 23:45 as 45 minutes, not back to the same day's 00:30.
        QTest::newRow("end after midnight counts forward") << "23:30"
                                                           << "00:30"
                                                           << "23:45:00"
                                                           << "00:45:00";
        // The +1 suffix puts now on the next day: 00:30 - 00:10 leaves 20 minutes.
        QTest::newRow("past midnight before the end") << "23:30"
                                                      << "00:30"
                                                      << "00:10:00+1"
                                                      << "00:20:00";
    }
    void countdown()
    {
        QFETCH(QString, setAt);
        QFETCH(QString, endsAt);
        QFETCH(QString, now);
        QFETCH(QString, remaining);
        const QDate day(2026, 6, 13);
        // Turns a clock text into a DateTimeValue on a fixed day; the lambda takes the text by
        // value so that chopping the suffix leaves the test data alone.
        auto at = [&](QString hms) {
            int plusDays = 0;
            // A trailing "+1" moves the moment to the following day and is cut off before parsing.
            if (hms.endsWith(QStringLiteral("+1"))) {
                plusDays = 1;
                hms.chop(2);
            }
            const QTime t =
                QTime::fromString(hms, hms.size() > 5 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
            return DateTimeToValue(QDateTime(day.addDays(plusDays), t));
        };
        PitBoardState b;
        const QTime end = QTime::fromString(endsAt, QStringLiteral("hh:mm"));
        // The end is passed as milliseconds since midnight together with the moment it was set,
        // which decides whether the end falls on that day or on the next.
        b.SetSessionEnd(end.msecsSinceStartOfDay(), at(setAt));
        QCOMPARE(b.RemainingTimeText(at(now)), remaining);
        // The end time of day is given back as it was passed in; the dereference assumes a value
        // is present once SetSessionEnd has run.
        QCOMPARE(*b.SessionEndTimeOfDayMs(), end.msecsSinceStartOfDay());
    }
};

QTEST_GUILESS_MAIN(TestPitBoard)
#include "tst_pitboard.moc"
