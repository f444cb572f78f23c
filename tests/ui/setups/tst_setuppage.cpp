// The Setup page: which sub-pages each vehicle type shows and in which order, the "*" of unsaved
// changes on the page and on the changed category's tab, the "Manage Part Setups" action that follows
// the page's visibility and opens the dialog of the showing category, the dyno window over the
// engine's points, and cell editors committed before the store writes.
// With PW_SCREENSHOT_DIR set, every sub-page of each vehicle type's loaded fixture is saved there.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/DynoTable.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/calculators/DynoBoxDialog.h"
#include "ui/calculators/DynoTableModel.h"
#include "ui/calculators/PowerChartDialog.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/setups/EngineSetupPage.h"
#include "ui/setups/GearingSetupPage.h"
#include "ui/setups/JettingSetupPage.h"
#include "ui/setups/SetupCommands.h"
#include "ui/setups/SetupPage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using Id = SetupCategoryId;

Q_DECLARE_METATYPE(pw::SetupCategoryId)

namespace {

// Folder of the setup fixtures under the test data directory; tests append names such as
// "/whole_mc.set" or "/pages/kart.set" to it.
const QString kData = QStringLiteral(PW_TEST_DATA_DIR "/setups");

// Every category gets a plain page, so that the choice of categories is seen apart from which
// category pages exist yet.
SetupPageFactory AllCategoriesFactory()
{
    SetupPageFactory factory;
    for (const Id id : kSetupCategoryOrder) {
        // The id is captured by value, so each registered builder makes a label with its own
        // category's name key; the second member of the returned page is left value-initialised.
        factory.Register(id, [id](const SetupPageContext& c) -> BuiltSetupPage {
            auto* label = new QLabel(CategoryInfo(id).selectedNameKey, c.parent);
            return {label, {}};
        });
    }
    return factory;
}

// Members are built in declaration order, and that order is needed: dir before settings, whose INI
// path lies inside it, and store before commands, which takes it. page is destroyed first, while
// the store it edits still exists.
struct Fixture {
    test::FakePrompter prompter;
    test::FakeClock clock;
    QTemporaryDir dir;
    // The settings are an INI file in the temporary directory, so they are removed together with
    // the fixture.
    QSettings settings{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    SetupStore store{prompter, clock};
    SetupCommands commands{store, prompter, nullptr};
    std::unique_ptr<SetupPage> page;

    // The store gets its data folder and vehicle before the page is built, so the page is
    // constructed for that vehicle. It is shown at 1366x700 so its sub-pages lay out as they would
    // on screen.
    explicit Fixture(const QString& vehicle = QStringLiteral("mc"),
                     SetupPageFactory factory = SetupPageFactory::Standard())
    {
        store.SetDataFolder(dir.path());
        store.SetVehicle(VehicleType::FromCodeText(vehicle));
        page =
            std::make_unique<SetupPage>(store, commands, &settings, prompter, dir.path(), std::move(factory));
        page->resize(1366, 700);
        page->show();
    }
    QStringList TabTexts() const
    {
        // Reads the tab captions in order, including any "*" unsaved mark, which the caption tests
        // compare against.
        QStringList texts;
        for (int i = 0; i < page->SubPages()->count(); ++i)
            texts << page->SubPages()->tabText(i);
        return texts;
    }
    // Dereferences without a check, so it is only usable for vehicles whose categories include the
    // engine. All four vehicle types here list an Engine tab.
    EngineSetup& Engine() { return *store.CategoryAs<EngineSetup>(Id::Engine); }
    // qobject_cast yields null when the sub-page is missing or of another class, which the tests
    // catch with QVERIFY.
    EngineSetupPage* EnginePage() const { return qobject_cast<EngineSetupPage*>(page->SubPage(Id::Engine)); }
    JettingSetupPage* JettingPage() const
    {
        return qobject_cast<JettingSetupPage*>(page->SubPage(Id::Jetting));
    }
    GearingSetupPage* GearingPage() const
    {
        return qobject_cast<GearingSetupPage*>(page->SubPage(Id::Gearing));
    }
    // Writes the whole setup through the store to saved.set in the temporary directory and reads
    // it back. If the file can't be opened it returns an empty string, so every contains() check
    // on it fails.
    QString Saved()
    {
        const QString path = dir.filePath(QStringLiteral("saved.set"));
        store.SaveSetupFile(path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

class TestSetupPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Bikes get six tabs. Four-wheel vehicles add Aerodynamics after Suspension and Weight
    // Distribution before General.
    void subPagesFollowTheVehicleType_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("tabs");
        const QStringList bike{u"Tires"_s,   u"Suspension"_s, u"Engine"_s,
                               u"Gearing"_s, u"Jetting"_s,    u"General"_s};
        const QStringList fourWheels{u"Tires"_s,   u"Suspension"_s, u"Aerodynamics"_s,        u"Engine"_s,
                                     u"Gearing"_s, u"Jetting"_s,    u"Weight Distribution"_s, u"General"_s};
        QTest::newRow("motorcycle: no aerodynamics, no weight distribution") << "mc" << bike;
        QTest::newRow("sidecar: no aerodynamics, no weight distribution") << "sidecar" << bike;
        QTest::newRow("kart: all eight") << "gokart" << fourWheels;
        QTest::newRow("car: all eight") << "car" << fourWheels;
    }
    void subPagesFollowTheVehicleType()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, tabs);
        // The all-categories factory makes the tab list depend only on the vehicle type, not on
        // which pages the standard factory registers.
        Fixture f(vehicle, AllCategoriesFactory());
        QCOMPARE(f.TabTexts(), tabs);
        QCOMPARE(f.page->Caption(), QStringLiteral("Setup"));
    }

    void programPagesShowTheirModels()
    {
        Fixture f;
        QVERIFY(f.EnginePage());
        QVERIFY(f.GearingPage());
        QVERIFY(f.JettingPage());
        // The pages edit the store's own models.
        f.EnginePage()->CylindersBox()->setCurrentIndex(3);
        QCOMPARE(f.Engine().Cylinders(), 4);
    }

    void categoryServedByTheStandInHasNoPage()
    {
        // An engine page asked for the tires: the tire category is no engine model, so no page.
        SetupPageFactory factory = SetupPageFactory::Standard();
        // PageFor<EngineSetup> only builds a page when the category's model is an EngineSetup. The
        // tires model is not, so no page is made and Tires is missing from the shown list.
        factory.Register(Id::Tires,
                         PageFor<EngineSetup>(Id::Tires, [](EngineSetup& m, const SetupPageContext& c) {
                             return new EngineSetupPage(&m, c.settings, c.parent);
                         }));
        Fixture f(QStringLiteral("mc"), std::move(factory));
        QVERIFY(!f.page->SubPage(Id::Tires));
        QCOMPARE(f.page->ShownCategories(),
                 (std::vector<Id>{Id::Suspension, Id::Engine, Id::Gearing, Id::Jetting, Id::General}));
    }

    void newVehicleBuildsThePagesAnew()
    {
        Fixture f(QStringLiteral("mc"), AllCategoriesFactory());
        f.page->ShowCategory(Id::Gearing);
        f.page->ApplyVehicleType(VehicleType::FromCodeText(QStringLiteral("car")));
        // Applying a vehicle type on the page also changes the store's vehicle.
        QCOMPARE(f.store.Environment().vehicle.CodeText(), QStringLiteral("car"));
        QVERIFY(f.page->SubPage(Id::Aerodynamics));
        QVERIFY(f.page->SubPage(Id::WeightDistr));
        // Gearing exists for both motorcycle and car, so it stays the showing category after the
        // rebuild.
        QCOMPARE(f.page->ShowingCategory(), std::optional<Id>(Id::Gearing));

        f.page->ShowCategory(Id::Aerodynamics);
        f.page->ApplyVehicleType(VehicleType::FromCodeText(QStringLiteral("sidecar")));
        QVERIFY(!f.page->SubPage(Id::Aerodynamics));
        QCOMPARE(f.page->ShowingCategory(), std::optional<Id>(Id::Tires)); // the first one is left
    }

    void captionsMarkTheChangedCategory_data()
    {
        // Chooses one of the three editing paths in the switch below, each on a different page.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("markedTab");
        QTest::newRow("engine field typed") << 0 << "Engine*";
        QTest::newRow("jetting cell edited") << 1 << "Jetting*";
        QTest::newRow("gear teeth typed") << 2 << "Gearing*";
    }
    void captionsMarkTheChangedCategory()
    {
        QFETCH(int, edit);
        QFETCH(QString, markedTab);
        Fixture f;
        // Counts CaptionChanged emissions. Typing "15" into the gearing field is two keystrokes,
        // yet only one emission is expected, so the signal fires on the change of state and not on
        // each edit.
        QSignalSpy captionChanged(f.page.get(), &SetupPage::CaptionChanged);
        switch (edit) {
        case 0:
            qobject_cast<QComboBox*>(f.EnginePage()->FieldWidget(QStringLiteral("bore")))
                ->setEditText(QStringLiteral("54"));
            break;
        case 1: {
            GroupedGridModel* m = f.JettingPage()->GridView()->GridModel();
            // Row 1 of the jetting grid is the main jet and column 1 the first cylinder; the save
            // test shows this as [cylinder_1] main_jet=185.
            QVERIFY(m->setData(m->index(m->ModelRow(1), 1), QStringLiteral("185")));
            break;
        }
        case 2: {
            // The field is found by object name. It gets focus first, because keyClicks goes to
            // the widget it is given.
            auto* teeth = f.GearingPage()->findChild<QLineEdit*>(QStringLiteral("CountershaftEdit"));
            QVERIFY(teeth);
            teeth->setFocus();
            QTest::keyClicks(teeth, QStringLiteral("15"));
            break;
        }
        }
        QCOMPARE(f.page->Caption(), QStringLiteral("Setup*"));
        QCOMPARE(captionChanged.count(), 1);
        QStringList expected;
        // Only the tab whose name plus "*" equals markedTab is starred. For "Gearing*" this gives
        // Tires, Suspension, Engine, Gearing*, Jetting, General.
        for (const char* base : {"Tires", "Suspension", "Engine", "Gearing", "Jetting", "General"}) {
            const QString tab = QString::fromLatin1(base);
            expected << (tab + QLatin1Char('*') == markedTab ? markedTab : tab);
        }
        QCOMPARE(f.TabTexts(), expected);

        // Clearing the flag on the store removes both the page's and the tab's marks, so the marks
        // follow the store's dirty state.
        f.store.ClearSetupIsDirty();
        QCOMPARE(f.page->Caption(), QStringLiteral("Setup"));
        QCOMPARE(f.TabTexts(), (QStringList{u"Tires"_s, u"Suspension"_s, u"Engine"_s, u"Gearing"_s,
                                            u"Jetting"_s, u"General"_s}));
        QCOMPARE(captionChanged.count(), 2);
    }

    void openedSetupLeavesNoMark()
    {
        Fixture f;
        // Index 1 is two cylinders. This makes the setup dirty before the open, so the test shows
        // that opening resets the marks.
        f.EnginePage()->CylindersBox()->setCurrentIndex(1);
        QVERIFY(f.store.OpenSetup(kData + QStringLiteral("/whole_mc.set")));
        QCOMPARE(f.page->Caption(), QStringLiteral("Setup"));
        QCOMPARE(f.TabTexts(), (QStringList{u"Tires"_s, u"Suspension"_s, u"Engine"_s, u"Gearing"_s,
                                            u"Jetting"_s, u"General"_s}));
    }

    // Built without Fixture so the page can sit in a tab widget and be hidden and shown by
    // switching tabs. addTab reparents the page, so the window deletes it before the store and
    // commands, which are declared earlier, are destroyed.
    void manageActionShownOnlyWithThePage()
    {
        test::FakePrompter prompter;
        test::FakeClock clock;
        SetupStore store{prompter, clock};
        SetupCommands commands{store, prompter, nullptr};
        QTabWidget window;
        auto* other = new QLabel(QStringLiteral("Tracks"));
        auto* page = new SetupPage(store, commands, nullptr, prompter, QString());
        window.addTab(other, QStringLiteral("Tracks"));
        window.addTab(page, QStringLiteral("Setup"));
        QAction* manage = page->ManagePartSetupsAction();
        QCOMPARE(manage->text(), QStringLiteral("Manage Part Setups"));
        window.show();
        // The first tab added becomes current, so the Setup page and its action start hidden.
        QVERIFY(!manage->isVisible()); // the first tab is showing
        window.setCurrentWidget(page);
        QVERIFY(manage->isVisible());
        window.setCurrentWidget(other);
        QVERIFY(!manage->isVisible());
    }

    void manageOpensTheShowingCategory_data()
    {
        QTest::addColumn<Id>("category");
        QTest::addColumn<QString>("caption");
        QTest::newRow("engine") << Id::Engine << "Manage Engine Setups";
        QTest::newRow("gearing") << Id::Gearing << "Manage Gearing Setups";
        QTest::newRow("jetting") << Id::Jetting << "Manage Jetting Setups";
    }
    void manageOpensTheShowingCategory()
    {
        QFETCH(Id, category);
        QFETCH(QString, caption);
        Fixture f;
        QStringList shown;
        // The runner replaces the modal dialog. It records the title, rejects, and returns
        // QDialog::Rejected, so nothing is changed.
        f.commands.SetDialogRunner([&](QDialog& d) {
            shown << d.windowTitle();
            d.reject();
            return d.result();
        });
        // The category showing when the action fires decides which manage dialog opens.
        f.page->ShowCategory(category);
        f.page->ManagePartSetupsAction()->trigger();
        QCOMPARE(shown, QStringList{caption});
    }

    void dynoWindowEditsGoIntoTheEngine_data()
    {
        // Written into the rpm of model row 0, the first dyno point. An empty value leaves the
        // table untouched.
        QTest::addColumn<QString>("typed"); // into row 1's rpm; empty: closed untouched
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("rpm1");
        QTest::newRow("rpm edited") << "9500" << true << "9500";
        QTest::newRow("closed without an edit") << "" << false << "9000";
        // Retyping the existing 9000 must leave the store clean, so an unchanged value does not
        // count as an edit.
        QTest::newRow("same value typed again") << "9000" << false << "9000";
    }
    void dynoWindowEditsGoIntoTheEngine()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        QFETCH(QString, rpm1);
        Fixture f(QStringLiteral("gokart"));
        QVERIFY(f.store.OpenSetup(kData + QStringLiteral("/pages/kart.set")));
        QStringList shownRpms;
        f.page->SetDialogRunner([&](QDialog& d) {
            // A reference dynamic_cast throws std::bad_cast if another dialog is run, so the test
            // fails loudly.
            auto& box = dynamic_cast<DynoBoxDialog&>(d);
            for (int row = 0; row < 4; ++row)
                shownRpms << box.TableModel()->index(row, DynoTableModel::RpmColumn).data().toString();
            if (!typed.isEmpty())
                box.TableModel()->setData(box.TableModel()->index(0, DynoTableModel::RpmColumn), typed);
            d.accept();
            return d.result();
        });
        f.EnginePage()->DynoDataButton()->click();
        // The kart fixture's first four points run from 9000 to 15000 rpm in steps of 2000.
        QCOMPARE(shownRpms, (QStringList{u"9000"_s, u"11000"_s, u"13000"_s, u"15000"_s}));
        QCOMPARE(f.Engine().DynoPoints()[0].rpm, rpm1);
        // The power of the edited point stays "22" in every row, so only the rpm cell is written.
        QCOMPARE(f.Engine().DynoPoints()[0].power, QStringLiteral("22"));
        QCOMPARE(f.store.IsSetupDirty(), changed);
        const QStringList tabs = f.TabTexts();
        // The regex finds the Engine tab with or without its star. value() returns an empty string
        // if no tab matches.
        QCOMPARE(tabs.value(tabs.indexOf(QRegularExpression(QStringLiteral("^Engine\\*?$")))),
                 changed ? QStringLiteral("Engine*") : QStringLiteral("Engine"));
        // The page's dyno table is 1-based against the engine's points: GetRpmStr(1) matches
        // DynoPoints()[0].
        QCOMPARE(f.page->Dyno().GetRpmStr(1), rpm1);
    }

    void openedSetupReachesTheDynoTable()
    {
        Fixture f(QStringLiteral("sidecar"));
        QVERIFY(f.store.OpenSetup(kData + QStringLiteral("/pages/sidecar.set")));
        // The sidecar fixture's third point reads 12000 rpm and 138 power.
        QCOMPARE(f.page->Dyno().GetRpmStr(3), QStringLiteral("12000"));
        QCOMPARE(f.page->Dyno().GetPowerStr(3), QStringLiteral("138"));
        // A setup of another vehicle is refused and leaves the table as it was.
        f.prompter.Expect(
            QStringLiteral("Vehicle types doesn't match!\nChange vehicle to motorcycle to open this setup."),
            PromptAnswer::Ok);
        // The prompter answers the vehicle-mismatch message. OpenSetup then returns false and the
        // dyno table keeps the sidecar values.
        QVERIFY(!f.store.OpenSetup(kData + QStringLiteral("/whole_mc.set")));
        QCOMPARE(f.page->Dyno().GetRpmStr(3), QStringLiteral("12000"));
    }

    void openCellEditorsAreWrittenBeforeSaving()
    {
        Fixture f;
        // A jetting cell (the page's own commit) ...
        GroupedGridView* jetting = f.JettingPage()->GridView();
        // The jetting tab is brought to the front before its cell editor is opened.
        f.page->ShowCategory(Id::Jetting);
        const QModelIndex mainJet = jetting->GridModel()->index(jetting->GridModel()->ModelRow(1), 1);
        jetting->setCurrentIndex(mainJet);
        jetting->edit(mainJet);
        auto* cell = qobject_cast<QComboBox*>(jetting->indexWidget(mainJet));
        QVERIFY(cell);
        cell->setEditText(QStringLiteral("185"));

        // ... and a gear symbol cell.
        f.page->ShowCategory(Id::Gearing);
        // Opens the gear-box symbol tables. The view is then found as the child whose model is
        // symbol table 0.
        f.GearingPage()->EditGearBoxSymbolsButtonClick();
        QTableView* symbols = nullptr;
        for (QTableView* view : f.GearingPage()->findChildren<QTableView*>()) {
            if (view->model() == f.GearingPage()->SymbolTable(0))
                symbols = view;
        }
        QVERIFY(symbols);
        // Row 0 of table 0 is saved as symbol_1 under [gear_1], so both counts become 1-based in
        // the file.
        const QModelIndex symbol = f.GearingPage()->SymbolTable(0)->CellIndex(0, int(SymbolColumn::Symbol));
        symbols->setCurrentIndex(symbol);
        symbols->edit(symbol);
        auto* symbolEditor = qobject_cast<QLineEdit*>(symbols->indexWidget(symbol));
        QVERIFY(symbolEditor);
        symbolEditor->setText(QStringLiteral("Close"));

        const QString saved = f.Saved();
        // The saved file uses CRLF line ends and ends each value with ";".
        QVERIFY2(saved.contains(QStringLiteral("[cylinder_1]\r\nmain_jet=185;\r\n")), qPrintable(saved));
        QVERIFY2(saved.contains(QStringLiteral("[gear_1]\r\nsymbol_1=Close;\r\n")), qPrintable(saved));
        // Saving closed both editors after writing their text.
        QVERIFY(!jetting->indexWidget(mainJet));
        QVERIFY(!symbols->indexWidget(symbol));
    }

    void eachVehicleWithItsFixture_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("file");
        // Cylinder count and engine id as the engine page's boxes show them; the engine id is
        // empty for the motorcycle and car fixtures.
        QTest::addColumn<QString>("cylinders");
        QTest::addColumn<QString>("engineId");
        QTest::newRow("motorcycle") << "mc"
                                    << "whole_mc.set"
                                    << "2"
                                    << "";
        QTest::newRow("kart") << "gokart"
                              << "pages/kart.set"
                              << "1"
                              << "X30 #2";
        QTest::newRow("car") << "car"
                             << "session_car.ses"
                             << "1"
                             << "";
        QTest::newRow("sidecar") << "sidecar"
                                 << "pages/sidecar.set"
                                 << "4"
                                 << "Inline four";
    }
    void eachVehicleWithItsFixture()
    {
        QFETCH(QString, vehicle);
        QFETCH(QString, file);
        QFETCH(QString, cylinders);
        QFETCH(QString, engineId);
        Fixture f(vehicle);
        QVERIFY(f.store.OpenSetup(kData + QLatin1Char('/') + file));
        // No prompt may be asked while opening, such as a vehicle-type mismatch.
        QCOMPARE(f.prompter.asked, QStringList());
        QCOMPARE(f.EnginePage()->CylindersBox()->currentText(), cylinders);
        QCOMPARE(
            qobject_cast<QComboBox*>(f.EnginePage()->FieldWidget(QStringLiteral("engine")))->currentText(),
            engineId);
        // The jetting grid has one value column per cylinder, so the sidecar's "4" means four
        // columns.
        QCOMPARE(f.JettingPage()->GridView()->GridModel()->ValueColumns(), cylinders.toInt());

        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        // Without the variable the test ends after its checks.
        if (shots.isEmpty())
            return;
        f.page->resize(1366, 700); // what a 1366x768 screen leaves below the window's bars
        for (int i = 0; i < f.page->SubPages()->count(); ++i) {
            f.page->SubPages()->setCurrentIndex(i);
            QCoreApplication::processEvents(); // the tab that came to the front lays out
            // Files are named setup_<vehicle>_<lowercased tab>.png, for example setup_car_weight
            // distribution.png.
            QVERIFY(f.page->grab().save(
                QStringLiteral("%1/setup_%2_%3.png")
                    .arg(QString::fromLocal8Bit(shots), vehicle, f.page->SubPages()->tabText(i).toLower())));
        }
    }
};

QTEST_MAIN(TestSetupPage)
#include "tst_setuppage.moc"
