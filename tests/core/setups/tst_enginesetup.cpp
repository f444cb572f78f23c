// The engine setup: the crankshaft groups, what each engine type shows, round trips of every engine
// type together with its jetting, and the key forms of older files (dyno keys by rpm, details kept in
// the jetting sections, four-stroke values in "jetting", missing type, cylinder count from jetting).
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/EngineType.h"
#include "core/setups/JettingSetup.h"
#include "core/setups/Resave.h"
#include "core/setups/SetupStore.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Builds the path of a fixture under the test data directory's setups/engine folder. The directory
// macro is a string literal joined at compile time. The name is appended as Latin-1, so fixture
// names must be plain ASCII.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/engine/") + QLatin1String(name);
}

// Answers the "Set defaults" dialog with a fixed choice and counts how often it was shown.
class FakeDefaultsAsker final : public ISetupDefaultsAsker {
public:
    // The values the fake writes into the defaults when asked. Each test can change them before
    // opening a file.
    int engineType = 1;
    int crankshafts = 2;
    // The number of AskDefaults calls. Tests compare it with 0 or 1 to prove whether the dialog
    // was shown, and that a file lacking both the type and the crankshaft count asks only once.
    int asked = 0;
    void AskDefaults(SetupDefaults& defaults) override
    {
        ++asked;
        defaults.SetEngineType(engineType);
        defaults.SetCrankshafts(crankshafts);
    }
};

// Members are initialised in declaration order, so prompter and clock exist before the store takes
// references to them. Members are destroyed in reverse order, so the asker outlives the store that
// points to it.
struct Setup {
    test::FakePrompter prompter;
    test::FakeClock clock;
    FakeDefaultsAsker asker;
    SetupStore store{prompter, clock};

    // Installing the fake asker means any open that needs defaults calls it instead of showing a
    // dialog.
    Setup() { store.Defaults().SetAsker(&asker); }
    // The result of CategoryAs is dereferenced directly, so these helpers assume the store's
    // engine and jetting categories are of these types.
    EngineSetup& Engine() { return *store.CategoryAs<EngineSetup>(SetupCategoryId::Engine); }
    JettingSetup& Jetting() { return *store.CategoryAs<JettingSetup>(SetupCategoryId::Jetting); }

    // Reads the text as the setup part of a session (an open reader: no questions of a part setup).
    bool OpenText(const QByteArray& text)
    {
        TTxtParser reader;
        reader.OpenText(text);
        // kSessionSetup makes the store read the text as a session's setup part.
        // fourStrokeValuesFallBackToJetting relies on this to check that nothing is prompted.
        return store.OpenSetup(SetupStore::kSessionSetup, &reader);
    }
    // Opens only the engine category, with an empty name. The reader still holds the whole text,
    // so the engine read can see other sections; cylinderCount passes a [jetting] section this way
    // and expects its count to be used.
    bool OpenEngineText(const QByteArray& text)
    {
        TTxtParser reader;
        reader.OpenText(text);
        return store.OpenCategory(SetupCategoryId::Engine, QString(), &reader);
    }
};

// Groups as "1-2 3-4", cylinders counted from 1.
QString GroupsText(const std::vector<CrankshaftGroup>& groups)
{
    QStringList parts;
    for (const CrankshaftGroup& g : groups)
        parts << QStringLiteral("%1-%2").arg(g.column + 1).arg(g.column + g.width);
    return parts.join(QLatin1Char(' '));
}

// The 1-based rows for which the predicate says hidden, as "11,12".
QString HiddenRows(int rowCount, const std::function<bool(int)>& shown)
{
    // The predicate answers "shown", so rows where it returns false are collected. An always-false
    // predicate lists every row "1,2,…,n".
    QStringList rows;
    for (int row = 0; row < rowCount; ++row) {
        if (!shown(row))
            rows << QString::number(row + 1);
    }
    return rows.join(QLatin1Char(','));
}

// Each cell gets its own text made of the tag, the 1-based row and the 1-based column, e.g. "2s r3
// c1". A round trip that swapped rows or cylinders, or lost a cell, then fails. Only the first
// `columns` columns are filled.
void FillGrid(SetupGrid& grid, int columns, const QString& tag)
{
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int c = 0; c < columns; ++c)
            grid.SetCell(row, c, QStringLiteral("%1 r%2 c%3").arg(tag).arg(row + 1).arg(c + 1));
    }
}

// Walks the expected grid's rows and the given columns. On a mismatch QCOMPARE records the failure
// and returns from this helper only; the calling test goes on.
void CompareGrids(const SetupGrid& actual, const SetupGrid& expected, int columns)
{
    for (int row = 0; row < expected.RowCount(); ++row) {
        for (int c = 0; c < columns; ++c)
            QCOMPARE(actual.Cell(row, c), expected.Cell(row, c));
    }
}

// Reads one key from a written file with a fresh reader. Rows that expect "" use it to show that a
// key is absent from the output.
QString ReadKey(const QString& file, const QString& section, const QString& key)
{
    TTxtParser reader;
    reader.OpenFile(file);
    return reader.ReadId(section, key);
}

} // namespace

class TestEngineSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin down the grouping rule. The group width is cylinders ÷ crankshafts rounded half
    // to even (1.5→2, 2.5→2, 3.5→4, 5.5→6, 3.33→3). Groups are laid from cylinder 1, and the last
    // one is cut at the cylinder count. A remainder of one cylinder, or a group that would start
    // past the last cylinder, is dropped. A width of 1, or a zero count, gives no groups at all.
    void crankshaftGroups_data()
    {
        QTest::addColumn<int>("cylinders");
        QTest::addColumn<int>("crankshafts");
        QTest::addColumn<QString>("groups");
        QTest::newRow("four on two") << 4 << 2 << "1-2 3-4";
        // 3 ÷ 2 = 1.5 rounds to 2: group 1-2, then cylinder 3 would form a group of one and is
        // dropped.
        QTest::newRow("three on two: 1.5 rounds to 2, cylinder 3 alone") << 3 << 2 << "1-2";
        QTest::newRow("five on three: the third group would be one cylinder") << 5 << 3 << "1-2 3-4";
        QTest::newRow("six on four: the fourth group would start past the last") << 6 << 4 << "1-2 3-4 5-6";
        QTest::newRow("seven on two: 3.5 rounds to 4, cut at 7") << 7 << 2 << "1-4 5-7";
        QTest::newRow("fourteen on four: 3.5 rounds to 4, cut at 14") << 14 << 4 << "1-4 5-8 9-12 13-14";
        QTest::newRow("five on two: 2.5 rounds to even 2") << 5 << 2 << "1-2 3-4";
        QTest::newRow("eleven on two: 5.5 rounds to even 6") << 11 << 2 << "1-6 7-11";
        // 10 ÷ 3 rounds to 3: groups 1-3, 4-6 and 7-9; cylinder 10 alone is dropped.
        QTest::newRow("ten on three: 3.33 rounds to 3") << 10 << 3 << "1-3 4-6 7-9";
        QTest::newRow("two on one") << 2 << 1 << "1-2";
        QTest::newRow("sixteen on one") << 16 << 1 << "1-16";
        QTest::newRow("one crankshaft per cylinder") << 4 << 4 << "";
        QTest::newRow("more crankshafts than cylinders") << 2 << 3 << "";
        QTest::newRow("a single cylinder") << 1 << 1 << "";
        QTest::newRow("no crankshaft") << 4 << 0 << "";
        QTest::newRow("no cylinder") << 0 << 1 << "";
    }
    void crankshaftGroups()
    {
        QFETCH(int, cylinders);
        QFETCH(int, crankshafts);
        QFETCH(QString, groups);
        QCOMPARE(GroupsText(CrankshaftGroups(cylinders, crankshafts)), groups);
    }

    // 4 cylinders on 2 crankshafts give groups 1-2 and 3-4. Each grouped row gets one merge per
    // group: first column 0 or 2, width 2. The grouped rows are two-stroke rows 0, 1 and 4 and
    // four-stroke row 0.
    void crankshaftRowsAreMergedPerGroup()
    {
        EngineSetup engine;
        engine.ApplyCylinders(4);
        engine.ApplyCrankshafts(2);
        // Two-stroke: "Crankshaft", "Crankshaft end play" and "Crankshaft shims"; four-stroke: "Crankshaft".
        const std::vector<CellMerge> twoStroke = {{0, 0, 2}, {1, 0, 2}, {4, 0, 2},
                                                  {0, 2, 2}, {1, 2, 2}, {4, 2, 2}};
        const std::vector<CellMerge> fourStroke = {{0, 0, 2}, {0, 2, 2}};
        QCOMPARE(engine.TwoStrokeDetails().Merges(), twoStroke);
        QCOMPARE(engine.FourStrokeDetails().Merges(), fourStroke);

        // 4 on 4 gives a width of 1 and no groups. The merges are rebuilt from the new count
        // rather than kept.
        engine.ApplyCrankshafts(4);
        QVERIFY(engine.TwoStrokeDetails().Merges().empty());
        QVERIFY(engine.FourStrokeDetails().Merges().empty());
    }

    void editingAMergedCellFillsItsGroup()
    {
        EngineSetup engine;
        engine.ApplyCylinders(4);
        engine.ApplyCrankshafts(2);
        SetupGrid& grid = engine.TwoStrokeDetails();
        grid.SetCell(0, 2, QStringLiteral("rear"));
        // Column 1 lies in group 1-2, so the edit fills columns 0 and 1 and leaves the other
        // group's "rear" alone.
        QVERIFY(grid.EditCell(0, 1, QStringLiteral("front")));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("front"));
        QCOMPARE(grid.Cell(0, 1), QStringLiteral("front"));
        QCOMPARE(grid.Cell(0, 2), QStringLiteral("rear"));
        // The same text again reports no change, because the cell already holds it.
        QVERIFY(!grid.EditCell(0, 0, QStringLiteral("front")));
        // A row that is not merged takes the edit in its own cell only.
        QVERIFY(grid.EditCell(2, 1, QStringLiteral("rod")));
        QCOMPARE(grid.Cell(2, 0), QString());
    }

    // The rows are joined in order, so a renamed, inserted or reordered row fails too. Grid 0 is
    // two-stroke (24 names), 1 is four-stroke and 2 is jetting (13 names). Their positions give
    // the 1-based row numbers used in engineTypeShape.
    void rememberedListNamesAreTheStoredOnes_data()
    {
        // Users' remembered values are filed under these names: a changed name loses them.
        QTest::addColumn<int>("grid");
        QTest::addColumn<QString>("names");
        QTest::newRow("two-stroke details")
            << 0
            << "CrankshaftKey CrankShaftEndPlayKey ConnectingRodKey CrankshaftBearingKey CrankshaftShimsKey "
               "CylinderKey CylinderSizeKey BaseGasketKey DeckHeightKey ExhaustValveKey "
               "ExhaustValveClearanceKey "
               "ExhaustFlangeKey ExhaustFlangeGasketKey PistonKey PistonSizeKey PistonClearanceKey "
               "PistonRingKey "
               "PistonClearanceEndGapKey PistonNeedleCageKey PistonPinKey HeadKey HeadSquishKey "
               "DiscValveTimingKey ReedValvesKey";
        QTest::newRow("four-stroke details")
            << 1
            << "CrankshaftKey CrankshaftBearingKey ConnectingRodKey ConnectingRodBearingKey CylinderKey "
               "CylinderSizeKey BaseGasketKey DeckHeightKey PistonKey PistonSizeKey PistonClearanceKey "
               "PistonRingKey PistonClearanceEndGapKey PistonPinKey HeadKey HeadIntakeValveKey "
               "HeadExhaustValveKey HeadIntakeValveSpringKey HeadExhaustValveSpringKey "
               "HeadIntakeValvePistonClearanceKey HeadExhaustValvePistonClearanceKey";
        QTest::newRow("jetting")
            << 2
            << "CarburatorKey MainJetKey PilotJetKey NeedleJetKey PowerJetKey NeedleKey NeedleClipKey "
               "AirScrewKey ThrottleSlideKey FloatLevelKey FuelPressureKey InjectorKey JettingOtherKey";
    }
    void rememberedListNamesAreTheStoredOnes()
    {
        QFETCH(int, grid);
        QFETCH(QString, names);
        // Chooses the row table by the data row's grid number; any value other than 0 or 1 gives
        // the jetting rows.
        const std::span<const SetupGridRow> rows = grid == 0   ? TwoStrokeDetailRows()
                                                   : grid == 1 ? FourStrokeDetailRows()
                                                               : JettingRows();
        QStringList actual;
        for (const SetupGridRow& row : rows)
            actual << QString::fromLatin1(row.listName);
        QCOMPARE(actual.join(QLatin1Char(' ')), names);
    }

    // Types 0–3 are two-stroke, four-stroke, fuel-injected two-stroke and fuel-injected
    // four-stroke. Four-stroke types hide every two-stroke detail row. Fuel-injected two-strokes
    // hide rows 23 and 24 (disc valve timing, reed valves). Carburetted types hide jetting rows 11
    // and 12 (fuel pressure, injector). Fuel-injected types hide jetting rows 1–10, the
    // carburettor rows. With no type chosen, both premix and four-stroke details show, the
    // two-stroke intake rows hide and no jetting row hides.
    void engineTypeShape_data()
    {
        QTest::addColumn<int>("engineType");
        QTest::addColumn<bool>("premix");
        QTest::addColumn<QString>("hiddenTwoStrokeRows");
        QTest::addColumn<bool>("fourStrokeDetails");
        QTest::addColumn<QString>("hiddenJettingRows");
        // Built from the row-count constant, so this expectation follows the constant if rows are
        // added.
        const QString allTwoStroke = HiddenRows(kTwoStrokeDetailRowCount, [](int) { return false; });
        QTest::newRow("2-stroke") << 0 << true << "" << false << "11,12";
        QTest::newRow("4-stroke") << 1 << false << allTwoStroke << true << "11,12";
        QTest::newRow("2-stroke fuel injection") << 2 << true << "23,24" << false << "1,2,3,4,5,6,7,8,9,10";
        QTest::newRow("4-stroke fuel injection")
            << 3 << false << allTwoStroke << true << "1,2,3,4,5,6,7,8,9,10";
        QTest::newRow("no type chosen") << kNoEngineType << true << "23,24" << true << "";
    }
    void engineTypeShape()
    {
        QFETCH(int, engineType);
        QFETCH(bool, premix);
        QFETCH(QString, hiddenTwoStrokeRows);
        QFETCH(bool, fourStrokeDetails);
        QFETCH(QString, hiddenJettingRows);
        // The shape and the two row predicates are separate free functions, and each is checked on
        // its own for the same type.
        const EngineShape shape = ShapeOfEngineType(engineType);
        QCOMPARE(shape.premixFields, premix);
        QCOMPARE(shape.fourStrokeDetails, fourStrokeDetails);
        QCOMPARE(
            HiddenRows(kTwoStrokeDetailRowCount, [&](int r) { return TwoStrokeRowShown(engineType, r); }),
            hiddenTwoStrokeRows);
        QCOMPARE(HiddenRows(kJettingRowCount, [&](int r) { return JettingRowShown(engineType, r); }),
                 hiddenJettingRows);
    }

    void intakeRowsComeBackEmpty()
    {
        EngineSetup engine;
        SetupGrid& grid = engine.TwoStrokeDetails();
        // Fills both intake rows and one other row, so clearing can be told apart from a full
        // reset.
        grid.SetCell(kFirstIntakeRow, 0, QStringLiteral("140/60"));
        grid.SetCell(kFirstIntakeRow + 1, 0, QStringLiteral("Boyesen"));
        grid.SetCell(0, 0, QStringLiteral("Hot Rods"));
        engine.EditEngineType(0); // the same type again changes nothing
        QCOMPARE(grid.Cell(kFirstIntakeRow, 0), QStringLiteral("140/60"));
        QVERIFY(!engine.IsDirty());

        // After going through a fuel-injected type and back, the intake cells are empty. The
        // crankshaft row keeps its text, and the engine is marked changed.
        engine.EditEngineType(2);
        engine.EditEngineType(0);
        QCOMPARE(grid.Cell(kFirstIntakeRow, 0), QString());
        QCOMPARE(grid.Cell(kFirstIntakeRow + 1, 0), QString());
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Hot Rods"));
        QVERIFY(engine.IsDirty());
    }

    // Covers each of the four types: an odd count (3 on 2, one group plus a lone cylinder), a
    // single cylinder with no grouping, and 16 cylinders on 4 crankshafts.
    void roundTripOfEveryEngineType_data()
    {
        QTest::addColumn<int>("engineType");
        QTest::addColumn<int>("cylinders");
        QTest::addColumn<int>("crankshafts");
        QTest::newRow("two-stroke, three cylinders on two crankshafts") << 0 << 3 << 2;
        QTest::newRow("four-stroke, four cylinders on two crankshafts") << 1 << 4 << 2;
        QTest::newRow("fuel-injected two-stroke, one cylinder") << 2 << 1 << 1;
        QTest::newRow("fuel-injected four-stroke, sixteen cylinders") << 3 << 16 << 4;
    }
    void roundTripOfEveryEngineType()
    {
        QFETCH(int, engineType);
        QFETCH(int, cylinders);
        QFETCH(int, crankshafts);
        Setup a;
        EngineSetup& engine = a.Engine();
        engine.ApplyEngineType(engineType);
        engine.ApplyCylinders(cylinders);
        engine.ApplyCrankshafts(crankshafts);
        // The name and the values contain ';' and brackets. These are the file's value terminator
        // and section markers, so the writer must keep them inside values.
        engine.SetSelectedName(QStringLiteral("Spa [dry]"));
        for (const auto& f : EngineSetup::BasicFields())
            engine.EditFieldText(QString::fromLatin1(f.key),
                                 QStringLiteral("%1; [x]").arg(QLatin1String(f.key)));
        for (const auto& f : EngineSetup::FourStrokeFields())
            engine.EditFieldText(QString::fromLatin1(f.key),
                                 QStringLiteral("4s %1").arg(QLatin1String(f.key)));
        FillGrid(engine.TwoStrokeDetails(), cylinders, QStringLiteral("2s"));
        FillGrid(engine.FourStrokeDetails(), cylinders, QStringLiteral("4s"));
        // Holds an empty note and text that looks like a key end and a section header. Both must
        // survive as note text without ending the list or opening a section.
        engine.EditOtherNotes({QStringLiteral("Rebuilt [top end]"), QString(),
                               QStringLiteral("the list_end; of [engine]"), QStringLiteral("last")});
        EngineDynoPoints dyno;
        // Rpm values run 1000, 1250, 1500, …. Powers use a decimal comma ("0,5", "1,5"), which
        // must come back as the same text.
        for (int i = 0; i < kDynoPointCount; ++i)
            dyno[static_cast<size_t>(i)] = {QString::number(1000 + 250 * i), QStringLiteral("%1,5").arg(i)};
        engine.EditDynoPoints(dyno);
        JettingSetup& jetting = a.Jetting();
        jetting.SetSelectedName(QStringLiteral("Wet"));
        jetting.EditFuelPump(QStringLiteral("Walbro"));
        // Backslashes in the link and a separate folder; both are compared after reading.
        jetting.EditMappingLink(QStringLiteral(".\\Maps\\spa.map"), QStringLiteral("/home/r/Maps"));
        FillGrid(jetting.Grid(), cylinders, QStringLiteral("j"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("whole.set"));
        // Saves the whole setup, engine and jetting together, into one file.
        a.store.SaveSetupFile(path);

        Setup b;
        QVERIFY(b.store.OpenSetup(path));
        // The file holds the type and crankshaft count, so opening it prompts nothing and never
        // asks for defaults.
        QVERIFY(b.prompter.asked.isEmpty());
        QCOMPARE(b.asker.asked, 0);
        // A freshly opened setup must not count as changed.
        QVERIFY(!b.store.IsSetupDirty());
        const EngineSetup& r = b.Engine();
        QCOMPARE(r.SelectedName(), engine.SelectedName());
        QCOMPARE(r.EngineType(), engineType);
        QCOMPARE(r.Cylinders(), cylinders);
        QCOMPARE(r.Crankshafts(), crankshafts);
        for (const auto& f : EngineSetup::BasicFields())
            QCOMPARE(r.FieldText(QString::fromLatin1(f.key)), engine.FieldText(QString::fromLatin1(f.key)));
        // Four-stroke fields and the grid of the engine's own stroke type are kept.
        for (const auto& f : EngineSetup::FourStrokeFields()) {
            const QString key = QString::fromLatin1(f.key);
            // Four-stroke fields come back only for four-stroke types; a two-stroke type reads
            // them as empty.
            QCOMPARE(r.FieldText(key), isFourStroke(engineType) ? engine.FieldText(key) : QString());
        }
        // Only the grid of the engine's own stroke type is compared. The other grid's cells are
        // not expected back.
        if (IsTwoStroke(engineType))
            CompareGrids(r.TwoStrokeDetails(), engine.TwoStrokeDetails(), cylinders);
        else
            CompareGrids(r.FourStrokeDetails(), engine.FourStrokeDetails(), cylinders);
        // Merges are not stored. They come from the cylinder and crankshaft counts read back, so
        // equal merges show that both counts round-tripped.
        QCOMPARE(r.TwoStrokeDetails().Merges(), engine.TwoStrokeDetails().Merges());
        QCOMPARE(r.OtherNotes(), engine.OtherNotes());
        QCOMPARE(r.DynoPoints(), engine.DynoPoints());
        const JettingSetup& rj = b.Jetting();
        QVERIFY(rj.IsLoaded());
        QCOMPARE(rj.SelectedName(), jetting.SelectedName());
        QCOMPARE(rj.FuelPump(), jetting.FuelPump());
        QCOMPARE(rj.MappingLink(), jetting.MappingLink());
        QCOMPARE(rj.MappingLinkFolder(), jetting.MappingLinkFolder());
        CompareGrids(rj.Grid(), jetting.Grid(), cylinders); // the rows the type hides as well

        // Writing what was read gives the same file.
        const QString again = dir.filePath(QStringLiteral("again.set"));
        b.store.SaveSetupFile(again);
        QFile f1(path), f2(again);
        QVERIFY(f1.open(QIODevice::ReadOnly) && f2.open(QIODevice::ReadOnly));
        QCOMPARE(f2.readAll(), f1.readAll());
    }

    // The fixture's rpm-named dyno keys (the form "dyno_6000") become points 1 and 2 in order.
    // Every later point stays empty, although the name says numbered keys were present too.
    void olderDynoKeysWinOverNumberedOnes()
    {
        Setup s;
        QVERIFY(s.store.OpenSetup(Fixture("old_dyno_keys.set")));
        const EngineDynoPoints& dyno = s.Engine().DynoPoints();
        QCOMPARE(dyno[0], (DynoPoint{QStringLiteral("6000"), QStringLiteral("40")}));
        QCOMPARE(dyno[1], (DynoPoint{QStringLiteral("9000"), QStringLiteral("55")}));
        for (size_t i = 2; i < dyno.size(); ++i)
            QCOMPARE(dyno[i], DynoPoint());
        // The rest of the engine section is still read alongside the older dyno keys.
        QCOMPARE(s.Engine().FieldText(QStringLiteral("engine")), QStringLiteral("KZ 125"));
    }

    void twoStrokeDetailsFallBackToJettingSections()
    {
        Setup s;
        QVERIFY(s.store.OpenSetup(Fixture("details_in_jetting.set")));
        const SetupGrid& grid = s.Engine().TwoStrokeDetails();
        // Finds a row by its key rather than its index. A missing key returns a marker that can
        // never equal a value, so the comparison fails visibly.
        auto cell = [&](const char* key, int cylinder) {
            for (int row = 0; row < grid.RowCount(); ++row) {
                if (grid.Key(row) == QLatin1String(key))
                    return grid.Cell(row, cylinder - 1);
            }
            return QStringLiteral("<no row>");
        };
        // Cylinder 1 has none of its own (one key present but empty): the jetting section's values.
        QCOMPARE(cell("cylinder_base_gasket", 1), QStringLiteral("0.3"));
        QCOMPARE(cell("cylinder_deck_height", 1), QStringLiteral("0.9"));
        QCOMPARE(cell("head", 1), QStringLiteral("H1"));
        QCOMPARE(cell("head_squish", 1), QStringLiteral("1.1"));
        QCOMPARE(cell("piston", 1), QStringLiteral("Wiseco"));
        // Cylinder 2's own values win.
        QCOMPARE(cell("cylinder_base_gasket", 2), QStringLiteral("0.5"));
        QCOMPARE(cell("cylinder_deck_height", 2), QStringLiteral("1.2"));
        QCOMPARE(cell("head", 2), QStringLiteral("H2"));
        QCOMPARE(cell("head_squish", 2), QStringLiteral("1.0"));
        // The jetting section's own grid still loads after its detail values were borrowed.
        QCOMPARE(s.Jetting().Grid().Cell(1, 1), QStringLiteral("185"));
    }

    void fourStrokeValuesFallBackToJetting()
    {
        Setup s;
        QFile file(Fixture("fourstroke_old_jetting.set"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Opened as a session part through OpenText, which is why no prompt is expected below.
        QVERIFY(s.OpenText(file.readAll()));
        QVERIFY(s.prompter.asked.isEmpty()); // inside a session nothing is asked
        const EngineSetup& e = s.Engine();
        QCOMPARE(e.FieldText(QStringLiteral("cam_timing_intake")), QStringLiteral("108"));
        QCOMPARE(e.FieldText(QStringLiteral("valve_adj_intake")), QStringLiteral("0.10"));
        QCOMPARE(e.FieldText(QStringLiteral("squish")), QStringLiteral("0.9"));
        const SetupGrid& grid = e.FourStrokeDetails();
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Stock"));
        QCOMPARE(grid.Cell(6, 0), QStringLiteral("0.25"));    // "Base gasket"
        QCOMPARE(grid.Cell(7, 0), QStringLiteral("0.05"));    // "Deck height"
        QCOMPARE(grid.Cell(14, 0), QStringLiteral("Ported")); // "Head"
    }

    // A missing type, 7, -1 or non-numeric text each ask once and take the asker's type 1. A valid
    // 3 is read without asking.
    void missingOrInvalidTypeAsksForDefaults_data()
    {
        QTest::addColumn<QByteArray>("typeLine");
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<int>("asked");
        QTest::newRow("missing") << QByteArray() << 1 << 1;
        QTest::newRow("seven") << QByteArray("type=7;") << 1 << 1;
        QTest::newRow("negative") << QByteArray("type=-1;") << 1 << 1;
        QTest::newRow("not a number") << QByteArray("type=two;") << 1 << 1;
        QTest::newRow("valid") << QByteArray("type=3;") << 3 << 0;
    }
    void missingOrInvalidTypeAsksForDefaults()
    {
        QFETCH(QByteArray, typeLine);
        QFETCH(int, expectedType);
        QFETCH(int, asked);
        Setup s;
        s.asker.engineType = 1;
        // Lines end in CRLF and each value in ';'. An empty typeLine leaves a blank line where the
        // type would be.
        QVERIFY(s.OpenEngineText("[engine]\r\n" + typeLine + "\r\nnum_of_crankshafts=1;\r\n"));
        QCOMPARE(s.Engine().EngineType(), expectedType);
        // The file's crankshaft count 1 is kept even though the asker would give 2. Only the
        // missing or invalid value comes from the defaults.
        QCOMPARE(s.Engine().Crankshafts(), 1);
        QCOMPARE(s.asker.asked, asked);
    }

    void missingTypeAndCrankshaftsAskOnce()
    {
        Setup s;
        s.asker.engineType = 1;
        s.asker.crankshafts = 2;
        // The file lacks both values; one question supplies both, and asked stays at 1.
        QVERIFY(s.store.OpenSetup(Fixture("missing_type.set")));
        QCOMPARE(s.asker.asked, 1);
        QCOMPARE(s.Engine().EngineType(), 1);
        QCOMPARE(s.Engine().Crankshafts(), 2);
        // The four-stroke detail grid reads its cells once the type comes from the defaults.
        QCOMPARE(s.Engine().FourStrokeDetails().Cell(0, 0), QStringLiteral("Left"));
        QVERIFY(s.Engine().FourStrokeDetails().Merges().empty()); // two crankshafts for two cylinders
    }

    void tickedDefaultsAreUsedWithoutAsking()
    {
        Setup s;
        s.store.Defaults().SetEngineType(3);
        s.store.Defaults().SetCrankshafts(4);
        // With "always use" set, the stored type 3 and 4 crankshafts fill the gaps, and the asker
        // is never called.
        s.store.Defaults().SetAlwaysUse(true);
        QVERIFY(s.OpenEngineText("[engine]\r\nnum_of_cylinders=4;\r\n"));
        QCOMPARE(s.asker.asked, 0);
        QCOMPARE(s.Engine().EngineType(), 3);
        QCOMPARE(s.Engine().Crankshafts(), 4);
    }

    void aDefaultsQuestionNobodyAnswersChangesNothing()
    {
        // Without a window the asker refuses; the engine keeps what it had.
        class Refusing final : public ISetupDefaultsAsker {
        public:
            void AskDefaults(SetupDefaults&) override { throw PwError(QStringLiteral("no answer")); }
        } refusing;
        Setup s;
        s.Engine().EditFieldText(QStringLiteral("engine"), QStringLiteral("Before"));
        s.store.Defaults().SetAsker(&refusing);
        // The exception from the asker propagates out of the open call.
        QVERIFY_THROWS_EXCEPTION(PwError, s.OpenEngineText("[engine]\r\nengine=After;\r\n"));
        // The field read before the failure is not applied, so the engine keeps its earlier text.
        QCOMPARE(s.Engine().FieldText(QStringLiteral("engine")), QStringLiteral("Before"));
    }

    // The engine's own count wins when it is an accepted item text. A missing count, or one that
    // is not an item ("17", "04", "x"), falls back to the [jetting] section's count. If that is
    // missing or out of range (0), the count is 1. "04" is refused although it is numeric, so the
    // text must match an item exactly.
    void cylinderCount_data()
    {
        QTest::addColumn<QByteArray>("engineCount");
        QTest::addColumn<QByteArray>("jettingCount");
        QTest::addColumn<int>("expected");
        QTest::newRow("own count") << QByteArray("4") << QByteArray("2") << 4;
        QTest::newRow("missing: the jetting's") << QByteArray() << QByteArray("3") << 3;
        QTest::newRow("no item: the jetting's") << QByteArray("17") << QByteArray("5") << 5;
        QTest::newRow("not an item text") << QByteArray("04") << QByteArray() << 1;
        QTest::newRow("neither") << QByteArray() << QByteArray() << 1;
        QTest::newRow("jetting's out of range") << QByteArray("x") << QByteArray("0") << 1;
    }
    void cylinderCount()
    {
        QFETCH(QByteArray, engineCount);
        QFETCH(QByteArray, jettingCount);
        QFETCH(int, expected);
        Setup s;
        // The type and crankshaft count are given so that no defaults question interferes with the
        // count being tested.
        QVERIFY(s.OpenEngineText(
            "[engine]\r\ntype=0;\r\nnum_of_crankshafts=1;\r\nnum_of_cylinders=" + engineCount +
            ";\r\n[jetting]\r\nnum_of_cylinders=" + jettingCount + ";\r\n"));
        QCOMPARE(s.Engine().Cylinders(), expected);
    }

    void cylinderCountFromJettingFixture()
    {
        Setup s;
        QVERIFY(s.store.OpenSetup(Fixture("cylinders_from_jetting.set")));
        QVERIFY(s.prompter.asked.isEmpty());
        QCOMPARE(s.Engine().Cylinders(), 3);
        // Row 1 of column 2 belongs to cylinder 3, so the jetting grid is read to the width of the
        // derived count.
        QCOMPARE(s.Jetting().Grid().Cell(1, 2), QStringLiteral("150"));
    }

    // "yes" answers the resave's questions. With Yes, the valve adjustment comes out as 0.15,
    // while opening the same fixture as a session in fourStrokeValuesFallBackToJetting reads 0.10.
    // The old rpm-named dyno key must not appear in the output; each value is checked in the
    // current key form.
    void resaveWritesTheCurrentKeyForms_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dyno by rpm becomes row 1") << "old_dyno_keys.set" << false << "engine"
                                                   << "dyno_rpm_1"
                                                   << "6000";
        QTest::newRow("dyno by rpm: power of row 2") << "old_dyno_keys.set" << false << "engine"
                                                     << "dyno_power_2"
                                                     << "55";
        QTest::newRow("dyno by rpm is not written again") << "old_dyno_keys.set" << false << "engine"
                                                          << "dyno_6000"
                                                          << "";
        QTest::newRow("base gasket from the jetting section")
            << "details_in_jetting.set" << false << "engine_details_cylinder_1"
            << "cylinder_base_gasket"
            << "0.3";
        QTest::newRow("squish from the jetting section")
            << "details_in_jetting.set" << false << "engine_details_cylinder_1"
            << "head_squish"
            << "1.1";
        QTest::newRow("cam timing from jetting") << "fourstroke_old_jetting.set" << true << "engine"
                                                 << "cam_timing_intake"
                                                 << "108";
        QTest::newRow("valve adjustment taken over after Yes")
            << "fourstroke_old_jetting.set" << true << "engine"
            << "valve_adj_intake"
            << "0.15";
        QTest::newRow("cylinder head of a four-stroke")
            << "fourstroke_old_jetting.set" << true << "engine_details_cylinder_1"
            << "head"
            << "Ported";
        QTest::newRow("type from the defaults") << "missing_type.set" << true << "engine"
                                                << "type"
                                                << "0";
        QTest::newRow("cylinder count written into jetting")
            << "cylinders_from_jetting.set" << false << "jetting"
            << "num_of_cylinders"
            << "3";
    }
    void resaveWritesTheCurrentKeyForms()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, yes);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        ResaveRequest request;
        // The temporary from toLatin1 lives to the end of the full expression, and Fixture copies
        // it before then.
        request.input = Fixture(fixture.toLatin1().constData());
        request.output = dir.filePath(QStringLiteral("out.set"));
        request.yes = yes;
        test::StrictSink sink;
        // A StrictSink collects the resave's messages; any error recorded there fails the test.
        ResaveFile(request, 45000.5, &sink);
        QVERIFY(sink.errors.isEmpty());
        QCOMPARE(ReadKey(request.output, section, key), expected);
    }

    void injectedTwoStrokeWritesTheIntakeRowsItHides()
    {
        // A fuel-injected two-stroke shows 22 rows but holds and writes the 24 of its grid, and only
        // the sections of the cylinders it has.
        Setup s;
        QVERIFY(s.store.OpenSetup(Fixture("injected_two_stroke_intake.set")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.set"));
        s.store.SaveSetupFile(path);
        TTxtParser reader;
        reader.OpenFile(path);
        const QStringList lines = reader.SectionLines(QStringLiteral("engine_details_cylinder_1"));
        QStringList keys;
        // Only lines with '=' are key lines; the part before the first '=' is the key.
        for (const QString& line : lines) {
            if (line.contains(QLatin1Char('=')))
                keys << line.section(QLatin1Char('='), 0, 0);
        }
        // The exact list means no other row key appears in cylinder 1's section, while both hidden
        // intake rows do.
        QCOMPARE(keys,
                 (QStringList{u"crankshaft"_s, u"intake_disc_valve_timing"_s, u"intake_reed_valves"_s}));
        QVERIFY(reader.SectionLines(QStringLiteral("engine_details_cylinder_2")).isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestEngineSetup)
#include "tst_enginesetup.moc"
