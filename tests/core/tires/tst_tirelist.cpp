// The tire list store: lookups by ID for the setup pages and the history, field changes and the dirty
// flag, deleting with histories, the unsaved question before the page is left or the vehicle type
// changes, and saving that never replaces a file it could not read.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/tires/TireList.h"
#include "core/tires/TireListFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using test::FakePrompter;

// Registers the answer enum so it can be used as a data column.
Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

QString Fixture(const char* name)
{
    // The fixture folder comes from the PW_TEST_DATA_DIR macro.
    return QStringLiteral(PW_TEST_DATA_DIR "/tires/") + QLatin1String(name);
}

TireRecord MakeTire(const QString& id, const QString& position, const QStringList& history = {})
{
    // Sets only the ID and the position through SetField.
    TireRecord tire;
    tire.SetField(TireField::Id, id);
    tire.SetField(TireField::Position, position);
    tire.history = history;
    return tire;
}

// A list loaded from `fixture` copied into `dir` as the file of `kind`.
void LoadCopy(TireList& list, const QTemporaryDir& dir, const char* fixture, VehicleKind kind)
{
    // The copy is named by TireListFileName for the kind, so OpenTireList for that kind reads it.
    const QString path = dir.filePath(TireListFileName(kind));
    // Removes any earlier copy, because QFile::copy does not overwrite an existing file.
    QFile::remove(path);
    QVERIFY(QFile::copy(Fixture(fixture), path));
    // Gives the owner read and write access to the copy, so later saves can write it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    list.SetFolder(dir.path());
    list.OpenTireList(kind);
}

QString Data(const TireList& list, const QString& id, TireField field)
{
    // Returns "<no tire>" when GetTireData finds no tire, so a missing tire shows up in
    // comparisons as text.
    return list.GetTireData(id, field).value_or(QStringLiteral("<no tire>"));
}

} // namespace

class TestTireList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The exact ID first; then trimmed; then without regard to case. A blank ID names no tire.
    void lookupById_data()
    {
        // The stored IDs are f1, F1, "F12 " and Kx9 at indexes 0 to 3; -1 means no tire is found.
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("index");
        // When both cases are stored, the exact match wins.
        QTest::newRow("exact lower case") << "f1" << 0;
        QTest::newRow("exact upper case") << "F1" << 1;
        QTest::newRow("stored with a trailing blank") << "F12" << 2;
        QTest::newRow("asked with blanks") << " F12 " << 2;
        QTest::newRow("other case only") << "kx9" << 3;
        QTest::newRow("other case and a blank") << "KX9 " << 3;
        QTest::newRow("unknown") << "Z9" << -1;
        QTest::newRow("empty") << "" << -1;
        // Blank IDs are not trimmed down to a match.
        QTest::newRow("blank") << "  " << -1;
    }
    void lookupById()
    {
        QFETCH(QString, id);
        QFETCH(int, index);
        TireList list;
        for (const char* stored : {"f1", "F1", "F12 ", "Kx9"})
            list.AddTire(
                MakeTire(QString::fromLatin1(stored), QStringLiteral("pos ") + QLatin1String(stored)));
        QCOMPARE(list.GetTireIndexInGrid(id), index);
        // GetTireData trims the returned field, so the expected value is the stored position
        // trimmed.
        QCOMPARE(Data(list, id, TireField::Position),
                 index >= 0 ? list.Tire(index).Field(TireField::Position).trimmed()
                            : QStringLiteral("<no tire>"));
    }

    void fileWithBothCasesLoadsAndFindsExactCase()
    {
        QTemporaryDir dir;
        TireList list;
        LoadCopy(list, dir, "case_ids.ini", VehicleKind::Kart);
        QCOMPARE(list.Count(), 2);
        // The fixture holds F1 and f1, and each exact ID finds its own tire.
        QCOMPARE(Data(list, QStringLiteral("F1"), TireField::Position), QStringLiteral("Rear"));
        QCOMPARE(Data(list, QStringLiteral("f1"), TireField::Position), QStringLiteral("Front"));
        QVERIFY(!list.IsDirty());
    }

    void getAndSetTireData()
    {
        TireList list;
        list.AddTire(MakeTire(QStringLiteral("A1"), QStringLiteral("  Front  ")));
        list.SetDirty(false);
        // The stored "  Front  " is read back trimmed.
        QCOMPARE(Data(list, QStringLiteral("A1"), TireField::Position), QStringLiteral("Front"));

        // SetTireData trims the value, stores it and returns true when the ID is found.
        QVERIFY(list.SetTireData(QStringLiteral("A1"), TireField::Set, QStringLiteral("  Race set  ")));
        QCOMPARE(list.Tire(0).Field(TireField::Set), QStringLiteral("Race set"));
        QVERIFY(list.IsDirty());

        list.SetDirty(false);
        QVERIFY(list.SetTireData(QStringLiteral("A1"), TireField::Set, QStringLiteral("Race set")));
        QVERIFY(!list.IsDirty()); // the same value changes nothing

        // An unknown ID returns false and leaves the dirty flag unchanged.
        QVERIFY(!list.SetTireData(QStringLiteral("B2"), TireField::Set, QStringLiteral("x")));
        QVERIFY(!list.IsDirty());
    }

    void deletingKeepsTheOtherHistories()
    {
        QTemporaryDir dir;
        TireList list(dir.path());
        list.OpenTireList(VehicleKind::Motorcycle);
        list.AddTire(MakeTire(QStringLiteral("T1"), QStringLiteral("Front"), {QStringLiteral("h1")}));
        list.AddTire(MakeTire(QStringLiteral("T2"), QStringLiteral("Rear"), {QStringLiteral("h2")}));
        list.AddTire(MakeTire(QStringLiteral("T3"), QStringLiteral("Rear"), {QStringLiteral("h3")}));
        // T2 is deleted, then the list is saved and reopened, to show that each remaining tire
        // still carries its own history line rather than a neighbour's.
        list.DeleteTires({1});
        list.SaveTireList(45'000.5);
        list.OpenTireList(VehicleKind::Motorcycle);
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Tire(0).Id(), QStringLiteral("T1"));
        QCOMPARE(list.Tire(0).history, QStringList{u"h1"_s});
        QCOMPARE(list.Tire(1).Id(), QStringLiteral("T3"));
        QCOMPARE(list.Tire(1).history, QStringList{u"h3"_s});
    }

    void deleteQuestion_data()
    {
        // An empty question means the row expects no prompt; `remaining` lists the IDs left
        // afterwards.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("one tire, OK")
            << QList<int>{1} << PromptAnswer::Ok << "Delete this tire?" << QStringList{u"T1"_s, u"T3"_s};
        QTest::newRow("several tires, OK")
            << QList<int>{0, 2} << PromptAnswer::Ok << "Delete these tires?" << QStringList{u"T2"_s};
        QTest::newRow("cancel keeps all") << QList<int>{0, 2} << PromptAnswer::Cancel << "Delete these tires?"
                                          << QStringList{u"T1"_s, u"T2"_s, u"T3"_s};
        // A row selected twice counts once and gets the singular question.
        QTest::newRow("one tire selected twice")
            << QList<int>{2, 2} << PromptAnswer::Ok << "Delete this tire?" << QStringList{u"T1"_s, u"T2"_s};
        // Indexes past the end are dropped; with nothing left, no question is asked and nothing is
        // deleted.
        QTest::newRow("nothing valid selected")
            << QList<int>{7} << PromptAnswer::Ok << "" << QStringList{u"T1"_s, u"T2"_s, u"T3"_s};
    }
    void deleteQuestion()
    {
        QFETCH(QList<int>, selected);
        QFETCH(PromptAnswer, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, remaining);
        TireList list;
        for (const char* id : {"T1", "T2", "T3"})
            list.AddTire(MakeTire(QString::fromLatin1(id), QString()));
        list.SetDirty(false);
        FakePrompter prompter;
        // Expects a prompt only when the row names one.
        if (!question.isEmpty())
            prompter.Expect(question, answer);
        const bool deleted = list.ConfirmDeleteTires({selected.begin(), selected.end()}, prompter);
        QCOMPARE(prompter.asked, question.isEmpty() ? QStringList() : QStringList{question});
        QStringList ids;
        for (const TireRecord& tire : list.Tires())
            ids << tire.Id();
        QCOMPARE(ids, remaining);
        // A deletion happened exactly when fewer than three tires remain, and only then is the
        // list dirty.
        QCOMPARE(deleted, remaining.size() < 3);
        QCOMPARE(list.IsDirty(), deleted);
    }

    // The file name depends on the vehicle type: unsaved changes are settled under the old type
    // before the new type's list is loaded, and Cancel keeps the old vehicle and its changes.
    void vehicleSwitch_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<bool>("savedUnderOldType");
        QTest::newRow("yes saves, then switches") << PromptAnswer::Yes << true << true;
        QTest::newRow("no drops the changes") << PromptAnswer::No << true << false;
        QTest::newRow("cancel stays") << PromptAnswer::Cancel << false << false;
    }
    void vehicleSwitch()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, switched);
        QFETCH(bool, savedUnderOldType);
        QTemporaryDir dir;
        TireList list;
        // Puts a motorcycle file and a car file in the same folder, reopens the motorcycle list
        // and adds a tire so the list is dirty.
        LoadCopy(list, dir, "trailing_blank_id.ini", VehicleKind::Motorcycle);
        LoadCopy(list, dir, "case_ids.ini", VehicleKind::Car);
        list.OpenTireList(VehicleKind::Motorcycle);
        list.AddTire(MakeTire(QStringLiteral("NEW"), QStringLiteral("Front")));

        FakePrompter prompter;
        prompter.Expect(u"Unsaved Tire List changes exists, save now?"_s, answer);
        QCOMPARE(list.SwitchVehicle(VehicleKind::Car, prompter, 45'000.5), switched);
        QCOMPARE(prompter.asked, QStringList{u"Unsaved Tire List changes exists, save now?"_s});
        // After a switch the car list is loaded clean and without NEW. Cancel keeps the dirty
        // motorcycle list with NEW in it.
        QCOMPARE(list.Vehicle(), switched ? VehicleKind::Car : VehicleKind::Motorcycle);
        QCOMPARE(list.IsDirty(), !switched);
        QCOMPARE(list.GetTireIndexInGrid(QStringLiteral("NEW")) >= 0, !switched);
        if (switched)
            QCOMPARE(list.Count(), 2); // the car file

        // A second list reads the motorcycle file from disk: it has four tires only if Yes saved
        // it, otherwise the fixture's three.
        TireList motorcycle(dir.path());
        motorcycle.OpenTireList(VehicleKind::Motorcycle);
        QCOMPARE(motorcycle.GetTireIndexInGrid(QStringLiteral("NEW")) >= 0, savedUnderOldType);
        QCOMPARE(motorcycle.Count(), savedUnderOldType ? 4 : 3);
    }

    void unchangedListSwitchesWithoutQuestion()
    {
        QTemporaryDir dir;
        TireList list(dir.path());
        // A clean list switches without any question.
        list.OpenTireList(VehicleKind::Sidecar);
        FakePrompter prompter;
        QVERIFY(list.SwitchVehicle(VehicleKind::Kart, prompter, 45'000.5));
        QVERIFY(prompter.asked.isEmpty());
        QCOMPARE(list.Vehicle(), VehicleKind::Kart);
    }

    void failedSaveKeepsChangesAndStays()
    {
        QTemporaryDir dir;
        // The folder does not exist, so the save after Yes throws. The switch is abandoned, and
        // the vehicle, the dirty flag and the added tire are all kept.
        TireList list(dir.filePath(QStringLiteral("no/such/folder")));
        list.OpenTireList(VehicleKind::Car);
        list.AddTire(MakeTire(QStringLiteral("A1"), QString()));
        FakePrompter prompter;
        prompter.Expect(u"Unsaved Tire List changes exists, save now?"_s, PromptAnswer::Yes);
        QVERIFY_THROWS_EXCEPTION(PwError, list.SwitchVehicle(VehicleKind::Kart, prompter, 45'000.5));
        QCOMPARE(list.Vehicle(), VehicleKind::Car);
        QVERIFY(list.IsDirty());
        QCOMPARE(list.Count(), 1);
    }

    void captionShowsUnsavedChanges()
    {
        TireList list;
        // The caption gets a trailing "*" while the list is dirty.
        QCOMPARE(list.Caption(), QStringLiteral("Tire list"));
        list.AddTire(MakeTire(QStringLiteral("A1"), QString()));
        QCOMPARE(list.Caption(), QStringLiteral("Tire list*"));
        list.SetDirty(false);
        QCOMPARE(list.Caption(), QStringLiteral("Tire list"));
    }

    void noVehicleTypeHasNoFile()
    {
        QTemporaryDir dir;
        TireList list(dir.path());
        // With no vehicle type, saving writes no file but still clears the dirty flag.
        list.OpenTireList(VehicleKind::None);
        list.AddTire(MakeTire(QStringLiteral("A1"), QString()));
        list.SaveTireList(45'000.5);
        QVERIFY(!list.IsDirty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void unreadableFileIsNotReplaced()
    {
        QTemporaryDir dir;
        TireList list;
        LoadCopy(list, dir, "case_ids.ini", VehicleKind::Car);
        const QString path = list.FilePath();
        // Removing read access makes OpenTireList throw and leave the list empty. A later save is
        // then refused, so the unread file is not overwritten.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QFile probe(path);
        // If the file can still be read, the permissions are restored and the test is skipped,
        // since the read failure cannot be produced.
        if (probe.open(QIODevice::ReadOnly)) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QSKIP("permissions are not enforced for this user");
        }
        QVERIFY_THROWS_EXCEPTION(PwError, list.OpenTireList(VehicleKind::Car));
        QCOMPARE(list.Count(), 0);
        list.AddTire(MakeTire(QStringLiteral("A1"), QString()));
        try {
            list.SaveTireList(45'000.5);
            QFAIL("the save should be refused");
        } catch (const PwError& e) {
            // The message shows the path with native separators.
            QCOMPARE(e.Message(), QStringLiteral("The tire list %1 could not be read and is not replaced.")
                                      .arg(QDir::toNativeSeparators(path)));
        }
        // With read access back, the file still holds its two tires.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadTireListFile(path, nullptr).size(), size_t(2));
    }

    void historyLines()
    {
        TireList list;
        list.AddTire(MakeTire(QStringLiteral("A1"), QString(), {QStringLiteral("one")}));
        list.SetDirty(false);
        // AppendHistoryLine adds at the end. SetHistoryLine on a line past the end is ignored, and
        // both calls mark the list dirty.
        list.AppendHistoryLine(0, QStringLiteral("two"));
        list.SetHistoryLine(0, 0, QStringLiteral("first"));
        list.SetHistoryLine(0, 5, QStringLiteral("none"));
        QCOMPARE(list.Tire(0).history, (QStringList{u"first"_s, u"two"_s}));
        QVERIFY(list.IsDirty());
        list.RemoveHistoryLine(0, 1);
        list.RemoveHistoryLine(0, 3);
        list.RemoveHistoryLine(4, 0);
        QCOMPARE(list.Tire(0).history, QStringList{u"first"_s});
    }
};

QTEST_GUILESS_MAIN(TestTireList)
#include "tst_tirelist.moc"
