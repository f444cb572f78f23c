// The tires of the current setup offscreen: the grid of each vehicle type, cells typed in miles
// reaching the file in kilometres, a refused number, the rows only the tire list fills, and "Update
// from tire database" offered and working only with a tire list.
#include "Fakes.h"
#include "core/setups/SetupStore.h"
#include "core/setups/TireSetup.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruComboBox.h"
#include "ui/setups/TireSetupPage.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// The wheels' headings, after the caption column.
QStringList ColumnHeaders(const QAbstractItemModel& model)
{
    // Starting at 1 leaves out the caption column, so a four-wheel grid yields four headings and a
    // sidecar grid three, compared whole against the wheel names in gridOfTheVehicle.
    QStringList out;
    for (int c = 1; c < model.columnCount(); ++c)
        out << model.headerData(c, Qt::Horizontal).toString();
    return out;
}

// The captions of the item rows.
QStringList RowCaptions(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString();
    return out;
}

// Tires by ID: mileage and current circumference.
class FakeTireList final : public ITireData {
public:
    // Keyed by tire ID; first holds the mileage text and second the circumference text, both
    // handed back exactly as stored.
    QHash<QString, std::pair<QString, QString>> tires;
    std::optional<QString> GetTireData(const QString& id, TireField field) const override
    {
        // An ID not in the hash yields no value at all, not an empty string.
        if (!tires.contains(id))
            return std::nullopt;
        // Indexing a const QHash returns a value; binding it to a const reference keeps that value
        // alive for the return below, and the contains check means the entry is there.
        const auto& t = tires[id];
        // Any field other than Mileage gets the circumference text.
        return field == TireField::Mileage ? t.first : t.second;
    }
    // Writes are refused with false; the tests here only read from the list.
    bool SetTireData(const QString&, TireField, const QString&) override { return false; }
};

// Members are built in declaration order, so the folder, prompter and clock exist before the store
// and settings that use them; destruction runs in reverse, so the page goes before the store it
// was given.
struct PageFixture {
    QTemporaryDir dir;
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock};
    // Combo-box history goes to an INI file inside this fixture's temporary folder, so recent
    // entries from one test never reach another.
    QSettings mru{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    FakeTireList list;
    std::unique_ptr<TireSetupPage> page;

    PageFixture(const QString& vehicle, bool miles, bool withList)
    {
        // Vehicle and unit are set before the page is built, so its first layout already shows
        // that grid and those unit headings.
        store.SetVehicle(VehicleType::FromCodeText(vehicle));
        // Anything but miles is passed as metres, which gives the km and mm headings.
        store.SetDistanceUnit(miles ? QStringLiteral("miles") : QStringLiteral("metres"));
        // The tire list is attached only on request; without it the update button stays hidden, as
        // updateFromTheTireList checks.
        if (withList)
            T().SetTireList(&list);
        page = std::make_unique<TireSetupPage>(store, &mru);
    }
    // Dereferences the store's tire category without a check, so it relies on CategoryAs returning
    // an object for Tires.
    TireSetup& T() { return *store.CategoryAs<TireSetup>(SetupCategoryId::Tires); }
    QByteArray Saved()
    {
        // Saves the tire category to a fixed file in the temporary folder and reads it back raw,
        // so tests can match exact bytes including CRLF line ends; an unreadable file gives an
        // empty array.
        const QString path = dir.filePath(QStringLiteral("zTireSetup Page.set"));
        store.SaveCategory(SetupCategoryId::Tires, path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestTireSetupPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a vehicle code and unit choice with the wheel headings and the row captions
    // expected for it.
    void gridOfTheVehicle_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        const QStringList car{u"ID"_s,         u"Pressure (cold)"_s, u"Compound"_s,           u"Brand"_s,
                              u"Dimensions"_s, u"Mileage [km]"_s,    u"Circumference [mm]"_s, u"Rotation"_s,
                              u"Wheel"_s};
        QTest::newRow("car") << "car" << false
                             << QStringList{u"Front left"_s, u"Front right"_s, u"Rear left"_s,
                                            u"Rear right"_s}
                             << car;
        // The kart row reuses the car captions, with index 5 (mileage) and index 6 (circumference)
        // switched to miles and inches.
        QStringList carMiles = car;
        carMiles[5] = QStringLiteral("Mileage [miles]");
        carMiles[6] = QStringLiteral("Circumference [in.]");
        QTest::newRow("kart in miles")
            << "gokart" << true
            << QStringList{u"Front left"_s, u"Front right"_s, u"Rear left"_s, u"Rear right"_s} << carMiles;
        // Two- and three-wheel grids have no circumference row, so Rotation moves up to index 6.
        const QStringList bike{u"ID"_s,         u"Pressure (cold)"_s, u"Compound"_s, u"Brand"_s,
                               u"Dimensions"_s, u"Mileage [km]"_s,    u"Rotation"_s, u"Wheel"_s};
        // The sidecar shares the motorcycle rows but gets a third wheel, Side.
        QTest::newRow("motorcycle") << "mc" << false << QStringList{u"Front"_s, u"Rear"_s} << bike;
        QTest::newRow("sidecar") << "sidecar" << false << QStringList{u"Front"_s, u"Rear"_s, u"Side"_s}
                                 << bike;
    }

    void gridOfTheVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(bool, miles);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        PageFixture f(vehicle, miles, false);
        QCOMPARE(ColumnHeaders(*f.page->Model()), columns);
        QCOMPARE(RowCaptions(*f.page->Model()), rows);
        // The view must display this very model, so that edits made through it reach the store.
        QCOMPARE(f.page->View()->model(), f.page->Model());
    }

    // The page follows a change of the vehicle type: the other grid, with its own values.
    void vehicleChanged()
    {
        PageFixture f(QStringLiteral("mc"), false, false);
        // Both grids are written before the switch: the bike ID B1 and car ID C1 show which grid
        // the page is displaying afterwards.
        f.T().TwoWheels().SetCell(TireSetup::kBikeId, 0, QStringLiteral("B1"));
        f.T().FourWheels().SetCell(TireSetup::kId, 0, QStringLiteral("C1"));
        QCOMPARE(f.page->Model()->CellIndex(TireSetup::kId, 0).data().toString(), QStringLiteral("B1"));
        f.store.SetVehicle(VehicleType::FromCodeText(QStringLiteral("car")));
        // ShowValues is called by hand after SetVehicle; the test relies on it to rebuild the
        // model for the new type.
        f.page->ShowValues();
        QCOMPARE(ColumnHeaders(*f.page->Model()),
                 (QStringList{u"Front left"_s, u"Front right"_s, u"Rear left"_s, u"Rear right"_s}));
        QCOMPARE(f.page->Model()->CellIndex(TireSetup::kId, 0).data().toString(), QStringLiteral("C1"));
        QVERIFY(
            f.page->Model()->setData(f.page->Model()->CellIndex(TireSetup::kWheel, 3), QStringLiteral("OZ")));
        // Writing wheel 3 of the car grid lands in FourWheels only; the bike grid's wheel cell
        // stays empty.
        QCOMPARE(f.T().FourWheels().Cell(TireSetup::kWheel, 3), QStringLiteral("OZ"));
        QCOMPARE(f.T().TwoWheels().Cell(TireSetup::kBikeWheel, 2), QString());
    }

    // The cell editors keep ten entries per row in the motorcycle grid, five in the car grid.
    void cellEditorLists_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<int>("limit");
        // The two- and three-wheel grids share the limit of 10, kart and car the limit of 5.
        QTest::newRow("motorcycle") << "mc" << 10;
        QTest::newRow("sidecar") << "sidecar" << 10;
        QTest::newRow("kart") << "gokart" << 5;
        QTest::newRow("car") << "car" << 5;
    }
    void cellEditorLists()
    {
        QFETCH(QString, vehicle);
        QFETCH(int, limit);
        PageFixture f(vehicle, false, false);
        // The page is shown so that edit() opens a real editor widget on the cell.
        f.page->show();
        GroupedGridView* view = f.page->View();
        const QModelIndex compound = f.page->Model()->CellIndex(TireSetup::kCompound, 1);
        view->setCurrentIndex(compound);
        view->edit(compound);
        // The editor is fetched as the index widget of the edited cell; a failed cast gives null
        // and stops the test here.
        auto* box = qobject_cast<TMRUComboBox*>(view->indexWidget(compound));
        QVERIFY(box);
        QCOMPARE(box->List().ListName(), QStringLiteral("TireCompoundKey"));
        QCOMPARE(box->List().Limit(), limit);
        box->setEditText(QStringLiteral("Soft"));
        // CommitEdits pushes the typed text into the model; before this call the store still holds
        // the old value.
        f.page->CommitEdits();
        // GridOf with the store's vehicle picks the grid the page is showing, so the same check
        // holds for every data row.
        QCOMPARE(f.T().GridOf(f.store.Environment().vehicle).Cell(TireSetup::kCompound, 1),
                 QStringLiteral("Soft"));
        // The newest history entry is written under key F0 of the list's group in the INI file.
        QCOMPARE(f.mru.value(QStringLiteral("MRU/TireCompoundKey/F0")).toString(), QStringLiteral("Soft"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Tires));
    }

    void milesTypedReachTheFileInKilometres()
    {
        PageFixture f(QStringLiteral("sidecar"), true, false);
        GroupedGridModel* model = f.page->Model();
        QVERIFY(model->setData(model->CellIndex(TireSetup::kBikeMileage, 2), QStringLiteral("100")));
        // The display role shows the typed 100 miles with three decimals, while the stored role
        // holds kilometres: 100 × 1.609344 = 160.9344, kept as 160.9.
        QCOMPARE(model->CellIndex(TireSetup::kBikeMileage, 2).data().toString(), QStringLiteral("100.000"));
        QCOMPARE(model->CellIndex(TireSetup::kBikeMileage, 2).data(GroupedGridModel::StoredRole).toString(),
                 QStringLiteral("160.9"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Tires));
        // Row index 2 is the side wheel, so the value goes to the side_tire section, ending with a
        // semicolon and CRLF.
        QVERIFY(f.Saved().contains("[side_tire]\r\nmileage=160.9;\r\n"));
    }

    void refusedNumber()
    {
        PageFixture f(QStringLiteral("mc"), false, false);
        GroupedGridModel* model = f.page->Model();
        // The prompter is told what to expect before setData, since the message is raised during
        // that call.
        f.prompter.Expect(u"Bad format, it must be a floating point value!"_s, PromptAnswer::Ok);
        QVERIFY(!model->setData(model->CellIndex(TireSetup::kBikePressureCold, 0), QStringLiteral("high")));
        QCOMPARE(f.prompter.asked, QStringList{u"Bad format, it must be a floating point value!"_s});
        // The refused text leaves the cell empty and the whole setup clean.
        QVERIFY(model->CellIndex(TireSetup::kBikePressureCold, 0).data().toString().isEmpty());
        QVERIFY(!f.store.IsSetupDirty());
    }

    void rowsTheTireListFills_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("editable");
        // Rows go in as int because a QTest data column needs a registered type.
        QTest::newRow("ID") << int(TireSetup::kId) << true;
        // Mileage and circumference are read-only even with no tire list attached.
        QTest::newRow("mileage") << int(TireSetup::kMileage) << false;
        QTest::newRow("circumference") << int(TireSetup::kCircumference) << false;
        QTest::newRow("wheel") << int(TireSetup::kWheel) << true;
    }

    void rowsTheTireListFills()
    {
        QFETCH(int, row);
        QFETCH(bool, editable);
        PageFixture f(QStringLiteral("car"), false, false);
        GroupedGridModel* model = f.page->Model();
        // Column 1 is the first wheel; the editable flag and whether a write is accepted must
        // agree.
        QCOMPARE(bool(model->flags(model->CellIndex(row, 1)) & Qt::ItemIsEditable), editable);
        // The same text 7 is tried on every row, so a refusal can only come from the row being
        // read-only.
        QCOMPARE(model->setData(model->CellIndex(row, 1), QStringLiteral("7")), editable);
    }

    void updateFromTheTireList_data()
    {
        QTest::addColumn<bool>("withList");
        QTest::addColumn<bool>("offered");
        QTest::newRow("with a tire list") << true << true;
        QTest::newRow("without one") << false << false;
    }

    void updateFromTheTireList()
    {
        QFETCH(bool, withList);
        QFETCH(bool, offered);
        PageFixture f(QStringLiteral("car"), false, withList);
        // isVisibleTo judges visibility relative to the page, which works while the page itself is
        // never shown.
        QCOMPARE(f.page->UpdateButton()->isVisibleTo(f.page.get()), offered);
        if (!offered)
            return;
        GroupedGridModel* model = f.page->Model();
        // ID R2 is set on wheel 3 before the entry goes into the fake list; the lookup happens
        // only at click time, so it finds it.
        QVERIFY(model->setData(model->CellIndex(TireSetup::kId, 3), QStringLiteral("R2")));
        f.list.tires.insert(QStringLiteral("R2"), {QStringLiteral("850"), QStringLiteral("1841")});
        // Exactly one confirmation is expected, and the update goes on after Ok.
        f.prompter.Expect(
            QStringLiteral("Current tire setup needs to be updated\nwith true mileage and/or circumference"),
            PromptAnswer::Ok);
        f.page->UpdateButton()->click();
        QCOMPARE(f.prompter.asked.size(), 1);
        // The list's values appear exactly as stored, 850 and 1841.
        QCOMPARE(model->CellIndex(TireSetup::kMileage, 3).data().toString(), QStringLiteral("850"));
        QCOMPARE(model->CellIndex(TireSetup::kCircumference, 3).data().toString(), QStringLiteral("1841"));
    }

    void fitsALaptopScreen_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::newRow("car") << "car";
        QTest::newRow("sidecar") << "sidecar";
    }

    // Every column and the update button are on the page at 1366 x 768.
    void fitsALaptopScreen()
    {
        QFETCH(QString, vehicle);
        // Miles and a tire list are both on, giving the unit headings in miles and a shown update
        // button.
        PageFixture f(vehicle, true, true);
        // The sample setup file is picked by vehicle, Car or Sidecar.
        QVERIFY(f.store.OpenCategory(SetupCategoryId::Tires,
                                     QStringLiteral(PW_TEST_DATA_DIR "/setups/tires/zTireSetup %1.set")
                                         .arg(vehicle == QLatin1String("car") ? u"Car"_s : u"Sidecar"_s)));
        f.page->resize(1366, 640);
        f.page->show();
        // Events are processed so the layout has sized the columns before they are measured.
        QApplication::processEvents();
        // A picture of the page is written for viewing; the test does not read it back.
        f.page->grab().save(QStringLiteral("/tmp/tire_setup_%1.png").arg(vehicle));
        GroupedGridView* view = f.page->View();
        // Every column, the caption column included, must be at least 70 pixels wide.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            QVERIFY(view->columnWidth(c) >= 70);
        // The button's rectangle, mapped into page coordinates, must lie wholly inside the page.
        const QRect button(f.page->UpdateButton()->mapTo(f.page.get(), QPoint(0, 0)),
                           f.page->UpdateButton()->size());
        QVERIFY(f.page->rect().contains(button));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order.
QTEST_MAIN(TestTireSetupPage)
#include "tst_tiresetuppage.moc"
