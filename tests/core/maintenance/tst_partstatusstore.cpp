// The part status store: reading "partstatus.ini" (gaps in the group keys, keys in any order, list ends
// only at the whole end line), rows of older versions, the newer-version read-only state, group names
// that would break the file, atomic saves and the change log.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/maintenance/PartRowConversion.h"
#include "core/maintenance/PartStatusStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::partcol;

namespace {

QString Fixture(const QString& name)
{
    // Fixtures are only read through this path. Tests open copies, so saves by the store never
    // alter the checked-in files.
    return QStringLiteral(PW_TEST_DATA_DIR "/maintenance/") + name;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A missing or unopenable file gives empty bytes, so comparisons with a file's earlier content
    // still work.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY and QCOMPARE here return only from this helper on failure. The calling test records
    // the failure but carries on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList Names(const PartGroup& group)
{
    QStringList names;
    for (const PartRow& row : group.parts)
        names << row[Name];
    return names;
}

QStringList Statuses(const PartGroup& group)
{
    QStringList words;
    // Stored status words carry a leading blank, which is trimmed for comparison.
    for (const PartRow& row : group.parts)
        words << row[Status].trimmed();
    return words;
}

} // namespace

// All tests share one fake clock, whose date starts every log line; one sink, checked by cleanup
// after each test; and one temporary data folder, which lives as long as the test object.
class TestPartStatusStore : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    test::StrictSink mSink;
    QTemporaryDir mDir;

    // A store on a fresh copy of the fixture as the data folder's part status file.
    std::unique_ptr<PartStatusStore> OpenCopy(const QString& fixture)
    {
        // The folder is shared by all tests, so the part status file and the log left by an
        // earlier test are removed first. Otherwise the store would read them.
        QFile::remove(mDir.filePath(PartStatusStore::FileName()));
        QFile::remove(mDir.filePath(PartStatusStore::LogFileName()));
        // An empty fixture name leaves no file in the folder, which is how the missing-file case
        // is made.
        if (!fixture.isEmpty())
            QFile::copy(Fixture(fixture), mDir.filePath(PartStatusStore::FileName()));
        auto store = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        // Errors found while opening go to the shared sink. newerVersionIsReadOnly announces its
        // message with ExpectError before opening.
        store->OpenPartStatusFile(&mSink);
        return store;
    }

private Q_SLOTS:
    void cleanup() { mSink.Verify(); }

    void readsGroupsWithGapsInKeyOrder()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        // Normal groups by name, then the stock group.
        QCOMPARE(store->GroupNames(), (QStringList{u"Chassis"_s, u"Engine"_s, u"Shelf"_s}));
        QVERIFY(!store->IsReadOnly());
        QVERIFY(!store->IsDirty());

        const PartGroup& chassis = store->Group(0);
        QVERIFY(chassis.parts.empty()); // no parts_list key
        QCOMPARE(chassis.lastUpdated, u"2024-01-02 09.00"_s);
        QVERIFY(!chassis.stock);
        QCOMPARE(chassis.groupingColumn, -1);

        const PartGroup& engine = store->Group(1);
        QCOMPARE(engine.lastUpdated, u"2024-05-10 18.05"_s);
        QVERIFY(!engine.stock);
        // The lookup by group name is case-sensitive: "engine" is not found and gives −1.
        QCOMPARE(store->GetPartStatusIndexForGroup(u"Engine"_s), 1);
        QCOMPARE(store->GetPartStatusIndexForGroup(u"engine"_s), -1);
        QVERIFY(store->IsStockGroup(2));
        // Index 3 is past the three groups and yields false rather than failing.
        QVERIFY(!store->IsStockGroup(3));
    }

    // Only the whole end line ends the list: a name or comment holding the marker does not, and the
    // keys after the list stay readable although a row holds a bracket.
    void listEndsOnlyAtTheEndLine()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        const PartGroup& engine = store->Group(1);
        // The third name is the end marker written as data. It stays a part because only a line
        // that is nothing but the end marker ends the list.
        QCOMPARE(Names(engine), (QStringList{u"Piston"_s, uR"(a "quoted" name, rear)"_s,
                                             u"parts_list=parts_list_end;"_s, u"Gasket"_s}));
        QCOMPARE(engine.parts[1][Comments], u"mentions parts_list_end here"_s);
        // A bracket in a field does not start a new section, so the sort, grouping and column keys
        // after the list are still read.
        QCOMPARE(engine.parts[3][Location], u"[head]"_s);
        QCOMPARE(engine.sort, (SortSettings{{Name, true}, {PartNo, false}}));
        QCOMPARE(engine.groupingColumn, Name);
        QVERIFY(!engine.columns.shown[Supplier]);
        QVERIFY(engine.columns.shown[Storage]);
    }

    void endLineIgnoresCaseAndBlanks()
    {
        // The end line differs in case and has blanks around it, yet it ends the list. The row
        // after it belongs to no list and is never read.
        WriteBytes(mDir.filePath(PartStatusStore::FileName()),
                   "[groups]\r\nparts_list_version=3.0;\r\ngroup1=G;\r\n\r\n[group1]\r\n"
                   "parts_list=parts_list_begin;\r\n\"\",2024-01-01,P1,\"\",One\r\n"
                   "  PARTS_LIST=Parts_List_End;  \r\n\"\",2024-01-01,P2,\"\",Outside\r\n");
        PartStatusStore store(mDir.path(), mClock);
        store.OpenPartStatusFile(&mSink);
        QCOMPARE(Names(store.Group(0)), QStringList{u"One"_s});
    }

    void statusesComputedOnLoad()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        // The stock group, Shelf at index 2, gets words from the stock rules. Engine gets words
        // from the normal-group rules.
        QCOMPARE(Statuses(store->Group(1)), (QStringList{u"Replace"_s, u"Ok"_s, u"Ok"_s, u"Inspect"_s}));
        QCOMPARE(Statuses(store->Group(2)),
                 (QStringList{u"Inactive"_s, u"Empty"_s, u"Too few"_s, u"Replace"_s}));
    }

    void saveRoundTripPutsTheVersionFirst()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        // The store is marked changed before the save. After a successful write the flag must be
        // clear.
        store->PartStatusIsDirty();
        store->WritePartStatusFile();
        QVERIFY(!store->IsDirty());

        const QString text = QString::fromUtf8(FileBytes(store->FilePath()));
        // The version key is written first in the group list. The group keys follow, numbered from
        // 1 in the store's group order. The CRLF before "[groups]" shows that something is written
        // ahead of that section.
        QVERIFY(
            text.contains(u"\r\n[groups]\r\nparts_list_version=3.0;\r\ngroup1=Chassis;\r\ngroup2=Engine;\r\n"
                          u"group3=Shelf;\r\n"_s));
        QVERIFY(
            text.contains(u"[group3]\r\ngroup_last_updated=2024-03-01 10.00;\r\ngroup_stock=true;\r\n"_s));
        QVERIFY(text.contains(u"sort_settings=u4:d2;"_s));

        PartStatusStore again(mDir.path(), mClock);
        again.OpenPartStatusFile(&mSink);
        QCOMPARE(again.GroupNames(), store->GroupNames());
        for (int g = 0; g < store->GroupCount(); ++g) {
            const PartGroup& a = store->Group(g);
            const PartGroup& b = again.Group(g);
            QCOMPARE(b.stock, a.stock);
            QCOMPARE(b.lastUpdated, a.lastUpdated);
            QVERIFY(b.columns == a.columns);
            QCOMPARE(b.sort, a.sort);
            QCOMPARE(b.groupingColumn, a.groupingColumn);
            QCOMPARE(b.parts.size(), a.parts.size());
            // Fields are compared trimmed because empty items come back as single blanks and
            // status words carry a leading blank.
            for (size_t r = 0; r < a.parts.size(); ++r) {
                for (int c = 0; c < kPartFieldCount; ++c)
                    QCOMPARE(b.parts[r][static_cast<size_t>(c)].trimmed(),
                             a.parts[r][static_cast<size_t>(c)].trimmed());
            }
        }
    }

    // A file whose group keys stand after the version, or the version after them, reads the same.
    void keysInAnyOrder()
    {
        // Version 2.8 rows start with the date and have no leading group-heading item, unlike the
        // 3.0 layout.
        for (const QByteArray& groups : {QByteArray("parts_list_version=2.8;\r\ngroup1=G;\r\n"),
                                         QByteArray("group1=G;\r\nparts_list_version=2.8;\r\n")}) {
            WriteBytes(mDir.filePath(PartStatusStore::FileName()),
                       "[groups]\r\n" + groups +
                           "\r\n[group1]\r\nparts_list=parts_list_begin;\r\n"
                           "2023-04-01,PN-7,ID9,Chain,Rear\r\nparts_list=parts_list_end;\r\n");
            PartStatusStore store(mDir.path(), mClock);
            store.OpenPartStatusFile(&mSink);
            QCOMPARE(store.Group(0).parts.front()[Name], u"Chain"_s);
            QCOMPARE(store.Group(0).parts.front()[Location], u"Rear"_s);
        }
    }

    // Version 2.8 runs the last step only: each old field lands in its new column.
    void convertsVersion28_data()
    {
        // The fixture's second row holds the text "aN" in each old item N. Each table row names
        // the new column that item must land in. GroupHeading has no old counterpart and stays
        // empty.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("old");
        QTest::newRow("date") << int(Changed) << u"a0"_s;
        QTest::newRow("part number") << int(PartNo) << u"a1"_s;
        QTest::newRow("id") << int(Id) << u"a2"_s;
        QTest::newRow("name") << int(Name) << u"a3"_s;
        QTest::newRow("location") << int(Location) << u"a4"_s;
        QTest::newRow("supplier") << int(Supplier) << u"a5"_s;
        QTest::newRow("quantity") << int(Qty) << u"a8"_s;
        QTest::newRow("hours") << int(Hours) << u"a10"_s;
        QTest::newRow("starts until inspection") << int(StartsUntilInspection) << u"a22"_s;
        QTest::newRow("hours limit") << int(HoursLimit) << u"a24"_s;
        QTest::newRow("inspection tasks") << int(InspectionTasks) << u"a30"_s;
        QTest::newRow("link") << int(Link) << u"a31"_s;
        QTest::newRow("comments") << int(Comments) << u"a23"_s;
        QTest::newRow("group heading stays empty") << int(GroupHeading) << QString();
    }
    void convertsVersion28()
    {
        QFETCH(int, column);
        QFETCH(QString, old);
        auto store = OpenCopy(u"partstatus_v28.ini"_s);
        const PartRow& labelled = store->Group(0).parts.at(1);
        QCOMPARE(labelled[static_cast<size_t>(column)].trimmed(), old);
        // The converted row gets a status word on load, with the leading blank as stored.
        QCOMPARE(labelled[Status], u" Ok"_s);
    }

    void convertedPartOfVersion28()
    {
        auto store = OpenCopy(u"partstatus_v28.ini"_s);
        const PartRow& chain = store->Group(0).parts.at(0);
        QCOMPARE(chain[Changed], u"2023-04-01"_s);
        QCOMPARE(chain[Name], u"Chain"_s);
        QCOMPARE(chain[Location], u"Rear"_s);
        QCOMPARE(chain[Qty], u"1"_s);
        QCOMPARE(chain[Hours], u"12.5"_s);
        // 20 − 12.5 = 7.50, matching the hours limit minus the hours.
        QCOMPARE(chain[HoursLeft], u"7.50"_s);
        QCOMPARE(chain[HoursLimit], u"20"_s);
        QCOMPARE(chain[Link], u"chain.pdf"_s);
        QCOMPARE(chain[Comments], u"Old chain"_s);
    }

    // A file without a version runs the whole chain.
    void convertsFileWithoutVersion()
    {
        auto store = OpenCopy(u"partstatus_noversion.ini"_s);
        const PartRow& piston = store->Group(0).parts.at(0);
        const QList<std::pair<int, QString>> expected{{Changed, u"2019-05-01"_s},
                                                      {Name, u"Piston"_s},
                                                      {Qty, u"1"_s},
                                                      {Hours, u"10.5"_s},
                                                      {HoursLeft, u"4.50"_s},
                                                      {Mileage, u"300"_s},
                                                      {MileageLeft, u"200"_s},
                                                      {HoursLimit, u"15"_s},
                                                      {MileageLimit, u"500"_s},
                                                      {Comments, u"Oversize 0.25"_s},
                                                      {Status, u"Ok"_s},
                                                      {PartNo, QString()},
                                                      {Location, QString()},
                                                      {StartsLimit, QString()}};
        // Columns the old file cannot supply, such as PartNo, Location and StartsLimit, are
        // expected to be empty after trimming.
        for (const auto& [column, text] : expected)
            QCOMPARE(piston[static_cast<size_t>(column)].trimmed(), text);
    }

    // Versions are compared piece by piece as numbers, not as text: 2.10 is after 2.9, and a
    // missing piece counts as 0. No version is older than any version. A form that cannot be read
    // as numbers counts as newer.
    void versionsCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("older") << u"2.8"_s << u"3.0"_s << -1;
        QTest::newRow("ten is newer than three") << u"10.0"_s << u"3.0"_s << 1;
        QTest::newRow("2.10 after 2.9") << u"2.10"_s << u"2.9"_s << 1;
        QTest::newRow("missing parts are zero") << u"3"_s << u"3.0"_s << 0;
        QTest::newRow("third part") << u"3.0.1"_s << u"3.0"_s << 1;
        QTest::newRow("no version is oldest") << QString() << u"1.0"_s << -1;
        QTest::newRow("unknown form counts as newer") << u"3.x"_s << u"3.0"_s << 1;
    }
    void versionsCompareAsNumbers()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(CompareVersions(a, b), order);
        // The reverse comparison must give the opposite sign, so the order is checked in both
        // directions.
        QCOMPARE(CompareVersions(b, a), -order);
    }

    // "10.0" is newer than "3.0" although it sorts before it as text: the store lists the groups,
    // refuses every change and never replaces the file.
    void newerVersionIsReadOnly()
    {
        const QString message = u"Partstatus version too new, use latest software release to continue!"_s;
        // Opening reports this message to the sink, so it is announced before the store is
        // created.
        mSink.ExpectError(message);
        auto store = OpenCopy(u"partstatus_newer.ini"_s);
        QVERIFY(store->IsReadOnly());
        QCOMPARE(store->ReadOnlyReason(), message);
        QCOMPARE(store->GroupNames(), (QStringList{u"Engine"_s, u"Chassis"_s}));
        // Group names are listed, but no parts are read from a file of a newer version.
        QVERIFY(store->Group(0).parts.empty());

        // Marking the store changed has no effect while it is read-only, so leaving needs no
        // question.
        store->PartStatusIsDirty();
        QVERIFY(!store->IsDirty());
        QVERIFY(!store->NeedsLeaveQuestion());
        const QByteArray before = FileBytes(store->FilePath());
        // Each change must throw PwError carrying the read-only reason. QFAIL inside the lambda
        // records a change that went through.
        const auto refused = [&](const std::function<void()>& change) {
            try {
                change();
                QFAIL("the change was not refused");
            } catch (const PwError& e) {
                QCOMPARE(e.Message(), message);
            }
        };
        refused([&] { store->WritePartStatusFile(); });
        refused([&] { store->AddGroup(u"New"_s); });
        refused([&] { store->RenameGroup(0, u"Motor"_s); });
        refused([&] { store->DeleteGroup(0); });
        refused([&] { store->SetStockGroup(0, true); });
        refused([&] { store->SetLastUpdated(0, mClock.now); });
        // The file bytes are unchanged and no log file was created, so nothing was written
        // anywhere.
        QCOMPARE(FileBytes(store->FilePath()), before);
        QVERIFY(!QFile::exists(store->LogFilePath()));
    }

    void unreadableFileIsNeverReplaced()
    {
        // The length is given explicitly so the embedded zero bytes are kept: 4 control bytes plus
        // "binary" make 10.
        const QByteArray binary("\0\1\2\3binary", 10);
        WriteBytes(mDir.filePath(PartStatusStore::FileName()), binary);
        PartStatusStore store(mDir.path(), mClock);
        // A file that cannot be read throws on open and leaves the store read-only with no groups.
        // A later save is refused and the original bytes stay in place.
        QVERIFY_THROWS_EXCEPTION(FileReadError, store.OpenPartStatusFile(&mSink));
        QVERIFY(store.IsReadOnly());
        QCOMPARE(store.GroupCount(), 0);
        QVERIFY_THROWS_EXCEPTION(PwError, store.WritePartStatusFile());
        QCOMPARE(FileBytes(store.FilePath()), binary);
    }

    void missingFilesGiveAnEmptyStore()
    {
        // With neither file present the store is empty and writable, and the log is empty.
        auto store = OpenCopy(QString());
        QCOMPARE(store->GroupCount(), 0);
        QVERIFY(store->Log().isEmpty());
        QVERIFY(!store->IsReadOnly());
    }

    // A name containing brackets, a semicolon or any control character is rejected with one
    // message. An empty or all-blank name asks for a name. A name is taken if it matches an
    // existing name after trimming. The match is case-sensitive, so "engine" is accepted beside
    // "Engine".
    void groupNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString characters =
            u"A group name cannot contain \"[\", \"]\", \";\" or control characters!"_s;
        QTest::newRow("opening bracket") << u"Spare [old]"_s << characters;
        QTest::newRow("closing bracket") << u"x]"_s << characters;
        QTest::newRow("semicolon") << u"a;b"_s << characters;
        QTest::newRow("tab") << u"a\tb"_s << characters;
        QTest::newRow("line break") << u"a\nb"_s << characters;
        QTest::newRow("escape") << (u"a"_s + QChar(0x1b) + u"b"_s) << characters;
        QTest::newRow("empty") << QString() << u"Enter name of group"_s;
        QTest::newRow("blanks") << u"   "_s << u"Enter name of group"_s;
        QTest::newRow("taken") << u"Engine"_s << u"The group Engine already exists!"_s;
        QTest::newRow("taken after trimming") << u" Engine "_s << u"The group Engine already exists!"_s;
        QTest::newRow("other case is another name") << u"engine"_s << QString();
        QTest::newRow("fine") << u"Gearbox (spare)"_s << QString();
    }
    void groupNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        QCOMPARE(store->CheckGroupName(name), message);
        if (message.isEmpty()) {
            const int index = store->AddGroup(name);
            // The stored name is the trimmed input.
            QCOMPARE(store->Group(index).name, name.trimmed());
            QVERIFY(store->IsDirty());
            return;
        }
        // AddGroup and RenameGroup reject the same names with the same message as CheckGroupName.
        // Afterwards the groups, the dirty flag and the log must all be untouched.
        try {
            store->AddGroup(name);
            QFAIL("the name was accepted");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), message);
        }
        try {
            store->RenameGroup(0, name);
            QFAIL("the name was accepted");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(store->GroupNames(), (QStringList{u"Chassis"_s, u"Engine"_s, u"Shelf"_s}));
        QVERIFY(!store->IsDirty());
        QVERIFY(store->Log().isEmpty());
    }

    void addedGroupsAreOrdered()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        // The returned index is the new group's sorted place. "brakes" goes before "Chassis", so
        // the order ignores case. "Zz stock" is the last normal group at index 3, which moves
        // Shelf, the stock group, to 4.
        QCOMPARE(store->AddGroup(u"brakes"_s), 0);
        QCOMPARE(store->AddGroup(u"Zz stock"_s), 3);
        // Once flagged as stock, the group sorts after the normal groups and among the stock
        // groups by name, so it ends up behind Shelf.
        store->SetStockGroup(3, true);
        store->SortPartStatusTabSheets();
        QCOMPARE(store->GroupNames(),
                 (QStringList{u"brakes"_s, u"Chassis"_s, u"Engine"_s, u"Shelf"_s, u"Zz stock"_s}));
        // A new group has no update time yet and starts with the default column layout.
        QCOMPARE(store->Group(0).lastUpdated, u"<never>"_s);
        QVERIFY(store->Group(0).columns == DefaultPartColumnLayout());
    }

    void renameKeepsPlaceAndLogsUnderOldName()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        // Renaming to the current name is no change and does not mark the store.
        store->RenameGroup(1, u"Engine"_s); // unchanged
        QVERIFY(!store->IsDirty());
        store->RenameGroup(1, u"Aaa motor"_s);
        // The renamed group keeps its index even though "Aaa motor" would sort first. Renaming
        // does not reorder the groups.
        QCOMPARE(store->GroupNames(), (QStringList{u"Chassis"_s, u"Aaa motor"_s, u"Shelf"_s}));
        // The log entry names the group by its old name and starts with the fake clock's date.
        QCOMPARE(store->Log(), QStringList{u"2023-03-15 Group \"Engine\" renamed to \"Aaa motor\""_s});
    }

    void deleteGroupAsksFirst()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        test::FakePrompter prompter;
        // The prompter is told which question to expect and what to answer. Cancel leaves all
        // three groups in place.
        prompter.Expect(u"Delete group Engine?"_s, PromptAnswer::Cancel);
        QVERIFY(!store->ConfirmDeleteGroup(1, prompter));
        QCOMPARE(store->GroupCount(), 3);
        prompter.Expect(u"Delete group Engine?"_s, PromptAnswer::Ok);
        QVERIFY(store->ConfirmDeleteGroup(1, prompter));
        QCOMPARE(store->GroupNames(), (QStringList{u"Chassis"_s, u"Shelf"_s}));
        QCOMPARE(store->Log(), QStringList{u"2023-03-15 Group \"Engine\" deleted"_s});
    }

    // Switching the stock flag applies the stock rules at once: a part with no pieces is now an
    // inactive stock entry.
    void stockFlagRecomputesStatuses()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        store->SetStockGroup(1, true);
        QCOMPARE(Statuses(store->Group(1)),
                 (QStringList{u"Replace"_s, u"Ok"_s, u"Inactive"_s, u"Inspect"_s}));
        // The stock columns become visible in the group's layout as part of the switch.
        QVERIFY(store->Group(1).columns.shown[Supplier]);
        QVERIFY(store->IsDirty());
    }

    void failedSaveKeepsOldFileAndDirtyFlag()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        const QByteArray before = FileBytes(store->FilePath());
        store->AddGroup(u"New"_s);
        {
            // The fault is active only inside this block. The failed save must leave the old file
            // bytes and the dirty flag as they were.
            ScopedWriteFault fault(100);
            QVERIFY_THROWS_EXCEPTION(PwError, store->WritePartStatusFile());
        }
        QVERIFY(store->IsDirty());
        QCOMPARE(FileBytes(store->FilePath()), before);
        // With the fault gone, a retry succeeds and the file now holds the new group's key.
        store->WritePartStatusFile();
        QVERIFY(!store->IsDirty());
        QVERIFY(FileBytes(store->FilePath()).contains("=New;"));
    }

    void logLines()
    {
        auto store = OpenCopy(QString());
        PartRow row;
        row[Changed] = u"2024-04-01"_s;
        row[PartNo] = u"PN-1"_s;
        row[Name] = u"Piston"_s;
        row[Comments] = u"oversize"_s;
        row[Hours] = u"1.5"_s;
        row[Mileage] = u"n/a"_s;
        row[HoursLeft] = u"8.50"_s;
        row[StartsLeft] = u"3"_s;
        // An added-part entry lists the name and the filled fields with their labels. The expected
        // text leaves out Mileage "n/a" here and the bare row's StartsLeft "2.5" below.
        store->PartStatusMemoUpdate(u"Engine"_s, row, PartAction::Added);
        PartRow bare;
        bare[Name] = u"Clip"_s;
        bare[StartsLeft] = u"2.5"_s;
        store->PartStatusMemoUpdate(u"Engine"_s, bare, PartAction::Deleted);
        // Group entries append the action word, and when a third argument is given, that text
        // quoted after "comments:".
        store->PartStatusMemoUpdateGroup(u"Engine"_s, u"created"_s);
        store->PartStatusMemoUpdateGroup(u"Engine"_s, u"reset"_s, u"new season"_s);
        // A move entry names the source group, the part, the number passed in parentheses, and the
        // target group.
        store->PartStatusMemoMove(u"Shelf"_s, u"Piston"_s, 2, u"Engine"_s);
        const QStringList expected{
            u"2023-03-15 Group \"Engine\" added part \"Piston\" Part No.:PN-1 comments:\"oversize\" last "
            u"changed:2024-04-01 hours:1.5 hours left:8.50 starts left:3"_s,
            u"2023-03-15 Group \"Engine\" deleted part \"Clip\""_s, u"2023-03-15 Group \"Engine\" created"_s,
            u"2023-03-15 Group \"Engine\" reset comments: \"new season\""_s,
            u"2023-03-15 Group \"Shelf\" part \"Piston\" (2) moved to group \"Engine\""_s};
        QCOMPARE(store->Log(), expected);

        // The log is saved with the file and read back in full by a fresh store on the same
        // folder.
        store->WritePartStatusFile();
        PartStatusStore again(mDir.path(), mClock);
        again.OpenPartStatusFile(&mSink);
        QCOMPARE(again.Log(), expected);
    }

    // Column layout, sort and grouping are kept in the file: changing them is a change of the store,
    // setting what is already there is not.
    void viewSettingsMarkTheStoreDirty()
    {
        auto store = OpenCopy(u"partstatus_v30.ini"_s);
        // Setting values already held, and a grouping column past the last field, must leave the
        // store unmarked. The out-of-range column is ignored, so grouping stays on Name.
        store->SetSortSettings(1, store->Group(1).sort);
        store->SetGroupingColumn(1, Name);
        store->SetColumnLayout(1, store->Group(1).columns);
        store->SetGroupingColumn(1, kPartFieldCount); // no such column
        QVERIFY(!store->IsDirty());
        QCOMPARE(store->Group(1).groupingColumn, Name);

        // −1 is accepted as a grouping value and counts as a change.
        store->SetGroupingColumn(1, -1);
        QVERIFY(store->IsDirty());
        // The flag is cleared between steps, so each step is shown to mark the store on its own.
        store->ClearPartStatusIsDirty();
        ColumnLayout wider = store->Group(1).columns;
        wider.widths[Name] = 200;
        store->SetColumnLayout(1, wider);
        QVERIFY(store->IsDirty());
        store->ClearPartStatusIsDirty();
        store->SetSortSettings(1, {{Location, false}});
        QVERIFY(store->IsDirty());

        // The sort orders the rows, empty cells last whichever the direction.
        QVERIFY(store->SortGroup(1));
        const std::vector<PartRow>& parts = store->Group(1).parts;
        // The two filled Locations are sorted in the test, so only their presence in the first two
        // rows is checked, not their order.
        QStringList filled{parts[0][Location], parts[1][Location]};
        filled.sort();
        QCOMPARE(filled, (QStringList{u"Cylinder"_s, u"[head]"_s}));
        QVERIFY(IsBlankField(parts[2][Location]) && IsBlankField(parts[3][Location]));
    }

    void captionShowsUnsavedChanges()
    {
        auto store = OpenCopy(QString());
        QCOMPARE(store->Caption(), u"Part status"_s);
        store->PartStatusIsDirty();
        // An asterisk in the caption shows unsaved changes. The same state makes leaving ask
        // first.
        QCOMPARE(store->Caption(), u"Part status*"_s);
        QVERIFY(store->NeedsLeaveQuestion());
        // The store name uses different capitals from the caption, and both texts are pinned.
        QCOMPARE(PartStatusStore::StoreName(), u"Part Status"_s);
    }
};

QTEST_GUILESS_MAIN(TestPartStatusStore)
#include "tst_partstatusstore.moc"
