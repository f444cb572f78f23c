// Part setups over a fixture folder (a file without "vehicle", one for another vehicle, one with
// upper-case headings, names that only look like part setups): listing, name checks, and the Manage
// and Compose dialogs' Load, Save, Delete, Copy and Load setups.
#include "Fakes.h"
#include "SetupFakes.h"
#include "core/foundation/PwError.h"
#include "core/setups/PartSetups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

// Registers PromptAnswer as a Qt meta-type so that QTest::addColumn<PromptAnswer> can use it in
// the data-driven tests below.
Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

// Read-only source folder. Each PartsFixture copies these files into its own temporary data
// folder, so no test writes here.
const QString kFixtureSetups = QStringLiteral(PW_TEST_DATA_DIR "/setups/parts/Setups");
// Expected refusal for a name that cannot become a file. The %1 receives the name exactly as
// typed, so each row builds its expectation with arg() on the same string it feeds in.
const QString kCannotBeUsed =
    QStringLiteral("The name %1 cannot be used for a setup file: it must not contain "
                   "\\ / : * ? \" < > |, control characters or \"..\".");

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// as empty bytes instead of stopping the test.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drops everything up to and including the first '\n', so comparisons skip a saved file's first
// line. With no newline, indexOf gives -1 and mid(0) returns the whole array.
QByteArray AfterBanner(const QByteArray& bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// A data folder holding a copy of the fixture folder, so that Save and Delete cannot touch the fixtures.
struct PartsFixture {
    // Removed with its contents when the fixture is destroyed, so each test starts from a fresh
    // copy of the fixture files.
    QTemporaryDir dir;
    FakePrompter prompter;
    FakeClock clock;
    // Members are built in declaration order, so prompter and clock exist before the store takes
    // them. Only the probe answering "countershaft" is registered here.
    SetupStore store{prompter, clock, ProbeCategories(QStringLiteral("countershaft"))};
    // Declared after store, because PartSetups is built on the store and needs it to exist
    // already.
    PartSetups parts{store};

    // The default "mc" is the motorcycle case, whose expected lists appear in listing_data.
    explicit PartsFixture(const char* vehicle = "mc")
    {
        const QString setups = Setups();
        QDir().mkpath(setups);
        // QDir::Files copies plain files only, so the folder created on the next line is the only
        // directory in Setups.
        for (const QFileInfo& file : QDir(kFixtureSetups).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), setups + QLatin1Char('/') + file.fileName());
        // A directory whose name looks like a gearing part setup. No expected list contains
        // "Folder", so listing has to skip directories.
        QDir().mkpath(setups + QStringLiteral("/zGearingSetup Folder.set"));
        // Points the store at the temporary copies rather than at kFixtureSetups.
        store.SetDataFolder(dir.path());
        store.SetVehicle(VehicleType::FromCodeText(QString::fromLatin1(vehicle)));
    }
    QString Setups() const { return dir.filePath(QStringLiteral("Setups")); }
    QString File(const char* name) const { return Setups() + QLatin1Char('/') + QString::fromUtf8(name); }
    // Sorted file names, taken before and after an action to show that it created or removed no
    // file.
    QStringList Files() const { return QDir(Setups()).entryList(QDir::Files, QDir::Name); }
    ProbeCategory& Gearing() { return Probe(store, SetupCategoryId::Gearing); }
};

} // namespace

// QTest runs each private slot as a test, feeding it one row at a time from the matching _data
// slot.
class TestPartSetups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected lists are sorted without regard to case. In byte order, "Spa dry" and "Upper" would
    // come before "lower".
    void listing_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("gearing");
        QTest::addColumn<QStringList>("tires");
        // "Any track" has no vehicle and fits all; "lower" has prefix and ending in another case.
        QTest::newRow("motorcycle") << "mc"
                                    << QStringList{u"Any track"_s, u"lower"_s, u"Spa dry"_s, u"Upper"_s}
                                    << QStringList{u"Rain"_s};
        // A car sees only the file without a vehicle and its own "Car only", and no tire setups.
        QTest::newRow("car") << "car" << QStringList{u"Any track"_s, u"Car only"_s} << QStringList{};
        QTest::newRow("kart") << "gokart" << QStringList{u"Any track"_s} << QStringList{};
    }

    void listing()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, gearing);
        QFETCH(QStringList, tires);
        // PartsFixture takes a char pointer. The temporary QByteArray lives until the end of this
        // statement, and the constructor copies it with fromLatin1.
        PartsFixture f(vehicle.toLatin1().constData());
        // Names reads the lists collected by this search.
        f.parts.FindAllPartSetups();
        QCOMPARE(f.parts.Names(SetupCategoryId::Gearing), gearing);
        QCOMPARE(f.parts.Names(SetupCategoryId::Tires), tires);
        // No engine part setups are expected for any of the listed vehicles, so this list stays
        // empty.
        QVERIFY(f.parts.Names(SetupCategoryId::Engine).isEmpty());
    }

    void namesThatDifferInCaseAreListedOnce()
    {
        PartsFixture f;
        // The copy's name differs only in case. On a file system that ignores case, the
        // destination already exists, QFile::copy refuses, and the QVERIFY fails here.
        QVERIFY(QFile::copy(f.File("zGearingSetup Spa dry.set"), f.File("zGearingSetup spa DRY.set")));
        // Only gearing is searched, which is all that Names(Gearing) needs.
        f.parts.FindPartSetups(SetupCategoryId::Gearing);
        // The second spelling is dropped, leaving the same four names as the motorcycle row of
        // listing.
        QCOMPARE(f.parts.Names(SetupCategoryId::Gearing),
                 (QStringList{u"Any track"_s, u"lower"_s, u"Spa dry"_s, u"Upper"_s}));
    }

    void nameProblems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString enterName = QStringLiteral("Please enter a name for the setup.");
        // An empty problem string means the name is accepted.
        QTest::newRow("plain") << "Spa dry"
                               << "";
        QTest::newRow("letters beyond ASCII") << QStringLiteral(u"Vårgårda wet") << "";
        QTest::newRow("one dot inside") << "v1.5"
                                        << "";
        // Blanks around a name are accepted. Empty and blanks-only names both get the "enter a
        // name" text, so the check looks past whitespace when deciding that a name is empty.
        QTest::newRow("blank around") << " Spa "
                                      << "";
        QTest::newRow("empty") << "" << enterName;
        QTest::newRow("blanks only") << "   " << enterName;
        QTest::newRow("slash") << "a/b" << kCannotBeUsed.arg(QLatin1String("a/b"));
        QTest::newRow("backslash") << "a\\b" << kCannotBeUsed.arg(QLatin1String("a\\b"));
        QTest::newRow("parent") << ".." << kCannotBeUsed.arg(QLatin1String(".."));
        // ".." is refused even between letters, while a single dot inside, as in "v1.5", is
        // accepted.
        QTest::newRow("two dots inside") << "a..b" << kCannotBeUsed.arg(QLatin1String("a..b"));
        QTest::newRow("drive colon") << "C:x" << kCannotBeUsed.arg(QLatin1String("C:x"));
        // Adds one row per reserved character. For "?" the name is "a?b" and the row is called
        // "reserved ?".
        for (const char* c : {"*", "?", "\"", "<", ">", "|"}) {
            const QString name = QStringLiteral("a%1b").arg(QLatin1String(c));
            QTest::newRow(qPrintable(QStringLiteral("reserved %1").arg(QLatin1String(c))))
                << name << kCannotBeUsed.arg(name);
        }
        QTest::newRow("tab") << "a\tb" << kCannotBeUsed.arg(QLatin1String("a\tb"));
        QTest::newRow("line break") << "a\nb" << kCannotBeUsed.arg(QLatin1String("a\nb"));
        // DEL (0x7f) counts as a control character.
        QTest::newRow("delete character") << "a\x7f" << kCannotBeUsed.arg(QLatin1String("a\x7f"));
        // A high surrogate with no low surrogate after it, which is not valid UTF-16.
        const QString lone = QStringLiteral("a") + QChar(0xD800);
        QTest::newRow("lone surrogate") << lone << kCannotBeUsed.arg(lone);
        // 200 bytes is all a file name keeps; with the longest prefix and ".set" this is one too many.
        // "zAerodynamicsSetup " has 19 characters.
        const QString longest(177, QLatin1Char('x'));
        // Worked length: 19 (prefix) + 178 + 4 (".set") = 201 bytes, so this one is refused. With
        // 177 the total is exactly 200, which still fits.
        const QString tooLong(178, QLatin1Char('x'));
        QTest::newRow("longest that fits") << longest << "";
        // Length gets its own message, separate from the character rule.
        QTest::newRow("too long") << tooLong
                                  << QStringLiteral("The name %1 is too long for a setup file.").arg(tooLong);
    }

    void nameProblems()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        // NameProblem is static and needs no fixture, so the result depends only on the name.
        QCOMPARE(PartSetups::NameProblem(name), problem);
    }

    // Whatever the name, a part-setup path never leaves the Setups folder.
    void setupFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file"); // relative to the data folder; empty: no file
        QTest::newRow("new name") << "Spa wet"
                                  << "Setups/zGearingSetup Spa wet.set";
        // A listed name typed in another case resolves to the existing file's spelling rather than
        // a new file name.
        QTest::newRow("listed, other case") << "SPA DRY"
                                            << "Setups/zGearingSetup Spa dry.set";
        // The returned path keeps the listed file's real name, including its lower-case prefix and
        // upper-case ending. It is therefore taken from the file found, not rebuilt from the
        // standard prefix.
        QTest::newRow("listed file with other ending") << "lower"
                                                       << "Setups/zgearingsetup lower.SET";
        // Names that would climb out of Setups or contain a backslash give an empty string, so
        // callers must treat empty as "no file".
        QTest::newRow("climbing") << "../../x"
                                  << "";
        QTest::newRow("backslash") << "..\\x"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void setupFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        PartsFixture f;
        f.parts.FindAllPartSetups();
        // Joins the expected relative path with the temporary data folder. Rows with no file
        // expect a null QString.
        QCOMPARE(f.parts.GetSetupFileName(SetupCategoryId::Gearing, name),
                 file.isEmpty() ? QString() : f.dir.filePath(file));
    }

    // "value" is the countershaft value expected from that file. "selected" is the name the
    // category reports afterwards, which is the listed spelling, not the typed one.
    void loadPartSetup_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("selected");
        QTest::newRow("headings in upper case") << "Upper"
                                                << "15"
                                                << "Upper";
        QTest::newRow("name typed in another case") << "spa DRY"
                                                    << "14"
                                                    << "Spa dry";
        QTest::newRow("file without vehicle") << "Any track"
                                              << "13"
                                              << "Any track";
    }

    void loadPartSetup()
    {
        QFETCH(QString, combo);
        QFETCH(QString, value);
        QFETCH(QString, selected);
        PartsFixture f;
        // No explicit search runs first. The dialog's list is read straight after construction in
        // other tests here.
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(combo);
        QCOMPARE(dialog.Load(), ManagePartSetups::Outcome::Loaded);
        QCOMPARE(f.Gearing().value, value);
        QCOMPARE(f.Gearing().SelectedName(), selected);
        // Exactly one read of the category, and it succeeded.
        QCOMPARE(f.Gearing().reads, QList<bool>{true});
        // The loaded hook runs once for one successful load.
        QCOMPARE(f.Gearing().loadedHooks, 1);
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));
        // A successful load shows no prompt.
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void loadRefused_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("message");
        // An empty combo is refused without any message.
        QTest::newRow("no name") << ""
                                 << "";
        // The message quotes the file name built from prefix, typed name and ".set", even for a
        // name that cannot be a file (see the "../x" row).
        QTest::newRow("no such file") << "Nope"
                                      << "The setup file \nzGearingSetup Nope.set\ndoes not exist!";
        // The message names the vehicle the file was saved for.
        QTest::newRow("another vehicle's")
            << "Car only"
            << "Vehicle types doesn't match!\nChange vehicle to car to open this setup.";
        QTest::newRow("name that cannot be a file")
            << "../x"
            << "The setup file \nzGearingSetup ../x.set\ndoes not exist!";
    }

    void loadRefused()
    {
        QFETCH(QString, combo);
        QFETCH(QString, message);
        PartsFixture f;
        // A marker value that a refused load must leave unchanged.
        f.Gearing().value = QStringLiteral("before");
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(combo);
        // An expectation is set only when a message is due. For the silent row, asked must stay
        // empty.
        if (!message.isEmpty())
            f.prompter.Expect(message, PromptAnswer::Ok);
        QCOMPARE(dialog.Load(), ManagePartSetups::Outcome::StayOpen);
        QCOMPARE(f.prompter.asked, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.Gearing().value, QStringLiteral("before"));
        // A refused load leaves the whole setup unchanged, not just gearing.
        QVERIFY(!f.store.IsSetupDirty());
    }

    void declinedLoadKeepsTheDialogOpen()
    {
        PartsFixture f;
        // The probe refuses the load, so the dialog stays open, nothing becomes dirty and the
        // loaded hook never runs.
        f.Gearing().decline = true;
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("Spa dry"));
        QCOMPARE(dialog.Load(), ManagePartSetups::Outcome::StayOpen);
        QVERIFY(!f.store.IsSetupDirty());
        QCOMPARE(f.Gearing().loadedHooks, 0);
    }

    void saveNewName()
    {
        PartsFixture f;
        f.Gearing().value = QStringLiteral("16");
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("Monza"));
        QCOMPARE(dialog.Save(), ManagePartSetups::Outcome::Ok);
        // The saved part setup uses CRLF line endings. It has an information section with the
        // vehicle, then the category section with the selected-name key before the values ("16"
        // comes from the probe).
        QCOMPARE(AfterBanner(ReadBytes(f.File("zGearingSetup Monza.set"))),
                 QByteArray("\r\n[information]\r\nvehicle=mc;\r\n\r\n[gearing]\r\n"
                            "selected_gearing_setup=Monza;\r\ncountershaft=16;\r\n"));
        // The new name is placed in sorted order, between "lower" and "Spa dry".
        QCOMPARE(dialog.Names(),
                 (QStringList{u"Any track"_s, u"lower"_s, u"Monza"_s, u"Spa dry"_s, u"Upper"_s}));
        QCOMPARE(f.Gearing().SelectedName(), QStringLiteral("Monza"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));
        // The saved hook gets the saved name once.
        QCOMPARE(f.Gearing().savedHooks, QStringList{u"Monza"_s});
        // The next opening lists it from the folder.
        ManagePartSetups again(f.parts, SetupCategoryId::Gearing);
        // A new dialog finds Monza on disk and opens on it at row 2 (0 "Any track", 1 "lower", 2
        // "Monza").
        QCOMPARE(again.Names(), dialog.Names());
        QCOMPARE(again.ComboText(), QStringLiteral("Monza"));
        QCOMPARE(again.SelectedRow(), 2);
    }

    // On a disk that tells case apart, "spa DRY" must not become a second file beside "Spa dry".
    void saveUnderAListedNameInAnotherCase()
    {
        PartsFixture f;
        f.Gearing().value = QStringLiteral("17");
        // Snapshot taken before saving. An equal snapshot afterwards means the existing file was
        // overwritten and no file was added.
        const QStringList files = f.Files();
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("spa DRY"));
        QCOMPARE(dialog.Save(), ManagePartSetups::Outcome::Ok);
        QCOMPARE(f.Files(), files);
        // The combo switches to the listed spelling.
        QCOMPARE(dialog.ComboText(), QStringLiteral("Spa dry"));
        QCOMPARE(dialog.Names().count(QStringLiteral("Spa dry")), 1);
        TTxtParser r;
        r.OpenFile(f.File("zGearingSetup Spa dry.set"));
        // Reads the file back to confirm the new value reached the existing file.
        QCOMPARE(r.ReadId(QStringLiteral("gearing"), QStringLiteral("countershaft")), QStringLiteral("17"));
    }

    void saveRefusesABadName()
    {
        PartsFixture f;
        const QStringList files = f.Files();
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("../Spa"));
        // Set before Save, since Save shows the prompt while it runs.
        f.prompter.Expect(kCannotBeUsed.arg(QLatin1String("../Spa")), PromptAnswer::Ok);
        QCOMPARE(dialog.Save(), ManagePartSetups::Outcome::StayOpen);
        QCOMPARE(f.prompter.asked, QStringList{kCannotBeUsed.arg(QLatin1String("../Spa"))});
        QCOMPARE(f.Files(), files);
        // Also checks that nothing was written to the data folder above Setups.
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("zGearingSetup Spa.set"))));
        QVERIFY(f.Gearing().savedHooks.isEmpty());
    }

    // The file of that name holds another vehicle's part setup, which the list does not show.
    void saveOverAnotherVehiclesFile_data()
    {
        // This PromptAnswer column is what the Q_DECLARE_METATYPE at the top makes possible.
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QByteArray>("vehicleAfter");
        QTest::newRow("cancel keeps it") << PromptAnswer::Cancel << QByteArray("vehicle=car;");
        QTest::newRow("ok overwrites it") << PromptAnswer::Ok << QByteArray("vehicle=mc;");
    }

    void saveOverAnotherVehiclesFile()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(QByteArray, vehicleAfter);
        PartsFixture f;
        f.prompter.Expect(
            QStringLiteral("The setup Car only is kept for another vehicle (car). Overwrite it?"), answer);
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("Car only"));
        // Ok overwrites the file and returns Ok. Cancel returns StayOpen and the file still names
        // car.
        QCOMPARE(dialog.Save(), answer == PromptAnswer::Ok ? ManagePartSetups::Outcome::Ok
                                                           : ManagePartSetups::Outcome::StayOpen);
        QCOMPARE(f.prompter.asked,
                 QStringList{
                     QStringLiteral("The setup Car only is kept for another vehicle (car). Overwrite it?")});
        // Checks the raw bytes for the vehicle line.
        QVERIFY(ReadBytes(f.File("zGearingSetup Car only.set")).contains(vehicleAfter));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("ok deletes") << PromptAnswer::Ok << true;
        QTest::newRow("cancel keeps") << PromptAnswer::Cancel << false;
    }

    void deleteAsksFirst()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, deleted);
        PartsFixture f;
        // The prompt quotes the name as typed ("spa dry"), while the file removed is spelled "Spa
        // dry".
        f.prompter.Expect(QStringLiteral("Delete setup spa dry?"), answer);
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("spa dry"));
        QCOMPARE(dialog.Delete(),
                 deleted ? ManagePartSetups::Outcome::Ok : ManagePartSetups::Outcome::StayOpen);
        QCOMPARE(f.prompter.asked, QStringList{QStringLiteral("Delete setup spa dry?")});
        QCOMPARE(QFile::exists(f.File("zGearingSetup Spa dry.set")), !deleted);
        QCOMPARE(dialog.Names().contains(QStringLiteral("Spa dry")), !deleted);
        // After a delete, the combo moves to the first listed name.
        if (deleted)
            QCOMPARE(dialog.ComboText(), QStringLiteral("Any track"));
        // Only a save ties the mounted tires to a set; a delete leaves them alone.
        QVERIFY(f.Gearing().savedHooks.isEmpty());
        // A delete, even a confirmed one, does not mark the setup changed.
        QVERIFY(!f.store.IsSetupDirty());
    }

    void deletingTheLastNameEmptiesTheCombo()
    {
        PartsFixture f;
        f.prompter.Expect(QStringLiteral("Delete setup Rain?"), PromptAnswer::Ok);
        // For a motorcycle, "Rain" is the only tire part setup.
        ManagePartSetups dialog(f.parts, SetupCategoryId::Tires);
        QCOMPARE(dialog.Names(), QStringList{u"Rain"_s});
        // Choosing a row fills the combo, which enables Load and Delete.
        dialog.ChooseRow(0);
        QVERIFY(dialog.CanLoadOrDelete());
        QCOMPARE(dialog.Delete(), ManagePartSetups::Outcome::Ok);
        QVERIFY(dialog.Names().isEmpty());
        QVERIFY(dialog.ComboText().isEmpty());
        // With the list and combo both empty, there is nothing to load or delete.
        QVERIFY(!dialog.CanLoadOrDelete());
        QVERIFY(!QFile::exists(f.File("zTireSetup Rain.set")));
    }

    // Not in the list (kept for another vehicle): the dialog closes and the file stays.
    void deletingAnUnlistedNameChangesNothing()
    {
        PartsFixture f;
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        dialog.SetComboText(QStringLiteral("Car only"));
        f.prompter.Expect(QStringLiteral("Delete setup Car only?"), PromptAnswer::Ok);
        // The name is not in the list for this vehicle, so Delete returns Cancel and the file
        // stays.
        QCOMPARE(dialog.Delete(), ManagePartSetups::Outcome::Cancel);
        QVERIFY(QFile::exists(f.File("zGearingSetup Car only.set")));
    }

    // Copied values are not that part setup: the name stays, and the model has to be marked changed.
    void copyFromAnySetup()
    {
        PartsFixture f;
        // A name that must survive the copy unchanged.
        f.Gearing().SetSelectedName(QStringLiteral("Mine"));
        Probe(f.store, SetupCategoryId::Engine).value = QStringLiteral("untouched");
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        // Copying from a whole setup returns Cancel. Only gearing takes the file's values, and the
        // engine marker stays.
        QCOMPARE(dialog.CopyFromAnySetup(QStringLiteral(PW_TEST_DATA_DIR "/setups/whole_mc.set")),
                 ManagePartSetups::Outcome::Cancel);
        QCOMPARE(f.Gearing().value, QStringLiteral("14"));
        QCOMPARE(f.Gearing().SelectedName(), QStringLiteral("Mine"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));
        QCOMPARE(Probe(f.store, SetupCategoryId::Engine).value, QStringLiteral("untouched"));
        QCOMPARE(f.Gearing().loadedHooks, 0);
    }

    void copyRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // An empty path stands for a cancelled file choice: the dialog stays open and no prompt is
        // shown.
        QTest::newRow("choice cancelled") << "" << int(ManagePartSetups::Outcome::StayOpen) << "";
        QTest::newRow("file gone") << "@/none.ses" << int(ManagePartSetups::Outcome::StayOpen)
                                   << "The setup file \nnone.ses\ndoes not exist!";
        // A file for another vehicle returns Cancel, unlike a missing file, which returns
        // StayOpen.
        QTest::newRow("another vehicle")
            << PW_TEST_DATA_DIR "/setups/session_car.ses" << int(ManagePartSetups::Outcome::Cancel)
            << "Vehicle types doesn't match!\nChange vehicle to car to open this setup.";
    }

    void copyRefused()
    {
        QFETCH(QString, file);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        PartsFixture f;
        file.replace(QLatin1String("@"), f.dir.path());
        f.Gearing().value = QStringLiteral("before");
        ManagePartSetups dialog(f.parts, SetupCategoryId::Gearing);
        if (!message.isEmpty())
            f.prompter.Expect(message, PromptAnswer::Ok);
        // Outcome is carried as int, since only PromptAnswer is declared as a meta-type here.
        QCOMPARE(int(dialog.CopyFromAnySetup(file)), outcome);
        QCOMPARE(f.prompter.asked, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.Gearing().value, QStringLiteral("before"));
        QVERIFY(!f.store.IsSetupDirty());
    }

    void composeLoadsTheChosenParts()
    {
        PartsFixture f;
        Probe(f.store, SetupCategoryId::Engine).value = QStringLiteral("untouched");
        // The category's selected name decides what text the gearing row starts with.
        f.Gearing().SetSelectedName(QStringLiteral("Spa dry"));
        ComposeSetup compose(f.parts);
        // Rows are indexed by CategoryIndex.
        const auto& gearing = compose.Rows()[CategoryIndex(SetupCategoryId::Gearing)];
        QCOMPARE(gearing.text, QStringLiteral("Spa dry"));
        QCOMPARE(gearing.names, (QStringList{u"Any track"_s, u"lower"_s, u"Spa dry"_s, u"Upper"_s}));
        compose.SetText(SetupCategoryId::Gearing, QStringLiteral("Upper"));
        compose.SetText(SetupCategoryId::Tires, QStringLiteral("Rain"));
        QVERIFY(compose.LoadSetups());
        QCOMPARE(f.Gearing().value, QStringLiteral("15"));
        // The selected names come from the files' own keys.
        QCOMPARE(f.Gearing().SelectedName(), QStringLiteral("Upper"));
        QCOMPARE(Probe(f.store, SetupCategoryId::Tires).SelectedName(), QStringLiteral("Rain"));
        QCOMPARE(Probe(f.store, SetupCategoryId::Engine).value, QStringLiteral("untouched"));
        // Only the two chosen categories become dirty.
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Tires));
        QVERIFY(!f.store.IsCategoryDirty(SetupCategoryId::Engine));
    }

    void composeLeavesUnchosenAndHiddenRows()
    {
        PartsFixture f;
        // Makes an aerodynamics part setup by copying a gearing file. A motorcycle hides that row,
        // so its text is ignored.
        QFile::copy(f.File("zGearingSetup Spa dry.set"), f.File("zAerodynamicsSetup Low.set"));
        f.Gearing().value = QStringLiteral("before");
        Probe(f.store, SetupCategoryId::Aerodynamics).value = QStringLiteral("before");
        ComposeSetup compose(f.parts);
        QVERIFY(!compose.Rows()[CategoryIndex(SetupCategoryId::Aerodynamics)].visible);
        QVERIFY(!compose.Rows()[CategoryIndex(SetupCategoryId::WeightDistr)].visible);
        QCOMPARE(compose.Rows()[CategoryIndex(SetupCategoryId::WeightDistr)].label,
                 QStringLiteral("Weight distribution"));
        compose.SetText(SetupCategoryId::Aerodynamics, QStringLiteral("Low"));
        // A name with no file. It is skipped without a prompt, and with nothing loaded, LoadSetups
        // returns false.
        compose.SetText(SetupCategoryId::Gearing, QStringLiteral("Not there"));
        QVERIFY(!compose.LoadSetups());
        QCOMPARE(f.Gearing().value, QStringLiteral("before"));
        QCOMPARE(Probe(f.store, SetupCategoryId::Aerodynamics).value, QStringLiteral("before"));
        QVERIFY(!f.store.IsSetupDirty());
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void composeSkipsAnotherVehiclesPart()
    {
        // A car fixture. The copied "Bike" tire file keeps the motorcycle vehicle line, so that
        // row is refused with a prompt, while "Car only" gearing loads (value 12) and LoadSetups
        // still returns true.
        PartsFixture f("car");
        f.Gearing().value = QStringLiteral("before");
        QFile::copy(f.File("zGearingSetup Spa dry.set"), f.File("zTireSetup Bike.set"));
        ComposeSetup compose(f.parts);
        compose.SetText(SetupCategoryId::Tires, QStringLiteral("Bike"));
        compose.SetText(SetupCategoryId::Gearing, QStringLiteral("Car only"));
        f.prompter.Expect(QStringLiteral("Vehicle types doesn't match!\nChange vehicle to motorcycle to open "
                                         "this setup."),
                          PromptAnswer::Ok);
        QVERIFY(compose.LoadSetups());
        QCOMPARE(f.prompter.asked, QStringList{QStringLiteral(
                                       "Vehicle types doesn't match!\nChange vehicle to motorcycle to open "
                                       "this setup.")});
        QCOMPARE(f.Gearing().value, QStringLiteral("12"));
        QVERIFY(!f.store.IsCategoryDirty(SetupCategoryId::Tires));
    }

    void dialogCaptions()
    {
        PartsFixture f;
        QCOMPARE(ManagePartSetups(f.parts, SetupCategoryId::WeightDistr).Caption(),
                 QStringLiteral("Manage Weight Distribution Setups"));
    }
};

// Builds main with a QCoreApplication. The .moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestPartSetups)
#include "tst_partsetups.moc"
