// The jetting setup: the cylinder-count question in a whole setup and in a part setup, the old
// four-stroke data question, columns beyond the count, and the mapping link's path rules.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/JettingSetup.h"
#include "core/setups/SetupStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// PW_TEST_DATA_DIR is a string literal joined to the folder at compile time, so the resulting path
// is fixed when the test is built.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/engine/") + QLatin1String(name);
}

// FakePrompter matches these texts exactly, so any change in wording must be made here as well.
const QString kCountQuestion =
    QStringLiteral("Different number of cylinders detected in jetting setup, proceed?");
const QString kNotLoaded =
    QStringLiteral("The jetting setup was not loaded. The jetting values of the file are "
                   "kept unchanged until you edit the jetting page or load a jetting setup.");
const QString kOldDataQuestion =
    QStringLiteral("Found old 4-stroke data that has been moved to detailed engine "
                   "setup, continue to update detailed engine data?");

// Row indices of the jetting grid; a grid column is a zero-based cylinder, so the file's
// cylinder_1 goes to column 0 and cylinder_2 to column 1.
constexpr int kMainJet = 1;
constexpr int kNeedle = 3;

struct Setup {
    test::FakePrompter prompter;
    test::FakeClock clock;
    SetupStore store{prompter, clock};

    EngineSetup& Engine() { return *store.CategoryAs<EngineSetup>(SetupCategoryId::Engine); }
    JettingSetup& Jetting() { return *store.CategoryAs<JettingSetup>(SetupCategoryId::Jetting); }

    // A two-cylinder engine whose jetting was typed in.
    void TypeJets()
    {
        // Two cylinders, a selected name, a pump and two main jets stand in for a user's earlier
        // work; clearing the dirty flag afterwards means the dirty checks in each test reflect
        // only the open that follows.
        Engine().ApplyCylinders(2);
        Jetting().SetSelectedName(QStringLiteral("Previous"));
        Jetting().EditFuelPump(QStringLiteral("Old pump"));
        Jetting().Grid().SetCell(kMainJet, 0, QStringLiteral("170"));
        Jetting().Grid().SetCell(kMainJet, 1, QStringLiteral("172"));
        store.ClearSetupIsDirty();
    }
};

} // namespace

class TestJettingSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The fixture has no num_of_cylinders key; answering Yes gives the engine 16 cylinders, loads
    // cylinder_1 into column 0 and cylinder_2 into column 1, and leaves the setup clean.
    void missingCountAcceptedTakesSixteenCylinders()
    {
        Setup s;
        s.prompter.Expect(kCountQuestion, PromptAnswer::Yes);
        QVERIFY(s.store.OpenSetup(Fixture("missing_jetting_cylinders.set")));
        QCOMPARE(s.prompter.asked, QStringList{kCountQuestion});
        QCOMPARE(s.Engine().Cylinders(), 16);
        QVERIFY(s.Jetting().IsLoaded());
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 0), QStringLiteral("190"));
        QCOMPARE(s.Jetting().Grid().Cell(kNeedle, 0), QStringLiteral("6DH3"));
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 1), QStringLiteral("192"));
        QVERIFY(!s.store.IsSetupDirty());
    }

    // Answering No during a whole-setup open brings a second message, answered Ok, and the open
    // still returns true.
    void declinedInsideAWholeSetupShowsNoJetsAndKeepsTheFiles()
    {
        Setup s;
        s.TypeJets();
        s.prompter.Expect(kCountQuestion, PromptAnswer::No);
        s.prompter.Expect(kNotLoaded, PromptAnswer::Ok);
        // ValuesReplaced is expected to fire exactly once, when the earlier jets are cleared from
        // view.
        QSignalSpy replaced(&s.Jetting(), &SetupCategory::ValuesReplaced);
        QVERIFY(s.store.OpenSetup(Fixture("missing_jetting_cylinders.set")));
        QCOMPARE(s.prompter.asked, (QStringList{kCountQuestion, kNotLoaded}));

        // The previous setup's jets are gone from view, the engine keeps the file's count.
        JettingSetup& j = s.Jetting();
        QVERIFY(!j.IsLoaded());
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(j.Grid().Cell(kMainJet, 0), QString());
        QCOMPARE(j.Grid().Cell(kMainJet, 1), QString());
        QCOMPARE(j.FuelPump(), QString());
        // The grid and pump are blanked, yet the selected name already holds the file's "Assen
        // wet".
        QCOMPARE(j.SelectedName(), QStringLiteral("Assen wet"));
        QCOMPARE(s.Engine().Cylinders(), 2);
        // Only the jetting category turns dirty; the engine category stays clean.
        QVERIFY(s.store.IsSetupDirty());
        QVERIFY(s.store.IsCategoryDirty(SetupCategoryId::Jetting));
        QVERIFY(!s.store.IsCategoryDirty(SetupCategoryId::Engine));

        // Saving writes the file's jetting back as it was.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.set"));
        s.store.SaveSetupFile(path);
        {
            TTxtParser r;
            r.OpenFile(path);
            QCOMPARE(r.ReadId(u"jetting"_s, u"selected_jetting_setup"_s), QStringLiteral("Assen wet"));
            QCOMPARE(r.ReadId(u"jetting"_s, u"fuel_pump"_s), QStringLiteral("Mikuni"));
            // The saved file keeps the fixture's missing cylinder count, its Mikuni pump and its
            // jets, and its raw bytes contain "[jetting]" once, so the carried section is not
            // written beside a second one.
            QCOMPARE(r.ReadId(u"jetting"_s, u"num_of_cylinders"_s), QString());
            QCOMPARE(r.ReadId(u"cylinder_1"_s, u"main_jet"_s), QStringLiteral("190"));
            QCOMPARE(r.ReadId(u"cylinder_1"_s, u"needle"_s), QStringLiteral("6DH3"));
            QCOMPARE(r.ReadId(u"cylinder_2"_s, u"main_jet"_s), QStringLiteral("192"));
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().count("[jetting]"), 1);

        // An edit starts the user's own jetting; the file's values are no longer carried.
        QVERIFY(j.Grid().EditCell(kMainJet, 0, QStringLiteral("200")));
        j.GridEdited();
        QVERIFY(j.IsLoaded());
        s.store.SaveSetupFile(path);
        TTxtParser r;
        r.OpenFile(path);
        QCOMPARE(r.ReadId(u"jetting"_s, u"num_of_cylinders"_s), QStringLiteral("2"));
        QCOMPARE(r.ReadId(u"jetting"_s, u"fuel_pump"_s), QString());
        QCOMPARE(r.ReadId(u"cylinder_1"_s, u"main_jet"_s), QStringLiteral("200"));
        QCOMPARE(r.ReadId(u"cylinder_1"_s, u"needle"_s), QString());
        QCOMPARE(r.ReadId(u"cylinder_2"_s, u"main_jet"_s), QString());
    }

    // In a part-setup open, No makes OpenCategory return false without the second message, and the
    // earlier jetting, name and pump stay exactly as typed, with nothing marked dirty.
    void declinedPartSetupChangesNothing()
    {
        Setup s;
        s.TypeJets();
        s.prompter.Expect(kCountQuestion, PromptAnswer::No);
        QVERIFY(!s.store.OpenCategory(SetupCategoryId::Jetting, Fixture("missing_jetting_cylinders.set")));
        QCOMPARE(s.prompter.asked, QStringList{kCountQuestion});
        QVERIFY(s.Jetting().IsLoaded());
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 1), QStringLiteral("172"));
        QCOMPARE(s.Jetting().FuelPump(), QStringLiteral("Old pump"));
        QCOMPARE(s.Jetting().SelectedName(), QStringLiteral("Previous"));
        QVERIFY(!s.store.IsSetupDirty());
    }

    // Column 2 (cylinder 3) is preset to "old"; the text gives only cylinder_1 and cylinder_4.
    void columnsBeyondTheCountAreCleared()
    {
        Setup s;
        s.Engine().ApplyCylinders(3);
        s.Jetting().Grid().SetCell(kMainJet, 2, QStringLiteral("old"));
        TTxtParser reader;
        reader.OpenText("[jetting]\r\nnum_of_cylinders=3;\r\n[cylinder_1]\r\nmain_jet=150;\r\n"
                        "[cylinder_4]\r\nmain_jet=999;\r\n");
        QVERIFY(s.store.OpenCategory(SetupCategoryId::Jetting, QString(), &reader));
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 0), QStringLiteral("150"));
        // Column 2 is cleared because its section is absent, and column 3 stays empty because
        // cylinder_4 lies beyond the count of 3.
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 2), QString());
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 3), QString());
    }

    // Each row gives the open mode, an engine type, the answers in order, how many questions are
    // expected and the resulting intake values; Yes then Yes gives 108 and 0.15 while No then Yes
    // keeps 100 and gives 0.15, which shows the cam timing is asked first and the valve adjustment
    // second.
    void oldFourStrokeData_data()
    {
        QTest::addColumn<bool>("partSetup");
        QTest::addColumn<int>("engineType");
        QTest::addColumn<QList<PromptAnswer>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("camIntake");
        QTest::addColumn<QString>("valveIntake");
        const QList<PromptAnswer> none;
        QTest::newRow("part setup, Yes to both")
            << true << 1 << QList{PromptAnswer::Yes, PromptAnswer::Yes} << 2 << "108"
            << "0.15";
        QTest::newRow("part setup, No then Yes")
            << true << 3 << QList{PromptAnswer::No, PromptAnswer::Yes} << 2 << "100"
            << "0.15";
        QTest::newRow("part setup, No to both")
            << true << 1 << QList{PromptAnswer::No, PromptAnswer::No} << 2 << "100"
            << "0.10";
        // A reader with no path counts as an open inside a session, and no question is asked; the
        // same holds for engine type 0 in the row after it.
        QTest::newRow("inside a session") << false << 1 << none << 0 << "100"
                                          << "0.10";
        QTest::newRow("two-stroke engine") << true << 0 << none << 0 << "100"
                                           << "0.10";
    }
    void oldFourStrokeData()
    {
        QFETCH(bool, partSetup);
        QFETCH(int, engineType);
        QFETCH(QList<PromptAnswer>, answers);
        QFETCH(int, questions);
        QFETCH(QString, camIntake);
        QFETCH(QString, valveIntake);
        Setup s;
        // The intake values are preset to 100 and 0.10, so a No, or no question at all, shows up
        // as those values left unchanged.
        s.Engine().ApplyEngineType(engineType);
        s.Engine().SetFieldText(QStringLiteral("cam_timing_intake"), QStringLiteral("100"));
        s.Engine().SetFieldText(QStringLiteral("valve_adj_intake"), QStringLiteral("0.10"));
        // Makes sure the row's answer list and question count agree before the prompter is armed.
        QCOMPARE(answers.size(), questions);
        for (const PromptAnswer answer : answers)
            s.prompter.Expect(kOldDataQuestion, answer);
        if (partSetup) {
            QVERIFY(s.store.OpenCategory(SetupCategoryId::Jetting, Fixture("fourstroke_old_jetting.set")));
        } else {
            TTxtParser reader;
            reader.OpenFile(Fixture("fourstroke_old_jetting.set"));
            QVERIFY(s.store.OpenCategory(SetupCategoryId::Jetting, QString(), &reader));
        }
        // QStringList(n, s) builds n copies of s, so this requires the question to have been asked
        // exactly "questions" times.
        QCOMPARE(s.prompter.asked, QStringList(questions, kOldDataQuestion));
        QCOMPARE(s.Engine().FieldText(QStringLiteral("cam_timing_intake")), camIntake);
        QCOMPARE(s.Engine().FieldText(QStringLiteral("valve_adj_intake")), valveIntake);
        // The main jet loads as 140 whatever the answers are.
        QCOMPARE(s.Jetting().Grid().Cell(kMainJet, 0), QStringLiteral("140"));
    }

    void oldDataTheEngineAlreadyHoldsIsNotAskedFor()
    {
        // The whole file opened by name: the engine took its empty cam timing from "jetting" already.
        Setup s;
        // Only one answer is armed: opening the whole file already set the cam timing to 108 from
        // it, so the only question is about the valve adjustment, and No keeps 0.10.
        s.prompter.Expect(kOldDataQuestion, PromptAnswer::No);
        QVERIFY(s.store.OpenSetup(Fixture("fourstroke_old_jetting.set")));
        QCOMPARE(s.prompter.asked, QStringList{kOldDataQuestion}); // for the valve adjustment only
        QCOMPARE(s.Engine().FieldText(QStringLiteral("cam_timing_intake")), QStringLiteral("108"));
        QCOMPARE(s.Engine().FieldText(QStringLiteral("valve_adj_intake")), QStringLiteral("0.10"));
    }

    // Empty stays empty; a relative link, with or without a leading ".\\", is joined to the base
    // folder; backslashes become forward slashes, e.g. ".\\Maps\\spa.map" with base "/data" gives
    // "/data/Maps/spa.map"; absolute paths and shares are not joined.
    void mappingFilePath_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("relative in the data folder") << ".\\Maps\\spa.map"
                                                     << "/data/Maps/spa.map";
        QTest::newRow("relative, forward slashes") << "Maps/spa.map"
                                                   << "/data/Maps/spa.map";
        QTest::newRow("absolute") << "/home/r/spa.map"
                                  << "/home/r/spa.map";
        QTest::newRow("network share kept as it is") << "\\\\pits\\maps\\spa.map"
                                                     << "//pits/maps/spa.map";
    }
    void mappingFilePath()
    {
        QFETCH(QString, link);
        QFETCH(QString, path);
        QCOMPARE(MappingFilePath(link, QStringLiteral("/data")), path);
    }

    void isNetworkPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("network");
        QTest::newRow("windows share") << "\\\\server\\share\\map.txt" << true;
        QTest::newRow("share with forward slashes") << "//server/share/map.txt" << true;
        QTest::newRow("mixed slashes") << "/\\server\\share" << true;
        QTest::newRow("smb address") << "smb://server/share/map.txt" << true;
        QTest::newRow("blanks before a share") << "  \\\\server\\x" << true;
        QTest::newRow("local absolute") << "/home/r/map.txt" << false;
        QTest::newRow("drive letter") << "C:\\Maps\\map.txt" << false;
        QTest::newRow("relative") << ".\\Maps\\map.txt" << false;
    }
    void isNetworkPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, network);
        QCOMPARE(IsNetworkPath(path), network);
    }
};

QTEST_GUILESS_MAIN(TestJettingSetup)
#include "tst_jettingsetup.moc"
