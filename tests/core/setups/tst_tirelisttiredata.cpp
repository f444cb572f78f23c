// The tire setup against the real tire list: mileage and current circumference of the mounted tires
// found by the list's own ID rule, and a saved tire part setup that names the set of the mounted tires
// in the list, which is then saved with it.
#include "Fakes.h"
#include "core/setups/PartSetups.h"
#include "core/setups/SetupStore.h"
#include "core/setups/TireListTireData.h"
#include "core/setups/TireSetup.h"
#include "core/tires/TireList.h"
#include "core/tires/TireListFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace pw::test;

namespace {

const QString kQuestion =
    QStringLiteral("Current tire setup needs to be updated\nwith true mileage and/or circumference");

// A kart whose tire list is "mounted_kart.ini": f1 (120 km, 1372 mm), F1 (80 km, 1401.5 mm) and R9
// (15 km, a current circumference "worn", set "Spare").
struct Kart {
    QTemporaryDir data;
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock};
    TireList list;
    TireListTireData tires{list};

    Kart()
    {
        QDir().mkpath(data.filePath(QStringLiteral("Setups")));
        const QString file = data.filePath(TireListFileName(VehicleKind::Kart));
        QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/tires/mounted_kart.ini"), file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        list.SetFolder(data.path());
        list.OpenTireList(VehicleKind::Kart);
        store.SetDataFolder(data.path());
        store.SetVehicle(VehicleType::FromCodeText(QStringLiteral("gokart")));
        store.SetDistanceUnit(QStringLiteral("metres"));
        T().SetTireList(&tires);
    }
    TireSetup& T() { return *store.CategoryAs<TireSetup>(SetupCategoryId::Tires); }
    SetupGrid& Grid() { return T().FourWheels(); }
    bool Reconcile() { return T().HandleLoadedTireSetup(store.Environment().vehicle, false, prompter); }
};

} // namespace

class TestTireListTireData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reconcileWithTheList_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("gridMileage");
        QTest::addColumn<QString>("gridCircumference");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<QString>("circumference");
        QTest::newRow("exact ID") << "f1"
                                  << "100"
                                  << "1300" << true << "120"
                                  << "1372";
        QTest::newRow("the other case is another tire") << "F1"
                                                        << "100"
                                                        << "1300" << true << "80"
                                                        << "1401.5";
        QTest::newRow("blanks around the ID") << " F1 "
                                              << "100"
                                              << "1300" << true << "80"
                                              << "1401.5";
        QTest::newRow("case ignored when nothing else matches; a worn circumference not taken")
            << "r9"
            << "100"
            << "1300" << true << "15"
            << "1300";
        QTest::newRow("values as listed ask nothing") << "f1"
                                                      << "120"
                                                      << "1372" << false << "120"
                                                      << "1372";
        QTest::newRow("a tire not listed asks nothing") << "X1"
                                                        << "100"
                                                        << "1300" << false << "100"
                                                        << "1300";
    }
    void reconcileWithTheList()
    {
        QFETCH(QString, id);
        QFETCH(QString, gridMileage);
        QFETCH(QString, gridCircumference);
        QFETCH(bool, asked);
        QFETCH(QString, mileage);
        QFETCH(QString, circumference);
        Kart k;
        k.Grid().SetCell(TireSetup::kId, 2, id);
        k.Grid().SetCell(TireSetup::kMileage, 2, gridMileage);
        k.Grid().SetCell(TireSetup::kCircumference, 2, gridCircumference);
        if (asked)
            k.prompter.Expect(kQuestion, PromptAnswer::Ok);
        QCOMPARE(k.Reconcile(), asked);
        QCOMPARE(k.prompter.asked, asked ? QStringList{kQuestion} : QStringList());
        QCOMPARE(k.Grid().Cell(TireSetup::kMileage, 2), mileage);
        QCOMPARE(k.Grid().Cell(TireSetup::kCircumference, 2), circumference);
        QVERIFY(!k.list.IsDirty()); // reading the list changes nothing in it
    }

    // Saving the tire part setup "Rain" makes the mounted tires members of the set "Rain"; the list
    // counts as changed and keeps the set when saved.
    void savedPartSetupNamesTheSet()
    {
        Kart k;
        k.Grid().SetCell(TireSetup::kId, 0, QStringLiteral("f1"));
        k.Grid().SetCell(TireSetup::kId, 3, QStringLiteral(" F1 "));
        k.Grid().SetCell(TireSetup::kId, 1, QStringLiteral("X1"));
        PartSetups parts(k.store);
        ManagePartSetups save(parts, SetupCategoryId::Tires);
        save.SetComboText(QStringLiteral("Rain"));
        QCOMPARE(save.Save(), ManagePartSetups::Outcome::Ok);
        QCOMPARE(k.list.GetTireData(QStringLiteral("f1"), TireField::Set), QStringLiteral("Rain"));
        QCOMPARE(k.list.GetTireData(QStringLiteral("F1"), TireField::Set), QStringLiteral("Rain"));
        QCOMPARE(k.list.GetTireData(QStringLiteral("R9"), TireField::Set), QStringLiteral("Spare"));
        QVERIFY(k.list.IsDirty());

        k.list.SaveTireList(45'000.5);
        TireList reread(k.data.path());
        reread.OpenTireList(VehicleKind::Kart);
        QCOMPARE(reread.GetTireData(QStringLiteral("f1"), TireField::Set), QStringLiteral("Rain"));
        QCOMPARE(reread.GetTireData(QStringLiteral("R9"), TireField::Set), QStringLiteral("Spare"));
    }

    // The adapter reads the list it was given as it is now: after the vehicle type changed, the other
    // type's tires.
    void followsTheListsFile()
    {
        Kart k;
        QCOMPARE(k.tires.GetTireData(QStringLiteral("F1"), TireField::Mileage), QStringLiteral("80"));
        k.list.OpenTireList(VehicleKind::Car); // no file for cars: an empty list
        QVERIFY(!k.tires.GetTireData(QStringLiteral("F1"), TireField::Mileage));
        QVERIFY(!k.tires.SetTireData(QStringLiteral("F1"), TireField::Set, QStringLiteral("Rain")));
    }
};

QTEST_GUILESS_MAIN(TestTireListTireData)
#include "tst_tirelisttiredata.moc"
