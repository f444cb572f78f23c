// The tire setup: the wheel grids of every vehicle type, the earlier flat layout read into both
// grids, mileage and circumference shown in miles and inches while the file keeps what it holds, the
// number rule of the two-wheel grid, and the reconciliation with the tire list after a part setup is
// loaded or saved.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"
#include "core/setups/PartSetups.h"
#include "core/setups/SetupStore.h"
#include "core/setups/TireSetup.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

// Registers PromptAnswer with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH in reconcileWithTheTireList.
Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

// Joins a fixture name onto the tires folder of the test data; PW_TEST_DATA_DIR is pasted into the
// literal at compile time, so it must expand to a string literal.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/tires/") + name;
}

// Drops everything up to and including the first newline, so saved output is compared without its
// first line; with no newline, indexOf gives -1 and mid(0) returns the bytes whole.
QByteArray AfterBanner(const QByteArray& bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// The tire list: tires by ID with mileage, current circumference and set.
class FakeTireList final : public ITireData {
public:
    // One listed tire, each value held as the text the list gives back.
    struct Tire {
        QString mileage;
        QString circumference;
        QString set;
    };
    // Keyed by the exact ID; in reconcileWithTheTireList the grid holds " T1 " while the key is
    // "T1", so a match there depends on the ID being trimmed before lookup.
    QHash<QString, Tire> tires;

    // An unknown ID gives nullopt, which tells an unlisted tire from a listed one with an empty
    // value; fields other than the three mapped give an empty string.
    std::optional<QString> GetTireData(const QString& id, TireField field) const override
    {
        const auto it = tires.constFind(id);
        if (it == tires.constEnd())
            return std::nullopt;
        switch (field) {
        case TireField::Mileage:
            return it->mileage;
        case TireField::CircCurr:
            return it->circumference;
        case TireField::Set:
            return it->set;
        default:
            return QString();
        }
    }
    // Only the Set field can be written: an unknown ID or any other field returns false and leaves
    // the list untouched, and partSetups reads the set names afterwards to see which tires were
    // named.
    bool SetTireData(const QString& id, TireField field, const QString& value) override
    {
        const auto it = tires.find(id);
        if (it == tires.end() || field != TireField::Set)
            return false;
        it->set = value;
        return true;
    }
};

// One store with its fakes, wired for one vehicle; the prompter and clock are declared before the
// store because members are built in declaration order and the store is constructed from them.
struct Setup {
    FakePrompter prompter;
    FakeClock clock;
    StrictSink sink;
    SetupStore store{prompter, clock};
    FakeTireList list;

    // The vehicle comes from its code text ("car", "mc", "sidecar"), and miles switches the
    // distance unit between "miles" and "metres", which decides how grid lengths are shown and
    // typed.
    explicit Setup(const QString& vehicle, bool miles = false)
    {
        store.SetVehicle(VehicleType::FromCodeText(vehicle));
        store.SetDistanceUnit(miles ? QStringLiteral("miles") : QStringLiteral("metres"));
        store.SetMessageSink(&sink);
        // The tire list is attached after the vehicle and unit are set; T() assumes the store
        // holds a Tires category.
        T().SetTireList(&list);
    }
    // Dereferences the CategoryAs result without a null check, so every test relies on the Tires
    // category being present.
    TireSetup& T() { return *store.CategoryAs<TireSetup>(SetupCategoryId::Tires); }
    const VehicleType& Vehicle() const { return store.Environment().vehicle; }
    // The grid TireSetup picks for the vehicle set in the constructor.
    SetupGrid& Grid() { return T().GridOf(Vehicle()); }
    bool Open(const QString& fixture) { return store.OpenCategory(SetupCategoryId::Tires, Fixture(fixture)); }
    // Feeds in-memory bytes through a TTxtParser and passes it with an empty path, so a layout can
    // be tried without a fixture file.
    bool OpenText(const QByteArray& bytes)
    {
        TTxtParser r;
        r.OpenText(bytes);
        return store.OpenCategory(SetupCategoryId::Tires, {}, &r);
    }
    // Saves into a temporary folder and reads the file back before returning, because the folder
    // is removed when dir goes out of scope; an unreadable file gives an empty array, and the
    // first line is dropped.
    QByteArray Saved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zTireSetup x.set"));
        store.SaveCategory(SetupCategoryId::Tires, path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? AfterBanner(f.readAll()) : QByteArray();
    }
};

} // namespace

class TestTireSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 1609 km are 1000 miles; the file keeps its kilometres.
    void lengthsShownInMiles_data()
    {
        // Each row names a grid row, the kilometre or millimetre text held, the text shown in
        // miles mode and the caption shown then.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("caption");
        // 1609 km shows as 1000.000 miles with three decimals; 1850.5 mm of circumference shows as
        // 72.854 in., that is 1850.5 / 25.4.
        QTest::newRow("mileage") << int(TireSetup::kMileage) << "1609"
                                 << "1000.000"
                                 << "Mileage [miles]";
        QTest::newRow("circumference") << int(TireSetup::kCircumference) << "1850.5"
                                       << "72.854"
                                       << "Circumference [in.]";
    }

    void lengthsShownInMiles()
    {
        QFETCH(int, row);
        QFETCH(QString, metric);
        QFETCH(QString, miles);
        QFETCH(QString, caption);
        // Miles on, so Shown and Caption can be asked for either unit from the same setup.
        Setup s(QStringLiteral("car"), true);
        QVERIFY(s.Open(QStringLiteral("zTireSetup Car flat.set")));
        // With the flag false, Shown gives the held text unchanged; with it true, the converted
        // one.
        QCOMPARE(s.Grid().Shown(row, 0, false), metric);
        QCOMPARE(s.Grid().Shown(row, 0, true), miles);
        QCOMPARE(s.Grid().Caption(row, true), caption);
        // The saved line is the row's key and the held metric text between CRLF line ends, showing
        // that the file keeps kilometres and millimetres even in miles mode.
        const QByteArray line =
            QByteArray("\r\n") + s.Grid().RowInfo(row).key + '=' + metric.toLatin1() + ";\r\n";
        QVERIFY(s.Saved().contains(line));
    }

    void typedMilesAreStoredInKilometres()
    {
        Setup s(QStringLiteral("mc"), true);
        // Typed in miles, 100 is stored as 160.9, the same factor that turns 1609 into 1000.000 in
        // lengthsShownInMiles.
        QVERIFY(s.T().EditCell(false, TireSetup::kBikeMileage, 1, QStringLiteral("100"), true));
        QCOMPARE(s.Grid().Cell(TireSetup::kBikeMileage, 1), QStringLiteral("160.9"));
        // Retyping 100.000, the value as it is now shown, is expected to report no change.
        QVERIFY(!s.T().EditCell(false, TireSetup::kBikeMileage, 1, QStringLiteral("100.000"), true));
    }

    // Both flat fixtures fill the four-wheel and the two-wheel grid whatever the vehicle, so
    // fourWheels picks the grid to read, not the vehicle's own one.
    void flatLayoutIntoBothGrids_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("fourWheels");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        const QString car = QStringLiteral("zTireSetup Car flat.set");
        QTest::newRow("car: front left ID") << car << "car" << true << int(TireSetup::kId) << 0 << "F1";
        // The decimal comma of "1,9" is kept exactly as the file has it.
        QTest::newRow("car: front left cold pressure")
            << car << "car" << true << int(TireSetup::kPressureCold) << 0 << "1,9";
        QTest::newRow("car: rear right rotation")
            << car << "car" << true << int(TireSetup::kRotation) << 3 << "reversed";
        QTest::newRow("car: the two-wheel grid too")
            << car << "car" << false << int(TireSetup::kBikeId) << 0 << "B1";
        // Column 2 of the two-wheel grid holds the side wheel, filled even when a car file is
        // read.
        QTest::newRow("car: the side wheel too")
            << car << "car" << false << int(TireSetup::kBikeWheel) << 2 << "spoked";
        const QString mc = QStringLiteral("zTireSetup MC flat.set");
        QTest::newRow("mc: front mileage")
            << mc << "mc" << false << int(TireSetup::kBikeMileage) << 0 << "804.5";
        QTest::newRow("mc: rear wheel")
            << mc << "mc" << false << int(TireSetup::kBikeWheel) << 1 << "Marchesini";
        QTest::newRow("mc: the four-wheel grid too")
            << mc << "mc" << true << int(TireSetup::kId) << 0 << "F1";
    }

    void flatLayoutIntoBothGrids()
    {
        QFETCH(QString, file);
        QFETCH(QString, vehicle);
        QFETCH(bool, fourWheels);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        Setup s(vehicle);
        QVERIFY(s.Open(file));
        const SetupGrid& grid = fourWheels ? s.T().FourWheels() : s.T().TwoWheels();
        QCOMPARE(grid.Cell(row, column), expected);
        // The StrictSink stays empty: reading the flat layout must post no message.
        QVERIFY(s.sink.Empty());
    }

    // Once a current-layout section such as [rear_tire] is present, every flat [tires] key is
    // ignored, even the front ID and rear brand that the new section does not set.
    void currentLayoutHidesTheFlatOne()
    {
        Setup s(QStringLiteral("mc"));
        QVERIFY(s.OpenText("[tires]\r\nid_front=OLD;\r\nbrand_rear=Old;\r\n[rear_tire]\r\nid=NEW;\r\n"));
        QVERIFY(s.Grid().Cell(TireSetup::kBikeId, 0).isEmpty());
        QVERIFY(s.Grid().Cell(TireSetup::kBikeBrand, 1).isEmpty());
        QCOMPARE(s.Grid().Cell(TireSetup::kBikeId, 1), QStringLiteral("NEW"));
    }

    // A motorcycle has no side wheel: its section is neither read nor written.
    void wheelsOfTheVehicle_data()
    {
        // Both rows read the same sidecar fixture; only the vehicle decides how many wheel IDs
        // count as mounted.
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("mounted");
        QTest::newRow("motorcycle") << "mc" << QStringList{u"S1"_s, u"S2"_s};
        QTest::newRow("sidecar") << "sidecar" << QStringList{u"S1"_s, u"S2"_s, u"S3"_s};
    }

    void wheelsOfTheVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, mounted);
        Setup s(vehicle);
        // The file is opened through a parser handed to OpenCategory, the same route OpenText
        // uses.
        TTxtParser r;
        QVERIFY(r.OpenFile(Fixture(QStringLiteral("zTireSetup Sidecar.set"))));
        QVERIFY(s.store.OpenCategory(SetupCategoryId::Tires, {}, &r));
        QCOMPARE(s.T().MountedTireIds(s.Vehicle()), mounted);
        // The side section is expected in the save only when the vehicle has three mounted wheels.
        QCOMPARE(s.Saved().contains("[side_tire]"), mounted.size() == 3);
    }

    void cellRules_data()
    {
        // An empty error means no PwError is thrown; stored is the cell text afterwards, starting
        // from "2.0".
        QTest::addColumn<bool>("fourWheels");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("stored");
        const QString bad = QStringLiteral("Bad format, it must be a floating point value!");
        // On the two-wheel grid, pressure and mileage must parse as floats; a decimal comma is
        // accepted and an empty text clears the cell, while compound takes any text.
        QTest::newRow("bike pressure: letters refused")
            << false << int(TireSetup::kBikePressureCold) << "high" << bad << "2.0";
        QTest::newRow("bike pressure: decimal comma") << false << int(TireSetup::kBikePressureCold) << "2,1"
                                                      << ""
                                                      << "2,1";
        QTest::newRow("bike pressure: emptied") << false << int(TireSetup::kBikePressureCold) << ""
                                                << ""
                                                << "";
        QTest::newRow("bike mileage: letters refused")
            << false << int(TireSetup::kBikeMileage) << "new" << bad << "2.0";
        QTest::newRow("bike compound: any text") << false << int(TireSetup::kBikeCompound) << "soft"
                                                 << ""
                                                 << "soft";
        // On the four-wheel grid, cold pressure takes any text, while mileage and circumference
        // cannot be edited: the edit is ignored without an error and "2.0" stays.
        QTest::newRow("car pressure: any text") << true << int(TireSetup::kPressureCold) << "high"
                                                << ""
                                                << "high";
        QTest::newRow("car mileage: not editable") << true << int(TireSetup::kMileage) << "5"
                                                   << ""
                                                   << "2.0";
        QTest::newRow("car circumference: not editable") << true << int(TireSetup::kCircumference) << "5"
                                                         << ""
                                                         << "2.0";
    }

    void cellRules()
    {
        QFETCH(bool, fourWheels);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, stored);
        // car is used for the four-wheel rules and mc for the two-wheel ones.
        Setup s(fourWheels ? QStringLiteral("car") : QStringLiteral("mc"));
        SetupGrid& grid = fourWheels ? s.T().FourWheels() : s.T().TwoWheels();
        // Presetting each cell to "2.0" makes a refused or ignored edit show up as an unchanged
        // cell.
        grid.SetCell(row, 0, QStringLiteral("2.0"));
        QString caught;
        try {
            // Edited with miles off, so no conversion applies; the return value is not checked,
            // only the thrown message and the cell.
            s.T().EditCell(fourWheels, row, 0, typed, false);
        } catch (const PwError& e) {
            caught = e.Message();
        }
        QCOMPARE(caught, error);
        QCOMPARE(grid.Cell(row, 0), stored);
    }

    void reconcileWithTheTireList_data()
    {
        // Each row puts one tire in the grid and in the list, then checks what
        // HandleLoadedTireSetup asks, what it takes and whether the category becomes dirty.
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("gridMileage");
        QTest::addColumn<QString>("gridCircumference");
        QTest::addColumn<QString>("listMileage");
        QTest::addColumn<QString>("listCircumference");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<QString>("circumference");
        // The four-wheel question mentions circumference; the two-wheel one asks about mileage
        // only.
        const QString car =
            QStringLiteral("Current tire setup needs to be updated\nwith true mileage and/or circumference");
        const QString bike = QStringLiteral("Current tire setup needs to be updated\nwith true mileage");
        QTest::newRow("car: the list's mileage taken on OK") << "car" << false << "1200"
                                                             << "1850"
                                                             << "1234"
                                                             << "1850" << PromptAnswer::Ok << car << "1234"
                                                             << "1850";
        QTest::newRow("car: Cancel keeps the grid") << "car" << false << "1200"
                                                    << "1850"
                                                    << "1234"
                                                    << "1850" << PromptAnswer::Cancel << car << "1200"
                                                    << "1850";
        // A difference in circumference alone still asks, and OK takes 1847.5.
        QTest::newRow("car: the circumference alone differs") << "car" << false << "1234"
                                                              << "1850"
                                                              << "1234"
                                                              << "1847.5" << PromptAnswer::Ok << car << "1234"
                                                              << "1847.5";
        // A listed circumference that is no number is skipped, while the mileage is still taken.
        QTest::newRow("car: a circumference that is no number is not taken")
            << "car" << false << "1200"
            << "1850"
            << "1234"
            << "worn" << PromptAnswer::Ok << car << "1234"
            << "1850";
        QTest::newRow("car: equal values ask nothing") << "car" << false << "1234"
                                                       << "1850"
                                                       << "1234"
                                                       << "1850" << PromptAnswer::Ok << ""
                                                       << "1234"
                                                       << "1850";
        // 1609.0004 and 1609 both show as 1000.000 miles, so in miles mode they count as equal and
        // nothing is asked.
        QTest::newRow("car: equal as shown in miles ask nothing") << "car" << true << "1609.0004"
                                                                  << "1850"
                                                                  << "1609"
                                                                  << "1850" << PromptAnswer::Ok << ""
                                                                  << "1609.0004"
                                                                  << "1850";
        // The list's 1610 is taken as it stands, in kilometres, not read as miles.
        QTest::newRow("car: taken in kilometres as the list has them")
            << "car" << true << "1000"
            << ""
            << "1610"
            << "" << PromptAnswer::Ok << car << "1610"
            << "";
        // Two-wheel vehicles ignore the list's circumference, so a listed 1850 changes nothing
        // there.
        QTest::newRow("motorcycle: mileage only") << "mc" << false << "1200"
                                                  << ""
                                                  << "1234"
                                                  << "1850" << PromptAnswer::Ok << bike << "1234"
                                                  << "";
        QTest::newRow("sidecar: mileage only") << "sidecar" << false << "10"
                                               << ""
                                               << "11"
                                               << "" << PromptAnswer::Ok << bike << "11"
                                               << "";
    }

    void reconcileWithTheTireList()
    {
        QFETCH(QString, vehicle);
        QFETCH(bool, miles);
        QFETCH(QString, gridMileage);
        QFETCH(QString, gridCircumference);
        QFETCH(QString, listMileage);
        QFETCH(QString, listCircumference);
        QFETCH(PromptAnswer, answer);
        QFETCH(QString, question);
        QFETCH(QString, mileage);
        QFETCH(QString, circumference);
        Setup s(vehicle, miles);
        // The mileage row depends on which grid the vehicle uses.
        const bool four = TireSetup::UsesFourWheelGrid(s.Vehicle());
        const int mileageRow = four ? int(TireSetup::kMileage) : int(TireSetup::kBikeMileage);
        // The tire sits on the last wheel of the vehicle; the other wheels carry unknown tires.
        const int wheel = TireSetup::WheelCount(s.Vehicle()) - 1;
        SetupGrid& grid = s.Grid();
        // Wheel 0 carries an ID missing from the list, with mileage 5; the check at the end shows
        // that an unlisted tire is left alone.
        grid.SetCell(TireSetup::kId, 0, QStringLiteral("NOT LISTED"));
        grid.SetCell(mileageRow, 0, QStringLiteral("5"));
        // Spaces surround the ID here, while the list key is plain "T1".
        grid.SetCell(TireSetup::kId, wheel, QStringLiteral(" T1 "));
        grid.SetCell(mileageRow, wheel, gridMileage);
        // Only the four-wheel grid has a circumference row.
        if (four)
            grid.SetCell(TireSetup::kCircumference, wheel, gridCircumference);
        s.list.tires.insert(QStringLiteral("T1"), {listMileage, listCircumference, {}});
        // The prompter expects the question only when one should be asked; asked records every
        // question actually put.
        if (!question.isEmpty())
            s.prompter.Expect(question, answer);
        const bool taken = s.T().HandleLoadedTireSetup(s.Vehicle(), miles, s.prompter);
        QCOMPARE(s.prompter.asked, question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(grid.Cell(mileageRow, wheel), mileage);
        if (four)
            QCOMPARE(grid.Cell(TireSetup::kCircumference, wheel), circumference);
        QCOMPARE(grid.Cell(mileageRow, 0), QStringLiteral("5"));
        // The method returns true only after a question answered OK, and the Tires category is
        // dirty exactly then.
        QCOMPARE(taken, !question.isEmpty() && answer == PromptAnswer::Ok);
        QCOMPARE(s.store.IsCategoryDirty(SetupCategoryId::Tires), taken);
    }

    void withoutATireListNothingIsAsked()
    {
        Setup s(QStringLiteral("car"));
        // With the list detached, the method returns false and asks nothing, even with an ID in
        // the grid.
        s.T().SetTireList(nullptr);
        s.Grid().SetCell(TireSetup::kId, 0, QStringLiteral("T1"));
        QVERIFY(!s.T().HandleLoadedTireSetup(s.Vehicle(), false, s.prompter));
        QVERIFY(s.prompter.asked.isEmpty());
    }

    // Through the "Manage Tires Setups" dialog: loading reconciles, saving names the mounted tires' set.
    void partSetups()
    {
        // The fixture is copied under Setups as "zTireSetup Slicks.set", so the name Slicks in the
        // combo box finds it in this data folder.
        QTemporaryDir data;
        QDir().mkpath(data.filePath(QStringLiteral("Setups")));
        QVERIFY(QFile::copy(Fixture(QStringLiteral("zTireSetup Car.set")),
                            data.filePath(QStringLiteral("Setups/zTireSetup Slicks.set"))));
        Setup s(QStringLiteral("car"));
        s.store.SetDataFolder(data.path());
        // F1's listed mileage 1700 is what the load is expected to take into wheel 0; X9 already
        // carries the set Spare.
        s.list.tires.insert(QStringLiteral("F1"), {QStringLiteral("1700"), QStringLiteral("1850.009"), {}});
        s.list.tires.insert(QStringLiteral("R2"), {QStringLiteral("310.25"), {}, {}});
        s.list.tires.insert(QStringLiteral("X9"), {{}, {}, QStringLiteral("Spare")});
        PartSetups parts(s.store);
        ManagePartSetups load(parts, SetupCategoryId::Tires);
        load.SetComboText(QStringLiteral("Slicks"));
        // Loading a part setup runs the reconciliation, so exactly one question is expected,
        // answered OK.
        s.prompter.Expect(
            QStringLiteral("Current tire setup needs to be updated\nwith true mileage and/or circumference"),
            PromptAnswer::Ok);
        QCOMPARE(load.Load(), ManagePartSetups::Outcome::Loaded);
        QCOMPARE(s.prompter.asked.size(), 1);
        QCOMPARE(s.Grid().Cell(TireSetup::kMileage, 0), QStringLiteral("1700"));

        ManagePartSetups save(parts, SetupCategoryId::Tires);
        // Saving under the name Rain is expected to write that set name to the mounted tires
        // through SetTireData.
        save.SetComboText(QStringLiteral("Rain"));
        QCOMPARE(save.Save(), ManagePartSetups::Outcome::Ok);
        // F1 and R2 end up in set Rain, while X9, not mounted, keeps Spare.
        QCOMPARE(s.list.tires.value(QStringLiteral("F1")).set, QStringLiteral("Rain"));
        QCOMPARE(s.list.tires.value(QStringLiteral("R2")).set, QStringLiteral("Rain"));
        QCOMPARE(s.list.tires.value(QStringLiteral("X9")).set, QStringLiteral("Spare"));
    }
};

// Runs the slots under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestTireSetup)
#include "tst_tiresetup.moc"
