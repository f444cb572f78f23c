// The suspension setup of every vehicle type: the current layout, the earlier flat layout and when it
// is read, the car's roll bar keys of old, the mirror corners of symmetric editing, the monoshock
// columns, and sag shown in inches while the file keeps the millimetres it holds.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/SetupStore.h"
#include "core/setups/SuspensionSetup.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace pw::test;

using CarGrid = SuspensionSetup::CarGrid;
// Registers the enum with Qt's meta-type system so QTest::addColumn<CarGrid> and QFETCH can carry
// it through the QVariant cells of the data rows.
Q_DECLARE_METATYPE(CarGrid)

namespace {

// PW_TEST_DATA_DIR is pasted next to the literal at compile time, so the build must define it as a
// string literal; the result is a path under the suspension fixtures.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/suspension/") + name;
}

// Drops everything up to and including the first '\n', so tests compare the saved file from its
// second line on; a leading blank line stays, which is why the expected bytes in
// onlyTheVehiclesLayoutIsWritten start with "\r\n". With no '\n' at all, indexOf gives -1 and the
// whole array is returned.
QByteArray AfterBanner(const QByteArray& bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// A store of the given vehicle and its suspension.
struct Setup {
    // Declared before store, together with clock, so both exist when store is built from them and
    // outlive it on destruction.
    FakePrompter prompter;
    FakeClock clock;
    // flatLayout asserts this sink is still empty after reading, so any message posted while a
    // file is read fails that test.
    StrictSink sink;
    SetupStore store{prompter, clock};

    explicit Setup(const char* vehicle)
    {
        // The code texts used by the tests are "mc", "car", "gokart" and "sidecar"; the vehicle
        // chooses which layout the category reads and writes.
        store.SetVehicle(VehicleType::FromCodeText(QString::fromLatin1(vehicle)));
        store.SetMessageSink(&sink);
    }
    // Returns references into the store's own category, so edits made through Bike(), Car() or the
    // grids are what SaveCategory writes out afterwards.
    SuspensionSetup& S() { return *store.CategoryAs<SuspensionSetup>(SetupCategoryId::Suspension); }
    bool Open(const QString& fixture)
    {
        // The path is resolved against the fixture folder; the returned flag is the store's own
        // success result.
        return store.OpenCategory(SetupCategoryId::Suspension, Fixture(fixture));
    }
    // Reads the category from file content, as a session's reader hands it over.
    bool OpenText(const QByteArray& bytes)
    {
        // The parser is local, so the store has to finish reading it within this call; the empty
        // path tells OpenCategory to read from the parser instead of a file.
        TTxtParser r;
        r.OpenText(bytes);
        return store.OpenCategory(SetupCategoryId::Suspension, {}, &r);
    }
    QString Field(SetupFieldList& list, const char* section, const char* key)
    {
        const int field = list.Find(QString::fromLatin1(section), QString::fromLatin1(key));
        // qFatal aborts the whole run, so a renamed or missing key fails loudly instead of reading
        // index -1.
        if (field < 0)
            qFatal("no field %s/%s", section, key);
        return list.Value(field);
    }
    QString Bike(const char* section, const char* key) { return Field(S().Bike(), section, key); }
    // Each call writes a fresh file; the temporary folder is removed when dir goes out of scope,
    // so the file is read back before returning.
    QByteArray Saved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zSuspensionSetup x.set"));
        store.SaveCategory(SetupCategoryId::Suspension, path);
        QFile f(path);
        // An unreadable file yields an empty array, which then fails every contains() check made
        // on the result.
        return f.open(QIODevice::ReadOnly) ? AfterBanner(f.readAll()) : QByteArray();
    }
};

} // namespace

class TestSuspensionSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names a fixture in the earlier flat layout and the current-layout field that must
    // receive one of its values after reading.
    void flatLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString mc = QStringLiteral("zSuspensionSetup MC flat.set");
        QTest::newRow("fork compression into the low-speed field") << mc << "mc"
                                                                   << "suspension_front"
                                                                   << "compression"
                                                                   << "12";
        QTest::newRow("rear sag") << mc << "mc"
                                  << "suspension_rear"
                                  << "sag_with_rider"
                                  << "25.4";
        QTest::newRow("rear_rideheight into the rear ride height") << mc << "mc"
                                                                   << "suspension_rear"
                                                                   << "rideheight"
                                                                   << "310";
        // This row and the next expect the axle distance key's value in swingarm_pivot_pos and the
        // swingarm pivot key's value in axle_to_swingarm_distance.
        QTest::newRow("axle distance key into the swingarm pivot position") << mc << "mc"
                                                                            << "suspension_rear"
                                                                            << "swingarm_pivot_pos"
                                                                            << "560";
        QTest::newRow("swingarm pivot key into the axle distance") << mc << "mc"
                                                                   << "suspension_rear"
                                                                   << "axle_to_swingarm_distance"
                                                                   << "+2";
        QTest::newRow("steering damper into the fork") << mc << "mc"
                                                       << "suspension_front"
                                                       << "steering_damper"
                                                       << "4";
        // Fields the flat layout has no key for stay empty rather than taking some other value.
        QTest::newRow("fork ID stays empty") << mc << "mc"
                                             << "suspension_front"
                                             << "fork_id"
                                             << "";
        QTest::newRow("high speed stays empty") << mc << "mc"
                                                << "suspension_rear"
                                                << "compression_fast"
                                                << "";
        const QString sidecar = QStringLiteral("zSuspensionSetup Sidecar flat.set");
        QTest::newRow("sidecar: the side wheel") << sidecar << "sidecar"
                                                 << "suspension"
                                                 << "side_toein"
                                                 << "1.5";
        // The side wheel's values in the fixture do not stop the fork values from being read too.
        QTest::newRow("sidecar: the fork although the side wheel has values") << sidecar << "sidecar"
                                                                              << "suspension_front"
                                                                              << "compression"
                                                                              << "3";
        // Kart rows are checked in the Kart list, chosen in flatLayout below.
        const QString kart = QStringLiteral("zSuspensionSetup Kart flat.set");
        QTest::newRow("kart: front caster") << kart << "gokart"
                                            << "suspension_front"
                                            << "kart_caster"
                                            << "12";
        QTest::newRow("kart: front right camber") << kart << "gokart"
                                                  << "suspension_front"
                                                  << "kart_fr_camber"
                                                  << "-1.5";
        QTest::newRow("kart: rear toe-in") << kart << "gokart"
                                           << "suspension_rear"
                                           << "kart_toein"
                                           << "0";
        QTest::newRow("kart: rear axle stiffness") << kart << "gokart"
                                                   << "suspension_rear"
                                                   << "kart_axle_stiffness"
                                                   << "H";
    }

    void flatLayout()
    {
        QFETCH(QString, file);
        QFETCH(QString, vehicle);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Setup s(qPrintable(vehicle));
        QVERIFY(s.Open(file));
        // A gokart keeps its fields in Kart(); every other vehicle here, the sidecar included,
        // uses Bike().
        SetupFieldList& list = vehicle == QLatin1String("gokart") ? s.S().Kart() : s.S().Bike();
        QCOMPARE(s.Field(list, qPrintable(section), qPrintable(key)), expected);
        QVERIFY(s.sink.Empty());
    }

    // Reading replaces the whole category: what an earlier file held is gone.
    void flatFileClearsEarlierValues()
    {
        // First fills fork_id and the shim stacks from the current-layout file, then reads the
        // flat file over it to show that nothing of the first read survives.
        Setup s("mc");
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup MC.set")));
        QCOMPARE(s.Bike("suspension_front", "fork_id"), QStringLiteral("WP 48"));
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup MC flat.set")));
        QVERIFY(s.Bike("suspension_front", "fork_id").isEmpty());
        QVERIFY(s.Bike("suspension_front", "compression_shim_stack_1").isEmpty());
        // The selected setup name comes from the flat file, so the name is replaced as well.
        QCOMPARE(s.S().SelectedName(), QStringLiteral("Old bike"));
    }

    void bikeLayoutChoice_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("compression");
        QTest::addColumn<QString>("shims");
        // A single current field, here shock_id in [suspension_rear], makes the reader take the
        // file as the current layout, so compression_front=12 is ignored and compression stays
        // empty.
        QTest::newRow("one current field hides the whole flat layout")
            << QByteArray("[suspension]\r\ncompression_front=12;\r\n[suspension_rear]\r\nshock_id=X;\r\n")
            << ""
            << "";
        // A shim stack block alone does not count as a current field: compression_front=12 is
        // still read from the flat section, and the block's line is kept as its text.
        QTest::newRow("shim stacks are kept beside the flat fields")
            << QByteArray("[suspension]\r\ncompression_front=12;\r\n[suspension_front]\r\n"
                          "compression_shim_stack_1=list_begin;\r\n30x0.15\r\ncompression_shim_stack_1=list_"
                          "end;\r\n")
            << "12"
            << "30x0.15";
    }

    void bikeLayoutChoice()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, compression);
        QFETCH(QString, shims);
        Setup s("mc");
        QVERIFY(s.OpenText(file));
        QCOMPARE(s.Bike("suspension_front", "compression"), compression);
        QCOMPARE(s.Bike("suspension_front", "compression_shim_stack_1"), shims);
    }

    void shimStacks()
    {
        Setup s("mc");
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup MC.set")));
        // The block's text holds a line that looks like a section heading, and it comes back as
        // text rather than starting a new section.
        QCOMPARE(s.Bike("suspension_front", "compression_shim_stack_1"),
                 QStringLiteral("30x0.15\r\n[suspension_rear]\r\n28x0.10"));
        // This block's text contains its own end line and a line starting with a backslash; both
        // read back as stored, so neither closes the block early.
        QCOMPARE(
            s.Bike("suspension_front", "compression_shim_stack_comments"),
            QStringLiteral("compression_shim_stack_comments=list_end;\r\n\\[x]\r\nC:\\Shims\\front.txt"));
        // Blanks around a bracketed line are kept as typed.
        QCOMPARE(s.Bike("suspension_rear", "rebound_shim_stack_2"), QStringLiteral("  [ 24x0.2 ]  "));
        // Plain keys of the section after the block are still found.
        QCOMPARE(s.Bike("suspension_rear", "shock_id"), QStringLiteral("Öhlins TTX"));
    }

    void carFlatLayout()
    {
        Setup s("car");
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup Car flat.set")));
        SuspensionSetup& c = s.S();
        // The flat car file sets the front monoshock flag, so the spring value lands in the
        // monoshock column.
        QVERIFY(c.FrontMonoshock());
        QCOMPARE(c.Car().Value(SuspensionSetup::kFrontBrakeBias), QStringLiteral("58"));
        const SetupGrid& d = c.Dampers();
        // Damper columns are Front, FL, FR, RL, RR as 0 to 4; wheel angle columns are FL, FR, RL,
        // RR as 0 to 3, as the mirror rows below also use.
        QCOMPARE(d.Cell(d.FindRow(QStringLiteral("spring")), SuspensionSetup::kMonoshockColumn),
                 QStringLiteral("80"));
        QCOMPARE(d.Cell(d.FindRow(QStringLiteral("bump_slow")), 0), QStringLiteral("4"));
        QCOMPARE(d.Cell(d.FindRow(QStringLiteral("spring")), 1), QStringLiteral("100"));
        QCOMPARE(d.Cell(d.FindRow(QStringLiteral("rebound_fast")), 3), QStringLiteral("7"));
        QCOMPARE(d.Cell(d.FindRow(QStringLiteral("spring_preload")), 4), QStringLiteral("3"));
        const SetupGrid& a = c.WheelAngles();
        QCOMPARE(a.Cell(a.FindRow(QStringLiteral("camber")), 0), QStringLiteral("-2.5"));
        QCOMPARE(a.Cell(a.FindRow(QStringLiteral("camber")), 1), QStringLiteral("-2.4"));
        QCOMPARE(a.Cell(a.FindRow(QStringLiteral("toein")), 2), QStringLiteral("0.1"));
        QCOMPARE(a.Cell(a.FindRow(QStringLiteral("bump_steer")), 3), QStringLiteral("0.05"));
        QCOMPARE(c.Car().Value(SuspensionSetup::kFrontRollBar), QStringLiteral("3"));
        QCOMPARE(c.Car().Value(SuspensionSetup::kRearRideHeight), QStringLiteral("60"));
    }

    void carRollBarsAndRideHeights_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        // Each of these rows adds a camber value under [front_left_susp], so a grid holds a value
        // and the file is read in the current layout.
        QTest::newRow("front roll bar under its old key")
            << QByteArray("[front_susp]\r\nrollbar=5;\r\n[front_left_susp]\r\ncamber=-1;\r\n")
            << int(SuspensionSetup::kFrontRollBar) << "5";
        // With both keys in [front_susp], f_rollbar's 4 is taken over rollbar's 5.
        QTest::newRow("the prefixed key wins")
            << QByteArray("[front_susp]\r\nrollbar=5;\r\nf_rollbar=4;\r\n[front_left_susp]\r\ncamber=-1;\r\n")
            << int(SuspensionSetup::kFrontRollBar) << "4";
        QTest::newRow("rear ride height under its old key")
            << QByteArray("[rear_susp]\r\nrideheight=61;\r\n[front_left_susp]\r\ncamber=-1;\r\n")
            << int(SuspensionSetup::kRearRideHeight) << "61";
        // rollbar under [rear_susp] is not read as the front roll bar, so the field stays empty.
        QTest::newRow("an old key of the other section is not taken")
            << QByteArray("[rear_susp]\r\nrollbar=3;\r\n[front_left_susp]\r\ncamber=-1;\r\n")
            << int(SuspensionSetup::kFrontRollBar) << "";
        // With both grids empty the flat layout is read, but it does not wipe the current roll bar.
        QTest::newRow("flat layout keeps a current roll bar")
            << QByteArray("[suspension]\r\nf_rollbar=9;\r\n[front_susp]\r\nf_rollbar=4;\r\n")
            << int(SuspensionSetup::kFrontRollBar) << "4";
        QTest::newRow("flat layout fills an empty one")
            << QByteArray("[suspension]\r\nr_rollbar=2;\r\n[front_susp]\r\nf_rollbar=4;\r\n")
            << int(SuspensionSetup::kRearRollBar) << "2";
        // toeout under [rear_left_susp] is a grid value, so the flat r_rollbar=2 is not read at
        // all.
        QTest::newRow("a grid value hides the flat layout")
            << QByteArray("[suspension]\r\nr_rollbar=2;\r\n[rear_left_susp]\r\ntoeout=0.2;\r\n")
            << int(SuspensionSetup::kRearRollBar) << "";
    }

    // The field index travels as an int column and is passed straight to Car().Value().
    void carRollBarsAndRideHeights()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, field);
        QFETCH(QString, expected);
        Setup s("car");
        QVERIFY(s.OpenText(file));
        QCOMPARE(s.S().Car().Value(field), expected);
    }

    // The grid value spring=90 under [rear_right_susp] makes the flat fl_spring and fl_caster
    // ignored: FL's spring cell stays empty and the wheel angles grid has no value.
    void carGridsHideTheFlatLayout()
    {
        Setup s("car");
        QVERIFY(s.OpenText(
            "[suspension]\r\nfl_spring=100;\r\nfl_caster=7;\r\n[rear_right_susp]\r\nspring=90;\r\n"));
        const SetupGrid& d = s.S().Dampers();
        QVERIFY(d.Cell(d.FindRow(QStringLiteral("spring")), 1).isEmpty());
        // Column 4 is the RR damper column.
        QCOMPARE(d.Cell(d.FindRow(QStringLiteral("spring")), 4), QStringLiteral("90"));
        QVERIFY(s.S().WheelAngles().IsEmpty());
    }

    // A column with no mirror gives -1: the Front damper column, any column past the grid's last,
    // and a negative column.
    void mirrorColumns_data()
    {
        QTest::addColumn<CarGrid>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("mirror");
        QTest::newRow("angles FL - FR") << CarGrid::WheelAngles << 0 << 1;
        QTest::newRow("angles FR - FL") << CarGrid::WheelAngles << 1 << 0;
        QTest::newRow("angles RL - RR") << CarGrid::WheelAngles << 2 << 3;
        QTest::newRow("angles RR - RL") << CarGrid::WheelAngles << 3 << 2;
        QTest::newRow("dampers Front has none") << CarGrid::Dampers << 0 << -1;
        QTest::newRow("dampers FL - FR") << CarGrid::Dampers << 1 << 2;
        QTest::newRow("dampers FR - FL") << CarGrid::Dampers << 2 << 1;
        QTest::newRow("dampers RL - RR") << CarGrid::Dampers << 3 << 4;
        QTest::newRow("dampers RR - RL") << CarGrid::Dampers << 4 << 3;
        QTest::newRow("angles beyond the grid") << CarGrid::WheelAngles << 4 << -1;
        QTest::newRow("dampers beyond the grid") << CarGrid::Dampers << 5 << -1;
        QTest::newRow("before the grid") << CarGrid::WheelAngles << -1 << -1;
    }

    void mirrorColumns()
    {
        QFETCH(CarGrid, grid);
        QFETCH(int, column);
        QFETCH(int, mirror);
        QCOMPARE(SuspensionSetup::MirrorColumn(grid, column), mirror);
    }

    // columnsSet lists the columns of the edited row that must hold "-1.5" afterwards; every other
    // column of that row must stay empty, since a fresh store starts with empty grids.
    void symmetricEditing_data()
    {
        QTest::addColumn<bool>("symmetric");
        QTest::addColumn<CarGrid>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("columnsSet");
        QTest::newRow("FL camber also sets FR") << true << CarGrid::WheelAngles << 0 << 0 << QList<int>{0, 1};
        QTest::newRow("RR toe-out also sets RL")
            << true << CarGrid::WheelAngles << 4 << 3 << QList<int>{2, 3};
        QTest::newRow("FR spring also sets FL") << true << CarGrid::Dampers << 0 << 2 << QList<int>{1, 2};
        // The Front damper column has no mirror, so even with symmetric editing only that cell
        // changes.
        QTest::newRow("a Front damper changes no other column")
            << true << CarGrid::Dampers << 2 << 0 << QList<int>{0};
        QTest::newRow("without symmetric editing only the cell")
            << false << CarGrid::WheelAngles << 0 << 0 << QList<int>{0};
    }

    void symmetricEditing()
    {
        QFETCH(bool, symmetric);
        QFETCH(CarGrid, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QList<int>, columnsSet);
        Setup s("car");
        // Symmetric editing is a checkable field in the Car list, set here before the edit so
        // EditCarCell reads it.
        s.S().Car().SetChecked(SuspensionSetup::kSymmetricEditing, symmetric);
        // The cell was empty, so "-1.5" is a change and EditCarCell reports true.
        QVERIFY(s.S().EditCarCell(grid, row, column, QStringLiteral("-1.5")));
        const SetupGrid& g = s.S().Grid(grid);
        // Checks every column of the row, so a copy into a column that should stay empty also
        // fails.
        for (int c = 0; c < g.ColumnCount(); ++c)
            QCOMPARE(g.Cell(row, c), columnsSet.contains(c) ? QStringLiteral("-1.5") : QString());
    }

    // Only a changed text is copied: leaving a cell as it was keeps the other corner's own value.
    void unchangedCellCopiesNothing()
    {
        Setup s("car");
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup Car.set")));
        SetupGrid& a = s.S().WheelAngles();
        // Set directly on the grid, which copies nothing to the mirror corner, so FR differs from
        // FL before the edit.
        a.SetCell(0, 1, QStringLiteral("-1"));
        QVERIFY(s.S().SymmetricEditing());
        // The fixture has symmetric editing on, yet EditCarCell returns false because the typed
        // text equals the cell's current one, and FR keeps its own "-1".
        QVERIFY(!s.S().EditCarCell(CarGrid::WheelAngles, 0, 0, QStringLiteral("-1.5")));
        QCOMPARE(a.Cell(0, 1), QStringLiteral("-1"));
    }

    void monoshockColumns_data()
    {
        QTest::addColumn<bool>("monoshock");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("monoshock: Front instead of FL and FR") << true << QList<int>{0, 3, 4};
        QTest::newRow("no monoshock: the four corners") << false << QList<int>{1, 2, 3, 4};
    }

    void monoshockColumns()
    {
        QFETCH(bool, monoshock);
        QFETCH(QList<int>, shown);
        Setup s("car");
        // With the monoshock checked, column 0 (Front) is shown and FL and FR (1 and 2) are
        // hidden; without it, only the four corners are shown.
        s.S().Car().SetChecked(SuspensionSetup::kFrontMonoshock, monoshock);
        QList<int> actual;
        // Collects the shown columns in ascending order, so the comparison also checks their
        // order.
        for (int c = 0; c < s.S().Dampers().ColumnCount(); ++c) {
            if (s.S().DamperColumnShown(c))
                actual << c;
        }
        QCOMPARE(actual, shown);
    }

    void sagInInches_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the field is left alone
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("untouched") << QString() << false << QByteArray("sag_no_rider=25;");
        // Typing the shown 0.984 again counts as no change; converting it would store 0.984 x 25.4
        // = 24.9936 instead of the file's 25.
        QTest::newRow("the shown text typed again") << "0.984" << false << QByteArray("sag_no_rider=25;");
        // 1 inch is stored as 25.4 mm; the decimal comma row reads "1,5" as 1.5, stored as 1.5 x
        // 25.4 = 38.1.
        QTest::newRow("one inch") << "1" << true << QByteArray("sag_no_rider=25.4;");
        QTest::newRow("a decimal comma") << "1,5" << true << QByteArray("sag_no_rider=38.1;");
        // A text that is no number is stored as typed, with no conversion.
        QTest::newRow("a text that is no number") << "soft" << true << QByteArray("sag_no_rider=soft;");
    }

    void sagInInches()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        QFETCH(QByteArray, saved);
        Setup s("mc");
        // Set before Open, so the field is shown in inches from the start; the file still holds
        // millimetres.
        s.store.SetDistanceUnit(QStringLiteral("miles"));
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup MC.set")));
        SetupFieldList& bike = s.S().Bike();
        const int sag = bike.Find(QStringLiteral("suspension_front"), QStringLiteral("sag_no_rider"));
        QCOMPARE(bike.Caption(sag, true), QStringLiteral("Sag without rider [in.]"));
        // 25 mm / 25.4 = 0.98425 in, shown with three decimals.
        QCOMPARE(bike.Shown(sag, true), QStringLiteral("0.984"));
        // isNull rather than isEmpty: only the untouched row, built from QString(), skips Edit.
        if (!typed.isNull())
            QCOMPARE(bike.Edit(sag, typed, true), changed);
        // Framing the key with line breaks makes the check match a whole line only.
        QVERIFY(s.Saved().contains("\r\n" + saved + "\r\n"));
        // The rear sag of 31.75 mm was never touched either.
        QVERIFY(s.Saved().contains("\r\nsag_with_rider=31.75;\r\n"));
    }

    // A vehicle's page never writes another's layout.
    void onlyTheVehiclesLayoutIsWritten()
    {
        Setup s("mc");
        QVERIFY(s.Open(QStringLiteral("zSuspensionSetup MC.set")));
        // Switched to car after the bike fixture was read: the save holds only the vehicle and the
        // selected setup name, and none of the bike sections read before.
        s.store.SetVehicle(VehicleType::FromCodeText(QStringLiteral("car")));
        QCOMPARE(s.Saved(), QByteArray("\r\n[information]\r\nvehicle=car;\r\n\r\n[suspension]\r\nselected_"
                                       "suspension_setup=Spa;\r\n"));
    }

    void carOnlyReadsTheCarLayout()
    {
        Setup s("car");
        TTxtParser r;
        // The parser is opened from the bike fixture directly and handed to the store of a car.
        QVERIFY(r.OpenFile(Fixture(QStringLiteral("zSuspensionSetup MC.set"))));
        QVERIFY(s.store.OpenCategory(SetupCategoryId::Suspension, {}, &r));
        // Reading as a car leaves the bike list without any text.
        QVERIFY(!s.S().Bike().AnyText());
    }
};

// Generates a main() with a non-GUI application object that runs the slots; the .moc include after
// it is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSuspensionSetup)
#include "tst_suspensionsetup.moc"
