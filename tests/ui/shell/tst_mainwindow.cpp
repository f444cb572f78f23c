// The main window as a whole, offscreen, in a temporary data folder with answered questions and dialogs:
// first and later start-up, vehicle switching, session save/open/refuse, every field of the session page
// marking a reopened session changed, the unsaved questions and the close sequence.
#include "Fakes.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/ActiveSession.h"
#include "core/sessions/SessionDocument.h"
#include "core/timing/TimingController.h"
#include "ui/sessions/FileLinkButtons.h"
#include "ui/sessions/NotesEditor.h"
#include "ui/sessions/NotesGeneralPage.h"
#include "ui/sessions/NotesVehiclePage.h"
#include "ui/sessions/PitStopPage.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Translator.h"
#include "ui/timing/ActiveSessionPage.h"
#include "ui/tracks/TracksPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Reads a whole file as bytes; a missing or unreadable file gives an empty array.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The vehicle type whose session page shows the field of a key.
QString VehicleShowing(const QString& key)
{
    // A key starting with fl_, fr_, rl_ or rr_ belongs to a corner of a car; side_ keys to the
    // sidecar; every other key is shown on the motorcycle page.
    for (const char* corner : {"fl_", "fr_", "rl_", "rr_"}) {
        if (key.startsWith(QLatin1String(corner)))
            return u"car"_s;
    }
    return key.startsWith(QLatin1String("side_")) ? u"sidecar"_s : u"mc"_s;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    struct Env {
        // Members are built in order, so dir exists before data and registry take paths inside it.
        QTemporaryDir dir;
        // The data folder is only a path here; firstRunThenLaterRun checks that the folders
        // beneath it exist after the first start.
        QString data = dir.filePath(QStringLiteral("data"));
        QSettings registry{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
        test::FakeClock clock;
        test::FakePrompter prompter;
        test::FakeDialogs dialogs;
        // Hands the form the data folder, the registry and every fake, with no splash screen.
        FormOptions Options()
        {
            FormOptions o;
            o.dataFolder = data;
            o.registry = &registry;
            o.prompter = &prompter;
            o.clock = &clock;
            o.dialogs = &dialogs;
            o.showSplash = false;
            return o;
        }
        // Session files are expected under the Sessions folder of the data folder.
        QString SessionPath(const QString& name) const { return data + QStringLiteral("/Sessions/") + name; }
    };

    // Builds and initialises a form; the chooser answers the first-run vehicle question with
    // firstRunChoice, and a failed Initialise gives nullptr.
    static std::unique_ptr<TPaceWrightForm> Start(Env& env, VehicleKind firstRunChoice = VehicleKind::Car)
    {
        auto form = std::make_unique<TPaceWrightForm>(env.Options());
        // The chooser only decides when no vehicle is stored: the later start in
        // firstRunThenLaterRun passes Motorcycle and still gets car.
        form->SetFirstRunChooser([firstRunChoice] { return VehicleType{firstRunChoice}; });
        if (!form->Initialise())
            return nullptr;
        return form;
    }

    // The first TimeDriver call starts the timing, then each lap advances the fake clock by its
    // milliseconds and times again, so {83'456, 84'120} records two laps of 1:23.456 and 1:24.120.
    static void TimeLaps(TPaceWrightForm& form, test::FakeClock& clock, int slot,
                         std::initializer_list<quint32> laps)
    {
        TimingController* t = form.Timing();
        t->StartSession(slot);
        t->TimeDriver(slot);
        for (quint32 ms : laps) {
            clock.Advance(ms);
            t->TimeDriver(slot);
        }
        t->StopSession(slot);
    }

    // Saves through the save dialog, answered with `path`.
    static void SaveAs(TPaceWrightForm& form, Env& env, const QString& path)
    {
        // The dialog's answer is queued before the command opens the dialog.
        env.dialogs.ExpectSaveFile(path);
        QVERIFY(form.SaveSessionCommand());
    }

    // A caption is cut when its text needs more room than its widget has, or was elided.
    static QStringList CutCaptions(QWidget& root)
    {
        QStringList cut;
        // Ampersands mark shortcut letters and are not drawn, so they are removed before
        // measuring.
        const auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
        for (QLabel* label : root.findChildren<QLabel*>()) {
            const QString text = shown(label->text());
            // Hidden, empty and word-wrapped labels are skipped; a wrapping label takes more lines
            // instead of cutting its text.
            if (!label->isVisible() || text.isEmpty() || label->wordWrap())
                continue;
            const int needed = label->fontMetrics().horizontalAdvance(text);
            // 0x2026 is the ellipsis character that elided text carries.
            if (text.contains(QChar(0x2026)) || needed > label->contentsRect().width())
                cut << text;
        }
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            const QString text = shown(button->text());
            if (!button->isVisible() || text.isEmpty())
                continue;
            // A push button draws its text inside a frame; a check box beside its indicator.
            const int room = qobject_cast<QPushButton*>(button)
                                 ? button->width() - 8
                                 : button->width() - button->sizeHint().width() +
                                       button->fontMetrics().horizontalAdvance(text);
            if (button->fontMetrics().horizontalAdvance(text) > room)
                cut << text;
        }
        return cut;
    }

    static void SaveScreenshotIfAsked(QWidget& widget, const QString& name)
    {
        // Set PW_SCREENSHOT_DIR to look at the window; the run itself needs no files.
        const QString dir = qEnvironmentVariable("PW_SCREENSHOT_DIR");
        // Without the variable nothing is written.
        if (!dir.isEmpty())
            widget.grab().save(QDir(dir).filePath(name));
    }

    // Removes and deletes every translator parented directly to the application, so a language
    // installed for one data row does not carry into the next.
    static void RemoveTranslations()
    {
        for (QTranslator* t :
             QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

private Q_SLOTS:
    void firstRunThenLaterRun()
    {
        Env env;
        {
            auto form = Start(env, VehicleKind::Car);
            QVERIFY(form);
            // The first start creates the data folders and the ini file.
            QVERIFY(form->FirstRun());
            QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("car"));
            QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Car"));
            for (const char* folder : {"Sessions", "Setups", "Tracks", "Tracks/Movies", "Exports"})
                QVERIFY(QFileInfo(env.data + QLatin1Char('/') + QLatin1String(folder)).isDir());
            QVERIFY(QFile::exists(env.data + QStringLiteral("/pacewright.ini")));
            form->Timing()->SetDriverName(2, QStringLiteral("Bea"));
            // This width is what the later start finds under Coords/FormWidth.
            form->resize(1300, 850);
            // The renamed driver is an unsaved session change.
            env.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"),
                                PromptAnswer::No);
            // Answering No still lets the window close; the driver name and width both come back
            // on the next start.
            QVERIFY(form->OkToClose());
        }
        // Motorcycle is offered to the chooser, but the stored car type wins.
        auto form = Start(env, VehicleKind::Motorcycle);
        QVERIFY(!form->FirstRun());
        QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("car")); // the stored type, no question
        QCOMPARE(form->Timing()->DriverName(2), QStringLiteral("Bea"));
        QCOMPARE(env.registry.value(QStringLiteral("Coords/FormWidth")).toInt(), 1300);
    }

    void vehicleSwitchingWritesSettings()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        // The fourth vehicle action is expected to select the sidecar and be checked.
        form->Action(QStringLiteral("Vehicle4Action"))->trigger();
        QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("sidecar"));
        QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Sidecar"));
        QVERIFY(form->Action(QStringLiteral("Vehicle4Action"))->isChecked());
        // The choice is read back from the ini file itself, key vehicle in section information.
        TTxtParser ini;
        ini.OpenFile(env.data + QStringLiteral("/pacewright.ini"));
        QCOMPARE(ini.ReadId(QStringLiteral("information"), QStringLiteral("vehicle")),
                 QStringLiteral("sidecar"));
    }

    void saveAndReopenASession()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        TimeLaps(*form, env.clock, 1, {83'456, 84'120});
        form->Session().SetField(QStringLiteral("session_type"), QStringLiteral("Practice"));
        // Timed laps and a changed field make the session dirty, shown as a trailing '*' on the
        // first tab.
        QVERIFY(form->Session().IsDirty());
        QVERIFY(form->MainPageControl()->tabText(0).endsWith(QLatin1Char('*')));
        const QString path = env.SessionPath(u"one.ses"_s);
        SaveAs(*form, env, path);
        QVERIFY(!form->Session().IsDirty());
        QVERIFY(!form->MainPageControl()->tabText(0).endsWith(QLatin1Char('*')));
        QCOMPARE(form->StatusPanel(1)->text(), QStringLiteral("Session: one.ses"));
        QCOMPARE(form->Session().Recent().Entries().first(), path);
        // The last dialog request must carry the title Save session.
        QCOMPARE(env.dialogs.requests.back().title, u"Save session"_s);

        // The reset asks first; Ok clears slot 1's laps, so the open below has to restore them.
        env.prompter.Expect(QStringLiteral("Lap data for all drivers will be reset, continue?"),
                            PromptAnswer::Ok);
        form->Timing()->ResetSessionsToolButtonClick();
        QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 0);
        env.dialogs.ExpectOpenFile(path);
        form->OpenSessionCommand();
        QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 2);
        // Row 1 of slot 1's grid holds lap 2, shown as 1:24.120.
        QCOMPARE(form->Timing()->Grid(1).Cell(1, 1), QStringLiteral("1:24.120")); // lap 2
        QCOMPARE(form->NotesPanel()->FieldText(QStringLiteral("session_type")), QStringLiteral("Practice"));
        // A freshly opened session is clean and named in the status bar.
        QVERIFY(!form->Session().IsDirty());
        QCOMPARE(form->StatusPanel(1)->text(), QStringLiteral("Session: one.ses"));
    }

    void refusedOpenKeepsTheSession()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        TimeLaps(*form, env.clock, 1, {70'000});
        const QString mine = env.SessionPath(u"mine.ses"_s);
        SaveAs(*form, env, mine);
        // Typing into the weather box makes the saved session dirty again, so each open first asks
        // about unsaved changes.
        QTest::keyClicks(form->NotesPanel()->findChild<QComboBox*>(u"weather"_s)->lineEdit(), u"Rain"_s);
        // Each refusal is told.
        const std::pair<const char*, QString> refusals[] = {
            {"car.ses", u"Vehicle types doesn't match!\nChange vehicle to car to open this setup."_s},
            {"damaged_splits.ses",
             u"The split times of driver 2 (Ben) in " PW_TEST_DATA_DIR
             "/sessions/damaged_splits.ses cannot be read: '' is not a valid integer value"_s}};
        // For each refused file the order is: the unsaved question answered No, the open dialog's
        // path, then the refusal message.
        for (const auto& [fixture, refusal] : refusals) {
            env.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"),
                                PromptAnswer::No);
            env.dialogs.ExpectOpenFile(QStringLiteral(PW_TEST_DATA_DIR "/sessions/") +
                                       QLatin1String(fixture));
            env.prompter.Expect(refusal, PromptAnswer::Ok);
            form->OpenSessionCommand();
            // After a refusal the file name, the dirty flag, the one recorded lap and the typed
            // weather all stay.
            QCOMPARE(form->Session().FileName(), mine);
            QVERIFY(form->Session().IsDirty());
            QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 1);
            QCOMPARE(form->NotesPanel()->FieldText(QStringLiteral("weather")), QStringLiteral("Rain"));
        }
    }

    void yesGoesOnOnlyWhenSaved()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        TimeLaps(*form, env.clock, 1, {70'000});
        env.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"), PromptAnswer::Yes);
        env.dialogs.ExpectSaveFile({}); // the save dialog is cancelled: no open dialog follows
        form->OpenSessionCommand();
        QVERIFY(form->Session().IsDirty());
        // Only the save request was made, so a save that did not happen stops the open.
        QCOMPARE(env.dialogs.requests.size(), size_t(1));
    }

    void damagedLinesOfAnOpenedFileAreToldOnce()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        // Both damaged lines are reported in one message, one line each.
        env.prompter.Expect(u"Missing terminating ; for identifier class=\n"
                            "Missing terminating ; for identifier weather="_s,
                            PromptAnswer::Ok);
        env.dialogs.ExpectOpenFile(QStringLiteral(PW_TEST_DATA_DIR "/sessions/missing_semicolons.ses"));
        form->OpenSessionCommand();
        // The readable fields of the file are still loaded.
        QCOMPARE(form->NotesPanel()->FieldText(u"session_type"_s), u"Practice"_s);
    }

    // Whatever the racer types or chooses on the session page of a reopened session is a change: the
    // page caption gets its "*", Exit asks, and saving writes it.
    void everyFieldOfTheSessionPageMarksAReopenedSessionChanged_data()
    {
        // Rows are the document's condition and notes keys, plus five fields stored outside those
        // sections.
        QTest::addColumn<QString>("key");
        for (const QString& key : SessionDocument::ConditionKeys() + SessionDocument::NotesKeys())
            QTest::newRow(qPrintable(key)) << key;
        for (const char* other :
             {"notes", "notes_vehicle", "pitstop_lap_info_list", "splits_per_lap", "driver1_name"})
            QTest::newRow(other) << QString::fromLatin1(other);
    }
    void everyFieldOfTheSessionPageMarksAReopenedSessionChanged()
    {
        QFETCH(QString, key);
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        // The vehicle is switched first so the field for a corner or side key exists on the page.
        form->ApplyVehicleType(VehicleType::FromCodeText(VehicleShowing(key)));
        // Two tracks are added so the track box has another name to switch to; each gets a length
        // of 4000.
        for (const QString& track : {u"Assen"_s, u"Mugello"_s}) {
            env.dialogs.ExpectText(track);
            form->Tracks()->AddTrackButtonClick();
            form->Tracks()->findChild<QLineEdit*>(u"length"_s)->setText(u"4000"_s);
        }
        QVERIFY(form->Tracks()->SaveTracks());
        const QString path = env.SessionPath(u"saved.ses"_s);
        SaveAs(*form, env, path);
        // Reopening the saved file gives a clean session whose change is then tested.
        form->ReopenSession(path);
        form->show();
        QVERIFY(!form->Session().IsDirty());
        QVERIFY(!form->MainPageControl()->tabText(0).endsWith(QLatin1Char('*')));
        // The bytes before the change are kept to show the later save writes something different.
        const QByteArray before = ReadBytes(path);

        SessionNotesPanel* panel = form->NotesPanel();
        if (key == u"notes"_s) {
            QTest::keyClicks(panel->GeneralPage()->DriverNotes(), u"Chatter in turn 4"_s);
        } else if (key == u"notes_vehicle"_s) {
            QTest::keyClicks(panel->VehiclePage()->VehicleNotes(), u"Chain stretched"_s);
        } else if (key == u"pitstop_lap_info_list"_s) {
            // The asker returns an entry at once instead of opening the pit-stop dialog.
            panel->PitStops()->SetEntryAsker([](PitStopDialogMode, const PitStopEntry&) {
                return std::optional<PitStopEntry>(PitStopEntry{u"5"_s, {}, u"new rear"_s, {}});
            });
            panel->PitStops()->AddClick();
        } else if (key == u"onboardvideo_filename"_s || key == u"datalogging_filename"_s) {
            FileLinkButtons* link = key == u"datalogging_filename"_s
                                        ? panel->GeneralPage()->DataLoggingLink()
                                        : panel->GeneralPage()->OnboardVideoLink();
            // An empty file is created so the link points at a file that exists.
            const QString linked = env.data + u"/run.log"_s;
            QFile file(linked);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // The asker captures linked by reference; it is called only during the click below,
            // while linked is still alive.
            link->SetAsker([&](const FileLinkSpec&, const QString&, const QString&) {
                return std::optional<QString>(linked);
            });
            link->LinkButton()->click();
        } else if (key == u"splits_per_lap"_s) {
            auto* box = form->SessionPage()->findChild<QComboBox*>(u"SplitCountBox"_s);
            // The split count is changed by picking index 2 in its box.
            box->setCurrentIndex(2);
        } else if (key == u"driver1_name"_s) {
            auto* box = form->SessionPage()->findChild<QComboBox*>(u"DriverNameBox1"_s);
            // One typed letter changes the first driver's name.
            QTest::keyClicks(box->lineEdit(), u"x"_s);
        } else {
            // The racer goes to the page of the field (pages are built when first shown).
            QWidget* field = panel->findChild<QWidget*>(key);
            // Pages are made current one at a time until the field exists, since a page's widgets
            // appear only once it has been shown.
            for (int i = 0; !field && i < panel->Pages()->count(); ++i) {
                panel->Pages()->setCurrentIndex(i);
                field = panel->findChild<QWidget*>(key);
            }
            QVERIFY2(field, qPrintable(key));
            // The page holding the field is then made current, so key clicks reach a visible
            // widget.
            for (int i = 0; i < panel->Pages()->count(); ++i) {
                if (panel->Pages()->widget(i)->isAncestorOf(field))
                    panel->Pages()->setCurrentIndex(i);
            }
            auto* box = qobject_cast<QComboBox*>(field);
            if (key == u"track"_s) {
                // The track is switched to whichever of the two it is not; activated is emitted by
                // hand because setCurrentIndex alone does not emit it.
                const int other = box->findText(box->currentText() == u"Assen"_s ? u"Mugello"_s : u"Assen"_s);
                box->setCurrentIndex(other);
                Q_EMIT box->activated(other);
            } else if (box && !box->isEditable()) {
                // A box with fixed choices moves one entry down.
                QTest::keyClick(box, Qt::Key_Down);
            } else {
                // An editable box or a line edit gets a 7 typed into it.
                QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(field);
                QVERIFY2(edit, qPrintable(key));
                QTest::keyClicks(edit, u"7"_s);
            }
        }

        QVERIFY2(form->Session().IsDirty(), qPrintable(key));
        QVERIFY(form->MainPageControl()->tabText(0).endsWith(QLatin1Char('*')));
        env.prompter.Expect(u"Unsaved Session changes exists, save now?"_s, PromptAnswer::Cancel);
        QVERIFY(!form->OkToClose()); // Exit asks, and Cancel stays
        SaveAs(*form, env, path);
        QVERIFY(ReadBytes(path) != before);
        // For document keys, the saved file must hold the field in conditions or session_notes,
        // with the same text the session reports.
        if (SessionDocument::ConditionKeys().contains(key) || SessionDocument::NotesKeys().contains(key)) {
            TTxtParser file;
            QVERIFY(file.OpenFile(path));
            const QString section =
                SessionDocument::ConditionKeys().contains(key) ? u"conditions"_s : u"session_notes"_s;
            QVERIFY(!file.ReadId(section, key).isEmpty());
            QCOMPARE(file.ReadId(section, key), form->Session().Field(key));
        }
    }

    void closeSequence_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel keeps the program open and writes nothing")
            << int(PromptAnswer::Cancel) << false;
        QTest::newRow("no closes without saving") << int(PromptAnswer::No) << true;
    }
    void closeSequence()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        const QString ini = env.data + QStringLiteral("/pacewright.ini");
        // The ini is deleted first, so its presence afterwards shows whether closing wrote
        // settings.
        QFile::remove(ini);
        form->GeneralNotes()->Editor(0)->setPlainText(QStringLiteral("Bring spare chain"));
        QVERIFY(form->GeneralNotes()->IsDirty());
        // Earlier questions are cleared so the check below sees only the close sequence.
        env.prompter.asked.clear();
        env.prompter.Expect(QStringLiteral("Unsaved General notes changes exists, save now?"),
                            PromptAnswer(answer));
        QCOMPARE(form->OkToClose(), closes);
        QCOMPARE(env.prompter.asked, QStringList{u"Unsaved General notes changes exists, save now?"_s});
        // The settings file is written only when the window closes.
        QCOMPARE(QFile::exists(ini), closes);
        // With either answer the notes are not saved, so the file for editor 0 stays absent
        // (editor 1 reads pwnotes2.txt in pagesAreBuiltWhenFirstShown).
        QVERIFY(!QFile::exists(env.data + QStringLiteral("/pwnotes1.txt")));
    }

    void tracksFeedTheSessionTrackChoice()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        env.dialogs.ExpectText(QStringLiteral("Assen"));
        form->Tracks()->AddTrackButtonClick();
        // Adding a track updates the session's track box without making the session dirty.
        QVERIFY(form->NotesPanel()->TrackBox()->findText(QStringLiteral("Assen")) >= 0);
        QCOMPARE(form->Session().Track(), u"Assen"_s); // the new track is selected, and the session follows
        QVERIFY(!form->Session().IsDirty());
    }

    // A place kept while a larger screen was connected comes back onto the screen there is.
    void mainWindowPlaceFromAScreenThatIsGone()
    {
        Env env;
        // A first start, closed at once, writes a stored geometry to edit.
        Start(env).reset(); // the first run
        WindowGeometry g;
        ReadWindowGeometry(env.registry, g);
        g.form = {3000, 5000, 1400, 750}; // top, left, width, height
        g.maximized = false;
        WriteWindowGeometry(env.registry, g);
        auto form = Start(env);
        const QRect screen = form->screen()->availableGeometry();
        // The window's top-left must be moved onto the available screen.
        QVERIFY2(screen.contains(form->geometry().topLeft()),
                 qPrintable(u"%1,%2"_s.arg(form->geometry().left()).arg(form->geometry().top())));
        QVERIFY(form->width() >= form->minimumWidth());
    }

    // Only the active session is built at start; the tracks are read all the same (the session's track
    // list needs them), and the other pages show what is stored when first shown.
    void pagesAreBuiltWhenFirstShown()
    {
        Env env;
        // A track file is copied in before start, so the track list is read from disk.
        QVERIFY(QDir().mkpath(env.data + u"/Tracks"_s));
        QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/tracks/page/tracks.txt"),
                            env.data + u"/Tracks/tracks.txt"_s));
        {
            QFile notes(env.data + u"/pwnotes2.txt"_s);
            QVERIFY(notes.open(QIODevice::WriteOnly));
            // The CRLF in the file appears as a plain newline in the editor.
            notes.write("Spare chain in the van\r\n");
        }
        auto form = Start(env, VehicleKind::Motorcycle);
        // Neither page exists until its tab has been made current.
        QVERIFY(!form->findChild<TracksPage*>());
        QVERIFY(!form->findChild<GeneralNotesPage*>());
        QVERIFY(form->NotesPanel()->TrackBox()->findText(u"Assen"_s) >= 0);

        QTabWidget* pages = form->MainPageControl();
        // Making each tab current in turn builds its page.
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);
        auto* tracks = form->findChild<TracksPage*>();
        QVERIFY(tracks);
        QCOMPARE(tracks->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s}));
        auto* trackBox = tracks->findChild<QComboBox*>(u"TrackComboBox"_s);
        QCOMPARE(trackBox->count(), 2);
        QCOMPARE(trackBox->itemText(1), u"Mugello"_s);
        auto* notes = form->findChild<GeneralNotesPage*>();
        QVERIFY(notes);
        QCOMPARE(notes->Editor(1)->toPlainText(), u"Spare chain in the van\n"_s);
        // Loading stored notes leaves the page clean, with no '*' on its tab.
        QVERIFY(!notes->IsDirty());
        QVERIFY(!pages->tabText(pages->indexOf(notes->parentWidget())).endsWith(QLatin1Char('*')));
    }

    // A pit laptop's screen (1366x768 less a task bar) holds the whole "Active session" page in every
    // language: the window fits, the slots' figures and the status bar are on it, no caption is cut.
    void activeSessionPageFitsALaptopScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("vehicle");
        QTest::newRow("English, motorcycle") << QString() << int(VehicleKind::Motorcycle);
        QTest::newRow("English, car") << QString() << int(VehicleKind::Car);
        QTest::newRow("German, car") << u"de"_s << int(VehicleKind::Car);
        // Every available language also gets a motorcycle row.
        for (const QString& code : AvailableLanguages())
            QTest::newRow(qPrintable(code + u", motorcycle"_s)) << code << int(VehicleKind::Motorcycle);
    }

    void activeSessionPageFitsALaptopScreen()
    {
        QFETCH(QString, language);
        QFETCH(int, vehicle);
        if (!language.isEmpty())
            QVERIFY(InstallTranslation(*QCoreApplication::instance(), language));
        // The scope guard removes the row's translation when the test ends, even after a failed
        // check.
        const auto restore = qScopeGuard([] { RemoveTranslations(); });
        Env env;
        auto form = Start(env, static_cast<VehicleKind>(vehicle));
        QVERIFY(form);
        const QSize screen(1360, 700);
        // The larger of the size hint and the set minimum is the size the window cannot shrink
        // below.
        const QSize needed = form->minimumSizeHint().expandedTo(form->minimumSize());
        QVERIFY2(needed.width() <= screen.width() && needed.height() <= screen.height(),
                 qPrintable(u"%1x%2"_s.arg(needed.width()).arg(needed.height())));

        form->resize(screen);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The window must take exactly the asked size, not grow past it.
        QCOMPARE(form->size(), screen);
        SaveScreenshotIfAsked(*form, u"active_session_%1.png"_s.arg(language.isEmpty() ? u"en"_s : language));
        const QRect window = form->rect();
        // A widget counts as inside when it is visible and its rectangle, mapped into window
        // coordinates, lies wholly in the window.
        const auto inside = [&](QWidget* w) {
            return w->isVisible() && window.contains(QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()));
        };
        QVERIFY(inside(form->statusBar()));
        // The notes scroll up and down inside their area, but never sideways.
        auto* notesArea = form->findChild<QWidget*>(u"SessionNotesScroll"_s);
        QVERIFY(notesArea);
        QVERIFY(inside(notesArea));
        // The notes panel's left edge and width must also stay within the window's width.
        const int notesLeft = form->NotesPanel()->mapTo(form.get(), QPoint(0, 0)).x();
        QVERIFY(notesLeft >= 0 && notesLeft + form->NotesPanel()->width() <= window.width());

        // Figures as wide as a long session makes them: each must be on the screen and have room.
        const QList<std::pair<const char*, QString>> figures = {
            {"SessionStartFigure", u"2024-05-31 14.05"_s}, {"ElapsedFigure", u"1:23:45"_s},
            {"BestLapFigure", u"1:23.456 (17)"_s},         {"MeanLapFigure", u"1:24.567"_s},
            {"DistanceFigure", u"123.456 km"_s},           {"BestSpeedFigure", u"123.4 km/h"_s},
            {"MeanSpeedFigure", u"123.4 km/h"_s}};
        // Each figure label is found by its name with the slot number appended, such as
        // BestLapFigure1.
        for (int slot = 1; slot <= TimingController::kSlots; ++slot) {
            for (const auto& [name, sample] : figures) {
                auto* figure = form->findChild<QLabel*>(QLatin1String(name) + QString::number(slot));
                QVERIFY(figure);
                QVERIFY2(inside(figure), name);
                // The long sample text must fit the label's contents width.
                QVERIFY2(figure->fontMetrics().horizontalAdvance(sample) <= figure->contentsRect().width(),
                         name);
            }
        }
        QStringList cut = CutCaptions(*form->SessionPage());
        auto* notesPages = form->NotesPanel()->findChild<QTabWidget*>();
        QVERIFY(notesPages);
        // Tabs after the first are made current one by one, so their captions are built and
        // visible when measured.
        for (int i = 1; i < notesPages->count(); ++i) {
            notesPages->setCurrentIndex(i);
            cut << CutCaptions(*notesPages->currentWidget());
        }
        // Any cut captions are listed in the failure message, joined by ' | '.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s)));
    }

    // Last, since the translator stays installed for the rest of the run.
    void startsInGerman()
    {
        QVERIFY(InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de")));
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        // Both the tab caption and the vehicle name in the status bar come out translated.
        QCOMPARE(form->MainPageControl()->tabText(0), QStringLiteral("Aktive Session"));
        QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Motorrad"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
