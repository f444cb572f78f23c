// The category registry: which category owns a section (names in any case, numbered sections), which
// category a part-setup file belongs to, which categories a vehicle shows, and the engine types.
#include "core/setups/EngineType.h"
#include "core/setups/SetupCategories.h"

#include <QTest>

using namespace pw;

namespace {

// Marks "no owning category" in rows that otherwise hold category indexes.
constexpr int kNone = -1;

} // namespace

class TestSetupCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionOwner_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("owner"); // category index, or kNone
        QTest::addColumn<QString>("written");
        // A helper that keeps each row on one line.
        auto row = [](const char* name, const char* section, int owner, const char* written) {
            QTest::newRow(name) << QString::fromUtf8(section) << owner << QString::fromUtf8(written);
        };
        // Owners are CategoryIndex values. These rows use 0 for tires, 1 for suspension, 3 for
        // engine, 4 for gearing, 5 for jetting and 6 for weight distribution.
        row("first section", "tires", 0, "tires");
        row("wheel section", "side_tire", 0, "side_tire");
        row("name in upper case", "SUSPENSION_FRONT", 1, "suspension_front");
        row("car corner", "rear_left_susp", 1, "rear_left_susp");
        row("engine cylinder", "engine_details_cylinder_12", 3, "engine_details_cylinder_12");
        // A mixed-case heading is owned and written back in lower case.
        row("jetting cylinder in mixed case", "Cylinder_3", 5, "cylinder_3");
        row("gear symbols", "gear_7", 4, "gear_7");
        row("weight distribution", "weight_distribution", 6, "weight_distribution");
        // A numbered section needs digits after its prefix. An empty suffix, letters or a sign all
        // leave it without an owner.
        row("prefix without a number", "cylinder_", kNone, "");
        row("prefix with letters", "gear_x", kNone, "");
        row("prefix with a sign", "gear_-1", kNone, "");
        // A trailing blank is not trimmed, so "engine " matches nothing.
        row("blank inside the heading", "engine ", kNone, "");
        row("session section", "conditions", kNone, "");
        row("information", "information", kNone, "");
    }

    void sectionOwner()
    {
        QFETCH(QString, section);
        QFETCH(int, owner);
        QFETCH(QString, written);
        // Every category is checked: exactly the expected one owns the section, and all others
        // return an empty canonical name.
        for (const SetupCategoryId id : kSetupCategoryOrder) {
            const bool owns = CategoryIndex(id) == owner;
            QCOMPARE(CategoryInfo(id).OwnsSection(section), owns);
            QCOMPARE(CategoryInfo(id).CanonicalSection(section), owns ? written : QString());
        }
    }

    // A section claimed by two categories would be written twice and read by the wrong model.
    void everySectionHasOneOwner()
    {
        for (const SetupCategoryId id : kSetupCategoryOrder) {
            QStringList names = CategoryInfo(id).sections;
            for (const QString& prefix : CategoryInfo(id).numberedSections)
                names << prefix + QStringLiteral("1");
            for (const QString& name : names) {
                int owners = 0;
                for (const SetupCategoryId other : kSetupCategoryOrder)
                    owners += CategoryInfo(other).OwnsSection(name) ? 1 : 0;
                // On failure, the section name is reported.
                QVERIFY2(owners == 1, qPrintable(name));
            }
        }
    }

    void partSetupFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("category");
        QTest::newRow("gearing") << "zGearingSetup Spa dry.set" << 4;
        QTest::newRow("prefix in another case") << "zweightdistrsetup Heavy.set" << 6;
        // A prefix followed by its blank is enough, even with no name after it.
        QTest::newRow("no name after the prefix") << "zTireSetup .set" << 0;
        // Without the blank after the prefix, the file belongs to no category.
        QTest::newRow("prefix without its blank") << "zGearingSetupSpa.set" << kNone;
        QTest::newRow("whole setup") << "Spa.set" << kNone;
    }

    void partSetupFile()
    {
        QFETCH(QString, fileName);
        QFETCH(int, category);
        const auto id = CategoryOfPartSetupFile(fileName);
        // An empty result maps to kNone.
        QCOMPARE(id ? CategoryIndex(*id) : kNone, category);
    }

    void shownForVehicle_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("aeroAndWeight");
        QTest::newRow("motorcycle") << "mc" << false;
        QTest::newRow("sidecar") << "sidecar" << false;
        QTest::newRow("kart") << "gokart" << true;
        QTest::newRow("car") << "car" << true;
    }

    void shownForVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(bool, aeroAndWeight);
        const VehicleType type = VehicleType::FromCodeText(vehicle);
        for (const SetupCategoryId id : kSetupCategoryOrder) {
            // Only aerodynamics and weight distribution depend on the vehicle. Every other
            // category is shown for all four vehicles.
            const bool kartAndCarOnly =
                id == SetupCategoryId::Aerodynamics || id == SetupCategoryId::WeightDistr;
            QCOMPARE(ShowsCategory(id, type), kartAndCarOnly ? aeroAndWeight : true);
        }
    }

    void engineTypes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<bool>>(
            "predicates"); // two-stroke, four-stroke, 2T carb, 4T carb, 2T FI, 4T FI
        // The indexes -1 and 4 are outside the list: every predicate is false, and QList::value
        // returns an empty string for them.
        QTest::newRow("none") << -1 << "" << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("2-stroke") << 0 << "2-stroke" << QList<bool>{true, false, true, false, false, false};
        QTest::newRow("4-stroke") << 1 << "4-stroke" << QList<bool>{false, true, false, true, false, false};
        QTest::newRow("2-stroke injection")
            << 2 << "2-stroke fuel injection" << QList<bool>{true, false, false, false, true, false};
        QTest::newRow("4-stroke injection")
            << 3 << "4-stroke fuel injection" << QList<bool>{false, true, false, false, false, true};
        QTest::newRow("beyond the list") << 4 << "" << QList<bool>{false, false, false, false, false, false};
    }

    void engineTypes()
    {
        QFETCH(int, index);
        QFETCH(QString, item);
        QFETCH(QList<bool>, predicates);
        const QList<bool> actual{IsTwoStroke(index),      isFourStroke(index),  IsTwoStrokeCarb(index),
                                 isFourStrokeCarb(index), IsTwoStrokeFI(index), isFourStrokeFI(index)};
        QCOMPARE(actual, predicates);
        QCOMPARE(EngineTypeItems().value(index), item);
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSetupCategories)
#include "tst_setupcategories.moc"
