// The pit-stop page: which lap the recalculation question proposes after each command, refused
// planning inputs, commands on rows that cannot be edited, and the entry and recalculation dialogs.
#include "Fakes.h"
#include "ui/sessions/AddEditPitStopInfoDialog.h"
#include "ui/sessions/PitStopPage.h"
#include "ui/sessions/RecalcPitStopsDialog.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <deque>

using namespace Qt::StringLiterals;

using namespace pw;

// These declarations let PitStopEntry and its vector travel in QVariant, which QTest::addColumn
// and QFETCH need.
Q_DECLARE_METATYPE(pw::PitStopEntry)
Q_DECLARE_METATYPE(std::vector<pw::PitStopEntry>)

namespace {

using Entries = std::vector<PitStopEntry>;

// A page with scripted dialogs: the entry dialog answers from `entries`, the recalculation question
// records the lap it proposed and answers `fromLap`.
struct Fixture {
    // The plan and prompter are declared before the page because the page is constructed from
    // them, and members are built in declaration order.
    PitStopPlan plan;
    test::FakePrompter prompter;
    PitStopPage page{plan, prompter, nullptr};
    // Each entry dialog takes the front answer. An empty queue gives nullopt, which stands for a
    // cancelled dialog.
    std::deque<std::optional<PitStopEntry>> entries;
    QList<PitStopDialogMode> modes;
    QList<PitStopEntry> prefills;
    // Each proposed lap is recorded; a fromLap left empty answers the question as cancelled.
    QList<int> proposedLaps;
    std::optional<int> fromLap;
    // The current-lap source returns this 5, which is the lap proposed after edit, delete and
    // recalculation.
    int currentLap = 5;

    Fixture()
    {
        // The mode and prefill are recorded before answering, so a test sees which dialog opened
        // even when it is cancelled.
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
        page.SetFieldText(u"pitstop_fuel_tank_capacity"_s, u"20"_s);
        page.SetFieldText(u"pitstop_fuel_least_amount"_s, u"2"_s);
        page.SetFuelConsumptionPerLap(u"2.5"_s);
        // With 20 laps to run, the expected plans below fit these numbers. From lap 10 a full tank
        // gives 7 whole laps to lap 17, and the last 3 laps need 7.50.
        page.SetFieldText(u"pitstop_laps_to_run"_s, u"20"_s);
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
        // The lap " 10 " is stored trimmed, and the question proposes the new entry's own lap
        // rather than the current lap.
        QTest::newRow("fuel text: question from the entry's lap, plan continues after it")
            << PitStopEntry{u" 10 "_s, u"full"_s, u""_s, u""_s} << QList<int>{10}
            << Entries{{u"10"_s, u"full"_s, u""_s, u""_s}, {u"17"_s, u"7.50"_s, u""_s, u""_s}};
        QTest::newRow("no fuel: no question")
            << PitStopEntry{u"3"_s, u""_s, u"new rear"_s, u""_s} << QList<int>{}
            << Entries{{u"3"_s, u""_s, u"new rear"_s, u""_s}};
    }
    void addAsksFromTheNewEntrysLap()
    {
        QFETCH(PitStopEntry, entry);
        QFETCH(QList<int>, proposed);
        QFETCH(Entries, expected);
        Fixture f;
        f.entries.push_back(entry);
        f.fromLap = 10;
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        f.page.AddClick();
        QCOMPARE(f.modes, QList<PitStopDialogMode>{PitStopDialogMode::Add});
        QCOMPARE(f.proposedLaps, proposed);
        QCOMPARE(f.plan.Entries(), expected);
        // At least one Edited is required, because the page may emit it more than once per
        // command.
        QVERIFY(edited.count() >= 1);
        QCOMPARE(f.page.Table()->rowCount(), static_cast<int>(expected.size()));
        // The first table cell shows the trimmed lap.
        QCOMPARE(f.page.Table()->item(0, 0)->text(), expected.front().lap);
        // A normal add shows no message.
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void cancelledDialogsChangeNothing()
    {
        Fixture f;
        f.plan.SetEntries({{u"4"_s, u"Fill up (20)"_s, u""_s, u""_s}});
        f.page.Refresh();
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        // The entry queue is empty, so the add, edit and delete dialogs all cancel; three modes
        // are recorded.
        f.page.AddClick(); // entry dialog cancelled
        f.page.SelectRow(0);
        f.page.EditClick();
        f.page.DeleteClick();
        f.page.RecalculateClick(); // question cancelled
        QCOMPARE(f.modes.size(), 3);
        // Only recalculation asks the lap question, proposing the current lap 5, and the empty
        // fromLap cancels it.
        QCOMPARE(f.proposedLaps, QList<int>{5});
        QCOMPARE(f.plan.Entries(), (Entries{{u"4"_s, u"Fill up (20)"_s, u""_s, u""_s}}));
        QCOMPARE(edited.count(), 0);
    }

    void editAndDeleteProposeSlotOnesLap_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<PitStopEntry>("answer");
        QTest::addColumn<QList<int>>("proposed");
        QTest::addColumn<Entries>("expected");
        // The fuel figures agree with 7.2 laps per tank. A full 18 litres covers laps 7 to 14, and
        // the 6 laps left need 15.00.
        const Entries start{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                            {u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                            {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        QTest::newRow("edit: fuel changed asks, plan from the lap entered")
            << false << PitStopEntry{u"7"_s, u"10"_s, u""_s, u""_s} << QList<int>{5}
            << Entries{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                       {u"7"_s, u"10"_s, u""_s, u""_s},
                       {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        QTest::newRow("edit: lap changed asks")
            << false << PitStopEntry{u"8"_s, u"Fill up (18.00)"_s, u""_s, u""_s} << QList<int>{5}
            << Entries{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                       {u"8"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                       {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        QTest::newRow("edit: only tires changed, no question")
            << false << PitStopEntry{u"7"_s, u"Fill up (18.00)"_s, u"soft"_s, u""_s} << QList<int>{}
            << Entries{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                       {u"7"_s, u"Fill up (18.00)"_s, u"soft"_s, u""_s},
                       {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        QTest::newRow("delete with fuel asks")
            << true << PitStopEntry{u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s} << QList<int>{5}
            << Entries{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s}, {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        QTest::newRow("delete without fuel in the dialog, no question")
            << true << PitStopEntry{u"7"_s, u""_s, u""_s, u""_s} << QList<int>{}
            << Entries{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s}, {u"14"_s, u"15.00"_s, u""_s, u""_s}};
    }
    void editAndDeleteProposeSlotOnesLap()
    {
        QFETCH(bool, deleting);
        QFETCH(PitStopEntry, answer);
        QFETCH(QList<int>, proposed);
        QFETCH(Entries, expected);
        Fixture f;
        f.plan.SetEntries({{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                           {u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                           {u"14"_s, u"15.00"_s, u""_s, u""_s}});
        f.page.Refresh();
        // Answering the question with a lap past every entry keeps the list as the command left it.
        f.fromLap = 30;
        f.page.SelectRow(1);
        f.entries.push_back(answer);
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        deleting ? f.page.DeleteClick() : f.page.EditClick();
        QCOMPARE(f.modes,
                 QList<PitStopDialogMode>{deleting ? PitStopDialogMode::Delete : PitStopDialogMode::Edit});
        // The dialog is prefilled with the selected row 1, whatever the answer.
        QCOMPARE(f.prefills.first(), (PitStopEntry{u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s}));
        // Edit and delete propose the current lap 5, unlike Add, which proposes the entry's lap.
        QCOMPARE(f.proposedLaps, proposed);
        QCOMPARE(f.plan.Entries(), expected);
        QVERIFY(edited.count() >= 1);
    }

    void deleteThenRecalculateFromTheLapEntered()
    {
        Fixture f;
        f.plan.SetEntries({{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                           {u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                           {u"14"_s, u"15.00"_s, u""_s, u""_s}});
        f.page.Refresh();
        f.page.SelectRow(2);
        f.entries.push_back(PitStopEntry{u"14"_s, u"15.00"_s, u""_s, u""_s});
        // Recalculating from lap 0 rebuilds the deleted stop at lap 14 exactly as before.
        f.fromLap = 0;
        f.page.DeleteClick();
        QCOMPARE(f.proposedLaps, QList<int>{5});
        QCOMPARE(f.plan.Entries(), (Entries{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                                            {u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                                            {u"14"_s, u"15.00"_s, u""_s, u""_s}}));
    }

    void refusedPlanningInputsChangeNothing_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("least");
        QTest::addColumn<QString>("consumption");
        QTest::addColumn<QString>("laps");
        QTest::addColumn<QString>("message");
        // Each row sets the four planning fields and the message expected. An empty message means
        // the input is refused without a word.
        QTest::newRow("no consumption") << "20"
                                        << "2"
                                        << "0"
                                        << "20"
                                        << "The fuel consumption per lap must be greater than 0!";
        QTest::newRow("reserve fills the tank")
            << "20"
            << "20"
            << "2.5"
            << "20"
            << "The fuel tank capacity must be greater than the least amount in "
               "tank!";
        QTest::newRow("a tank lasts less than a lap") << "20"
                                                      << "2"
                                                      << "40"
                                                      << "20"
                                                      << "A full tank must last at least one lap!";
        // Two million laps lies past the 10000 limit the message names.
        QTest::newRow("endless race") << "20"
                                      << "2"
                                      << "2.5"
                                      << "2000000"
                                      << "The number of laps must be between 0 and 10000!";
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
        f.page.SetFieldText(u"pitstop_fuel_tank_capacity"_s, capacity);
        f.page.SetFieldText(u"pitstop_fuel_least_amount"_s, least);
        f.page.SetFuelConsumptionPerLap(consumption);
        f.page.SetFieldText(u"pitstop_laps_to_run"_s, laps);
        // A mixed plan of a tires-only stop and a fuel stop, which a refused recalculation must
        // leave untouched.
        const Entries before{{u"3"_s, u""_s, u"rain tires"_s, u""_s}, {u"9"_s, u"5"_s, u""_s, u""_s}};
        f.plan.SetEntries(before);
        f.page.Refresh();
        f.fromLap = 0;
        if (!message.isEmpty())
            f.prompter.Expect(message, PromptAnswer::Ok);
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        f.page.RecalculateClick();
        // Refused inputs show at most one message, and only for the rows that name one.
        QCOMPARE(f.prompter.asked, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(f.plan.Entries(), before);
        QCOMPARE(f.page.Table()->rowCount(), 2);
        QCOMPARE(edited.count(), 0);
    }

    void recalculationUsesTheVolumeUnit()
    {
        Fixture f;
        f.page.SetUnits(Units(UnitSystem::UsStandard, TemperatureUnit::Celsius, PressureUnit::Mbar));
        f.fromLap = 0;
        f.page.RecalculateClick();
        // In US standard units the last stop shows three decimals, "15.000" rather than the
        // "15.00" shown otherwise.
        QCOMPARE(f.plan.Entries().back(), (PitStopEntry{u"14"_s, u"15.000"_s, u""_s, u""_s}));
    }

    void editAndDeleteNeedAWholeLapRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row with a text lap") << 1;
        QTest::newRow("row with a fractional lap") << 0;
        QTest::newRow("no row selected") << -1;
    }
    void editAndDeleteNeedAWholeLapRow()
    {
        QFETCH(int, row);
        Fixture f;
        // Row 0 has the fractional lap 2.5 and row 1 the text lap "start"; -1 in the data selects
        // no row.
        f.plan.FromLines({u"2.5,5,,"_s, u"start,Fill up,,"_s});
        f.page.Refresh();
        f.page.SelectRow(row);
        // Two answers are queued so that a dialog opened by mistake would change the plan, making
        // a failure visible.
        f.entries.push_back(PitStopEntry{u"1"_s, u"1"_s, u""_s, u""_s});
        f.entries.push_back(PitStopEntry{u"1"_s, u"1"_s, u""_s, u""_s});
        QSignalSpy edited(&f.page, &PitStopPage::Edited);
        f.page.EditClick();
        f.page.DeleteClick();
        QTest::keyClick(f.page.Table(), Qt::Key_Delete);
        // An empty mode list proves that neither Edit, Delete nor the Delete key opened any
        // dialog.
        QVERIFY(f.modes.isEmpty());
        QCOMPARE(f.plan.Entries().size(), size_t{2});
        QCOMPARE(edited.count(), 0);
    }

    void deleteKeyAndDoubleClickOnTheList()
    {
        Fixture f;
        f.plan.SetEntries({{u"4"_s, u""_s, u"soft"_s, u""_s}});
        f.page.Refresh();
        f.page.show();
        // The page must be active for the key and mouse events to reach the table.
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        f.page.Table()->setFocus();
        f.page.SelectRow(0);
        // The Delete key opens the Delete dialog, which cancels on the empty queue, so row 0 stays
        // for the clicks below.
        QTest::keyClick(f.page.Table(), Qt::Key_Delete);
        const QRect cell = f.page.Table()->visualItemRect(f.page.Table()->item(0, 1));
        QTest::mouseClick(f.page.Table()->viewport(), Qt::LeftButton, {}, cell.center());
        // A double-click on a cell in column 1 opens Edit.
        QTest::mouseDClick(f.page.Table()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.modes, (QList<PitStopDialogMode>{PitStopDialogMode::Delete, PitStopDialogMode::Edit}));
    }

    void entryDialogNeedsAWholeLapNumber_data()
    {
        QTest::addColumn<QString>("lap");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("text") << "lap" << false;
        QTest::newRow("fraction") << "1.5" << false;
        QTest::newRow("negative") << "-1" << false;
        // Blanks around a whole number are trimmed, giving "12". The fuel " full " is trimmed to
        // "full" the same way.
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
        dialog.FuelEdit()->setText(u" full "_s);
        if (!accepted)
            prompter.Expect(QStringLiteral("You must enter a lap number!"), PromptAnswer::Ok);
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(prompter.asked, accepted ? QStringList{} : QStringList{u"You must enter a lap number!"_s});
        if (accepted)
            QCOMPARE(dialog.Entry(), (PitStopEntry{u"12"_s, u"full"_s, u""_s, u""_s}));
        else
            QCOMPARE(dialog.LapEdit()->selectedText(), lap);
    }

    void entryDialogTitles()
    {
        test::FakePrompter prompter;
        const PitStopEntry entry{u"7"_s, u"5"_s, u"soft"_s, u"wing"_s};
        AddEditPitStopInfoDialog edit(PitStopDialogMode::Edit, entry, prompter);
        AddEditPitStopInfoDialog remove(PitStopDialogMode::Delete, entry, prompter);
        QCOMPARE(edit.windowTitle(), QStringLiteral("Edit Pitstop Info"));
        QCOMPARE(remove.windowTitle(), QStringLiteral("Delete Pitstop Info"));
        // The Delete dialog hands back its prefilled entry unchanged.
        QCOMPARE(remove.Entry(), entry);
    }

    void recalculationDialogNeedsAWholeLap_data()
    {
        QTest::addColumn<QString>("lap");
        QTest::addColumn<int>("fromLap");
        // -1 in the data means the dialog must stay open.
        QTest::newRow("text keeps the dialog") << "x" << -1;
        QTest::newRow("fraction keeps the dialog") << "3.5" << -1;
        QTest::newRow("whole number") << "7" << 7;
    }
    void recalculationDialogNeedsAWholeLap()
    {
        QFETCH(QString, lap);
        QFETCH(int, fromLap);
        // The lap passed in prefills the edit as "12". The dialog is shown so that isVisible tells
        // whether accept closed it.
        RecalcPitStopsDialog dialog(12);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Recalculate Pit Stops"));
        QCOMPARE(dialog.LapEdit()->text(), QStringLiteral("12"));
        dialog.show();
        dialog.LapEdit()->setText(lap);
        dialog.accept();
        QCOMPARE(dialog.isVisible(), fromLap < 0);
        if (fromLap >= 0)
            QCOMPARE(dialog.FromLap(), fromLap);
    }
};

QTEST_MAIN(TestPitStopPage)
#include "tst_pitstoppage.moc"
