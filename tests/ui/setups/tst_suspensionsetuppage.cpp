// The "Suspension" page driven through its fields, check boxes and grid cells offscreen: the form of
// each vehicle type, typed values into the model and the file, sag typed in inches, symmetric editing
// and the monoshock columns of the car, the cell editors' remembered lists, and a page that fits a
// laptop screen.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/SetupStore.h"
#include "core/setups/SuspensionSetup.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruComboBox.h"
#include "ui/setups/CarSuspensionForm.h"
#include "ui/setups/SetupFieldBinder.h"
#include "ui/setups/SetupFieldGroups.h"
#include "ui/setups/SuspensionSetupPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Path of a named fixture in the suspension data folder.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/suspension/") + QString::fromUtf8(name);
}

// The headings of the value columns, after the caption column.
QStringList Headers(const QAbstractItemModel& model)
{
    // Starts at column 1 to skip the caption column. A four-wheel dampers grid gives FL, FR, RL,
    // RR.
    QStringList out;
    for (int c = 1; c < model.columnCount(); ++c)
        out << model.headerData(c, Qt::Horizontal).toString();
    return out;
}

// A store of one vehicle, a temporary registry and the page over them.
struct PageFixture {
    // dir is declared before mru, whose INI path lies inside it. The store is declared before the
    // page that edits it, and the page is destroyed first.
    QTemporaryDir dir;
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock};
    QSettings mru{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    std::unique_ptr<SuspensionSetupPage> page;

    explicit PageFixture(const QString& vehicle, bool miles = false)
    {
        // Vehicle and distance unit are set before the page is built. With miles the sag fields
        // show inches.
        store.SetVehicle(VehicleType::FromCodeText(vehicle));
        store.SetDistanceUnit(miles ? QStringLiteral("miles") : QStringLiteral("metres"));
        page = std::make_unique<SuspensionSetupPage>(store, &mru);
        // Lets the store commit the page's open editors before it writes; openEditorsAreSaved
        // relies on it.
        store.SetEditorCommitter([this] { page->CommitEdits(); });
    }
    // Dereferences without a check; every vehicle here has a suspension category.
    SuspensionSetup& S() { return *store.CategoryAs<SuspensionSetup>(SetupCategoryId::Suspension); }
    bool Open(const char* fixture)
    {
        // Reads only the suspension category from the fixture, not a whole setup.
        return store.OpenCategory(SetupCategoryId::Suspension, Fixture(fixture));
    }
    QWidget* Editor(SetupFieldBinder& binder, const char* section, const char* key)
    {
        const int field = binder.Fields().Find(QString::fromLatin1(section), QString::fromLatin1(key));
        // Find gives a negative index for an unknown section and key. The null result then fails
        // the caller's cast or QVERIFY.
        return field >= 0 ? binder.Editor(field) : nullptr;
    }
    // Types into a line edit or remembered-values box and leaves it with Enter.
    static void Type(QWidget* editor, const QString& text)
    {
        auto* box = qobject_cast<QComboBox*>(editor);
        QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(editor);
        // QVERIFY in a void helper only returns from the helper, so the calling test goes on.
        QVERIFY(edit);
        // Selecting everything first makes the typed text replace the old value instead of adding
        // to it. Return then commits the edit.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QByteArray Saved()
    {
        const QString path = dir.filePath(QStringLiteral("zSuspensionSetup Page.set"));
        store.SaveCategory(SetupCategoryId::Suspension, path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestSuspensionSetupPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formOfTheVehicle_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("sideWheel");
        QTest::newRow("motorcycle") << "mc"
                                    << "bike" << false;
        QTest::newRow("sidecar") << "sidecar"
                                 << "bike" << true;
        QTest::newRow("kart") << "gokart"
                              << "kart" << false;
        QTest::newRow("car") << "car"
                             << "car" << false;
    }

    void formOfTheVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(QString, form);
        QFETCH(bool, sideWheel);
        PageFixture f(vehicle);
        f.page->show();
        // The static_cast gives the conditional expression one common pointer type across the
        // three forms.
        QWidget* expected = form == QLatin1String("bike")   ? f.page->BikeForm()
                            : form == QLatin1String("kart") ? f.page->KartForm()
                                                            : static_cast<QWidget*>(f.page->CarForm());
        QCOMPARE(f.page->CurrentForm(), expected);
        QGroupBox* side = f.page->BikeGroups().Box("Side");
        QVERIFY(side);
        // isVisibleTo checks the Side group against the bike form itself, so it holds without the
        // page being shown. Only the sidecar shows it.
        QCOMPARE(side->isVisibleTo(f.page->BikeForm()), sideWheel);
    }

    // Sag typed in inches reaches the file in millimetres; the untouched rear sag keeps its text.
    void sagTypedInInches()
    {
        PageFixture f(QStringLiteral("mc"), true);
        QVERIFY(f.Open("zSuspensionSetup MC.set"));
        SetupFieldBinder& bike = f.page->BikeBinder();
        const int sag =
            bike.Fields().Find(QStringLiteral("suspension_front"), QStringLiteral("sag_no_rider"));
        QCOMPARE(bike.Label(sag)->text(), QStringLiteral("Sag without rider [in.]"));
        auto* edit = qobject_cast<QLineEdit*>(bike.Editor(sag));
        QCOMPARE(edit->text(), QStringLiteral("0.984"));
        QVERIFY(!f.store.IsSetupDirty());
        PageFixture::Type(edit, QStringLiteral("1"));
        // One inch is stored as 25.4 millimetres.
        QCOMPARE(bike.Fields().Value(sag), QStringLiteral("25.4"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Suspension));
        const QByteArray saved = f.Saved();
        QVERIFY(saved.contains("\r\nsag_no_rider=25.4;\r\n"));
        // The rear sag was not typed, so it keeps its text from the file.
        QVERIFY(saved.contains("\r\nsag_with_rider=31.75;\r\n"));
    }

    void fieldsAndShimStacksIntoTheFile()
    {
        PageFixture f(QStringLiteral("sidecar"));
        SetupFieldBinder& bike = f.page->BikeBinder();
        PageFixture::Type(f.Editor(bike, "suspension_rear", "shock_id"), QStringLiteral("TTX"));
        PageFixture::Type(f.Editor(bike, "suspension", "side_toein"), QStringLiteral("2"));
        auto* shims =
            qobject_cast<QPlainTextEdit*>(f.Editor(bike, "suspension_rear", "rebound_shim_stack_1"));
        QVERIFY(shims);
        shims->setFocus();
        QTest::keyClicks(shims, QStringLiteral("24x0.2"));
        QTest::keyClick(shims, Qt::Key_Return);
        QTest::keyClicks(shims, QStringLiteral("[suspension_front]"));
        const QByteArray saved = f.Saved();
        QVERIFY(saved.contains("[suspension]\r\nside_toein=2;\r\n"));
        QVERIFY(saved.contains(
            "[suspension_rear]\r\nshock_id=TTX;\r\nrebound_shim_stack_1=list_begin;\r\n24x0.2\r\n"
            "\\[suspension_front]\r\nrebound_shim_stack_1=list_end;\r\n"));
        // The box remembers what was typed.
        QCOMPARE(f.mru.value(QStringLiteral("MRU/MCRearShockID/F0")).toString(), QStringLiteral("TTX"));
    }

    void valuesShownAfterReading()
    {
        PageFixture f(QStringLiteral("mc"));
        QVERIFY(f.Open("zSuspensionSetup MC.set"));
        SetupFieldBinder& bike = f.page->BikeBinder();
        QCOMPARE(qobject_cast<QComboBox*>(f.Editor(bike, "suspension_front", "fork_id"))->currentText(),
                 QStringLiteral("WP 48"));
        // On reading, the bracketed line comes back as a plain line of the shim text.
        QCOMPARE(qobject_cast<QPlainTextEdit*>(f.Editor(bike, "suspension_front", "compression_shim_stack_1"))
                     ->toPlainText(),
                 QStringLiteral("30x0.15\n[suspension_rear]\n28x0.10"));
        // Showing values is no edit.
        QVERIFY(!f.store.IsSetupDirty());
    }

    void kartFields()
    {
        PageFixture f(QStringLiteral("gokart"));
        PageFixture::Type(f.Editor(f.page->KartBinder(), "suspension_rear", "kart_rr_camber"),
                          QStringLiteral("-0.5"));
        QVERIFY(f.Saved().contains("[suspension_rear]\r\nkart_rr_camber=-0.5;\r\n"));
    }

    void carSymmetricEditing()
    {
        PageFixture f(QStringLiteral("car"));
        CarSuspensionForm* car = f.page->CarForm();
        // The click sets the model's symmetric flag. After it, an edit in column 0 (FL) is copied
        // to column 1 (FR) but not to column 2 (RL).
        car->SymmetricBox()->click();
        QVERIFY(f.S().SymmetricEditing());
        GroupedGridModel* angles = car->AnglesModel();
        QVERIFY(angles->setData(angles->CellIndex(0, 0), QStringLiteral("-1.5")));
        QCOMPARE(angles->CellIndex(0, 1).data().toString(), QStringLiteral("-1.5"));
        QVERIFY(angles->CellIndex(0, 2).data().toString().isEmpty());
        const QByteArray saved = f.Saved();
        QVERIFY(saved.contains("car_susp_symmetric=true;"));
        QVERIFY(saved.contains("[front_left_susp]\r\ncamber=-1.5;\r\n"));
        QVERIFY(saved.contains("[front_right_susp]\r\ncamber=-1.5;\r\n"));
    }

    void monoshockColumns()
    {
        PageFixture f(QStringLiteral("car"));
        CarSuspensionForm* car = f.page->CarForm();
        QCOMPARE(Headers(*car->DampersModel()), (QStringList{u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s}));
        // Monoshock merges the two front columns into one "Front" column, leaving three. Toggling
        // it marks the category dirty.
        car->MonoshockBox()->click();
        QCOMPARE(Headers(*car->DampersModel()), (QStringList{u"Front"_s, u"RL"_s, u"RR"_s}));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Suspension));
        GroupedGridModel* dampers = car->DampersModel();
        QVERIFY(
            dampers->setData(dampers->CellIndex(0, SuspensionSetup::kMonoshockColumn), QStringLiteral("80")));
        // Row 0 of the dampers grid is the spring, saved under [front_susp] while monoshock is on.
        QVERIFY(f.Saved().contains("[front_susp]\r\nspring=80;\r\n"));
        car->MonoshockBox()->click();
        QCOMPARE(Headers(*car->DampersModel()), (QStringList{u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s}));
    }

    // The cell editor offers the row's own list (five entries) and remembers what was entered there.
    void cellEditorOfTheRow()
    {
        PageFixture f(QStringLiteral("car"));
        f.page->resize(1200, 700);
        f.page->show();
        GroupedGridView* view = f.page->CarForm()->DampersView();
        // Row 1, column 3 is the spring preload of the fourth column, so the editor uses the
        // preload list.
        const QModelIndex preload = view->GridModel()->CellIndex(1, 3);
        view->setCurrentIndex(preload);
        view->edit(preload);
        auto* box = view->findChild<TMRUComboBox*>();
        QVERIFY(box);
        QCOMPARE(box->List().ListName(), QStringLiteral("SpringPreloadKey"));
        QCOMPARE(box->List().Limit(), 5); // the car's grids keep five entries per row
        box->setEditText(QStringLiteral("12 mm"));
        // Committing writes the cell and puts the entry into the list's F0 slot.
        view->CommitEditor();
        QCOMPARE(preload.data().toString(), QStringLiteral("12 mm"));
        QCOMPARE(f.mru.value(QStringLiteral("MRU/SpringPreloadKey/F0")).toString(), QStringLiteral("12 mm"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Suspension));
    }

    // Tab in an open cell editor writes the cell and goes on editing in the next one.
    void tabGoesOnEditing()
    {
        PageFixture f(QStringLiteral("car"));
        f.page->show();
        // Activating the window gives the editor keyboard focus, so the Tab key reaches it through
        // focusWidget().
        QApplication::setActiveWindow(f.page.get());
        GroupedGridView* view = f.page->CarForm()->AnglesView();
        const QModelIndex camber = view->GridModel()->CellIndex(0, 0);
        view->setCurrentIndex(camber);
        view->edit(camber);
        auto* box = view->findChild<TMRUComboBox*>();
        QVERIFY(box);
        box->setEditText(QStringLiteral("-2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(camber.data().toString(), QStringLiteral("-2"));
        // Tab moves from column 0 to column 1 and opens an editor there.
        QCOMPARE(view->currentIndex(), view->GridModel()->CellIndex(0, 1));
        QVERIFY(view->IsEditing());
    }

    // An editor still open when the setup is saved is written first.
    void openEditorsAreSaved()
    {
        PageFixture f(QStringLiteral("car"));
        f.page->show();
        GroupedGridView* view = f.page->CarForm()->AnglesView();
        // Row 1, column 3 of the angles grid is the caster of the rear-right wheel, saved under
        // [rear_right_susp].
        const QModelIndex caster = view->GridModel()->CellIndex(1, 3);
        view->setCurrentIndex(caster);
        view->edit(caster);
        view->findChild<TMRUComboBox*>()->setEditText(QStringLiteral("6"));
        auto* brakeBias =
            qobject_cast<QLineEdit*>(f.page->CarForm()->Binder().Editor(SuspensionSetup::kFrontBrakeBias));
        // setText sends no Return. The brake bias still reaches the file because the store commits
        // open editors before saving.
        brakeBias->setText(QStringLiteral("57"));
        QVERIFY(f.Saved().contains("[rear_right_susp]\r\ncaster=6;\r\n"));
        QVERIFY(f.Saved().contains("f_brakebias=57;"));
    }

    // At 1366 x 768 every field of the form is on the page and wide enough to read.
    void fitsALaptopScreen_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("motorcycle") << "mc"
                                    << "zSuspensionSetup MC.set";
        QTest::newRow("sidecar") << "sidecar"
                                 << "zSuspensionSetup Sidecar flat.set";
        QTest::newRow("kart") << "gokart"
                              << "zSuspensionSetup Kart.set";
        QTest::newRow("car") << "car"
                             << "zSuspensionSetup Car.set";
    }

    void fitsALaptopScreen()
    {
        QFETCH(QString, vehicle);
        QFETCH(QString, fixture);
        PageFixture f(vehicle, true);
        QVERIFY(f.Open(qPrintable(fixture)));
        // The file is written with no check on the result, so a failed write does not fail the
        // test.
        f.page->resize(1366, 640);
        f.page->show();
        QApplication::processEvents();
        f.page->grab().save(QStringLiteral("/tmp/suspension_setup_%1.png").arg(vehicle));
        QWidget* form = f.page->CurrentForm();
        const QList<QWidget*> editors = form->findChildren<QWidget*>();
        int checked = 0;
        for (QWidget* w : editors) {
            // Only visible line edits and plain-text edits are checked. Combo boxes count through
            // their inner line edits.
            if (!w->isVisibleTo(form) || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)))
                continue;
            const QRect r(w->mapTo(f.page.get(), QPoint(0, 0)), w->size());
            // An unnamed widget, such as a combo box's inner line edit, is reported by its
            // parent's object name.
            const QString name =
                w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName();
            // Each editor must lie inside the page's width and be at least 60 pixels wide.
            QVERIFY2(r.left() >= 0 && r.right() <= f.page->width(), qPrintable(name));
            QVERIFY2(w->width() >= 60, qPrintable(name));
            ++checked;
        }
        // Makes sure at least one editor was found, so the loop cannot pass with nothing checked.
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(TestSuspensionSetupPage)
#include "tst_suspensionsetuppage.moc"
