// The main window as a whole, offscreen, in a temporary data folder with answered questions: first and
// later start-up, vehicle switching, session save/open/refuse, the unsaved questions and the close
// sequence.
#include "Fakes.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/TagParser.h"
#include "core/timing/TimingController.h"
#include "ui/sessions/SessionNotesPanel.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Translator.h"
#include "ui/tracks/TracksPage.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

class TestMainWindow : public QObject {
    Q_OBJECT

    struct Env {
        QTemporaryDir dir;
        QString data = dir.filePath(QStringLiteral("data"));
        QSettings registry{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
        test::FakeClock clock;
        test::FakePrompter prompter;
        FormOptions Options()
        {
            InitDataFolder(data);
            FormOptions o;
            o.dataFolder = data;
            o.registry = &registry;
            o.prompter = &prompter;
            o.clock = &clock;
            o.showSplash = false;
            return o;
        }
    };

    static std::unique_ptr<TPaceWrightForm> Start(Env& env, VehicleKind firstRunChoice = VehicleKind::Car)
    {
        auto form = std::make_unique<TPaceWrightForm>(env.Options());
        form->SetFirstRunChooser([firstRunChoice] { return VehicleType{firstRunChoice}; });
        if (!form->Initialise())
            return nullptr;
        return form;
    }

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

private Q_SLOTS:
    void firstRunThenLaterRun()
    {
        Env env;
        {
            auto form = Start(env, VehicleKind::Car);
            QVERIFY(form);
            QVERIFY(form->FirstRun());
            QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("car"));
            QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Car"));
            for (const char* folder : {"Sessions", "Setups", "Tracks", "Tracks/Movies", "Exports"})
                QVERIFY(QFileInfo(env.data + QLatin1Char('/') + QLatin1String(folder)).isDir());
            QVERIFY(QFile::exists(env.data + QStringLiteral("/pacewright.ini")));
            form->Timing()->SetDriverName(2, QStringLiteral("Bea"));
            form->resize(1300, 850);
            // The renamed driver is an unsaved session change.
            env.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"),
                                PromptAnswer::No);
            QVERIFY(form->OkToClose());
        }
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
        form->Action(QStringLiteral("Vehicle4Action"))->trigger();
        QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("sidecar"));
        QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Sidecar"));
        QVERIFY(form->Action(QStringLiteral("Vehicle4Action"))->isChecked());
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
        form->NotesPanel()->SetFieldText(QStringLiteral("session_type"), QStringLiteral("Practice"));
        form->SessionIsDirty();
        QVERIFY(form->IsSessionDirty());
        QVERIFY(form->MainPageControl()->tabText(0).endsWith(QLatin1Char('*')));
        const QString path = env.data + QStringLiteral("/Sessions/one.ses");
        QVERIFY(form->SaveSession(path));
        QVERIFY(!form->IsSessionDirty());
        QCOMPARE(form->StatusPanel(1)->text(), QStringLiteral("Session: one.ses"));
        QCOMPARE(form->Recent().Entries().first(), path);

        env.prompter.Expect(QStringLiteral("Lap data for all drivers will be reset, continue?"),
                            PromptAnswer::Ok);
        form->Timing()->ResetSessionsToolButtonClick();
        QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 0);
        QVERIFY(form->OpenSession(path));
        QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 2);
        QCOMPARE(form->Timing()->Grid(1).Cell(1, 1), QStringLiteral("1:24.120")); // lap 2
        QCOMPARE(form->NotesPanel()->FieldText(QStringLiteral("session_type")), QStringLiteral("Practice"));
        QVERIFY(!form->IsSessionDirty());
    }

    void refusedOpenKeepsTheSession()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        TimeLaps(*form, env.clock, 1, {70'000});
        const QString mine = env.data + QStringLiteral("/Sessions/mine.ses");
        QVERIFY(form->SaveSession(mine));
        form->NotesPanel()->SetFieldText(QStringLiteral("weather"), QStringLiteral("Rain"));
        form->SessionIsDirty();
        // Each refusal is told.
        env.prompter.Expect(
            QStringLiteral("Vehicle types doesn't match!\nChange vehicle to car to open this setup."),
            PromptAnswer::Ok);
        env.prompter.Expect(QStringLiteral("'' is not a valid integer value"), PromptAnswer::Ok);
        for (const char* fixture : {"car.ses", "damaged_splits.ses"}) {
            QVERIFY(
                !form->OpenSession(QStringLiteral(PW_TEST_DATA_DIR "/sessions/") + QLatin1String(fixture)));
            QCOMPARE(form->SessionFileName(), mine);
            QVERIFY(form->IsSessionDirty());
            QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 1);
            QCOMPARE(form->NotesPanel()->FieldText(QStringLiteral("weather")), QStringLiteral("Rain"));
        }
    }

    void yesGoesOnOnlyWhenSaved()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        TimeLaps(*form, env.clock, 1, {70'000});
        form->SetSaveFileChooser([](const QString&) { return QString(); }); // the save dialog is cancelled
        bool opened = false;
        form->SetOpenFileChooser([&opened](const QString&) {
            opened = true;
            return QString();
        });
        env.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"), PromptAnswer::Yes);
        form->OpenSessionCommand();
        QVERIFY(!opened);
        QVERIFY(form->IsSessionDirty());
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
        QFile::remove(ini);
        form->GeneralNotes()->Editor(0)->setPlainText(QStringLiteral("Bring spare chain"));
        QVERIFY(form->GeneralNotes()->IsDirty());
        env.prompter.asked.clear();
        env.prompter.Expect(QStringLiteral("Unsaved General notes changes exists, save now?"),
                            PromptAnswer(answer));
        QCOMPARE(form->OkToClose(), closes);
        QCOMPARE(env.prompter.asked, QStringList{u"Unsaved General notes changes exists, save now?"_s});
        QCOMPARE(QFile::exists(ini), closes);
        QVERIFY(!QFile::exists(env.data + QStringLiteral("/pwnotes1.txt")));
    }

    void tracksFeedTheSessionTrackChoice()
    {
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        form->Tracks()->SetNameAsker([](const QString&, const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("Assen"));
        });
        form->Tracks()->AddTrackButtonClick();
        QVERIFY(form->NotesPanel()->TrackBox()->findText(QStringLiteral("Assen")) >= 0);
    }

    // Last, since the translator stays installed for the rest of the run.
    void startsInGerman()
    {
        QVERIFY(InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de")));
        Env env;
        auto form = Start(env, VehicleKind::Motorcycle);
        QCOMPARE(form->MainPageControl()->tabText(0), QStringLiteral("Aktive Session"));
        QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Motorrad"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
