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
#include "ui/timing/ActiveSessionPage.h"
#include "ui/tracks/TracksPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace pw;
using namespace Qt::StringLiterals;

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

    // A caption is cut when its text needs more room than its widget has, or was elided.
    static QStringList CutCaptions(QWidget& root)
    {
        QStringList cut;
        const auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
        for (QLabel* label : root.findChildren<QLabel*>()) {
            const QString text = shown(label->text());
            if (!label->isVisible() || text.isEmpty() || label->wordWrap())
                continue;
            const int needed = label->fontMetrics().horizontalAdvance(text);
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
        if (!dir.isEmpty())
            widget.grab().save(QDir(dir).filePath(name));
    }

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
            QVERIFY(form->FirstRun());
            QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("car"));
            QCOMPARE(form->StatusPanel(2)->text(), QStringLiteral("Car"));
            for (const char* folder : {"Sessions", "Setups", "Tracks", "Tracks/Movies", "Exports"})
                QVERIFY(QFileInfo(env.data + QLatin1Char('/') + QLatin1String(folder)).isDir());
            QVERIFY(QFile::exists(env.data + QStringLiteral("/pacewright.ini")));
            form->Timing()->SetDriverName(2, QStringLiteral("Bea"));
            form->resize(1300, 850);
            env.prompter.answers = {PromptAnswer::No}; // the renamed driver is an unsaved session change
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

        env.prompter.answers = {PromptAnswer::Ok}; // "Lap data for all drivers will be reset, continue?"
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
        for (const char* fixture : {"car.ses", "damaged_splits.ses"}) {
            QVERIFY(
                !form->OpenSession(QStringLiteral(PW_TEST_DATA_DIR "/sessions/") + QLatin1String(fixture)));
            QCOMPARE(form->SessionFileName(), mine);
            QVERIFY(form->IsSessionDirty());
            QCOMPARE(form->Timing()->LapTimer(1).RecordedCount(), 1);
            QCOMPARE(form->NotesPanel()->FieldText(QStringLiteral("weather")), QStringLiteral("Rain"));
        }
        QCOMPARE(env.prompter.asked.size(), 2); // each refusal was told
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
        env.prompter.answers = {PromptAnswer::Yes};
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
        env.prompter.answers = {PromptAnswer(answer)};
        QCOMPARE(form->OkToClose(), closes);
        QCOMPARE(env.prompter.asked, QStringList{"Unsaved General notes changes exists, save now?"});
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

    // A pit laptop's screen (1366x768 less a task bar) holds the whole "Active session" page in every
    // language: the window fits, the slots' figures and the status bar are on it, no caption is cut.
    void activeSessionPageFitsALaptopScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("vehicle");
        QTest::newRow("English, motorcycle") << QString() << int(VehicleKind::Motorcycle);
        QTest::newRow("English, car") << QString() << int(VehicleKind::Car);
        QTest::newRow("German, car") << u"de"_s << int(VehicleKind::Car);
        for (const QString& code : AvailableLanguages())
            QTest::newRow(qPrintable(code + u", motorcycle"_s)) << code << int(VehicleKind::Motorcycle);
    }

    void activeSessionPageFitsALaptopScreen()
    {
        QFETCH(QString, language);
        QFETCH(int, vehicle);
        if (!language.isEmpty())
            QVERIFY(InstallTranslation(*QCoreApplication::instance(), language));
        const auto restore = qScopeGuard([] { RemoveTranslations(); });
        Env env;
        auto form = Start(env, static_cast<VehicleKind>(vehicle));
        QVERIFY(form);
        const QSize screen(1360, 700);
        const QSize needed = form->minimumSizeHint().expandedTo(form->minimumSize());
        QVERIFY2(needed.width() <= screen.width() && needed.height() <= screen.height(),
                 qPrintable(u"%1x%2"_s.arg(needed.width()).arg(needed.height())));

        form->resize(screen);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->size(), screen);
        SaveScreenshotIfAsked(*form, u"active_session_%1.png"_s.arg(language.isEmpty() ? u"en"_s : language));
        const QRect window = form->rect();
        const auto inside = [&](QWidget* w) {
            return w->isVisible() && window.contains(QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()));
        };
        QVERIFY(inside(form->statusBar()));
        // The notes scroll up and down inside their area, but never sideways.
        auto* notesArea = form->findChild<QWidget*>(u"SessionNotesScroll"_s);
        QVERIFY(notesArea);
        QVERIFY(inside(notesArea));
        const int notesLeft = form->NotesPanel()->mapTo(form.get(), QPoint(0, 0)).x();
        QVERIFY(notesLeft >= 0 && notesLeft + form->NotesPanel()->width() <= window.width());

        // Figures as wide as a long session makes them: each must be on the screen and have room.
        const QList<std::pair<const char*, QString>> figures = {
            {"SessionStartFigure", u"2024-05-31 14.05"_s}, {"ElapsedFigure", u"1:23:45"_s},
            {"BestLapFigure", u"1:23.456 (17)"_s},         {"MeanLapFigure", u"1:24.567"_s},
            {"DistanceFigure", u"123.456 km"_s},           {"BestSpeedFigure", u"123.4 km/h"_s},
            {"MeanSpeedFigure", u"123.4 km/h"_s}};
        for (int slot = 1; slot <= TimingController::kSlots; ++slot) {
            for (const auto& [name, sample] : figures) {
                auto* figure = form->findChild<QLabel*>(QLatin1String(name) + QString::number(slot));
                QVERIFY(figure);
                QVERIFY2(inside(figure), name);
                QVERIFY2(figure->fontMetrics().horizontalAdvance(sample) <= figure->contentsRect().width(),
                         name);
            }
        }
        QStringList cut = CutCaptions(*form->SessionPage());
        auto* notesPages = form->NotesPanel()->findChild<QTabWidget*>();
        QVERIFY(notesPages);
        for (int i = 1; i < notesPages->count(); ++i) {
            notesPages->setCurrentIndex(i);
            cut << CutCaptions(*notesPages->currentWidget());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s)));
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
