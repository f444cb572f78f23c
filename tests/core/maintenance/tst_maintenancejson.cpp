// What `pacewright parts` and `pacewright suppliers` print: the JSON shapes scripts read, the group and
// status filters, and the read-only flag of a newer file.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/MaintenanceJson.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/SupplierList.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

namespace {

// Unlike the import test, this path is not made absolute. It is only used as a source for
// QFile::copy.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/maintenance/") + name;
}

// Reads each part's fields.Name in array order. A missing key gives an empty string.
QStringList PartNames(const QJsonObject& group)
{
    QStringList names;
    for (const QJsonValue& part : group[u"parts"_s].toArray())
        names << part[u"fields"_s][u"Name"_s].toString();
    return names;
}

} // namespace

class TestMaintenanceJson : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    // cleanup() verifies it after every test. Any error a store reports must have been announced
    // with ExpectError beforehand.
    test::StrictSink mSink;
    // One folder is shared by every test in the class.
    QTemporaryDir mDir;

    std::unique_ptr<PartStatusStore> Open(const QString& fixture)
    {
        // QFile::copy does not overwrite an existing file. The previous test's copy is removed
        // first, or the new fixture would not arrive.
        QFile::remove(mDir.filePath(PartStatusStore::FileName()));
        QFile::copy(Fixture(fixture), mDir.filePath(PartStatusStore::FileName()));
        auto store = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        // Opening reports through the sink, so any ExpectError must come before Open is called.
        store->OpenPartStatusFile(&mSink);
        return store;
    }

private Q_SLOTS:
    void cleanup() { mSink.Verify(); }

    void partsShape()
    {
        auto store = Open(u"partstatus_v30.ini"_s);
        // An empty query lists every group and every part.
        const QJsonObject json = PartsJson(*store, {});
        QCOMPARE(json.keys(), (QStringList{u"groups"_s, u"read_only"_s}));
        // The default of true makes a missing key fail the comparison instead of passing as false.
        QCOMPARE(json[u"read_only"_s].toBool(true), false);
        const QJsonArray groups = json[u"groups"_s].toArray();
        QCOMPARE(groups.size(), 3);
        const QJsonObject engine = groups[1].toObject();
        QCOMPARE(engine.keys(), (QStringList{u"last_updated"_s, u"name"_s, u"parts"_s, u"stock"_s}));
        QCOMPARE(engine[u"name"_s].toString(), u"Engine"_s);
        QCOMPARE(engine[u"stock"_s].toBool(true), false);
        QCOMPARE(engine[u"last_updated"_s].toString(), u"2024-05-10T18:05:00"_s);
        QCOMPARE(groups[2][u"stock"_s].toBool(), true);

        const QJsonObject piston = engine[u"parts"_s].toArray().first().toObject();
        QCOMPARE(piston.keys(), (QStringList{u"fields"_s, u"status"_s}));
        QCOMPARE(piston[u"status"_s].toString(), u"replace"_s);
        const QJsonObject fields = piston[u"fields"_s].toObject();
        // Every field of the part is present, 34 in all, each as a string.
        QCOMPARE(fields.size(), 34);
        QCOMPARE(fields[u"Name"_s].toString(), u"Piston"_s);
        // The stored text is passed through unchanged: -0.01 is not rounded or turned into a
        // number.
        QCOMPARE(fields[u"Hours left"_s].toString(), u"-0.01"_s);
        QCOMPARE(fields[u"Hours limit"_s].toString(), u"10"_s);
        QCOMPARE(fields[u"Status"_s].toString(), u"Replace"_s);
        QCOMPARE(fields[u"Supplier"_s].toString(), QString()); // a stored blank is empty
        QCOMPARE(fields[u"Inspection tasks"_s].toString(), u"\"Check ring gap\""_s);
    }

    void lastUpdated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonValue>("json");
        // The stored form separates hour and minute with a dot. The output is ISO with seconds,
        // and a date alone becomes midnight.
        QTest::newRow("date and time") << u"2024-05-10 18.05"_s << QJsonValue(u"2024-05-10T18:05:00"_s);
        QTest::newRow("date only") << u"2024-05-10"_s << QJsonValue(u"2024-05-10T00:00:00"_s);
        QTest::newRow("never") << u"<never>"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("no date") << u"yesterday"_s << QJsonValue(QJsonValue::Null);
        // A date with an impossible time of day gives null, just like text that is not a date.
        QTest::newRow("no time of day") << u"2024-05-10 25.61"_s << QJsonValue(QJsonValue::Null);
    }
    void lastUpdated()
    {
        QFETCH(QString, text);
        QFETCH(QJsonValue, json);
        // No file is opened here. AddGroup makes group 0, and EditGroup writes its lastUpdated
        // text directly.
        PartStatusStore store(mDir.path(), mClock);
        store.AddGroup(u"G"_s);
        store.EditGroup(0).lastUpdated = text;
        QCOMPARE(PartsJson(store, {}).value(u"groups"_s).toArray().first()[u"last_updated"_s], json);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("names"); // parts of all listed groups
        // Names run group by group in stored order. They include quotes, a comma, "=" and ";",
        // which must reach the output unchanged.
        QTest::newRow("everything") << QString() << QString()
                                    << QStringList{u"Chassis"_s, u"Engine"_s, u"Shelf"_s}
                                    << QStringList{u"Piston"_s,
                                                   uR"(a "quoted" name, rear)"_s,
                                                   u"parts_list=parts_list_end;"_s,
                                                   u"Gasket"_s,
                                                   u"Spark plug"_s,
                                                   u"Brake pad"_s,
                                                   u"Chain"_s,
                                                   u"Sprocket"_s};
        QTest::newRow("one group") << u"Shelf"_s << QString() << QStringList{u"Shelf"_s}
                                   << QStringList{u"Spark plug"_s, u"Brake pad"_s, u"Chain"_s, u"Sprocket"_s};
        // A status filter narrows the parts but still lists every group.
        QTest::newRow("what needs replacing")
            << QString() << u"replace"_s << QStringList{u"Chassis"_s, u"Engine"_s, u"Shelf"_s}
            << QStringList{u"Piston"_s, u"Sprocket"_s};
        // The status text is matched regardless of case.
        QTest::newRow("group and status")
            << u"Shelf"_s << u"TOO-FEW"_s << QStringList{u"Shelf"_s} << QStringList{u"Chain"_s};
        QTest::newRow("inspect") << QString() << u"inspect"_s
                                 << QStringList{u"Chassis"_s, u"Engine"_s, u"Shelf"_s}
                                 << QStringList{u"Gasket"_s};
        QTest::newRow("empty") << QString() << u"empty"_s
                               << QStringList{u"Chassis"_s, u"Engine"_s, u"Shelf"_s}
                               << QStringList{u"Brake pad"_s};
    }
    void filters()
    {
        QFETCH(QString, group);
        QFETCH(QString, status);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, names);
        auto store = Open(u"partstatus_v30.ini"_s);
        PartsQuery query;
        query.group = group;
        // The status is parsed only when one is given, so an empty text never reaches
        // ParsePartStatusFilter.
        if (!status.isEmpty())
            query.status = ParsePartStatusFilter(status);
        const QJsonArray listed = PartsJson(*store, query)[u"groups"_s].toArray();
        QStringList groupNames, partNames;
        for (const QJsonValue& g : listed) {
            groupNames << g[u"name"_s].toString();
            partNames << PartNames(g.toObject());
        }
        QCOMPARE(groupNames, groups);
        QCOMPARE(partNames, names);

        // The text list holds the same parts.
        const QStringList text = PartsText(*store, query);
        for (const QString& name : names)
            QVERIFY2(text.filter(name).size() == 1, qPrintable(name));
    }

    void refusesUnknownGroupAndStatus()
    {
        auto store = Open(u"partstatus_v30.ini"_s);
        PartsQuery query;
        // "engine" is refused although "Engine" exists, so group names are matched with their
        // exact case.
        query.group = u"engine"_s;
        try {
            PartsJson(*store, query);
            QFAIL("an unknown group was listed");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"There is no group engine."_s);
        }
        try {
            ParsePartStatusFilter(u"worn"_s);
            QFAIL("an unknown status was taken");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(),
                     u"Unknown status worn: use replace, inspect, ok, empty, too-few or inactive."_s);
        }
    }

    void newerFileIsListedReadOnly()
    {
        mSink.ExpectError(u"Partstatus version too new, use latest software release to continue!"_s);
        auto store = Open(u"partstatus_newer.ini"_s);
        const QJsonObject json = PartsJson(*store, {});
        QCOMPARE(json[u"read_only"_s].toBool(), true);
        // The groups of a newer file are still listed, but without their parts.
        QCOMPARE(json[u"groups"_s].toArray().size(), 2);
        QVERIFY(json[u"groups"_s][0][u"parts"_s].toArray().isEmpty());
    }

    void partsText()
    {
        auto store = Open(u"partstatus_v30.ini"_s);
        PartsQuery query;
        query.group = u"Shelf"_s;
        const QStringList text = PartsText(*store, query);
        // The first three lines are the group's name, its kind and its last update as stored,
        // before the column header.
        QCOMPARE(text.mid(0, 3),
                 (QStringList{u"Shelf"_s, u"Stock group"_s, u"Group last updated 2024-03-01 10.00"_s}));
        QCOMPARE(text[3], u"Status\tName\tPart No.\tQty\tHours left\tMileage left\tStarts left\tHours until "
                          u"inspection\tMileage until inspection\tStarts until inspection"_s);
        QCOMPARE(text[5], u"Empty\tBrake pad\tSP-2\t0\t\t\t\t\t\t"_s);
    }

    void suppliers()
    {
        // The file is removed before copying, as in Open, because QFile::copy will not replace an
        // existing file.
        QFile::remove(mDir.filePath(SupplierList::FileName()));
        QFile::copy(Fixture(u"suppliers.ini"_s), mDir.filePath(SupplierList::FileName()));
        SupplierList list(mDir.path(), mClock);
        list.OpenSuppliers(&mSink);
        const QJsonObject json = SuppliersJson(list);
        QCOMPARE(json.keys(), QStringList{u"suppliers"_s});
        const QJsonArray rows = json[u"suppliers"_s].toArray();
        QCOMPARE(rows.size(), 2);
        const QJsonObject moto = rows[0].toObject();
        QCOMPARE(moto.keys(), (QStringList{u"Address"_s, u"City"_s, u"Comments"_s, u"Company"_s, u"Contact"_s,
                                           u"Country"_s, u"E-Mail"_s, u"Phone"_s, u"State/Province"_s,
                                           u"Telefax"_s, u"Web site"_s, u"ZIP/Postal code"_s}));
        QCOMPARE(moto[u"Company"_s].toString(), u"Moto Parts AB"_s);
        QCOMPARE(moto[u"Web site"_s].toString(), u"www.motoparts.example"_s);
        QCOMPARE(rows[1][u"Company"_s].toString(), u"Kart Shop"_s);

        const QStringList text = SuppliersText(list);
        // One header line plus one line for each of the two suppliers.
        QCOMPARE(text.size(), 3);
        QVERIFY(text[0].startsWith(u"Company\tAddress\tZIP/Postal code\tCity"_s));
        // The empty address and postal code leave consecutive tabs between the company name and
        // the city.
        QVERIFY(text[2].startsWith(u"Kart Shop\t\t\tBerlin"_s));
    }
};

// Runs the tests with a non-GUI application object. The moc include is needed for the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestMaintenanceJson)
#include "tst_maintenancejson.moc"
