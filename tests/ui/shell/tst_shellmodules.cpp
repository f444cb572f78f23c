// The pages and commands the main window hosts beside the session: the setup kept in the session file,
// pages built when first shown, the tire list guarding a vehicle switch, and the menu entries.
#include "Fakes.h"
#include "core/foundation/CommandRunner.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/ActiveSession.h"
#include "core/sessions/SessionIndex.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/SetupStore.h"
#include "core/shell/Workspace.h"
#include "core/timing/TimingController.h"
#include "core/tires/TireList.h"
#include "ui/calculators/FuelAmountCalcDialog.h"
#include "ui/sessions/CompletedSessionsPage.h"
#include "ui/sessions/NotesVehiclePage.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/setups/SetupCommands.h"
#include "ui/setups/SetupPage.h"
#include "ui/setups/UseAsDefaultDialog.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ShellModules.h"
#include "ui/tires/TiresPage.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;
using Text = GearingSetup::Text;

// Each test builds its own Env, so every form starts from an empty data folder and an empty
// settings file, and nothing is shared between tests.
class TestShellModules : public QObject {
    Q_OBJECT

    struct Env {
        // Declared first because the next two members build their paths from it in their
        // initialisers, and members are initialised in declaration order; the folder and
        // everything in it go away when the Env does.
        QTemporaryDir dir;
        QString data = dir.filePath(QStringLiteral("data"));
        // An INI file in the temporary folder stands in for the user's settings, so a test never
        // reads or writes the real ones.
        QSettings registry{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
        test::FakeClock clock;
        test::FakePrompter prompter;
        // Prepares the data folder, hands the form the fake clock, prompter and settings, and
        // returns null when Initialise fails; callers check the result with QVERIFY before using
        // it.
        std::unique_ptr<TPaceWrightForm> Start()
        {
            InitDataFolder(data);
            FormOptions o;
            o.dataFolder = data;
            o.registry = &registry;
            o.prompter = &prompter;
            o.clock = &clock;
            o.showSplash = false;
            auto form = std::make_unique<TPaceWrightForm>(o);
            // Set before Initialise so the first-run question is answered without a dialog; the
            // form then starts on a motorcycle, which the tire-list test relies on when it expects
            // the code "mc".
            form->SetFirstRunChooser([] { return VehicleType{VehicleKind::Motorcycle}; });
            if (!form->Initialise())
                return nullptr;
            // A file without an engine setup takes the defaults the dialog offers.
            form->Modules()->Commands().DefaultsDialog()->SetDialogRunner(
                [](QDialog&) { return int(QDialog::Accepted); });
            return form;
        }
    };

    // Reaches the gearing category through the setup module, the same object the page edits and
    // the session file saves.
    static GearingSetup& Gearing(TPaceWrightForm& form)
    {
        return *form.Modules()->Setup().CategoryAs<GearingSetup>(SetupCategoryId::Gearing);
    }

private Q_SLOTS:
    // Round trip: a setup edit marks the session dirty, saving writes it under the "gearing"
    // section and clears the setup's own dirty flag, and reopening the file overwrites a later
    // edit (17) with the saved value (15).
    void setupTravelsWithTheSession()
    {
        Env env;
        auto form = env.Start();
        QVERIFY(form);
        Gearing(*form).SetValue(Text::Countershaft, QStringLiteral("15"));
        // The setup lives in the session file: its change is a change of the session.
        ActiveSession& session = form->Session();
        QVERIFY(session.IsDirty());
        const QString path = env.data + QStringLiteral("/Sessions/geared.ses");
        // Run wraps a call that returns nothing, while RunChecked further down takes one that
        // reports success as a bool; in both cases the test only checks the result comes back
        // true.
        QVERIFY(form->Work().Commands().Run([&] { session.Save(path); }));
        QVERIFY(!form->Modules()->Setup().IsSetupDirty());
        TTxtParser saved;
        QVERIFY(saved.OpenFile(path));
        QCOMPARE(saved.ReadId(QStringLiteral("gearing"), QStringLiteral("countershaft")),
                 QStringLiteral("15"));

        // Edited after saving so the reopen has something to undo: the value must come back from
        // the file, not from the page.
        Gearing(*form).SetValue(Text::Countershaft, QStringLiteral("17"));
        QVERIFY(form->Work().Commands().RunChecked([&] { return session.Open(path); }));
        QCOMPARE(Gearing(*form).Value(Text::Countershaft), QStringLiteral("15"));
        QVERIFY(!form->Modules()->Setup().IsSetupDirty());
    }

    void sessionWithoutSetupKeepsThePagesSetup()
    {
        Env env;
        auto form = env.Start();
        QVERIFY(form);
        Gearing(*form).SetValue(Text::Countershaft, QStringLiteral("14"));
        // A session written before setups were kept in it: no question, the setup stays as it is.
        const QString path = QStringLiteral(PW_TEST_DATA_DIR "/sessions/decimal_comma.ses");
        QVERIFY(form->Work().Commands().RunChecked([&] { return form->Session().Open(path); }));
        QCOMPARE(Gearing(*form).Value(Text::Countershaft), QStringLiteral("14"));
        // The prompter records every question asked; an empty list shows the open went through
        // without any prompt.
        QVERIFY(env.prompter.asked.isEmpty());
    }

    // Neither page exists until its tab becomes current; showing the setup tab builds the tire
    // list as well.
    void pagesAreBuiltWhenFirstShown()
    {
        Env env;
        auto form = env.Start();
        QVERIFY(form);
        ShellModules* m = form->Modules();
        QVERIFY(!m->SetupPageWidget());
        QVERIFY(!m->SessionsPage());
        QTabWidget* pages = form->MainPageControl();
        pages->setCurrentWidget(m->SetupTab());
        QVERIFY(m->SetupPageWidget());
        QVERIFY(m->TiresPageWidget());
        // The tire list sits beside the tire setup.
        QTabWidget* sub = m->SetupPageWidget()->SubPages();
        // Index 1 among the setup page's sub-tabs, the place beside the tire setup.
        QCOMPARE(sub->indexOf(m->TiresPageWidget()), 1);
        pages->setCurrentWidget(m->SessionsTab());
        QVERIFY(m->SessionsPage());
    }

    // The sessions list shows how far a session went on a track the tracks database knows.
    void sessionsListShowsTheDistanceOnAKnownTrack()
    {
        Env env;
        // The tracks file goes into the data folder before Start, so it is there when the form
        // initialises and loads its tracks.
        QVERIFY(QDir().mkpath(env.data + u"/Tracks"_s));
        QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/tracks/page/tracks.txt"),
                            env.data + u"/Tracks/tracks.txt"_s));
        auto form = env.Start();
        QVERIFY(form);
        ActiveSession& session = form->Session();
        QVERIFY(session.ChooseTrack(u"Assen"_s));
        TimingController& timing = session.Timing();
        // The first TimeDriver after StartSession is the start event; each of the three that
        // follow, 95 s apart, closes a lap.
        timing.StartSession(1);
        timing.TimeDriver(1);
        for (int lap = 0; lap < 3; ++lap) {
            env.clock.Advance(95'000);
            timing.TimeDriver(1);
        }
        timing.StopSession(1);
        QVERIFY(form->Work().Commands().Run([&] { session.Save(env.data + u"/Sessions/assen.ses"_s); }));

        // Showing the sessions tab builds the page; its list holds the one session saved just
        // above.
        form->MainPageControl()->setCurrentWidget(form->Modules()->SessionsTab());
        QAbstractItemModel* list = form->Modules()->SessionsPage()->List()->model();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->index(0, kColTrack).data().toString(), u"Assen"_s);
        // 3 × 4542 m = 13 626 m, shown in kilometres with three decimals.
        QCOMPARE(list->index(0, kColDistance).data().toString(), u"13.626"_s); // 3 laps of 4542 m
    }

    // The fuel calculator opens on the page asked for, and "Use this" fills the session's fields.
    void fuelCalculatorFillsTheSession()
    {
        Env env;
        auto form = env.Start();
        QVERIFY(form);
        SessionNotesPanel* notes = form->NotesPanel();
        // The button on the notes panel opens the calculator on its after-session page.
        notes->VehiclePage()->RemainingFuelButton()->click();
        FuelAmountCalcDialog* fuel = form->Modules()->FuelCalculator();
        QVERIFY(fuel);
        QCOMPARE(fuel->Pages()->currentIndex(), int(FuelCalcPage::AfterSession));
        // Emitting the signal stands for the dialog's "Use this" on that page.
        Q_EMIT fuel->RemainingFuelUsed(u"9.730"_s);
        // Opened from the menu instead, the same dialog switches to the before-session page.
        form->Action(u"FuelCalculatorAction"_s)->trigger();
        QCOMPARE(fuel->Pages()->currentIndex(), int(FuelCalcPage::BeforeSession));
        Q_EMIT fuel->TotalFuelUsed(u"43.300"_s);
        fuel->close();
        // Both values reach the notes fields, and the session document holds them too, so the
        // session counts as changed.
        QCOMPARE(notes->FieldText(u"amount_fuel"_s), u"43.300"_s);
        QCOMPARE(notes->FieldText(u"fuel_after_session"_s), u"9.730"_s);
        QVERIFY(form->Session().IsDirty());
        QCOMPARE(form->Session().Document().Field(u"amount_fuel"_s), u"43.300"_s);
    }

    // While the tire list has unsaved changes, choosing another vehicle is refused with a message,
    // and the menu goes back to showing the vehicle in use.
    void unsavedTireListKeepsTheVehicle()
    {
        Env env;
        auto form = env.Start();
        QVERIFY(form);
        form->Modules()->Tires().SetDirty(true);
        // Sets the answer the fake prompter gives when it is asked this exact text.
        env.prompter.Expect(u"Save tire list first to change vehicle!"_s, PromptAnswer::Ok);
        form->Action(QStringLiteral("Vehicle2Action"))->trigger();
        QCOMPARE(env.prompter.asked, QStringList{u"Save tire list first to change vehicle!"_s});
        QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("mc"));
        QVERIFY(!form->Action(QStringLiteral("Vehicle2Action"))->isChecked());
    }

    // One row per menu action, by object name, with its shortcut in portable text; an empty string
    // means the action has no shortcut.
    void menuEntriesAndShortcuts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::newRow("save session shows Ctrl+S") << u"SaveSessionAction"_s << u"Ctrl+S"_s;
        QTest::newRow("open session shows Ctrl+O") << u"OpenSessionAction"_s << u"Ctrl+O"_s;
        QTest::newRow("new session") << u"NewSessionAction"_s << u"Ctrl+N"_s;
        QTest::newRow("import lap times") << u"ImportLapTimesAction"_s << u"Ctrl+I"_s;
        QTest::newRow("options") << u"OptionsAction"_s << u"Ctrl+,"_s;
        QTest::newRow("jetting guru") << u"JettingGuruAction"_s << u""_s;
        QTest::newRow("session report") << u"ExportSessionAction"_s << u""_s;
    }
    void menuEntriesAndShortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        Env env;
        auto form = env.Start();
        QVERIFY(form);
        QAction* a = form->Action(action);
        QVERIFY2(a, qPrintable(action));
        // PortableText gives the same spelling on every platform, so "Ctrl+S" is compared rather
        // than a platform's own key names.
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), keys);
    }
};

QTEST_MAIN(TestShellModules)
#include "tst_shellmodules.moc"
