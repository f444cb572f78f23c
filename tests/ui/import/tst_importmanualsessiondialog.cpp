// The "Import lap times" dialog driven as the racer uses it: laps typed into the table land in the
// driver's slot, refusals keep the dialog open with their message, a logger file fills the table
// through the chosen source, the split count takes only 0..3, the table's keys and commands, the
// remembered source and folder, and a slot's own laps taken in for editing.
#include "Fakes.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Settings.h"
#include "core/timing/LapTimer.h"
#include "core/timing/TimingController.h"
#include "ui/import/ImportManualSessionDialog.h"
#include "ui/import/LapTableModel.h"
#include "ui/import/LapTableView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// The preset session start, counted in days. Stop times below are turned into milliseconds by
// multiplying the difference from this value by 86,400,000.
constexpr double kStart = 45'424.5; // 2024-05-12 12.00

QString ImportFixture(const char* name)
{
    // PW_TEST_DATA_DIR must be a string literal defined by the build, because it is joined to
    // "/import/" at compile time.
    return QStringLiteral(PW_TEST_DATA_DIR "/import/") + QLatin1String(name);
}

// Counts calls to ClearPartStatusUpdateStamp. The tests read the count to tell whether the dialog
// started a new session or edited an existing one.
class FakeSession final : public ISessionLink {
public:
    int stampsCleared = 0;
    void ClearPartStatusUpdateStamp() override { ++stampsCleared; }
};

// Holds the four arguments the dialog passed on one call to its file chooser.
struct FileRequest {
    QString title, startFolder, filter, selectedFilter;
};

// Rig builds a timing controller on fakes, gives it four driver names and opens the dialog on it.
// The timing controller is initialised from clock, beeper and timingPrompter, so those fields must
// stay declared above it.
struct Rig {
    FakeClock clock;
    FakeBeeper beeper;
    FakePrompter timingPrompter;
    FakeSession session;
    TimingController timing{clock, beeper, timingPrompter};
    Settings settings;
    FakePrompter prompter;
    std::unique_ptr<ImportManualSessionDialog> dialog;
    QList<FileRequest> fileRequests;
    QString fileToChoose;

    Rig()
    {
        timing.SetSessionLink(&session);
        const QStringList names{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Dora"_s};
        for (int d = 1; d <= 4; ++d)
            timing.SetDriverName(d, names[d - 1]);
        // The counter is reset after setup so that only clearing triggered by the test's own steps
        // is counted.
        session.stampsCleared = 0;
        MakeDialog();
    }

    void MakeDialog()
    {
        // This replaces any earlier dialog. Calling it again after changing settings lets the
        // constructor read the new values, such as the last import source.
        dialog = std::make_unique<ImportManualSessionDialog>(timing, settings, prompter, kStart);
        // The chooser records each request and answers with fileToChoose; an empty string stands
        // for the user cancelling.
        dialog->SetFileChooser([this](const QString& title, const QString& folder, const QString& filter,
                                      const QString& selected) {
            fileRequests << FileRequest{title, folder, filter, selected};
            return fileToChoose;
        });
    }

    LapTableModel& Model() { return *dialog->Model(); }

    // Types "a|b|c" rows into the data cells as the table's editor hands them over.
    void TypeRows(const QStringList& rows)
    {
        // Column 0 holds the lap number, so cell c of a row goes to column c + 1. For example,
        // "40.000|43.456" fills columns 1 and 2 of row r.
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cells = rows[r].split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c)
                QVERIFY(Model().setData(Model().index(r, c + 1), cells[c]));
        }
    }

    // The data cells of the shown rows that hold anything, as "a|b" per row.
    QStringList ShownRows()
    {
        // Only the currently shown data columns are read, and rows with every data cell empty are
        // skipped. Empty cells inside a kept row stay as nothing between bars, as in "31.500||".
        QStringList rows;
        for (int r = 0; r < Model().rowCount(); ++r) {
            QStringList cells;
            bool any = false;
            for (int c = 1; c < Model().columnCount(); ++c) {
                cells << Model().index(r, c).data().toString();
                any = any || !cells.last().isEmpty();
            }
            if (any)
                rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QStringList Headings()
    {
        QStringList headings;
        for (int c = 0; c < Model().columnCount(); ++c)
            headings << Model().headerData(c, Qt::Horizontal).toString();
        return headings;
    }

    QList<qint32> SlotSplits(int slot)
    {
        QList<qint32> splits;
        // Splits are numbered from 1 to RecordedCount. With splits on, each full lap gives split
        // count + 1 values, and a lap in progress gives fewer.
        const TLapTimer& timer = timing.LapTimer(slot);
        for (qint32 i = 1; i <= timer.RecordedCount(); ++i)
            splits << timer.SplitTime(i);
        return splits;
    }

    void ChooseSource(const QString& caption)
    {
        // The caption must match exactly; if it is not listed, the test fails and the message
        // names the caption.
        const int index = dialog->SourceBox()->findText(caption);
        QVERIFY2(index >= 0, qPrintable(caption));
        dialog->SourceBox()->setCurrentIndex(index);
    }

    // Presses OK the way the button does; true when the dialog closed.
    bool PressOk()
    {
        // Clicking the button runs the same checks a user's click would. The dialog counts as
        // closed only if they all passed and the confirmation was answered with OK.
        dialog->OkButton()->click();
        return dialog->result() == QDialog::Accepted;
    }
};

QString Confirmation(const QString& driver)
{
    // This question is asked before a slot's laps are replaced; the driver's name is put in place
    // of %1.
    return QStringLiteral("Selected driver: %1\nCurrent laptimes will be overwritten, continue?").arg(driver);
}

} // namespace

class TestImportManualSessionDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void typedLapsLandInTheDriversSlot_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("splitCount");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("pitTime");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QList<qint32>>("splits");
        QTest::addColumn<qint64>("stopAfterMs");
        QTest::addColumn<qint32>("pitMs");
        // Two whole laps with no splits. The stop time is their sum after the start: 83456 + 82900
        // = 166356 ms.
        QTest::newRow("whole laps for the third driver")
            << "Cid"
            << "0" << QStringList{u"1:23.456"_s, u"1:22.9"_s} << "" << 3 << QList<qint32>{83456, 82900}
            << qint64(166356) << 0;
        // With one split, each full lap has two values. The stop time is 40000 + 43456 + 39500 +
        // 42000 = 164956 ms, plus the 60000 ms pit stop.
        QTest::newRow("split times and a pit stop add to the stop time")
            << "Ben"
            << "1" << QStringList{u"40.000|43.456"_s, u"39.5|42.0"_s} << "1:00.000" << 2
            << QList<qint32>{40000, 43456, 39500, 42000} << qint64(164956 + 60000) << 60000;
        // With two splits, a full lap has three values. The short last row is a lap in progress,
        // so the stop time is 30000 + 31000 + 29000 + 30500 = 120500 ms.
        QTest::newRow("a last lap in progress is kept")
            << "Dora"
            << "2" << QStringList{u"30.0|31.0|29.0"_s, u"30.5"_s} << "" << 4
            << QList<qint32>{30000, 31000, 29000, 30500} << qint64(120500) << 0;
        // "Eve" matches no driver, so the laps go to slot 1, and slot 1 takes that name.
        QTest::newRow("a name no driver has goes to driver 1 under that name")
            << "Eve"
            << "0" << QStringList{u"58.123"_s} << "" << 1 << QList<qint32>{58123} << qint64(58123) << 0;
    }
    void typedLapsLandInTheDriversSlot()
    {
        QFETCH(QString, driver);
        QFETCH(QString, splitCount);
        QFETCH(QStringList, rows);
        QFETCH(QString, pitTime);
        QFETCH(int, slot);
        QFETCH(QList<qint32>, splits);
        QFETCH(qint64, stopAfterMs);
        QFETCH(qint32, pitMs);
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.dialog->DriverBox()->setEditText(driver);
        rig.dialog->SplitCountBox()->setEditText(splitCount);
        rig.dialog->PitTimeEdit()->setText(pitTime);
        rig.TypeRows(rows);
        // Expect queues the answer the fake prompter gives to this question; every question
        // actually shown is recorded in asked, in order.
        rig.prompter.Expect(Confirmation(driver), PromptAnswer::Ok);

        // If OK does not close the dialog, the failure message lists every question asked, which
        // shows which check refused.
        QVERIFY2(rig.PressOk(), qPrintable(rig.prompter.asked.join(u'/')));
        QCOMPARE(rig.prompter.asked, QStringList{Confirmation(driver)});
        QCOMPARE(rig.dialog->ImportedSlot(), slot);
        QCOMPARE(rig.timing.DriverName(slot), driver);
        QCOMPARE(rig.SlotSplits(slot), splits);
        QCOMPARE(rig.timing.SplitCount(), splitCount.toInt());
        QCOMPARE(rig.timing.SessionStartTime(slot), kStart);
        // The stop time is in days. It is turned into milliseconds after the start and rounded, so
        // floating-point noise does not break the exact comparison.
        QCOMPARE(qRound64((rig.timing.SessionStopTime(slot) - kStart) * 86'400'000.0), stopAfterMs);
        QCOMPARE(rig.timing.TotalPitStopTimeMs(slot), pitMs);
        // PrepareForImport opens the dialog as for a new session, so the session link's stamp must
        // have been cleared.
        QVERIFY(rig.session.stampsCleared > 0); // a new session from the menu
    }

    void keysTypeLapsDownTheTable()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(rig.dialog.get()));
        LapTableView* view = rig.dialog->View();
        view->setFocus();
        view->setCurrentIndex(rig.Model().index(0, 1));
        // Each character goes to whatever widget has focus, which is the cell editor once typing
        // opens it. Return then hands the text to the model. toLatin1 is enough for these ASCII
        // time strings.
        const auto type = [](const QString& text) {
            for (const QChar ch : text)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents(); // the editor hands its text over from the event loop
        };
        type(QStringLiteral("1:23.456"));
        type(QStringLiteral("1:22.9"));
        QCOMPARE(rig.ShownRows(), (QStringList{u"1:23.456"_s, u"1:22.9"_s}));
        // Each Return moves one row down in the same column, so after two laps the current cell is
        // row 2, column 1.
        QCOMPARE(view->currentIndex(), rig.Model().index(2, 1));
        QVERIFY(rig.dialog->isVisible()); // Enter moves on; it does not confirm the dialog
        QVERIFY(rig.prompter.asked.isEmpty());
    }

    void refusedOkKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("splitCount");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("pitTime");
        QTest::addColumn<QStringList>("asked");
        // This message is expected when a row before the last has fewer values than the split
        // count needs.
        const QString gap =
            QStringLiteral("Row 1 is missing split times! Only the last row may hold a lap in progress.");
        QTest::newRow("no driver") << ""
                                   << "0" << QStringList{u"1:23.456"_s} << ""
                                   << QStringList{u"You must enter a name for the driver!"_s};
        QTest::newRow("a cell that is no time")
            << "Anna"
            << "0" << QStringList{u"1:23.456"_s, u"fast"_s} << ""
            << QStringList{u"Bad format of time!\nYou must have 1 or 2 delimiters. (fast)"_s};
        QTest::newRow("a pit time that is no time")
            << "Anna"
            << "0" << QStringList{u"1:23.456"_s} << "x"
            << QStringList{u"Bad format of time!\nYou must have 1 or 2 delimiters. (x)"_s};
        // 1440 minutes is a whole day, so 1440:00.001 is just over it. It is refused with a
        // shorter message than for a malformed time.
        QTest::newRow("a cell beyond a day") << "Anna"
                                             << "0" << QStringList{u"1440:00.001"_s} << ""
                                             << QStringList{u"Bad format of time! (1440:00.001)"_s};
        // With one split, a full row needs two values. "40.0|" leaves the second cell empty, and
        // only the last row may be short.
        QTest::newRow("a short row before the last")
            << "Anna"
            << "1" << QStringList{u"40.0|"_s, u"39.0|41.0"_s} << "" << QStringList{gap};
        // An empty split count is refused before anything is asked about the driver.
        QTest::newRow("no split count") << "Anna"
                                        << "" << QStringList{u"1:23.456"_s} << ""
                                        << QStringList{u"The number of split times must be 0, 1, 2 or 3!"_s};
        // All the entries are valid here; answering the final question with Cancel alone keeps the
        // dialog open.
        QTest::newRow("the question answered with Cancel")
            << "Anna"
            << "0" << QStringList{u"1:23.456"_s} << "" << QStringList{Confirmation(QStringLiteral("Anna"))};
    }
    void refusedOkKeepsTheDialogOpen()
    {
        QFETCH(QString, driver);
        QFETCH(QString, splitCount);
        QFETCH(QStringList, rows);
        QFETCH(QString, pitTime);
        QFETCH(QStringList, asked);
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.dialog->DriverBox()->setEditText(driver);
        rig.dialog->SplitCountBox()->setEditText(splitCount);
        rig.dialog->PitTimeEdit()->setText(pitTime);
        rig.TypeRows(rows);
        // Each expected question is answered with Cancel, and the list must match exactly, so no
        // extra question may be asked.
        for (const QString& message : asked)
            rig.prompter.Expect(message, PromptAnswer::Cancel);

        QVERIFY(!rig.PressOk());
        QCOMPARE(rig.prompter.asked, asked);
        // No slot receives any laps when OK is refused.
        for (int d = 1; d <= 4; ++d)
            QCOMPARE(rig.timing.LapTimer(d).RecordedCount(), 0);
        QCOMPARE(rig.ShownRows(), rows); // nothing typed is lost
    }

    void splitCountTakesOnlyZeroToThree_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("headings");
        // Two splits is the count preset below. The rows where the entry is refused and the box
        // ends up empty still show two splits' headings, so an empty box keeps the last valid
        // column layout.
        const QStringList two{u"Lap"_s, u"Split 1"_s, u"Split 2"_s, u"Finish"_s};
        QTest::newRow("no splits") << "0"
                                   << "0" << QStringList{u"Lap"_s, u"Lap time"_s};
        QTest::newRow("three splits")
            << "3"
            << "3" << QStringList{u"Lap"_s, u"Split 1"_s, u"Split 2"_s, u"Split 3"_s, u"Finish"_s};
        QTest::newRow("four is refused") << "4"
                                         << "" << two;
        // "1" is taken and "2" is refused, leaving one split and the headings for it.
        QTest::newRow("a second digit is refused") << "12"
                                                   << "1" << QStringList{u"Lap"_s, u"Split 1"_s, u"Finish"_s};
        QTest::newRow("a letter is refused") << "a"
                                             << "" << two;
    }
    void splitCountTakesOnlyZeroToThree()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QStringList, headings);
        Rig rig;
        // The session's split count is set before PrepareForImport so the box starts at 2 and rows
        // of three values can be typed.
        rig.timing.SetSplitCount(2);
        rig.dialog->PrepareForImport();
        rig.TypeRows({u"30|31|29"_s, u"30.5|31.5|28"_s});
        QLineEdit* edit = rig.dialog->SplitCountBox()->lineEdit();
        edit->selectAll();
        // The box is cleared with Backspace so that the keys typed next go through the box's input
        // check one by one.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(rig.Headings(), headings);
        // Hidden columns keep their cells: going back to two splits shows them again.
        edit->setText(QStringLiteral("2"));
        // Both rows come back with all three values after the count returns to 2.
        QCOMPARE(rig.ShownRows(), (QStringList{u"30|31|29"_s, u"30.5|31.5|28"_s}));
    }

    void splitCountOfTheSessionIsPreset()
    {
        Rig rig;
        rig.timing.SetSplitCount(1);
        rig.dialog->PrepareForImport();
        QCOMPARE(rig.dialog->SplitCountBox()->currentText(), QStringLiteral("1"));
        QCOMPARE(rig.Headings(), (QStringList{u"Lap"_s, u"Split 1"_s, u"Finish"_s}));
    }

    void aLoggerFileFillsTheTable_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("splitsBefore");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("selectedFilter");
        QTest::addColumn<QString>("splitsAfter");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        // The Bullet file sets the split count to 2 itself and fills two laps of three values,
        // replacing the row typed before.
        QTest::newRow("Bullet DVR sets its split count and the finish")
            << "Bullet DVR (file)"
            << "bullet_laps.txt"
            << "0"
            << "Import laptimes from Bullet DVR (textfile)"
            << "txt files (tab separated) (*.txt)"
            << "2" << QStringList{u"00:30.000|00:31.000|29.000"_s, u"00:29.900|00:30.600|29.000"_s} << "";
        // The PI reader uses the split count already in the box, 1, and leaves it unchanged.
        QTest::newRow("PI reads the split count of the table")
            << "PI (textfile)"
            << "pi_laps.txt"
            << "1"
            << "Import laptimes from PI (textfile)"
            << "txt files (tab separated) (*.txt)"
            << "1" << QStringList{u"35.200|36.010"_s, u"35.500|36.120"_s, u"1:02.140|36.010"_s} << "";
        // With one split preset, the 2D file is refused with a message, and no row is left in the
        // table.
        QTest::newRow("2D with splits set is refused")
            << "2D (file)"
            << "2d_laps.hed"
            << "1"
            << "Import laptimes from 2D (textfile)"
            << "hed files (*.hed)"
            << "1" << QStringList{} << "Too few split times in file!";
        // AIM reads whole laps, which changes the split count from 2 to 0.
        QTest::newRow("AIM takes whole laps")
            << "AIMSports (file)"
            << "aim_laps.txt"
            << "2"
            << "Import laptimes from AIM (file)"
            << "Excel files (*.xls)"
            << "0" << QStringList{u"1:23.456"_s, u"01:22.900"_s, u"1:24.010"_s} << "";
        // A file without any lap gives the read-failure message with the full path, and the table
        // ends up empty.
        QTest::newRow("Alfano without a lap says so")
            << "Alfano (file)"
            << "alfano_no_laps.txt"
            << "0"
            << "Import laptimes from Alfano (file)"
            << "Excel files (*.xls)"
            << "0" << QStringList{}
            << u"Failed reading file "_s + ImportFixture("alfano_no_laps.txt") + u"!"_s;
    }
    void aLoggerFileFillsTheTable()
    {
        QFETCH(QString, source);
        QFETCH(QString, fixture);
        QFETCH(QString, splitsBefore);
        QFETCH(QString, title);
        QFETCH(QString, selectedFilter);
        QFETCH(QString, splitsAfter);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        Rig rig;
        // The import folder is preset, so the check can show the chooser starts there and that the
        // folder is then replaced by the chosen file's folder.
        rig.settings.mImportDataPath = QStringLiteral("/old/folder");
        rig.dialog->PrepareForImport();
        rig.dialog->SplitCountBox()->setEditText(splitsBefore);
        rig.TypeRows({u"9:99.999"_s}); // replaced by what the file holds
        // The Import button stays disabled until a source is chosen.
        QVERIFY(!rig.dialog->ImportButton()->isEnabled());
        rig.ChooseSource(source);
        QVERIFY(rig.dialog->ImportButton()->isEnabled());
        // ImportFixture takes a const char*, so the fixture name is converted to Latin-1 first.
        rig.fileToChoose = ImportFixture(fixture.toLatin1().constData());
        if (!message.isEmpty())
            rig.prompter.Expect(message, PromptAnswer::Ok);

        rig.dialog->ImportButton()->click();
        QCOMPARE(rig.fileRequests.size(), 1);
        QCOMPARE(rig.fileRequests[0].title, title);
        QCOMPARE(rig.fileRequests[0].startFolder, QStringLiteral("/old/folder"));
        QCOMPARE(rig.fileRequests[0].selectedFilter, selectedFilter);
        // The filter argument is a ";;"-separated list, and the preselected filter must be one of
        // its entries.
        QVERIFY(rig.fileRequests[0].filter.split(QStringLiteral(";;")).contains(selectedFilter));
        QCOMPARE(rig.ShownRows(), rows);
        QCOMPARE(rig.dialog->SplitCountBox()->currentText(), splitsAfter);
        QCOMPARE(rig.prompter.asked, message.isEmpty() ? QStringList{} : QStringList{message});
        // Every row, including the failed 2D and Alfano reads, moves the folder to the fixture
        // directory and remembers the chosen source.
        QCOMPARE(rig.settings.mImportDataPath, QStringLiteral(PW_TEST_DATA_DIR "/import"));
        QCOMPARE(rig.settings.mImportLastType, source);
    }

    void readLapsGoIntoTheSlot()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.dialog->DriverBox()->setEditText(QStringLiteral("Ben"));
        rig.ChooseSource(QStringLiteral("Bullet DVR (file)"));
        rig.fileToChoose = ImportFixture("bullet_laps.txt");
        rig.dialog->ImportButton()->click();
        // Reading the Bullet file asks nothing; only the confirmation on OK is expected.
        rig.prompter.Expect(Confirmation(QStringLiteral("Ben")), PromptAnswer::Ok);
        QVERIFY(rig.PressOk());
        // The file's two laps of three values each go into Ben's slot 2, in order.
        QCOMPARE(rig.SlotSplits(2), (QList<qint32>{30000, 31000, 29000, 29900, 30600, 29000}));
        QCOMPARE(rig.timing.SplitCount(), 2);
    }

    void aFileThatCannotBeReadLeavesAMessage()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.ChooseSource(QStringLiteral("Motec (file)"));
        // The file does not exist, so the reader fails and the message names the full path.
        const QString missing = QDir::temp().filePath(QStringLiteral("no-such-motec-file.csv"));
        rig.fileToChoose = missing;
        rig.settings.mImportDataPath = QStringLiteral("/kept");
        rig.prompter.Expect(u"Failed reading file "_s + missing + u"!"_s, PromptAnswer::Ok);
        rig.dialog->ImportButton()->click();
        QCOMPARE(rig.prompter.asked, QStringList{u"Failed reading file "_s + missing + u"!"_s});
        QCOMPARE(rig.settings.mImportDataPath, QStringLiteral("/kept")); // only a file that exists moves it
    }

    void aCancelledChooserKeepsTheTable()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.TypeRows({u"1:23.456"_s, u"1:22.900"_s});
        rig.ChooseSource(QStringLiteral("Alfano (file)"));
        // An empty answer stands for a cancelled chooser, which must leave the typed rows and ask
        // nothing.
        rig.fileToChoose.clear();
        rig.dialog->ImportButton()->click();
        QCOMPARE(rig.fileRequests.size(), 1);
        QCOMPARE(rig.ShownRows(), (QStringList{u"1:23.456"_s, u"1:22.900"_s}));
        QVERIFY(rig.prompter.asked.isEmpty());
    }

    void theLastSourceIsChosenAgain_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a listed source") << "Motec (file)"
                                         << "Motec (file)";
        // A stored source that is not among the captions selects nothing and leaves Import
        // disabled.
        QTest::newRow("a source not listed (yet)") << "T200 Timer (serial)"
                                                   << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void theLastSourceIsChosenAgain()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        Rig rig;
        rig.settings.mImportLastType = stored;
        // The dialog is rebuilt after the setting is stored, because the source is restored when
        // the dialog is built.
        rig.MakeDialog();
        QCOMPARE(rig.dialog->SourceBox()->currentText(), chosen);
        QCOMPARE(rig.dialog->ImportButton()->isEnabled(), !chosen.isEmpty());
        QCOMPARE(rig.settings.mImportLastType, stored); // restoring it does not change it
    }

    void theTableKeepsBetweenUses()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.dialog->DriverBox()->setEditText(QStringLiteral("Eve"));
        rig.TypeRows({u"1:23.456"_s});
        rig.dialog->PitTimeEdit()->setText(QStringLiteral("30.0"));
        // Rejecting and then preparing again keeps the driver, the laps, the pit time and the
        // start as they were.
        rig.dialog->reject();
        rig.dialog->PrepareForImport();
        QCOMPARE(rig.dialog->DriverBox()->currentText(), QStringLiteral("Eve"));
        QCOMPARE(rig.ShownRows(), QStringList{u"1:23.456"_s});
        QCOMPARE(rig.dialog->PitTimeEdit()->text(), QStringLiteral("30.0"));
        QCOMPARE(DateTimeToValue(rig.dialog->StartEdit()->dateTime()), kStart);
        // The driver box offers the four names of the session page in driver order.
        QStringList offered;
        for (int i = 0; i < rig.dialog->DriverBox()->count(); ++i)
            offered << rig.dialog->DriverBox()->itemText(i);
        QCOMPARE(offered, (QStringList{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Dora"_s}));
    }

    void theChosenStartIsTheSessionsStart()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.dialog->DriverBox()->setEditText(QStringLiteral("Anna"));
        // The start chosen in the editor replaces kStart as the slot's session start.
        rig.dialog->StartEdit()->setDateTime(QDateTime(QDate(2024, 6, 1), QTime(9, 30)));
        rig.TypeRows({u"1:00.000"_s});
        rig.prompter.Expect(Confirmation(QStringLiteral("Anna")), PromptAnswer::Ok);
        QVERIFY(rig.PressOk());
        const double start = 45'444.0 + 9.5 / 24.0; // 2024-06-01 09.30
        QCOMPARE(rig.timing.SessionStartTime(1), start);
        QCOMPARE(qRound64((rig.timing.SessionStopTime(1) - start) * 86'400'000.0), qint64(60000));
    }

    void openedFromASlot_data()
    {
        QTest::addColumn<bool>("fromSlot");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<bool>("stampCleared");
        // Opened from slot 3 with no name typed, the laps go to slot 3 under its current driver,
        // and no stamp is cleared.
        QTest::newRow("the slot's driver is preselected")
            << true << "" << 3 << QStringList{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Dora"_s} << false;
        // A name no driver has renames the slot the dialog was opened from.
        QTest::newRow("a new name there names that slot")
            << true << "Eve" << 3 << QStringList{u"Anna"_s, u"Ben"_s, u"Eve"_s, u"Dora"_s} << false;
        // A name another driver already has sends the laps to that driver's slot instead.
        QTest::newRow("another driver's name goes to that driver")
            << true << "Ben" << 2 << QStringList{u"Anna"_s, u"Ben"_s, u"Cid"_s, u"Dora"_s} << false;
        // Opened from the menu, a new name goes to driver 1 and renames it, and a new session
        // clears the stamp.
        QTest::newRow("from the menu a new name goes to driver 1")
            << false << "Eve" << 1 << QStringList{u"Eve"_s, u"Ben"_s, u"Cid"_s, u"Dora"_s} << true;
    }
    void openedFromASlot()
    {
        QFETCH(bool, fromSlot);
        QFETCH(QString, typedName);
        QFETCH(int, slot);
        QFETCH(QStringList, namesAfter);
        QFETCH(bool, stampCleared);
        Rig rig;
        if (fromSlot) {
            rig.dialog->PrepareForSlot(3, false);
            QCOMPARE(rig.dialog->DriverBox()->currentText(), QStringLiteral("Cid"));
        } else {
            rig.dialog->PrepareForImport();
        }
        if (!typedName.isEmpty())
            rig.dialog->DriverBox()->setEditText(typedName);
        rig.TypeRows({u"1:10.000"_s, u"1:09.000"_s});
        // The name in the question depends on the row, so only the start of the question is
        // matched.
        rig.prompter.ExpectStartingWith(u"Selected driver: "_s, PromptAnswer::Ok); // the slot's name below
        QVERIFY(rig.PressOk());
        QCOMPARE(rig.dialog->ImportedSlot(), slot);
        QCOMPARE(rig.SlotSplits(slot), (QList<qint32>{70000, 69000}));
        QStringList names;
        for (int d = 1; d <= 4; ++d)
            names << rig.timing.DriverName(d);
        QCOMPARE(names, namesAfter);
        // When the laps go to another slot, slot 1 must stay empty.
        if (slot != 1)
            QCOMPARE(rig.timing.LapTimer(1).RecordedCount(), 0); // driver 1's laps are not touched
        QCOMPARE(rig.session.stampsCleared > 0, stampCleared);
    }

    void editLapTimesShowsTheTimersOwnSplits()
    {
        Rig rig;
        // Slot 2 holds two laps of two splits each and a lap in progress.
        const std::vector<qint32> splits{30000, 31000, 29000, 29900, 30600, 28900, 31500};
        // This fills slot 2 with these splits and a 45000 ms pit stop, which the dialog shows as
        // "45.000".
        QVERIFY(rig.timing.LoadSlotSession(2, 2, kStart, kStart + 0.01, 45000, splits, true));
        // The counter is reset after loading so the check at the end shows that editing the slot
        // does not clear it.
        rig.session.stampsCleared = 0;
        rig.timing.SetSplitCount(2);

        // Opened this way, the dialog takes in slot 2's driver, split count, pit time, start and
        // splits.
        rig.dialog->PrepareForSlot(2, true);
        QCOMPARE(rig.dialog->DriverBox()->currentText(), QStringLiteral("Ben"));
        QCOMPARE(rig.dialog->SplitCountBox()->currentText(), QStringLiteral("2"));
        QCOMPARE(rig.dialog->PitTimeEdit()->text(), QStringLiteral("45.000"));
        QCOMPARE(DateTimeToValue(rig.dialog->StartEdit()->dateTime()), kStart);
        // The splits as timed, not the grid's lap totals.
        QCOMPARE(rig.ShownRows(),
                 (QStringList{u"30.000|31.000|29.000"_s, u"29.900|30.600|28.900"_s, u"31.500||"_s}));

        // An edit of one split puts back exactly that change.
        QVERIFY(rig.Model().setData(rig.Model().index(1, 2), QStringLiteral("30.100")));
        rig.prompter.Expect(Confirmation(QStringLiteral("Ben")), PromptAnswer::Ok);
        QVERIFY(rig.PressOk());
        QCOMPARE(rig.SlotSplits(2), (QList<qint32>{30000, 31000, 29000, 29900, 30100, 28900, 31500}));
        QCOMPARE(rig.timing.TotalPitStopTimeMs(2), 45000);
        QCOMPARE(rig.session.stampsCleared, 0); // the same session, edited
    }

    void deleteEmptiesTheSelectedRows()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.TypeRows({u"1:01.000"_s, u"1:02.000"_s, u"1:03.000"_s, u"1:04.000"_s});
        LapTableView* view = rig.dialog->View();
        // Rows 1 and 2 of the first data column are selected, replacing any earlier selection.
        view->selectionModel()->select(QItemSelection(rig.Model().index(1, 1), rig.Model().index(2, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(rig.ShownRows(), (QStringList{u"1:01.000"_s, u"1:04.000"_s}));
        // Delete empties the cells but keeps the rows, so lap numbers do not shift and the fourth
        // lap stays in row 3.
        QCOMPARE(rig.Model().index(1, 0).data().toString(), QStringLiteral("2")); // the lap numbers stay
        QCOMPARE(rig.Model().index(3, 1).data().toString(), QStringLiteral("1:04.000"));
    }

    void insertRowOpensAnEmptyLap()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.TypeRows({u"1:01.000"_s, u"1:02.000"_s, u"1:03.000"_s});
        LapTableView* view = rig.dialog->View();
        view->setCurrentIndex(rig.Model().index(1, 1));
        // The empty row is inserted at the current row, 1, which pushes the laps below it down.
        // The lap numbers in column 0 are then rebuilt as 1 to 4.
        view->InsertRowAction()->trigger();
        QCOMPARE(view->InsertRowAction()->text(), QStringLiteral("Insert row"));
        QStringList column1, column0;
        for (int r = 0; r < 4; ++r) {
            column0 << rig.Model().index(r, 0).data().toString();
            column1 << rig.Model().index(r, 1).data().toString();
        }
        QCOMPARE(column1, (QStringList{u"1:01.000"_s, u""_s, u"1:02.000"_s, u"1:03.000"_s}));
        QCOMPARE(column0, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    }

    void clearAllAsksFirst_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<QString>("pitAfter");
        // OK on the question empties the table and the pit time; Cancel leaves both as they were.
        QTest::newRow("OK empties the laps and the pit time") << PromptAnswer::Ok << QStringList{} << "";
        QTest::newRow("Cancel keeps them") << PromptAnswer::Cancel << QStringList{u"1:01.000"_s} << "20.0";
    }
    void clearAllAsksFirst()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, rowsAfter);
        QFETCH(QString, pitAfter);
        Rig rig;
        rig.dialog->PrepareForImport();
        rig.TypeRows({u"1:01.000"_s});
        rig.dialog->PitTimeEdit()->setText(QStringLiteral("20.0"));
        rig.prompter.Expect(u"Clear all lap times?"_s, answer);
        rig.dialog->ClearAllButton()->click();
        QCOMPARE(rig.prompter.asked, QStringList{u"Clear all lap times?"_s});
        QCOMPARE(rig.ShownRows(), rowsAfter);
        QCOMPARE(rig.dialog->PitTimeEdit()->text(), pitAfter);
    }

    void theTableGrowsBeyondItsShownRows()
    {
        Rig rig;
        rig.dialog->PrepareForImport();
        // A fresh table has 500 rows. Filling the last row adds one more, and this repeats for
        // each new last row.
        QCOMPARE(rig.Model().rowCount(), 500);
        QVERIFY(rig.Model().setData(rig.Model().index(499, 1), QStringLiteral("1:00.000")));
        QCOMPARE(rig.Model().rowCount(), 501); // a row to type the next lap into
        QVERIFY(rig.Model().setData(rig.Model().index(500, 1), QStringLiteral("1:01.000")));
        QCOMPARE(rig.Model().rowCount(), 502);
        QCOMPARE(rig.Model().index(500, 0).data().toString(), QStringLiteral("501"));
        // Column 0 rejects edits and has no editable flag, so lap numbers can only change through
        // row inserts.
        QVERIFY(!rig.Model().setData(rig.Model().index(0, 0), QStringLiteral("7"))); // lap numbers stay
        QVERIFY(!(rig.Model().flags(rig.Model().index(0, 0)) & Qt::ItemIsEditable));
    }

    void lookOfTheDialog()
    {
        // This test runs only when the environment variable names a folder for the picture.
        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        if (shots.isEmpty())
            QSKIP("PW_SCREENSHOT_DIR names where the pictures go");
        Rig rig;
        rig.timing.SetSplitCount(2);
        // The source is chosen before the dialog is prepared from slot 2, so both show in the
        // picture.
        rig.ChooseSource(QStringLiteral("Bullet DVR (file)"));
        rig.dialog->PrepareForSlot(2, false);
        rig.TypeRows({u"30.000|31.000|29.000"_s, u"29.900|30.600|29.000"_s, u"30.100"_s});
        rig.dialog->PitTimeEdit()->setText(QStringLiteral("1:05.000"));
        rig.dialog->show();
        // grab renders the dialog into a pixmap, which is saved as a PNG in that folder.
        QVERIFY(
            rig.dialog->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/import_dialog.png")));
    }
};

QTEST_MAIN(TestImportManualSessionDialog)
#include "tst_importmanualsessiondialog.moc"
