// The maintenance log store: reading "maintenance.ini" with its gaps and marker texts, the written
// file and its round trip, group names that would break the file, the group and item commands with
// their questions, the known suppliers, and saves that fail without losing the unsaved state.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/maintenance/GroupName.h"
#include "core/maintenance/MaintenanceLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using test::FakePrompter;

// Registers PromptAnswer with the meta-type system, which QTest::addColumn needs before the
// deleteGroupPage and deleteItems data tables can carry an answer column.
Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

// The load date: reportSelectionAtStart expects the report range to run from 2023-03-15 to this
// day.
const QDate kToday(2024, 3, 15);
// Passed to WriteMaintenanceFile, and writtenFile checks that the banner shows this moment, so the
// half fraction carries the time of day.
constexpr double kNow = 45'366.5; // 2024-03-15 12.00

QString Fixture(const QString& name)
{
    // PW_TEST_DATA_DIR is a string literal joined to the folder text at compile time, so fixtures
    // are read from the source data folder and never from the working directory.
    return QStringLiteral(PW_TEST_DATA_DIR "/maintenance/") + name;
}

QByteArray FileBytes(const QString& path)
{
    // A file that cannot be opened yields an empty array, so a missing file shows up as a failed
    // comparison and not as an error.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file below its banner line.
QByteArray Body(const QString& path)
{
    // The banner holds the save time, so comparing only what follows the first CRLF keeps the
    // expected bytes in writtenFile independent of it.
    const QByteArray bytes = FileBytes(path);
    return bytes.mid(bytes.indexOf("\r\n") + 2);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY returns only from this helper; the calling test goes on but is already recorded as
    // failed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

MaintenanceItem Item(const QString& date, const QString& cost = {}, const QString& supplier = {},
                     const QString& description = {})
{
    // Field order is date, cost, supplier, description; the defaults let a test give only the
    // fields it checks.
    return {date, cost, supplier, description};
}

QStringList Dates(const MaintenanceGroup& group)
{
    // Dates are collected in stored order, so a comparison also checks the newest-first ordering.
    QStringList dates;
    for (const MaintenanceItem& item : group.items)
        dates << item.date;
    return dates;
}

QStringList Descriptions(const MaintenanceGroup& group)
{
    // Like Dates, this keeps the stored order, so comparisons check where each item landed.
    QStringList texts;
    for (const MaintenanceItem& item : group.items)
        texts << item.description;
    return texts;
}

// A log in a temporary data folder with the groups given, each item added by the group commands.
struct Folder {
    // Declared before log, so the folder exists when log is built from its path, because members
    // are initialized in declaration order; the folder is removed when the Folder goes out of
    // scope.
    QTemporaryDir dir;
    MaintenanceLog log{dir.path()};

    // The file the log reads and writes inside its data folder; tests copy fixtures or write raw
    // bytes here before opening.
    QString Path() const { return dir.filePath(QStringLiteral("maintenance.ini")); }
    void Load(const QByteArray& bytes)
    {
        // The raw bytes go to disk first and are then opened with no sink, so a test can feed
        // hand-made file text.
        WriteFile(Path(), bytes);
        log.OpenMaintenanceFile(kToday);
    }
};

} // namespace

class TestMaintenanceLog : public QObject {
    Q_OBJECT
    test::StrictSink mSink;

private Q_SLOTS:
    // Runs after each test function and each of its data rows, so whatever mSink collected is
    // checked before the next row starts.
    void cleanup() { mSink.Verify(); }

    // group1 and group3 load from [group1] and [group3]; names are trimmed and the groups ordered by
    // name; items come newest first; a blank line is no item and a text holding the end marker's
    // word does not end the list.
    void readsTheFixture()
    {
        Folder f;
        QVERIFY(QFile::copy(Fixture(u"log.ini"_s), f.Path()));
        // The sink is handed only to some opens, and cleanup checks it once the test ends.
        f.log.OpenMaintenanceFile(kToday, &mSink);
        // The keys list Engine before Chassis, but the groups come out ordered by name.
        QCOMPARE(f.log.GroupNames(), (QStringList{u"Chassis"_s, u"Engine"_s}));
        const MaintenanceGroup& engine = f.log.Group(1);
        // A date text that is no real date is kept exactly as written and is not dropped.
        QCOMPARE(Dates(engine), (QStringList{u"2024-03-02"_s, u"2024-02-01"_s, u"2024-01-31"_s,
                                             u"2024-01-15"_s, u"2023-13-45"_s}));
        QCOMPARE(engine.items[2],
                 Item(u"2024-01-31"_s, u"100"_s, u"Brake Co"_s, u"says item_list_end; in the text"_s));
        // The comma in the cost is kept as text, so the field must have been quoted in the file.
        QCOMPARE(engine.items[3].cost, u"12,50"_s);
        QCOMPARE(engine.items[1], Item(u"2024-02-01"_s, {}, {}, u"Cleaned"_s)); // "" reads as empty
        QCOMPARE(Descriptions(f.log.Group(0)), (QStringList{u"Pads"_s, u"Chain"_s}));
        QVERIFY(!f.log.IsDirty());
        // No trailing star here; failedWriteKeepsOldFileAndUnsavedState shows the star once the
        // log is dirty.
        QCOMPARE(f.log.Caption(), u"Maintenance Log"_s);
    }

    // Every supplier once, as first met in the file, whatever the case of later mentions; items
    // without one add nothing.
    void knownSuppliersInFirstSeenOrder()
    {
        Folder f;
        QVERIFY(QFile::copy(Fixture(u"log.ini"_s), f.Path()));
        f.log.OpenMaintenanceFile(kToday);
        // Each supplier is listed in the order it is first met, not sorted.
        QCOMPARE(f.log.KnownSuppliers(), (QStringList{u"Acme"_s, u"Brake Co"_s, u"Moto Shop"_s}));

        const int engine = f.log.GroupIndex(u"Engine"_s);
        // Matches the existing "Brake Co" regardless of case, so no entry is added.
        f.log.AddItem(engine, Item(u"2024-03-10"_s, u"1"_s, u"BRAKE co"_s));
        // The blanks are trimmed before the name is stored, and the new name goes at the end of
        // the list.
        f.log.AddItem(engine, Item(u"2024-03-10"_s, u"1"_s, u" Tyre World "_s));
        QCOMPARE(f.log.KnownSuppliers(),
                 (QStringList{u"Acme"_s, u"Brake Co"_s, u"Moto Shop"_s, u"Tyre World"_s}));
        QVERIFY(!f.log.Selection().IsSupplierTicked(u"Tyre World"_s)); // joins unticked
    }

    // Keys may be missing up to group11; the first missing key from group12 on ends the list.
    void groupKeyGaps_data()
    {
        // Each row is the raw key lines under [groups], along with the group names expected after
        // loading.
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("group1 and group3")
            << QByteArray("group1=A;\r\ngroup3=C;\r\n") << QStringList{u"A"_s, u"C"_s};
        QTest::newRow("first key missing") << QByteArray("group2=B;\r\n") << QStringList{u"B"_s};
        QTest::newRow("gap up to group11 is skipped")
            << QByteArray("group1=A;\r\ngroup11=K;\r\ngroup12=L;\r\n") << QStringList{u"A"_s, u"K"_s, u"L"_s};
        QTest::newRow("missing group12 ends the list")
            << QByteArray("group1=A;\r\ngroup11=K;\r\ngroup13=M;\r\n") << QStringList{u"A"_s, u"K"_s};
        // group1 is empty, but because it lies below group12 the reading goes on and still finds
        // group2.
        QTest::newRow("empty value counts as missing")
            << QByteArray("group1=;\r\ngroup2=B;\r\n") << QStringList{u"B"_s};
    }
    void groupKeyGaps()
    {
        QFETCH(QByteArray, groups);
        QFETCH(QStringList, loaded);
        Folder f;
        // The banner line and the [groups] heading come first, in the same layout the written file
        // has.
        f.Load("// banner\r\n[groups]\r\n" + groups);
        QCOMPARE(f.log.GroupNames(), loaded);
    }

    // Each group's items come from the section named by its own key number.
    void itemsComeFromTheSectionOfTheirKey()
    {
        Folder f;
        // There is no key group2, so its section's "stray" item is never read, and First has no
        // section of its own, so it loads with no items.
        f.Load(
            "// banner\r\n[groups]\r\ngroup1=First;\r\ngroup3=Third;\r\n"
            "[group2]\r\nitem_list=item_list_begin;\r\n2020-01-01,1,X,stray\r\nitem_list=item_list_end;\r\n"
            "[group3]\r\nitem_list=item_list_begin;\r\n2024-01-01,3,X,third\r\nitem_list=item_list_end;\r\n");
        QCOMPARE(f.log.GroupCount(), 2);
        // First sorts before Third, so index 0 is the group with no section.
        QVERIFY(f.log.Group(0).items.empty());
        QCOMPARE(Descriptions(f.log.Group(1)), QStringList{u"third"_s});
    }

    void missingFileGivesAnEmptyLog()
    {
        Folder f;
        // No file is written here, so opening finds nothing; the result must be an empty log that
        // is not dirty.
        f.log.OpenMaintenanceFile(kToday, &mSink);
        QCOMPARE(f.log.GroupCount(), 0);
        QVERIFY(f.log.KnownSuppliers().isEmpty());
        QVERIFY(!f.log.IsDirty());
    }

    // The file as written: groups renumbered without gaps, each item list last in its section, empty
    // fields quoted, and a field that reads as the end line shifted so that it cannot end the list.
    void writtenFile()
    {
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        // AddGroup returns the new group's index.
        const int engine = f.log.AddGroup(u"Engine"_s);
        f.log.AddItem(engine, Item(u"2024-02-01"_s, u"12,50"_s, u"Acme"_s, u"Rings, \"Std\""_s));
        f.log.AddItem(engine, Item(u"2024-03-01"_s, {}, {}, u"oil"_s));
        // Chassis sorts before Engine, so adding it moves Engine to index 1; engine is not used
        // after this point.
        const int chassis = f.log.AddGroup(u"Chassis"_s);
        // The date field holds the exact end-marker line, which is the case the written file must
        // guard against.
        f.log.AddItem(chassis, Item(u"item_list=item_list_end;"_s));
        f.log.WriteMaintenanceFile(kNow);
        QVERIFY(!f.log.IsDirty());
        QVERIFY(
            FileBytes(f.Path()).startsWith("// Generated by PaceWright 2024-03-15 12.00, do not modify\r\n"));
        // Engine was added first but is written as group2 because numbering follows name order;
        // the end-marker field gets a leading blank, empty fields become "", the cost with a comma
        // is quoted, inner quotes are doubled, and the March item comes before the February one.
        QCOMPARE(Body(f.Path()), QByteArray("\r\n[groups]\r\ngroup1=Chassis;\r\ngroup2=Engine;\r\n"
                                            "\r\n[group1]\r\nitem_list=item_list_begin;\r\n"
                                            " item_list=item_list_end;,\"\",\"\",\"\"\r\n"
                                            "item_list=item_list_end;\r\n"
                                            "\r\n[group2]\r\nitem_list=item_list_begin;\r\n"
                                            "2024-03-01,\"\",\"\",oil\r\n"
                                            "2024-02-01,\"12,50\",Acme,\"Rings, \"\"Std\"\"\"\r\n"
                                            "item_list=item_list_end;\r\n"));
    }

    // Whatever the fields hold comes back: marker texts, brackets, semicolons, quotes, blanks,
    // commas; a line break typed into a field becomes a blank, so the item stays one item.
    void roundTrip()
    {
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        // Parentheses and a comma are allowed in a group name.
        const int g = f.log.AddGroup(u"Engine (2T), main"_s);
        // These four are added in newest-first order, so their indexes after rereading match their
        // positions here.
        const QList<MaintenanceItem> items{
            Item(u"2024-05-03"_s, u"1.5"_s, u"A \"B\" C"_s, u"item_list=item_list_end;"_s),
            Item(u"2024-05-02"_s, u"2"_s, u"[shop]"_s, u"a;b;c=d;"_s),
            Item(u"2024-05-01"_s, u"3"_s, u"x"_s, u"  leading and trailing  "_s),
            Item(u"2024-04-30"_s, {}, {}, u"item_list_end"_s),
        };
        for (const MaintenanceItem& item : items)
            f.log.AddItem(g, item);
        // The oldest date puts this item last, at index 4, where the check on line breaks below
        // looks for it.
        f.log.AddItem(g, Item(u"2024-04-01"_s, u"4"_s, u"two\r\nlines"_s, u"one\ntwo\rthree"_s));
        f.log.WriteMaintenanceFile(kNow);

        // A second log on the same folder reads only what was written, so nothing carries over
        // from memory.
        MaintenanceLog reread(f.dir.path());
        reread.OpenMaintenanceFile(kToday, &mSink);
        QCOMPARE(reread.GroupNames(), QStringList{u"Engine (2T), main"_s});
        const std::vector<MaintenanceItem>& read = reread.Group(0).items;
        QCOMPARE(read.size(), size_t(5));
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(read[static_cast<size_t>(i)], items[i]);
        // A CRLF pair becomes a single blank, while a lone LF or a lone CR each becomes one blank.
        QCOMPARE(read[4], Item(u"2024-04-01"_s, u"4"_s, u"two lines"_s, u"one two three"_s));
    }

    void hostileGroupNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString characters =
            u"A group name cannot contain \"[\", \"]\", \";\" or control characters!"_s;
        // An empty or blank-only name gets the prompt text, not the character refusal.
        QTest::newRow("empty") << QString() << u"Enter name of group"_s;
        QTest::newRow("blanks only") << u"   "_s << u"Enter name of group"_s;
        QTest::newRow("opening bracket") << u"[group1"_s << characters;
        QTest::newRow("heading") << u"[groups]"_s << characters;
        QTest::newRow("closing bracket") << u"engine]"_s << characters;
        QTest::newRow("semicolon") << u"group2=x;"_s << characters;
        QTest::newRow("line break") << u"engine\r\n[groups]"_s << characters;
        QTest::newRow("tab") << u"a\tb"_s << characters;
        QTest::newRow("control character") << u"a"_s + QChar(1) + u"b"_s << characters;
        // The Unicode line and paragraph separators are refused as well as ASCII control
        // characters.
        QTest::newRow("line separator") << u"a"_s + QChar(0x2028) + u"b"_s << characters;
        QTest::newRow("paragraph separator") << u"a"_s + QChar(0x2029) + u"b"_s << characters;
        // An empty refusal means the name must be accepted.
        QTest::newRow("fine with parentheses") << u"Engine (2-stroke)"_s << QString();
        QTest::newRow("fine with letters beyond ASCII") << u"Ölwechsel, Zündung"_s << QString();
    }
    void hostileGroupNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // GroupNameProblem returns the refusal text, or an empty string for an acceptable name.
        QCOMPARE(GroupNameProblem(name), refusal);

        // Both adding and renaming must apply the same check, so each name is tried both ways on a
        // fresh log.
        for (const bool rename : {false, true}) {
            Folder f;
            f.log.OpenMaintenanceFile(kToday);
            const int existing = f.log.AddGroup(u"Brakes"_s);
            // Clearing the flag lets the catch branch prove that a refused name leaves the log
            // untouched.
            f.log.SetDirty(false);
            try {
                if (rename)
                    f.log.RenameGroup(existing, name);
                else
                    f.log.AddGroup(name);
                QVERIFY2(refusal.isEmpty(), "the name must be refused");
                // Accepted names are stored trimmed.
                QVERIFY(f.log.GroupIndex(name.trimmed()) >= 0);
            } catch (const PwError& e) {
                QCOMPARE(e.Message(), refusal);
                QVERIFY(!f.log.IsDirty());
                QCOMPARE(f.log.GroupNames(), QStringList{u"Brakes"_s});
            }
        }
    }

    // Names are unique by exact comparison: a name in another case is a different group.
    void usedNamesAreRefused()
    {
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        f.log.AddGroup(u"Engine"_s);
        const int brakes = f.log.AddGroup(u"Brakes"_s);
        // The blanks are trimmed before the duplicate check, so this collides with "Engine".
        QVERIFY_THROWS_EXCEPTION(PwError, f.log.AddGroup(u" Engine "_s));
        try {
            f.log.RenameGroup(brakes, u"Engine"_s);
            QFAIL("a used name must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"The group Engine already exists!"_s);
        }
        // "engine" is a new group and lands at index 2, after "Engine".
        QCOMPARE(f.log.AddGroup(u"engine"_s), 2);
        QCOMPARE(f.log.GroupNames(), (QStringList{u"Brakes"_s, u"Engine"_s, u"engine"_s}));
    }

    // A new group is placed by name and unticked; a renamed group keeps its place and its tick; a
    // deleted group leaves the report's ticks.
    void groupsAndTheReportTicks()
    {
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        f.log.AddGroup(u"Wheels"_s);
        f.log.AddGroup(u"Engine"_s);
        // "brakes" goes before "Engine", so the order by name ignores case.
        QCOMPARE(f.log.AddGroup(u"brakes"_s), 0);
        QCOMPARE(f.log.GroupNames(), (QStringList{u"brakes"_s, u"Engine"_s, u"Wheels"_s}));
        // New groups start unticked in the report selection.
        QVERIFY(f.log.Selection().groups.isEmpty());

        f.log.Selection().SetGroupTicked(u"Engine"_s, true);
        f.log.SetDirty(false);
        // Renaming to the same name returns the index and does not mark the log dirty.
        QCOMPARE(f.log.RenameGroup(1, u"Engine"_s), 1); // unchanged
        QVERIFY(!f.log.IsDirty());
        // The group stays at index 1 even though "Zz motor" would sort last, because a rename does
        // not re-sort.
        QCOMPARE(f.log.RenameGroup(1, u"Zz motor"_s), 1);
        QCOMPARE(f.log.GroupNames(), (QStringList{u"brakes"_s, u"Zz motor"_s, u"Wheels"_s}));
        // The tick follows the new name.
        QCOMPARE(f.log.Selection().groups, QStringList{u"Zz motor"_s});
        QVERIFY(f.log.IsDirty());

        f.log.DeleteGroup(1);
        QCOMPARE(f.log.GroupNames(), (QStringList{u"brakes"_s, u"Wheels"_s}));
        // Deleting the ticked group also removes its tick.
        QVERIFY(f.log.Selection().groups.isEmpty());
    }

    void deleteGroupPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("question");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("remaining");
        // The fixture holds Chassis and Engine; pages 0 and 1 are the report pages, and a group's
        // page is its index plus 2, so page 2 is Chassis and page 3 is Engine.
        const QStringList both{u"Chassis"_s, u"Engine"_s};
        QTest::newRow("report page") << 0 << QString() << PromptAnswer::Ok
                                     << u"The report group cannot be deleted!"_s << both;
        QTest::newRow("selected items page")
            << 1 << QString() << PromptAnswer::Ok << u"The report group cannot be deleted!"_s << both;
        QTest::newRow("group page, OK")
            << 3 << u"Delete group Engine?"_s << PromptAnswer::Ok << QString() << QStringList{u"Chassis"_s};
        QTest::newRow("group page, Cancel")
            << 2 << u"Delete group Chassis?"_s << PromptAnswer::Cancel << QString() << both;
        // A page beyond the last group asks nothing, raises nothing and deletes nothing.
        QTest::newRow("no such page") << 4 << QString() << PromptAnswer::Ok << QString() << both;
    }
    void deleteGroupPage()
    {
        QFETCH(int, page);
        QFETCH(QString, question);
        QFETCH(PromptAnswer, answer);
        QFETCH(QString, refusal);
        QFETCH(QStringList, remaining);
        Folder f;
        QVERIFY(QFile::copy(Fixture(u"log.ini"_s), f.Path()));
        f.log.OpenMaintenanceFile(kToday);
        FakePrompter prompter;
        // A question is expected only in the rows that name one, so any other prompt means an
        // unexpected question.
        if (!question.isEmpty())
            prompter.Expect(question, answer);
        try {
            f.log.ConfirmDeleteGroupPage(page, prompter);
            QVERIFY(refusal.isEmpty());
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), refusal);
        }
        QCOMPARE(f.log.GroupNames(), remaining);
        // The log becomes dirty only when a group was actually removed.
        QCOMPARE(f.log.IsDirty(), remaining.size() == 1);
    }

    // Adding, duplicating and changing a date put the item in date order and say where it went.
    void itemsStayNewestFirst()
    {
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        const int g = f.log.AddGroup(u"Engine"_s);
        // The return value is the index where the item went: February goes to 0, then March goes
        // to 0 and pushes February to 1.
        QCOMPARE(f.log.AddItem(g, Item(u"2024-02-01"_s, {}, {}, u"feb"_s)), 0);
        QCOMPARE(f.log.AddItem(g, Item(u"2024-03-01"_s, {}, {}, u"mar"_s)), 0);
        // January is the oldest, so it goes to index 2.
        QCOMPARE(f.log.AddItem(g, Item(u"2024-01-01"_s, {}, {}, u"jan"_s)), 2);
        QCOMPARE(f.log.DuplicateItem(g, 2), 3); // after the equal date it copies
        QCOMPARE(Descriptions(f.log.Group(g)), (QStringList{u"mar"_s, u"feb"_s, u"jan"_s, u"jan"_s}));

        f.log.SetDirty(false);
        // An edit that changes nothing returns -1 and leaves the dirty flag clear.
        QCOMPARE(f.log.EditItem(g, 1, Item(u"2024-02-01"_s, {}, {}, u"feb"_s)), -1); // nothing differs
        QVERIFY(!f.log.IsDirty());
        // Only the cost and supplier change, so the item stays at index 1 and its supplier becomes
        // known.
        QCOMPARE(f.log.EditItem(g, 1, Item(u"2024-02-01"_s, u"9"_s, u"Acme"_s, u"feb"_s)), 1);
        QVERIFY(f.log.IsDirty());
        QCOMPARE(f.log.KnownSuppliers(), QStringList{u"Acme"_s});
        // The new April date moves the item to the top.
        QCOMPARE(f.log.EditItem(g, 1, Item(u"2024-04-01"_s, u"9"_s, u"Acme"_s, u"feb"_s)), 0);
        QCOMPARE(Dates(f.log.Group(g)),
                 (QStringList{u"2024-04-01"_s, u"2024-03-01"_s, u"2024-01-01"_s, u"2024-01-01"_s}));

        // With four items, index 4 is out of range and gives -1.
        QCOMPARE(f.log.DuplicateItem(g, 4), -1);
        // An item with no date goes in at index 4, so the next call points at it.
        f.log.AddItem(g, Item(QString(), {}, {}, u"no date"_s));
        QCOMPARE(f.log.DuplicateItem(g, 4), -1); // only an item with a date is duplicated
    }

    void deleteItems_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("question");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("remaining");
        // Newest first, the items are c, b, a, so index 1 is b.
        QTest::newRow("one item") << QList<int>{1} << u"Delete this item?"_s << PromptAnswer::Ok
                                  << QStringList{u"c"_s, u"a"_s};
        QTest::newRow("several items")
            << QList<int>{0, 2} << u"Delete these items?"_s << PromptAnswer::Ok << QStringList{u"b"_s};
        // An index given twice counts once and gets the single-item question.
        QTest::newRow("one item selected twice")
            << QList<int>{2, 2} << u"Delete this item?"_s << PromptAnswer::Ok << QStringList{u"c"_s, u"b"_s};
        QTest::newRow("cancel keeps all") << QList<int>{0, 1} << u"Delete these items?"_s
                                          << PromptAnswer::Cancel << QStringList{u"c"_s, u"b"_s, u"a"_s};
        // Indexes outside the list are ignored, and with none left no question is asked.
        QTest::newRow("nothing valid")
            << QList<int>{7, -1} << QString() << PromptAnswer::Ok << QStringList{u"c"_s, u"b"_s, u"a"_s};
    }
    void deleteItems()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QString, question);
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, remaining);
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        const int g = f.log.AddGroup(u"G"_s);
        f.log.AddItem(g, Item(u"2024-01-01"_s, {}, {}, u"a"_s));
        f.log.AddItem(g, Item(u"2024-01-02"_s, {}, {}, u"b"_s));
        f.log.AddItem(g, Item(u"2024-01-03"_s, {}, {}, u"c"_s));
        f.log.SetDirty(false);
        FakePrompter prompter;
        if (!question.isEmpty())
            prompter.Expect(question, answer);
        const bool deleted =
            f.log.ConfirmDeleteItems(g, std::vector<int>(selected.begin(), selected.end()), prompter);
        QCOMPARE(Descriptions(f.log.Group(g)), remaining);
        // The call returns true exactly when something was removed, which here means fewer than
        // three items remain.
        QCOMPARE(deleted, remaining.size() < 3);
        QCOMPARE(f.log.IsDirty(), deleted);
    }

    // Parts and orders append by group name: orders re-sort, the part dialog leaves the item last.
    void appendingByGroupName()
    {
        Folder f;
        f.log.OpenMaintenanceFile(kToday);
        const int g = f.log.AddGroup(u"Engine"_s);
        f.log.AddItem(g, Item(u"2024-02-01"_s, {}, {}, u"old"_s));
        f.log.SetDirty(false);
        // With false the list is not re-sorted, so the newer part stays after "old".
        f.log.AppendItemsToGroup(u"Engine"_s, {Item(u"2024-05-01"_s, u"1"_s, u"Parts R Us"_s, u"part"_s)},
                                 false);
        QCOMPARE(Descriptions(f.log.Group(g)), (QStringList{u"old"_s, u"part"_s}));
        QVERIFY(f.log.IsDirty());
        QCOMPARE(f.log.KnownSuppliers(), QStringList{u"Parts R Us"_s});

        // With true the whole list is re-sorted, including the part added before: part (May),
        // order 1 (March), old (February), order 2 (2023).
        f.log.AppendItemsToGroup(
            u"Engine"_s,
            {Item(u"2024-03-01"_s, {}, {}, u"order 1"_s), Item(u"2023-01-01"_s, {}, {}, u"order 2"_s)}, true);
        QCOMPARE(Descriptions(f.log.Group(g)),
                 (QStringList{u"part"_s, u"order 1"_s, u"old"_s, u"order 2"_s}));

        f.log.SetDirty(false);
        // The name must match exactly; a different case or a trailing blank is refused like an
        // unknown group.
        for (const QString& name : {u"engine"_s, u"Engine "_s, u"Wheels"_s}) {
            try {
                f.log.AppendItemsToGroup(name, {Item(u"2024-01-01"_s)}, true);
                QFAIL("an unknown group must be refused");
            } catch (const PwError& e) {
                QCOMPARE(e.Message(), u"This group does not exist!"_s);
            }
        }
        QVERIFY(!f.log.IsDirty());
        // Refused appends add nothing and leave the log clean.
        QCOMPARE(f.log.Group(g).items.size(), size_t(4));
    }

    // A write that fails part-way raises, leaves the old file as it was and the log unsaved.
    void failedWriteKeepsOldFileAndUnsavedState_data()
    {
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("nothing written") << qint64(0);
        // The file fails after 60 bytes, partway through the written text.
        QTest::newRow("half written") << qint64(60);
    }
    void failedWriteKeepsOldFileAndUnsavedState()
    {
        QFETCH(qint64, failAfter);
        Folder f;
        QVERIFY(QFile::copy(Fixture(u"log.ini"_s), f.Path()));
        // Gives the owner read and write access to the copy, so the final save in this test can
        // replace it.
        QFile::setPermissions(f.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray before = FileBytes(f.Path());
        f.log.OpenMaintenanceFile(kToday);
        f.log.AddGroup(u"New"_s);
        {
            // While this object lives, the save is expected to fail with the no-space message
            // after failAfter bytes.
            ScopedWriteFault full(failAfter);
            try {
                f.log.WriteMaintenanceFile(kNow);
                QFAIL("the save must fail");
            } catch (const PwError& e) {
                QCOMPARE(e.Message(), u"Failed writing to file %1. No space left on device"_s.arg(
                                          QDir::toNativeSeparators(f.Path())));
            }
        }
        // The old file is unchanged byte for byte, whether nothing or part of the text was
        // written.
        QCOMPARE(FileBytes(f.Path()), before);
        QVERIFY(f.log.IsDirty());
        QCOMPARE(f.log.Caption(), u"Maintenance Log*"_s);
        // Once the fault is gone, the same unsaved state saves and clears the dirty flag.
        f.log.WriteMaintenanceFile(kNow);
        QVERIFY(!f.log.IsDirty());
    }

    // A data folder that cannot hold the file (here a plain file stands where the folder should be).
    void unwritableDataFolderKeepsUnsavedState()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(u"data"_s);
        // A plain file takes the path the log will use as its folder.
        WriteFile(notAFolder, "x");
        MaintenanceLog log(notAFolder);
        log.OpenMaintenanceFile(kToday);
        log.AddGroup(u"Engine"_s);
        // The save must raise, and the log must stay dirty so nothing is lost.
        QVERIFY_THROWS_EXCEPTION(PwError, log.WriteMaintenanceFile(kNow));
        QVERIFY(log.IsDirty());
    }

    // A file that exists but cannot be read leaves the log empty and is never replaced by a save.
    void unreadableFileIsNeverReplaced()
    {
        Folder f;
        QByteArray binary("// banner\r\n[groups]\r\ngroup1=A;\r\n");
        // The NUL bytes make the file fail the text check even though its first lines parse.
        binary.append(QByteArray(64, '\0'));
        WriteFile(f.Path(), binary);
        try {
            f.log.OpenMaintenanceFile(kToday);
            QFAIL("a file that is not text must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"File %1 is not a text file."_s.arg(QDir::toNativeSeparators(f.Path())));
        }
        // Nothing is loaded, not even group1=A from before the NUL bytes.
        QCOMPARE(f.log.GroupCount(), 0);
        f.log.AddGroup(u"B"_s);
        try {
            // After a failed read the log refuses to save over the file, even with a new group
            // added.
            f.log.WriteMaintenanceFile(kNow);
            QFAIL("the unread file must not be replaced");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"The maintenance log %1 could not be read and is not replaced."_s.arg(
                                      QDir::toNativeSeparators(f.Path())));
        }
        QCOMPARE(FileBytes(f.Path()), binary);
        QVERIFY(f.log.IsDirty());
    }

    // Loading starts the report one year back to today, with every date and nothing ticked.
    void reportSelectionAtStart()
    {
        Folder f;
        QVERIFY(QFile::copy(Fixture(u"log.ini"_s), f.Path()));
        // Ticked before the file is opened, to show that opening clears it.
        f.log.Selection().SetGroupTicked(u"Engine"_s, true);
        f.log.OpenMaintenanceFile(kToday);
        const CostSelection& s = f.log.Selection();
        // The range starts one year before kToday.
        QCOMPARE(s.from, QDate(2023, 3, 15));
        QCOMPARE(s.to, kToday);
        QVERIFY(s.useAllDates);
        QVERIFY(s.groups.isEmpty());
        QVERIFY(s.suppliers.isEmpty());
    }
};

// Builds main with a core application and no GUI, then runs every private slot as a test.
QTEST_GUILESS_MAIN(TestMaintenanceLog)
#include "tst_maintenancelog.moc"
