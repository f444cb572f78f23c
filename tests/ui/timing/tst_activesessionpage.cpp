// The "Active session" page driven by its keys, wherever the focus is, with a fake clock: start, laps,
// a refused press, undo, pit in, stop, the split-count box and "Show all drivers".
#include "Fakes.h"
#include "core/timing/TimingController.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/timing/DriverSlotPanel.h"
#include "ui/timing/LapGridModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeBeeper;
using pw::test::FakeClock;
using pw::test::FakePrompter;

// The page is built on a real TimingController fed by fake clock, beeper and prompter, so times
// come only from clock.Advance.
class TestActiveSessionPage : public QObject {
    Q_OBJECT

private:
    // Looks a widget up by object name and stops the whole run with qFatal if it is missing, so a
    // renamed widget fails at once instead of leading to a null pointer.
    template <typename T> static T* Child(QWidget& page, const QString& name)
    {
        T* w = page.findChild<T*>(name);
        if (!w)
            qFatal("no child %s", qPrintable(name));
        return w;
    }

private Q_SLOTS:
    void keysDriveTheSlotsWhereverTheFocusIs()
    {
        FakeClock clock;
        FakeBeeper beeper;
        FakePrompter prompter;
        TimingController controller(clock, beeper, prompter);
        ActiveSessionPage page(&controller);
        // Shown and made the active window so key clicks are delivered; without the wait, the
        // first key may be lost.
        page.resize(1400, 800);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));

        // The focus sits in slot 2's name box; the keys still reach slot 1.
        QLineEdit* nameBox2 = Child<QComboBox>(page, u"DriverNameBox2"_s)->lineEdit();
        nameBox2->setFocus();
        LapGridModel* grid1 = page.SlotPanel(1)->GridModel();
        auto* startButton1 = Child<QPushButton>(page, u"StartButton1"_s);
        auto* timingButton1 = Child<QPushButton>(page, u"TimingButton1"_s);

        // F5 to F8 belong to slots 1 to 4, as the button hints in the next test show.
        QTest::keyClick(nameBox2, Qt::Key_F5); // slot 1 is not started: nothing happens
        QCOMPARE(grid1->rowCount(), 0);
        // Ctrl+F5 starts the slot: the start button hides, timing is enabled, and the reset and
        // split-count controls stay locked while it runs.
        QTest::keyClick(nameBox2, Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(startButton1->isHidden());
        QVERIFY(timingButton1->isEnabled());
        QVERIFY(!Child<QPushButton>(page, u"ResetLapTimesButton"_s)->isEnabled());
        QVERIFY(!Child<QComboBox>(page, u"SplitCountBox"_s)->isEnabled());

        QTest::keyClick(nameBox2, Qt::Key_F5); // the start event
        QCOMPARE(grid1->rowCount(), 1);
        QCOMPARE(grid1->index(0, 0).data().toString(), QStringLiteral("1"));
        // 83 456 ms is shown as 1:23.456; the raw milliseconds are in MsRole, and as the only lap
        // it is the best.
        clock.Advance(83'456);
        QTest::keyClick(nameBox2, Qt::Key_F5);
        QCOMPARE(grid1->index(0, 1).data().toString(), QStringLiteral("1:23.456"));
        QCOMPARE(grid1->index(0, 1).data(LapGridModel::MsRole).toLongLong(), 83'456);
        QVERIFY(grid1->index(0, 1).data(LapGridModel::BestLapRole).toBool());
        // The best lap shows its time with its lap number in brackets.
        QCOMPARE(Child<QLabel>(page, u"BestLapFigure1"_s)->text(), QStringLiteral("1:23.456 (1)"));

        // A press within 3 s beeps and flashes the button; the grid stays as it is.
        QSignalSpy inserted(grid1, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(grid1, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(grid1, &QAbstractItemModel::modelReset);
        // 2 s after the last lap is inside the 3 s limit, so this press is refused.
        clock.Advance(2'000);
        QTest::keyClick(nameBox2, Qt::Key_F5);
        QCOMPARE(beeper.beeps, 1);
        QVERIFY(!timingButton1->styleSheet().isEmpty());
        QCOMPARE(inserted.size() + changed.size() + reset.size(), 0);

        // A lap inserts one row and resets nothing.
        clock.Advance(80'000);
        QTest::keyClick(nameBox2, Qt::Key_F5);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(grid1->index(1, 1).data().toString(), QStringLiteral("1:22.000"));
        QCOMPARE(Child<QLabel>(page, u"BestLapFigure1"_s)->text(), QStringLiteral("1:22.000 (2)"));

        // Undo removes lap 2, and the best lap goes back to lap 1.
        QTest::keyClick(nameBox2, Qt::Key_F5, Qt::ShiftModifier); // undo
        QCOMPARE(grid1->rowCount(), 1);
        QCOMPARE(Child<QLabel>(page, u"BestLapFigure1"_s)->text(), QStringLiteral("1:23.456 (1)"));

        QTest::keyClick(nameBox2, Qt::Key_F6); // slot 2 is idle
        QCOMPARE(page.SlotPanel(2)->GridModel()->rowCount(), 0);

        clock.Advance(70'000);
        // Pit in adds a row, swaps the pit-in button for pit-out and disables the timing button
        // while in the pits.
        QTest::keyClick(nameBox2, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier); // pit in
        QCOMPARE(grid1->rowCount(), 2);
        QVERIFY(Child<QPushButton>(page, u"PitInButton1"_s)->isHidden());
        QVERIFY(!Child<QPushButton>(page, u"PitOutButton1"_s)->isHidden());
        QVERIFY(!timingButton1->isEnabled());
        clock.Advance(25'000);
        QTest::keyClick(nameBox2, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier); // pit out
        // 25 s between pit in and pit out.
        QCOMPARE(Child<QLabel>(page, u"PitTimeFigure1"_s)->text(), QStringLiteral("25.000"));
        QVERIFY(!Child<QLabel>(page, u"PitTimeFigure1"_s)->isHidden());

        clock.Advance(1'000);
        QTest::keyClick(nameBox2, Qt::Key_F5, Qt::ControlModifier); // stop
        QVERIFY(!startButton1->isHidden());
        QVERIFY(!timingButton1->isEnabled());
        // 83 456 + 2 000 + 80 000 + 70 000 + 25 000 + 1 000 = 261 456 ms since the start event,
        // shown as 4:21.456.
        QCOMPARE(Child<QLabel>(page, u"ElapsedFigure1"_s)->text(), QStringLiteral("4:21.456"));

        // Idle again: the split count may change, and regroups the four recorded times.
        auto* splitBox = Child<QComboBox>(page, u"SplitCountBox"_s);
        QVERIFY(splitBox->isEnabled());
        QCOMPARE(splitBox->count(), 4);
        QCOMPARE(splitBox->itemText(3), QStringLiteral("3"));
        // Index 1 gives a split count of 1; the grid then has a "Finish" column at index 3.
        splitBox->setCurrentIndex(1);
        QCOMPARE(controller.SplitCount(), 1);
        QCOMPARE(grid1->columnCount(), 4);
        QCOMPARE(grid1->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Finish"));
        QCOMPARE(grid1->rowCount(), 1);

        auto* notes = Child<QWidget>(page, u"SessionNotesPanel"_s);
        QVERIFY(!notes->isHidden());
        // Showing all drivers hides the notes panel.
        Child<QCheckBox>(page, u"ShowAllDriversBox"_s)->setChecked(true);
        QVERIFY(notes->isHidden());
    }

    // The pit and undo buttons keep the slot narrow; the full words and the key stay in their hints.
    void pitCaptionsAreShortWithFullHints_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("inHint");
        QTest::addColumn<QString>("outHint");
        QTest::addColumn<QString>("undoHint");
        QTest::newRow("slot 1") << 1 << "Pit In (Ctrl-Shift-F5)"
                                << "Pitout (Ctrl-Shift-F5)"
                                << "Undo (Shift-F5)";
        QTest::newRow("slot 4") << 4 << "Pit In (Ctrl-Shift-F8)"
                                << "Pitout (Ctrl-Shift-F8)"
                                << "Undo (Shift-F8)";
    }

    // The page is never shown; only the captions and hints are read.
    void pitCaptionsAreShortWithFullHints()
    {
        QFETCH(int, slot);
        QFETCH(QString, inHint);
        QFETCH(QString, outHint);
        QFETCH(QString, undoHint);
        FakeClock clock;
        FakeBeeper beeper;
        FakePrompter prompter;
        TimingController controller(clock, beeper, prompter);
        ActiveSessionPage page(&controller);
        const QString n = QString::number(slot);
        auto* pitIn = Child<QPushButton>(page, u"PitInButton"_s + n);
        auto* pitOut = Child<QPushButton>(page, u"PitOutButton"_s + n);
        QCOMPARE(pitIn->text(), QStringLiteral("P.I"));
        QCOMPARE(pitOut->text(), QStringLiteral("P.O"));
        QCOMPARE(pitIn->toolTip(), inHint);
        QCOMPARE(pitOut->toolTip(), outHint);
        auto* undo = Child<QPushButton>(page, u"UndoButton"_s + n);
        QCOMPARE(undo->text(), QStringLiteral("Undo"));
        QCOMPARE(undo->toolTip(), undoHint);
        QStringList captions;
        // The pits caption is one of the slot panel's labels, so every label is collected and
        // searched.
        for (const QLabel* label : page.SlotPanel(slot)->findChildren<QLabel*>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("In pits")));
    }

    // Typing sets slot 3's driver name at once; when the focus leaves the box, the name is offered
    // first in the lists of the other boxes.
    void leavingTheNameBoxOffersTheNameEverywhere()
    {
        FakeClock clock;
        FakeBeeper beeper;
        FakePrompter prompter;
        TimingController controller(clock, beeper, prompter);
        ActiveSessionPage page(&controller);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto* box3 = Child<QComboBox>(page, u"DriverNameBox3"_s);
        box3->lineEdit()->setFocus();
        box3->lineEdit()->selectAll();
        QTest::keyClicks(box3->lineEdit(), QStringLiteral("Maja"));
        QCOMPARE(controller.DriverName(3), QStringLiteral("Maja"));
        Child<QComboBox>(page, u"DriverNameBox1"_s)->lineEdit()->setFocus();
        QCOMPARE(Child<QComboBox>(page, u"DriverNameBox4"_s)->findText(QStringLiteral("Maja")), 0);
    }
};

QTEST_MAIN(TestActiveSessionPage)
#include "tst_activesessionpage.moc"
