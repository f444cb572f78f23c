// The "Gearing" page driven through its fields: typed values reach the setup and the result rows in
// km/h and mph, the modes, teeth or typed ratios, the gear symbols and their editor, an opened setup
// shown without counting as a change, the gear ratio window's write-back and the power chart window.
#include "Fakes.h"
#include "core/setups/DynoTable.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/calculators/GearRatioDialog.h"
#include "ui/calculators/GearRatioTableModel.h"
#include "ui/calculators/PowerChartDialog.h"
#include "ui/setups/GearingSetupPage.h"
#include "ui/setups/GearingSpeedRowsModel.h"
#include "ui/setups/GearingSymbolTableModel.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cmath>

using namespace pw;
using namespace pw::test;
using namespace Qt::StringLiterals;
using Text = GearingSetup::Text;

namespace {

// The name is read as UTF-8 and appended to the gearing folder under PW_TEST_DATA_DIR/setups.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/gearing/") + QString::fromUtf8(name);
}

// The setup reference is taken from the store's Gearing category before the page is built over it.
// Declaration order guarantees store, then setup, then page.
struct PageFixture {
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock};
    GearingSetup& setup = *store.CategoryAs<GearingSetup>(SetupCategoryId::Gearing);
    GearingSetupPage page{setup};

    // By default the fixture uses metres and Metric. The store's distance unit and the page's
    // units are set before the page is sized and shown, so captions and results start in those
    // units.
    explicit PageFixture(const QString& distanceUnit = u"metres"_s, const QString& system = u"Metric"_s)
    {
        store.SetDistanceUnit(distanceUnit);
        page.SetUnits(distanceUnit, system);
        page.resize(1340, 600);
        page.show();
    }
    // Finds a child by object name. A missing name stops the whole run with qFatal rather than
    // returning null.
    template <class T> T* Child(const QString& name) const
    {
        auto* w = page.findChild<T*>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    QLineEdit* Edit(const QString& name) const { return Child<QLineEdit>(name); }
    // What the user does: replace the text of a field by typing.
    void Type(const QString& name, const QString& text) const
    {
        // Select-all then Backspace empties the field. The text then arrives one key at a time, as
        // from a user.
        QLineEdit* edit = Edit(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Works on the line edit of an editable combo, clearing it the same way before typing.
    void TypeRpm(const QString& box, const QString& text) const
    {
        QLineEdit* edit = Child<QComboBox>(box)->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Taking the button as QAbstractButton lets one helper click push buttons and check boxes
    // alike.
    void Click(const QString& name) const { Child<QAbstractButton>(name)->click(); }
    // The road bike of the worked examples: sprockets 15/45, primary 30/60, first gear 14/36, second
    // gear 16/29, 10000 rpm with a low limit of 7500.
    void TypeRoadBike(const QString& circumference) const
    {
        Type(u"CountershaftEdit"_s, u"15"_s);
        Type(u"RearSprocketEdit"_s, u"45"_s);
        Type(u"PrimaryInputEdit"_s, u"30"_s);
        Type(u"PrimaryOutputEdit"_s, u"60"_s);
        Type(u"Gear1InputEdit"_s, u"14"_s);
        Type(u"Gear1OutputEdit"_s, u"36"_s);
        Type(u"Gear2InputEdit"_s, u"16"_s);
        Type(u"Gear2OutputEdit"_s, u"29"_s);
        // The circumference is typed as given, in the unit the page shows: millimetres for metres,
        // inches for miles.
        Type(u"CircumferenceEdit"_s, circumference);
        TypeRpm(u"RpmCombo"_s, u"10000"_s);
        TypeRpm(u"LowLimitCombo"_s, u"7500"_s);
    }
    // Display text of the speed rows model at the given row and column.
    QString Cell(int row, int column) const { return page.SpeedRows()->index(row, column).data().toString(); }
    // A row counts as highlighted when its rpm cell returns true for HighlightRole.
    bool Highlighted(int row) const
    {
        return page.SpeedRows()
            ->index(row, GearingSpeedRowsModel::RpmColumn)
            .data(GearingSpeedRowsModel::HighlightRole)
            .toBool();
    }
};

void SaveScreenshot(QWidget& widget, const QString& name)
{
    // Set PW_SCREENSHOT_DIR to look at the page; the run itself needs no files.
    const QString dir = qEnvironmentVariable("PW_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(QDir(dir).filePath(name));
}

} // namespace

class TestGearingSetupPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // S = 10000 / 2 / 3 × 1880 / 1000000 × 60 = 188 km/h at ratio 1. First gear 36/14: 73.11 km/h;
    // second 29/16: 103.72 km/h, and shifting up at 10000 lands on 10000 × (29/16) / (36/14) = 7048.6,
    // a drop of 2951.4, below the low limit of 7500. In mph with the circumference typed in inches
    // (74.016 in = 1880.0064 mm): S = 116.843 mph, 45.44 and 64.47 mph.
    void typedFieldsReachSetupAndRows_data()
    {
        QTest::addColumn<QString>("distanceUnit");
        QTest::addColumn<QString>("speedUnit");
        QTest::addColumn<QString>("circumference");
        QTest::addColumn<QString>("firstGear");
        QTest::addColumn<QString>("secondGear");
        QTest::addColumn<QString>("caption");
        // Metres give a caption in millimetres and speeds in km/h.
        QTest::newRow("km/h, millimetres") << u"metres"_s << u"km/h"_s << u"1880"_s << u"73.11 km/h"_s
                                           << u"103.72 km/h"_s << u"Drive tire circumference (mm)"_s;
        // Miles give inches, and 74.016 in is the same 1880 mm tire, so the mph results match the
        // km/h ones.
        QTest::newRow("mph, inches") << u"miles"_s << u"mph"_s << u"74.016"_s << u"45.44 mph"_s
                                     << u"64.47 mph"_s << u"Drive tire circumference (in)"_s;
    }
    void typedFieldsReachSetupAndRows()
    {
        QFETCH(QString, distanceUnit);
        QFETCH(QString, speedUnit);
        QFETCH(QString, circumference);
        QFETCH(QString, firstGear);
        QFETCH(QString, secondGear);
        QFETCH(QString, caption);
        PageFixture f(distanceUnit);
        auto* unit = f.Child<QComboBox>(u"SpeedUnitCombo"_s);
        // setCurrentIndex does not emit activated, the signal of a user's choice. The test emits
        // it itself so the page handles it as a choice.
        unit->setCurrentIndex(unit->findData(speedUnit));
        Q_EMIT unit->activated(unit->currentIndex());
        f.TypeRoadBike(circumference);

        QCOMPARE(f.setup.Value(Text::Countershaft), u"15"_s);
        QCOMPARE(f.setup.Value(Text::Circumference), circumference);
        QCOMPARE(f.setup.Value(Text::SpeedUnit), speedUnit);
        QCOMPARE(f.setup.Value(Text::Rpm), u"10000"_s);
        QCOMPARE(f.setup.Gear(1).output, u"29"_s);
        QVERIFY(f.store.IsSetupDirty());

        // Ratios are shown with three decimals: 45/15 = 3.000, 60/30 = 2.000, 36/14 = 2.571, and
        // 29/16 = 1.8125 shown as 1.813.
        QCOMPARE(f.Edit(u"ChainRatioEdit"_s)->text(), u"3.000"_s);
        QCOMPARE(f.Edit(u"PrimaryRatioEdit"_s)->text(), u"2.000"_s);
        QCOMPARE(f.Edit(u"Gear1RatioEdit"_s)->text(), u"2.571"_s);
        QCOMPARE(f.Edit(u"Gear2RatioEdit"_s)->text(), u"1.813"_s);
        QCOMPARE(f.Cell(0, GearingSpeedRowsModel::SpeedColumn), firstGear);
        QCOMPARE(f.Cell(1, GearingSpeedRowsModel::SpeedColumn), secondGear);
        // Rpm and difference are rounded to whole numbers: 7048.6 gives 7049, and 2951.4 gives
        // 2951.
        QCOMPARE(f.Cell(1, GearingSpeedRowsModel::RpmColumn), u"7049"_s);
        QCOMPARE(f.Cell(1, GearingSpeedRowsModel::DeltaColumn), u"2951"_s);
        QVERIFY(f.Highlighted(1));
        // No third gear was typed, so row 2 shows no speed.
        QCOMPARE(f.Cell(2, GearingSpeedRowsModel::SpeedColumn), QString());
        // The caption is found through the label whose buddy is the circumference edit. Every
        // label with that buddy must match.
        for (QLabel* label : f.page.findChildren<QLabel*>()) {
            if (label->buddy() == f.Edit(u"CircumferenceEdit"_s))
                QCOMPARE(label->text(), caption);
        }
    }

    // Each mode shows its explanation and rows from the same road bike (k = 188 / 10000 km/h per rpm).
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("rpmCaption");
        QTest::addColumn<bool>("fixSpeedShown");
        QTest::addColumn<QStringList>("firstRow"); // speed, rpm, difference, highlighted
        // Normal mode gives only each gear's speed at the rpm, with no shift rpm, no difference
        // and no highlight.
        QTest::newRow("normal") << int(CalcMode::Normal) << u"Rpm at shifts"_s << false
                                << QStringList{u"73.11 km/h"_s, QString(), QString(), u"no"_s};
        // 7500 × (36/14) / (29/16) = 10640.4, above the rpm; 0.0188 × 10640.4 × 14/36 = 77.79
        QTest::newRow("find rev limit") << int(CalcMode::FindRevLimit) << u"Rpm at shifts"_s << false
                                        << QStringList{u"77.79 km/h"_s, u"10640"_s, u"3140"_s, u"yes"_s};
        // Without a dyno table this mode has nothing to work from, so the first row stays empty.
        QTest::newRow("optimal shift rpm without dyno data")
            << int(CalcMode::OptimalShiftRpm) << u"Rpm at shifts"_s << false
            << QStringList{QString(), QString(), QString(), u"no"_s};
        // 100 km/h in first gear: (36/14) × 100 / 0.0188 = 13677.8, above the rpm
        QTest::newRow("fix speed") << int(CalcMode::FixSpeed) << u"Rpm"_s << true
                                   << QStringList{u"100.00 km/h"_s, u"13678"_s, QString(), u"yes"_s};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, rpmCaption);
        QFETCH(bool, fixSpeedShown);
        QFETCH(QStringList, firstRow);
        PageFixture f;
        f.TypeRoadBike(u"1880"_s);
        // The combo's index order matches the CalcMode values, as the cast of the same number
        // shows.
        f.Child<QComboBox>(u"ModeCombo"_s)->setCurrentIndex(mode);
        QCOMPARE(f.page.Mode(), CalcMode(mode));
        QCOMPARE(f.Child<QLabel>(u"ExplanationLabel"_s)->text(), CalcModeExplanation(CalcMode(mode)));
        QCOMPARE(f.page.SpeedRows()->headerData(GearingSpeedRowsModel::RpmColumn, Qt::Horizontal).toString(),
                 rpmCaption);
        // The FixSpeed field is shown only in FixSpeed mode. Its typed speed then drives the rpm
        // column.
        QCOMPARE(f.Edit(u"FixSpeedEdit"_s)->isVisible(), fixSpeedShown);
        if (fixSpeedShown)
            f.Type(u"FixSpeedEdit"_s, u"100"_s);
        QCOMPARE(
            (QStringList{f.Cell(0, 0), f.Cell(0, 1), f.Cell(0, 2), f.Highlighted(0) ? u"yes"_s : u"no"_s}),
            firstRow);
    }

    // The optimal shift rpm follows the engine's dyno table, also when the table changes afterwards.
    void optimalShiftFollowsTheDynoTable()
    {
        PageFixture f;
        DynoTable dyno;
        // The page keeps the table by pointer. A later Load reaches the page without setting the
        // table again.
        f.page.SetDynoTable(&dyno);
        f.TypeRoadBike(u"1880"_s);
        f.page.SetMode(CalcMode::OptimalShiftRpm);
        // An empty table gives no shift rpm.
        QCOMPARE(f.Cell(0, GearingSpeedRowsModel::RpmColumn), QString());
        // Power falls above its peak at 9000, so an upshift pays once the lower gear's power has
        // dropped to what the higher gear gives at the same speed.
        dyno.Load({{u"6000"_s, u"40"_s}, {u"9000"_s, u"55"_s}, {u"11000"_s, u"45"_s}, {u"13000"_s, u"20"_s}});
        const QString rpm = f.Cell(0, GearingSpeedRowsModel::RpmColumn);
        QVERIFY(!rpm.isEmpty());
        // The shift point must come after the power peak.
        QVERIFY(rpm.toInt() > 9000);
    }

    // With "Enter ratios" the teeth are hidden and the ratio fields take typed ratios; the teeth's ratio
    // shows through an empty field.
    void enterRatios()
    {
        PageFixture f;
        f.TypeRoadBike(u"1880"_s);
        // With teeth, the ratio field only displays the computed ratio and cannot be edited.
        QVERIFY(!f.Edit(u"Gear1RatioEdit"_s)->isEnabled());
        f.Click(u"EnterRatiosCheckBox"_s);
        QVERIFY(f.setup.EnterRatios());
        QVERIFY(f.Edit(u"Gear1InputEdit"_s)->isHidden());
        QVERIFY(f.Edit(u"PrimaryOutputEdit"_s)->isHidden());
        QVERIFY(f.Edit(u"Gear1RatioEdit"_s)->isEnabled());
        // The field is empty, and its placeholder shows the teeth ratio 36/14 = 2.571 as a hint.
        QCOMPARE(f.Edit(u"Gear1RatioEdit"_s)->text(), QString());
        QCOMPARE(f.Edit(u"Gear1RatioEdit"_s)->placeholderText(), u"2.571"_s);
        auto* table = f.Child<QTableView>(u"Gear1SymbolTable"_s);
        // In ratio mode the symbol table hides the Input teeth column and shows the Ratio column.
        QVERIFY(table->isColumnHidden(int(SymbolColumn::Input)));
        QVERIFY(!table->isColumnHidden(int(SymbolColumn::Ratio)));

        // The typed ratio is stored exactly as typed, not reformatted to three decimals.
        f.Type(u"Gear1RatioEdit"_s, u"2.5"_s);
        QCOMPARE(f.setup.Gear(0).ratio, u"2.5"_s);
        QCOMPARE(f.Edit(u"Gear1RatioEdit"_s)->text(), u"2.5"_s);
        // 188 / 2.5
        QCOMPARE(f.Cell(0, GearingSpeedRowsModel::SpeedColumn), u"75.20 km/h"_s);

        // Unchecking brings the teeth back. The ratio field again shows 36/14 and speeds come from
        // the teeth, so 73.11 km/h returns.
        f.Click(u"EnterRatiosCheckBox"_s);
        QVERIFY(!f.Edit(u"Gear1InputEdit"_s)->isHidden());
        QCOMPARE(f.Edit(u"Gear1RatioEdit"_s)->text(), u"2.571"_s);
        QVERIFY(table->isColumnHidden(int(SymbolColumn::Ratio)));
        QCOMPARE(f.Cell(0, GearingSpeedRowsModel::SpeedColumn), u"73.11 km/h"_s);
    }

    // Symbols: the editor's tables feed the gear combos, a choice fills the gear's fields, and the
    // editor closes with the check box.
    void gearSymbols()
    {
        PageFixture f;
        f.TypeRoadBike(u"1880"_s);
        // Before symbols are turned on, both the edit button and the gear's symbol combo are
        // disabled.
        QVERIFY(!f.Child<QPushButton>(u"EditGearSymbolsButton"_s)->isEnabled());
        QVERIFY(!f.Child<QComboBox>(u"Gear1SymbolCombo"_s)->isEnabled());
        f.Click(u"UseGearSymbolsCheckBox"_s);
        QVERIFY(f.setup.UseSymbols());
        // With symbols on, the gear's teeth come from the chosen symbol, so its teeth fields are
        // disabled and the combo enabled.
        QVERIFY(!f.Edit(u"Gear1InputEdit"_s)->isEnabled());
        QVERIFY(f.Child<QComboBox>(u"Gear1SymbolCombo"_s)->isEnabled());

        f.Click(u"EditGearSymbolsButton"_s);
        QVERIFY(f.page.SymbolEditorOpen());
        auto* tabs = f.Child<QTabWidget>(u"SymbolTabs"_s);
        QVERIFY(tabs->isVisible());
        // There is one tab per gear, labelled 1st through 7th for indices 0 to 6.
        QCOMPARE(tabs->count(), kGears);
        QCOMPARE(tabs->tabText(0), u"1st"_s);
        QCOMPARE(tabs->tabText(6), u"7th"_s);
        QCOMPARE(f.Child<QPushButton>(u"EditGearSymbolsButton"_s)->text(), u"End edit"_s);
        // The use-symbols box is locked while the editor is open.
        QVERIFY(!f.Child<QCheckBox>(u"UseGearSymbolsCheckBox"_s)->isEnabled());

        GearingSymbolTableModel* table = f.page.SymbolTable(0);
        const auto set = [&](int row, SymbolColumn column, const QString& text) {
            QVERIFY(table->setData(table->index(row, int(column)), text));
        };
        set(0, SymbolColumn::Input, u"15"_s);
        set(0, SymbolColumn::Output, u"30"_s);
        set(0, SymbolColumn::Symbol, u"A"_s);
        // Row 0 is complete once its symbol is set. As the gear's current symbol, A fills the
        // input field at once.
        QCOMPARE(f.Edit(u"Gear1InputEdit"_s)->text(), u"15"_s);
        set(1, SymbolColumn::Symbol, u"B"_s);
        set(1, SymbolColumn::Input, u"14"_s);
        set(1, SymbolColumn::Output, u"31"_s);
        auto* combo = f.Child<QComboBox>(u"Gear1SymbolCombo"_s);
        // Two named rows give two combo entries. The current choice stays A.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), u"A"_s);

        // The same activated signal as a user's choice is emitted, since setCurrentIndex alone
        // does not emit it.
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);
        QCOMPARE(f.setup.Gear(0).symbol, u"B"_s);
        // Choosing B copies its teeth 14 and 31 into gear 1's fields.
        QCOMPARE(f.Edit(u"Gear1InputEdit"_s)->text(), u"14"_s);
        QCOMPARE(f.Edit(u"Gear1OutputEdit"_s)->text(), u"31"_s);
        // 31/14 = 2.214: 188 / 2.214 = 84.90
        QCOMPARE(f.Cell(0, GearingSpeedRowsModel::SpeedColumn), u"84.90 km/h"_s);

        // A second click on the button ends editing and restores its label.
        f.Click(u"EditGearSymbolsButton"_s);
        QVERIFY(!f.page.SymbolEditorOpen());
        QCOMPARE(f.Child<QPushButton>(u"EditGearSymbolsButton"_s)->text(), u"Edit gear symbols"_s);
        // Turning symbols off re-enables the teeth fields, which keep the teeth of the last chosen
        // symbol.
        f.Click(u"UseGearSymbolsCheckBox"_s);
        QVERIFY(f.Edit(u"Gear1InputEdit"_s)->isEnabled());
        QCOMPARE(f.Edit(u"Gear1InputEdit"_s)->text(), u"14"_s);
    }

    // An opened setup is shown as it is and does not count as a change.
    void openedSetupIsShownUnchanged()
    {
        PageFixture f;
        QVERIFY(f.store.OpenCategory(SetupCategoryId::Gearing, Fixture("zGearingSetup Assen dry.set")));
        // Any dirty state left from opening is cleared, so the check at the end shows that
        // displaying the setup made no edits.
        f.store.ClearSetupIsDirty();
        QCOMPARE(f.Edit(u"ChainEdit"_s)->text(), u"DID 520 ERV3"_s);
        QCOMPARE(f.Child<QComboBox>(u"RpmCombo"_s)->currentText(), u"10000"_s);
        QCOMPARE(f.Child<QComboBox>(u"Gear1SymbolCombo"_s)->currentText(), u"Close"_s);
        // The file has ratio entry on, so gear 3 shows its typed 1.5.
        QVERIFY(f.Child<QCheckBox>(u"EnterRatiosCheckBox"_s)->isChecked());
        QCOMPARE(f.Edit(u"Gear3RatioEdit"_s)->text(), u"1.5"_s);
        // 188 / 1.5
        QCOMPARE(f.Cell(2, GearingSpeedRowsModel::SpeedColumn), u"125.33 km/h"_s);
        QVERIFY(!f.store.IsSetupDirty());
        // The rpm shown in the combo is the one stored, unchanged by being displayed.
        QCOMPARE(f.setup.Value(Text::Rpm), u"10000"_s);
    }

    // The pair chosen in the gear ratio window goes into the sprocket fields on OK, not on Cancel.
    void gearRatioWindowWritesBack_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("countershaft");
        QTest::addColumn<QString>("chainRatio");
        // OK takes the selected 16/40 pair, giving a chain ratio of 40/16 = 2.500. Cancel keeps
        // 15/45 = 3.000.
        QTest::newRow("OK") << true << u"16"_s << u"2.500"_s;
        QTest::newRow("Cancel") << false << u"15"_s << u"3.000"_s;
    }
    void gearRatioWindowWritesBack()
    {
        QFETCH(bool, ok);
        QFETCH(QString, countershaft);
        QFETCH(QString, chainRatio);
        PageFixture f;
        f.TypeRoadBike(u"1880"_s);
        // Front 14 to 16 and rear 40 to 42 give 3 × 3 = 9 sprocket pairs, the row count checked in
        // the dialog.
        f.setup.SetValue(Text::FrontMinCogs, u"14"_s);
        f.setup.SetValue(Text::FrontMaxCogs, u"16"_s);
        f.setup.SetValue(Text::RearMinCogs, u"40"_s);
        f.setup.SetValue(Text::RearMaxCogs, u"42"_s);
        // The dirty flag is cleared after the setup, so only an accepted write-back can set it.
        f.store.ClearSetupIsDirty();
        int shown = 0;
        // The runner replaces showing the dialog. It checks the table, picks a row, and returns
        // the dialog's result for the page to act on.
        f.page.SetDialogRunner([&](QDialog& d) {
            auto& dialog = dynamic_cast<GearRatioDialog&>(d);
            ++shown;
            // 564 / 2.5 / (36/14): the speeds come from the page's last calculation.
            const QList<GearRatioRow>& rows = dialog.TableModel()->Rows();
            // 564 is 188 km/h times the typed chain ratio of 3. If the table differs, the run
            // stops instead of continuing on wrong data.
            if (rows.size() != 9 || rows[0].gearSpeeds[0] != u"87.73"_s)
                qFatal("unexpected gear ratio table");
            dialog.SelectRow(0); // 16/40
            if (ok)
                dialog.accept();
            else
                dialog.reject();
            return dialog.result();
        });
        // The click must run the dialog through the runner exactly once.
        f.Click(u"ShowGearRatiosButton"_s);
        QCOMPARE(shown, 1);
        QCOMPARE(f.setup.Value(Text::Countershaft), countershaft);
        QCOMPARE(f.Edit(u"CountershaftEdit"_s)->text(), countershaft);
        QCOMPARE(f.Edit(u"ChainRatioEdit"_s)->text(), chainRatio);
        // Only an accepted dialog changes the setup, so dirty follows OK.
        QCOMPARE(f.store.IsSetupDirty(), ok);
    }

    // The power chart window follows the page and clears the box when it is closed.
    void powerChartWindow()
    {
        PageFixture f;
        DynoTable dyno;
        dyno.Load({{u"6000"_s, u"40"_s}, {u"9000"_s, u"55"_s}});
        f.page.SetDynoTable(&dyno);
        f.TypeRoadBike(u"1880"_s);
        // The check box opens and closes the power chart window.
        auto* box = f.Child<QCheckBox>(u"ShowPowerChartCheckBox"_s);
        box->click();
        PowerChartDialog* chart = f.page.PowerChart();
        QVERIFY(chart && chart->isVisible());
        // Collects the object names of the chart's line series. Unnamed series and other series
        // types are skipped.
        const auto lines = [&] {
            QStringList names;
            for (QAbstractSeries* s : chart->Chart()->series()) {
                if (qobject_cast<QLineSeries*>(s) && !s->objectName().isEmpty())
                    names << s->objectName();
            }
            return names;
        };
        // Two typed gears give one named line each.
        QCOMPARE(lines(), (QStringList{u"Gear1"_s, u"Gear2"_s}));
        // Typing a third gear's teeth adds its line, so the chart follows the page's fields.
        f.Type(u"Gear3InputEdit"_s, u"20"_s);
        f.Type(u"Gear3OutputEdit"_s, u"30"_s);
        QCOMPARE(lines(), (QStringList{u"Gear1"_s, u"Gear2"_s, u"Gear3"_s}));
        // Closing the window unchecks the box. Later clicks show and hide the same window again.
        chart->close();
        QVERIFY(!box->isChecked());
        box->click();
        QVERIFY(chart->isVisible());
        box->click();
        QVERIFY(!chart->isVisible());
    }

    // The page fits a 1366×768 screen inside the main window; set PW_SCREENSHOT_DIR to look at it.
    void fitsTheScreen_data()
    {
        QTest::addColumn<QString>("distanceUnit");
        QTest::addColumn<QString>("system");
        QTest::newRow("km/h") << u"metres"_s << u"Metric"_s;
        QTest::newRow("mph") << u"miles"_s << u"US Standard"_s;
    }
    void fitsTheScreen()
    {
        QFETCH(QString, distanceUnit);
        QFETCH(QString, system);
        PageFixture f(distanceUnit, system);
        QVERIFY(f.store.OpenCategory(SetupCategoryId::Gearing, Fixture("zGearingSetup Assen dry.set")));
        // With miles the speed unit is also switched to mph, so the page is sized with mph
        // results.
        if (distanceUnit == QLatin1String("miles"))
            f.setup.SetValue(Text::SpeedUnit, u"mph"_s);
        // The minimum size hint must fit 1300×600. On failure, the message gives the actual size.
        const QSize needed = f.page.minimumSizeHint();
        QVERIFY2(needed.width() <= 1300 && needed.height() <= 600,
                 qPrintable(u"%1x%2"_s.arg(needed.width()).arg(needed.height())));
        f.page.resize(1300, 600);
        SaveScreenshot(f.page, u"gearing_page_%1.png"_s.arg(distanceUnit));
        // The file has ratio entry on, so this click turns it off and brings the teeth fields into
        // view.
        f.Click(u"EnterRatiosCheckBox"_s);
        QVERIFY(f.Edit(u"Gear6OutputEdit"_s)->isVisible());
        SaveScreenshot(f.page, u"gearing_teeth_%1.png"_s.arg(distanceUnit));
        // Opening the symbol editor gives the third picture, with the symbol tabs shown.
        f.Click(u"EditGearSymbolsButton"_s);
        SaveScreenshot(f.page, u"gearing_symbols_%1.png"_s.arg(distanceUnit));
    }
};

// QTEST_MAIN builds main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestGearingSetupPage)
#include "tst_gearingsetuppage.moc"
