// The pit-stop page: which lap the recalculation question proposes after each command, refused
// planning inputs, commands on rows that cannot be edited, and the entry and recalculation dialogs.
#include "Fakes.h"
#include "ui/timing/AddEditPitStopInfoDialog.h"
#include "ui/timing/PitStopPage.h"
#include "ui/timing/RecalcPitStopsDialog.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <deque>

using namespace pw;

// QTest data columns and QFETCH need the entry and entry-list types registered with the meta-type
// system, so these two declarations must come before the _data functions use them.
Q_DECLARE_METATYPE(pw::PitStopEntry)
Q_DECLARE_METATYPE(std::vector<pw::PitStopEntry>)

namespace {

using Entries = std::vector<PitStopEntry>;

// A page with scripted dialogs: the entry dialog answers from `entries`, the recalculation question
// records the lap it proposed and answers `fromLap`.
struct Fixture {
    // The plan the page reads from and writes to. Tests seed it with SetEntries or FromLines and
    // then call Refresh so the table shows the seeded rows.
    PitStopPlan plan;
    test::FakePrompter prompter;
    PitStopPage page{plan, prompter, nullptr};
    // Each opening of the entry dialog takes the front answer. Once the queue is empty, the asker
    // returns an empty optional, which the page handles as a cancelled dialog.
    std::deque<std::optional<PitStopEntry>> entries;
    // modes and prefills grow by one each time a command opens the entry dialog, so their sizes
    // count the dialogs shown, cancelled ones included.
    QList<PitStopDialogMode> modes;
    QList<PitStopEntry> prefills;
    // Every lap the recalculation question proposed, in order. An empty list means the command
    // never asked.
    QList<int> proposedLaps;
    // Left empty, the lap question answers as if cancelled and no recalculation follows. Tests set
    // it to the lap to recalculate from.
    std::optional<int> fromLap;
    // Returned by the current-lap source. The edit, delete and recalculate commands propose this
    // lap, which is why 5 appears in their expected proposed lists.
    int currentLap = 5;

    Fixture()
    {
        page.SetEntryAsker([this](PitStopDialogMode mode, const PitStopEntry& prefill) {
            modes << mode;
            prefills << prefill;
            std::optional<PitStopEntry> e;
            if (!entries.empty()) {
                e = entries.front();
                entries.pop_front();
            }
            return e;
        });
        page.SetLapAsker([this](int proposed) {
            proposedLaps << proposed;
            return fromLap;
        });
        page.SetCurrentLapSource([this] { return currentLap; });
        // 18 usable litres at 2.5 a lap: 7.2 laps per tank.
        page.SetFieldText("pitstop_fuel_tank_capacity", "20");
        page.SetFieldText("pitstop_fuel_least_amount", "2");
        page.SetFuelConsumptionPerLap("2.5");
        // With 7 whole laps per tank, a plan from lap 0 stops at laps 0, 7 and 14. The last stop
        // needs 6 laps × 2.5 = 15 litres, which gives the rows the edit and delete tests start
        // from.
        page.SetFieldText("pitstop_laps_to_run", "20");
    }
};

} // namespace

class TestPitStopPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addAsksFromTheNewEntrysLap_data()
    {
        QTest::addColumn<PitStopEntry>("entry");
        QTest::addColumn<QList<int>>("proposed");
        QTest::addColumn<Entries>("expected");
        // The second row follows from the fixture. A stop 7 whole laps after lap 10 falls on lap
        // 17, and the 3 laps left to lap 20 at 2.5 each need 7.50. The blanks around " 10 " are
        // not stored.
        QTest::newRow("fuel text: question from the entry's lap, plan continues after it")
            << PitStopEntry{" 10 ", "full", "", ""} << QList<int>{10}
            << Entries{{"10", "full", "", ""}, {"17", "7.50", "", ""}};
        // An entry with empty fuel text adds only its own row and never asks for a lap to
        // recalculate from.
        QTest::newRow("no fuel: no question")
            << PitStopEntry{"3", "", "new rear", ""} << QList<int>{} << Entries{{"3", "", "new rear", ""}};
    }
    void addAsksFromTheNewEntrysLap()
    {
        QFETCH(PitStopEntry, entry);
        QFETCH(QList<int>, proposed);
        QFETCH(Entries, expected);
        Fixture f;
        f.entries.push_back(entry);
        // Only the fuel row reads this answer: its question proposes the new entry's lap 10, and
        // answering 10 recalculates from that same lap.
        f.fromLap = 10;
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        f.page.AddClick();
        QCOMPARE(f.modes, QList<PitStopDialogMode>{PitStopDialogMode::Add});
        QCOMPARE(f.proposedLaps, proposed);
        QCOMPARE(f.plan.Entries(), expected);
        // The check allows more than one Edited signal for a single command.
        QVERIFY(edited.count() >= 1);
        // The table is rebuilt from the plan, so its row count and first lap cell must match the
        // stored entries.
        QCOMPARE(f.page.Table()->rowCount(), static_cast<int>(expected.size()));
        QCOMPARE(f.page.Table()->item(0, 0)->text(), expected.front().lap);
        // A valid add raises no message through the prompter.
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void cancelledDialogsChangeNothing()
    {
        Fixture f;
        f.plan.SetEntries({{"4", "Fill up (20)", "", ""}});
        f.page.Refresh();
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        // The entries queue is empty, so every entry dialog in this test returns nothing, as a
        // cancel would.
        f.page.AddClick(); // entry dialog cancelled
        f.page.SelectRow(0);
        // Edit and delete open their dialogs on the selected row 0 and are cancelled the same way,
        // making three entry dialogs in all.
        f.page.EditClick();
        f.page.DeleteClick();
        // With fromLap unset, the question gets no answer, but it still proposed the current lap 5
        // before being cancelled.
        f.page.RecalculateClick(); // question cancelled
        QCOMPARE(f.modes.size(), 3);
        QCOMPARE(f.proposedLaps, QList<int>{5});
        QCOMPARE(f.plan.Entries(), (Entries{{"4", "Fill up (20)", "", ""}}));
        QCOMPARE(edited.count(), 0);
    }

    void editAndDeleteProposeSlotOnesLap_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<PitStopEntry>("answer");
        QTest::addColumn<QList<int>>("proposed");
        QTest::addColumn<Entries>("expected");
        // These are the rows of a plan recalculated from lap 0 with the fixture's inputs: stops
        // every 7 laps and 15.00 for the last 6 laps.
        const Entries start{
            {"0", "Fill up (20)", "", ""}, {"7", "Fill up (18.00)", "", ""}, {"14", "15.00", "", ""}};
        // Changing a row's fuel text makes the page ask. The question proposes the current lap 5,
        // not the edited row's lap 7.
        QTest::newRow("edit: fuel changed asks, plan from the lap entered")
            << false << PitStopEntry{"7", "10", "", ""} << QList<int>{5}
            << Entries{{"0", "Fill up (20)", "", ""}, {"7", "10", "", ""}, {"14", "15.00", "", ""}};
        QTest::newRow("edit: lap changed asks")
            << false << PitStopEntry{"8", "Fill up (18.00)", "", ""} << QList<int>{5}
            << Entries{
                   {"0", "Fill up (20)", "", ""}, {"8", "Fill up (18.00)", "", ""}, {"14", "15.00", "", ""}};
        // Lap and fuel stay as they were and only the tire text changes, so no question follows.
        QTest::newRow("edit: only tires changed, no question")
            << false << PitStopEntry{"7", "Fill up (18.00)", "soft", ""} << QList<int>{}
            << Entries{{"0", "Fill up (20)", "", ""},
                       {"7", "Fill up (18.00)", "soft", ""},
                       {"14", "15.00", "", ""}};
        QTest::newRow("delete with fuel asks")
            << true << PitStopEntry{"7", "Fill up (18.00)", "", ""} << QList<int>{5}
            << Entries{{"0", "Fill up (20)", "", ""}, {"14", "15.00", "", ""}};
        // The delete dialog's answer decides whether to ask. With its fuel text emptied, no
        // recalculation is offered, yet the row is still removed.
        QTest::newRow("delete without fuel in the dialog, no question")
            << true << PitStopEntry{"7", "", "", ""} << QList<int>{}
            << Entries{{"0", "Fill up (20)", "", ""}, {"14", "15.00", "", ""}};
    }
    void editAndDeleteProposeSlotOnesLap()
    {
        QFETCH(bool, deleting);
        QFETCH(PitStopEntry, answer);
        QFETCH(QList<int>, proposed);
        QFETCH(Entries, expected);
        Fixture f;
        f.plan.SetEntries(
            {{"0", "Fill up (20)", "", ""}, {"7", "Fill up (18.00)", "", ""}, {"14", "15.00", "", ""}});
        f.page.Refresh();
        // Answering the question with a lap past every entry keeps the list as the command left it.
        f.fromLap = 30;
        // Row 1 is the lap-7 stop, and its values come back as the dialog's prefill.
        f.page.SelectRow(1);
        f.entries.push_back(answer);
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        // Each command opens the dialog once, in the mode that matches the command.
        deleting ? f.page.DeleteClick() : f.page.EditClick();
        QCOMPARE(f.modes,
                 QList<PitStopDialogMode>{deleting ? PitStopDialogMode::Delete : PitStopDialogMode::Edit});
        QCOMPARE(f.prefills.first(), (PitStopEntry{"7", "Fill up (18.00)", "", ""}));
        QCOMPARE(f.proposedLaps, proposed);
        QCOMPARE(f.plan.Entries(), expected);
        QVERIFY(edited.count() >= 1);
    }

    void deleteThenRecalculateFromTheLapEntered()
    {
        Fixture f;
        f.plan.SetEntries(
            {{"0", "Fill up (20)", "", ""}, {"7", "Fill up (18.00)", "", ""}, {"14", "15.00", "", ""}});
        f.page.Refresh();
        f.page.SelectRow(2);
        // The delete dialog confirms the lap-14 row unchanged, fuel included, so the page asks.
        f.entries.push_back(PitStopEntry{"14", "15.00", "", ""});
        // Recalculating from lap 0 rebuilds the whole plan, so the deleted lap-14 stop returns
        // with the same 15.00 and the list ends as it began.
        f.fromLap = 0;
        f.page.DeleteClick();
        QCOMPARE(f.proposedLaps, QList<int>{5});
        QCOMPARE(f.plan.Entries(), (Entries{{"0", "Fill up (20)", "", ""},
                                            {"7", "Fill up (18.00)", "", ""},
                                            {"14", "15.00", "", ""}}));
    }

    void refusedPlanningInputsChangeNothing_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("least");
        QTest::addColumn<QString>("consumption");
        QTest::addColumn<QString>("laps");
        QTest::addColumn<QString>("message");
        // Each row with a message expects exactly that one text through the prompter. The last two
        // rows expect none.
        QTest::newRow("no consumption") << "20"
                                        << "2"
                                        << "0"
                                        << "20"
                                        << "The fuel consumption per lap must be greater than 0!";
        // A reserve equal to the capacity leaves no usable fuel.
        QTest::newRow("reserve fills the tank")
            << "20"
            << "20"
            << "2.5"
            << "20"
            << "The fuel tank capacity must be greater than the least amount in "
               "tank!";
        // 18 usable litres at 40 a lap last 0.45 laps, less than one lap per tank.
        QTest::newRow("a tank lasts less than a lap") << "20"
                                                      << "2"
                                                      << "40"
                                                      << "20"
                                                      << "A full tank must last at least one lap!";
        // Two million laps lie outside the accepted range of 0 to 10000.
        QTest::newRow("endless race") << "20"
                                      << "2"
                                      << "2.5"
                                      << "2000000"
                                      << "The number of laps must be between 0 and 10000!";
        // Input that does not parse as a whole number, or as a number at all, is refused without
        // any message.
        QTest::newRow("laps to run not a whole number: silent") << "20"
                                                                << "2"
                                                                << "2.5"
                                                                << "20.5"
                                                                << "";
        QTest::newRow("capacity not a number: silent") << "full"
                                                       << "2"
                                                       << "2.5"
                                                       << "20"
                                                       << "";
    }
    void refusedPlanningInputsChangeNothing()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, least);
        QFETCH(QString, consumption);
        QFETCH(QString, laps);
        QFETCH(QString, message);
        Fixture f;
        f.page.SetFieldText("pitstop_fuel_tank_capacity", capacity);
        f.page.SetFieldText("pitstop_fuel_least_amount", least);
        f.page.SetFuelConsumptionPerLap(consumption);
        f.page.SetFieldText("pitstop_laps_to_run", laps);
        // The plan is seeded after the inputs, so a refused recalculation must leave both the plan
        // and the two table rows exactly as they were.
        const Entries before{{"3", "", "rain tires", ""}, {"9", "5", "", ""}};
        f.plan.SetEntries(before);
        f.page.Refresh();
        // The question would answer lap 0, so any change to the plan would show that a refused
        // input still recalculated.
        f.fromLap = 0;
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        f.page.RecalculateClick();
        QCOMPARE(f.prompter.asked, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(f.plan.Entries(), before);
        QCOMPARE(f.page.Table()->rowCount(), 2);
        QCOMPARE(edited.count(), 0);
    }

    void recalculationUsesTheVolumeUnit()
    {
        Fixture f;
        // The same figures are read as US gallons. From lap 0 the stops are again 0, 7 and 14, and
        // the last stop's 6 laps × 2.5 = 15 is written with three decimals instead of the two the
        // litre rows use.
        f.page.SetVolumeUnit("gallons (US)");
        f.fromLap = 0;
        f.page.RecalculateClick();
        QCOMPARE(f.plan.Entries().back(), (PitStopEntry{"14", "15.000", "", ""}));
    }

    void editAndDeleteNeedAWholeLapRow_data()
    {
        QTest::addColumn<int>("row");
        // The plan holds "2.5" at row 0 and "start" at row 1, and neither is a whole lap. The
        // value -1 clears the selection.
        QTest::newRow("row with a text lap") << 1;
        QTest::newRow("row with a fractional lap") << 0;
        QTest::newRow("no row selected") << -1;
    }
    void editAndDeleteNeedAWholeLapRow()
    {
        QFETCH(int, row);
        Fixture f;
        f.plan.FromLines({"2.5,5,,", "start,Fill up,,"});
        f.page.Refresh();
        f.page.SelectRow(row);
        // Two answers are queued so that both the edit and the delete could complete if a dialog
        // opened. The empty modes list shows that neither did.
        f.entries.push_back(PitStopEntry{"1", "1", "", ""});
        f.entries.push_back(PitStopEntry{"1", "1", "", ""});
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        f.page.EditClick();
        f.page.DeleteClick();
        // The Delete key on the table is refused the same way as the delete button.
        QTest::keyClick(f.page.Table(), Qt::Key_Delete);
        QVERIFY(f.modes.isEmpty());
        QCOMPARE(f.plan.Entries().size(), size_t{2});
        QCOMPARE(edited.count(), 0);
    }

    void deleteKeyAndDoubleClickOnTheList()
    {
        Fixture f;
        f.plan.SetEntries({{"4", "", "soft", ""}});
        f.page.Refresh();
        f.page.show();
        // Key clicks only reach the table once the page is the active window and the table holds
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        f.page.Table()->setFocus();
        f.page.SelectRow(0);
        // The Delete key opens the delete dialog on the selected row. With no answers queued, it
        // is cancelled and the row remains for the double-click.
        QTest::keyClick(f.page.Table(), Qt::Key_Delete);
        const QRect cell = f.page.Table()->visualItemRect(f.page.Table()->item(0, 1));
        // The single click selects the cell in column 1, then the double-click on the same spot
        // opens the edit dialog.
        QTest::mouseClick(f.page.Table()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f.page.Table()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.modes, (QList<PitStopDialogMode>{PitStopDialogMode::Delete, PitStopDialogMode::Edit}));
    }

    void entryDialogNeedsAWholeLapNumber_data()
    {
        QTest::addColumn<QString>("lap");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("text") << "lap" << false;
        // Lap numbers must be whole and not negative. Blanks around a whole number are trimmed.
        QTest::newRow("fraction") << "1.5" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("whole number with blanks") << " 12 " << true;
    }
    void entryDialogNeedsAWholeLapNumber()
    {
        QFETCH(QString, lap);
        QFETCH(bool, accepted);
        test::FakePrompter prompter;
        AddEditPitStopInfoDialog dialog(PitStopDialogMode::Add, {}, prompter);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Pitstop Info"));
        dialog.LapEdit()->setText(lap);
        dialog.FuelEdit()->setText(" full ");
        // accept() runs the dialog's check. A refused lap leaves the dialog unaccepted and shows
        // one message.
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(prompter.asked, accepted ? QStringList{} : QStringList{"You must enter a lap number!"});
        // On acceptance, the lap and fuel come back trimmed. On refusal, the whole lap text is
        // selected, ready to be typed over.
        if (accepted)
            QCOMPARE(dialog.Entry(), (PitStopEntry{"12", "full", "", ""}));
        else
            QCOMPARE(dialog.LapEdit()->selectedText(), lap);
    }

    void entryDialogTitles()
    {
        test::FakePrompter prompter;
        const PitStopEntry entry{"7", "5", "soft", "wing"};
        AddEditPitStopInfoDialog edit(PitStopDialogMode::Edit, entry, prompter);
        // In delete mode the dialog holds the entry it was built from, and Entry() returns it
        // unchanged.
        AddEditPitStopInfoDialog remove(PitStopDialogMode::Delete, entry, prompter);
        QCOMPARE(edit.windowTitle(), QStringLiteral("Edit Pitstop Info"));
        QCOMPARE(remove.windowTitle(), QStringLiteral("Delete Pitstop Info"));
        QCOMPARE(remove.Entry(), entry);
    }

    void recalculationDialogNeedsAWholeLap_data()
    {
        QTest::addColumn<QString>("lap");
        QTest::addColumn<int>("fromLap");
        QTest::newRow("text keeps the dialog") << "x" << -1;
        QTest::newRow("fraction keeps the dialog") << "3.5" << -1;
        QTest::newRow("whole number") << "7" << 7;
    }
    void recalculationDialogNeedsAWholeLap()
    {
        QFETCH(QString, lap);
        QFETCH(int, fromLap);
        // The dialog is built with lap 12, which its edit shows before anything is typed.
        RecalcPitStopsDialog dialog(12);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Recalculate Pit Stops"));
        QCOMPARE(dialog.LapEdit()->text(), QStringLiteral("12"));
        dialog.show();
        dialog.LapEdit()->setText(lap);
        dialog.accept();
        // A refused lap keeps the dialog open, so visibility shows whether accept() took the
        // input. Only an accepted lap is read back through FromLap.
        QCOMPARE(dialog.isVisible(), fromLap < 0);
        if (fromLap >= 0)
            QCOMPARE(dialog.FromLap(), fromLap);
    }
};

QTEST_MAIN(TestPitStopPage)
#include "tst_pitstoppage.moc"
