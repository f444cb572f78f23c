// Moving parts between groups: some or all pieces, onto an equal row or as a new one, with the row's
// date or a new one (the equal row is looked up with the row's own date), and what stays behind in a
// normal or a stock group.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/PartMove.h"
#include "core/maintenance/PartStatusStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::partcol;

// Registering these types lets QTest data columns and QFETCH carry them through QVariant.
Q_DECLARE_METATYPE(pw::PartRow)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Builds a row with only the change date, part number ("PN-" plus the name), name and quantity
// set. The default date equals the date most move cases pass, so those moves keep the row's date.
PartRow Piece(const QString& name, const QString& qty, const QString& date = u"2024-01-10"_s)
{
    PartRow row;
    row[Changed] = date;
    row[PartNo] = u"PN-"_s + name;
    row[Name] = name;
    row[Qty] = qty;
    return row;
}

// Adds an identifier and usage counters, with hours already past the limit (12 against 10, so
// -2.00 left). The emptied-entry test checks which of these stay on the shelf and which travel
// with the moved piece.
PartRow Worn(PartRow row)
{
    row[Id] = u"S7"_s;
    row[Hours] = u"12"_s;
    row[HoursLimit] = u"10"_s;
    row[HoursLeft] = u"-2.00"_s;
    row[Sessions] = u"4"_s;
    row[HoursSinceInspection] = u"3"_s;
    return row;
}

// "name:qty@date" of each row in order, with the status when it is not Ok.
QStringList Summary(const PartGroup& group)
{
    // One entry per row in group order, so the expected lists also check where moved or kept rows
    // end up.
    QStringList rows;
    for (const PartRow& row : group.parts) {
        QString text = row[Name] + QLatin1Char(':') + row[Qty] + QLatin1Char('@') + row[Changed];
        // Status is compared trimmed, and an Ok row gets no suffix, so an expected entry without a
        // suffix means the row is Ok.
        if (row[Status].trimmed() != QLatin1String("Ok"))
            text += QLatin1Char(' ') + row[Status].trimmed();
        rows << text;
    }
    return rows;
}

} // namespace

class TestPartMove : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    // The directory outlives single test functions: every Groups call builds a fresh store in the
    // same path.
    QTemporaryDir mDir;
    std::unique_ptr<PartStatusStore> mStore;

    // Groups "Shelf" (index 0) and "Engine" (index 1), whatever their stock flags.
    void Groups(bool shelfStock, const QList<PartRow>& shelf, bool engineStock, const QList<PartRow>& engine)
    {
        // Replacing the store discards whatever an earlier data row left, so each case starts from
        // just these two groups.
        mStore = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        for (const auto& [name, stock, rows] :
             {std::tuple{u"Shelf"_s, shelfStock, shelf}, std::tuple{u"Engine"_s, engineStock, engine}}) {
            const int g = mStore->AddGroup(name);
            mStore->SetStockGroup(g, stock);
            for (PartRow row : rows) {
                // Each row gets the status that suits its group's kind before insertion, which is
                // why stock rows with quantity 0 read Inactive in the summaries.
                SetPartStatusState(row, stock);
                mStore->EditGroup(g).parts.push_back(row);
            }
        }
        // Both groups normal or both stock sort "Engine" first; keep the order the table reads.
        if (mStore->Group(0).name != u"Shelf"_s)
            std::swap(mStore->EditGroup(0), mStore->EditGroup(1));
    }

private Q_SLOTS:
    // Every case moves from row "row" of the Shelf group (index 0) into "Engine", with the given
    // quantity and date. It then compares both groups with their expected summaries.
    void move_data()
    {
        QTest::addColumn<bool>("shelfStock");
        QTest::addColumn<QList<PartRow>>("shelf");
        QTest::addColumn<bool>("engineStock");
        QTest::addColumn<QList<PartRow>>("engine");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<QStringList>("shelfAfter");
        QTest::addColumn<QStringList>("engineAfter");

        // The shelf keeps 5 - 2 = 3, and the equal engine row grows from 1 to 1 + 2 = 3.
        QTest::newRow("2 of 5 onto an equal row")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"5"_s)} << false
            << QList<PartRow>{Piece(u"Piston"_s, u"1"_s)} << 0 << 2 << u"2024-01-10"_s << -1
            << QStringList{u"Piston:3@2024-01-10"_s} << QStringList{u"Piston:3@2024-01-10"_s};
        // With no equal row in the engine, the 2 moved pieces become a new row there.
        QTest::newRow("2 of 5 as a new row")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"5"_s)} << false << QList<PartRow>{} << 0 << 2
            << u"2024-01-10"_s << -1 << QStringList{u"Piston:3@2024-01-10"_s}
            << QStringList{u"Piston:2@2024-01-10"_s};
        // The equal row is found with the row's own date; then both take the new date.
        QTest::newRow("new date onto an equal row")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"5"_s)} << false
            << QList<PartRow>{Piece(u"Piston"_s, u"1"_s)} << 0 << 2 << u"2024-06-01"_s << -1
            << QStringList{u"Piston:3@2024-01-10"_s} << QStringList{u"Piston:3@2024-06-01"_s};
        // The engine row has the same name but its date, 2023-12-01, matches neither the row's
        // 2024-01-10 nor the new date. So it stays untouched and a new row is appended after it.
        QTest::newRow("new date, no equal row")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"5"_s)} << false
            << QList<PartRow>{Piece(u"Piston"_s, u"1"_s, u"2023-12-01"_s)} << 0 << 2 << u"2024-06-01"_s << -1
            << QStringList{u"Piston:3@2024-01-10"_s}
            << QStringList{u"Piston:1@2023-12-01"_s, u"Piston:2@2024-06-01"_s};
        // Moving the full quantity out of a normal group removes the row, and Ring moves up to
        // index 0.
        QTest::newRow("whole row out of a normal group")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"2"_s), Piece(u"Ring"_s, u"1"_s)} << false
            << QList<PartRow>{} << 0 << 2 << u"2024-01-10"_s << -1 << QStringList{u"Ring:1@2024-01-10"_s}
            << QStringList{u"Piston:2@2024-01-10"_s};
        // Asking for 9 of 2 moves the 2 there are, and the emptied normal row is removed.
        QTest::newRow("never more than the row holds")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"2"_s)} << false << QList<PartRow>{} << 0 << 9
            << u"2024-01-10"_s << -1 << QStringList{} << QStringList{u"Piston:2@2024-01-10"_s};
        // An empty quantity is not capped: the asked 1 moves, and the source row disappears.
        QTest::newRow("a row without an integer quantity moves what is asked")
            << false << QList<PartRow>{Piece(u"Piston"_s, QString())} << false << QList<PartRow>{} << 0 << 1
            << u"2024-01-10"_s << -1 << QStringList{} << QStringList{u"Piston:1@2024-01-10"_s};
        // From the shelf into the engine: the shelf keeps an empty entry without the piece's counters.
        QTest::newRow("last piece from stock into a normal group")
            << true << QList<PartRow>{Worn(Piece(u"Piston"_s, u"1"_s))} << false << QList<PartRow>{} << 0 << 1
            << u"2024-06-01"_s << -1 << QStringList{u"Piston:0@2024-01-10 Inactive"_s}
            << QStringList{u"Piston:1@2024-06-01 Replace"_s};
        // Between two stock groups the prompter is asked about the emptied entry. Answering No
        // keeps it with quantity 0 and status Inactive.
        QTest::newRow("stock into stock, keep the empty entry")
            << true << QList<PartRow>{Piece(u"Piston"_s, u"1"_s)} << true << QList<PartRow>{} << 0 << 1
            << u"2024-01-10"_s << int(PromptAnswer::No) << QStringList{u"Piston:0@2024-01-10 Inactive"_s}
            << QStringList{u"Piston:1@2024-01-10"_s};
        // Answering Yes removes the emptied source entry, so the shelf ends up empty.
        QTest::newRow("stock into stock, delete the empty entry")
            << true << QList<PartRow>{Piece(u"Piston"_s, u"1"_s)} << true << QList<PartRow>{} << 0 << 1
            << u"2024-01-10"_s << int(PromptAnswer::Yes) << QStringList{}
            << QStringList{u"Piston:1@2024-01-10"_s};
        // The engine's Piston entries with quantity 0 or an empty quantity are dropped, but Ring's
        // zero entry stays. The moved Piston is appended, and the shelf keeps 3 - 1 = 2.
        QTest::newRow("into stock, empty entries of the item go")
            << false << QList<PartRow>{Piece(u"Piston"_s, u"3"_s)} << true
            << QList<PartRow>{Piece(u"Piston"_s, u"0"_s, u"2020-01-01"_s),
                              Piece(u"Piston"_s, QString(), u"2021-01-01"_s), Piece(u"Ring"_s, u"0"_s)}
            << 0 << 1 << u"2024-01-10"_s << -1 << QStringList{u"Piston:2@2024-01-10"_s}
            << QStringList{u"Ring:0@2024-01-10 Inactive"_s, u"Piston:1@2024-01-10"_s};
    }
    void move()
    {
        QFETCH(bool, shelfStock);
        QFETCH(QList<PartRow>, shelf);
        QFETCH(bool, engineStock);
        QFETCH(QList<PartRow>, engine);
        QFETCH(int, row);
        QFETCH(int, quantity);
        QFETCH(QString, date);
        QFETCH(int, answer);
        QFETCH(QStringList, shelfAfter);
        QFETCH(QStringList, engineAfter);
        Groups(shelfStock, shelf, engineStock, engine);
        test::FakePrompter prompter;
        // With answer -1 no expectation is set, for cases where no question is expected.
        if (answer >= 0)
            prompter.Expect(u"Delete \"Piston\" from original group?"_s, PromptAnswer(answer));
        // The source group is given by index and the destination by name.
        HandlePartItemMove(*mStore, 0, row, date, quantity, u"Engine"_s, prompter);
        QCOMPARE(Summary(mStore->Group(0)), shelfAfter);
        QCOMPARE(Summary(mStore->Group(1)), engineAfter);
        // Every case must leave the store dirty and end the log with the move entry.
        QVERIFY(mStore->IsDirty());
        QVERIFY(mStore->Log().last().endsWith(u"moved to group \"Engine\""_s));
    }

    // After the last piece leaves a stock group, the kept entry drops the identifier and hour
    // counters, resets sessions to "0" and keeps the hour limit. The moved row keeps its
    // identifier and sessions.
    void emptiedStockEntryLosesItsCounters()
    {
        Groups(true, {Worn(Piece(u"Piston"_s, u"1"_s))}, false, {});
        test::FakePrompter prompter;
        HandlePartItemMove(*mStore, 0, 0, u"2024-06-01"_s, 1, u"Engine"_s, prompter);
        const PartRow& entry = mStore->Group(0).parts.at(0);
        // The list holds ints, so each column is cast to size_t for the row's indexing.
        for (int c : {Id, Hours, HoursLeft, HoursSinceInspection})
            QCOMPARE(entry[static_cast<size_t>(c)], QString());
        QCOMPARE(entry[Sessions], u"0"_s);
        QCOMPARE(entry[HoursLimit], u"10"_s);
        const PartRow& moved = mStore->Group(1).parts.at(0);
        QCOMPARE(moved[Id], u"S7"_s);
        QCOMPARE(moved[Sessions], u"4"_s);
        // The log line holds a date, the source group, the part name, the moved quantity in
        // parentheses and the destination.
        QCOMPARE(mStore->Log().last(),
                 u"2023-03-15 Group \"Shelf\" part \"Piston\" (1) moved to group \"Engine\""_s);
    }

    // Moves rows 0 and 1 together: either one piece of each or all pieces, with or without the
    // request's date.
    void moveSeveralRows_data()
    {
        QTest::addColumn<bool>("moveAll");
        QTest::addColumn<bool>("setDate");
        QTest::addColumn<QStringList>("shelfAfter");
        QTest::addColumn<QStringList>("engineAfter");
        // Chain 3 becomes 2 and Pad 4 becomes 3, and the engine receives Pad before Chain, the
        // reverse of the shelf order.
        QTest::newRow("one piece of each")
            << false << false << QStringList{u"Chain:2@2024-01-10"_s, u"Pad:3@2024-01-10"_s}
            << QStringList{u"Pad:1@2024-01-10"_s, u"Chain:1@2024-01-10"_s};
        // Emptied rows of the normal shelf are removed, and the moved rows carry 2024-06-01.
        QTest::newRow("all pieces with a new date")
            << true << true << QStringList{} << QStringList{u"Pad:4@2024-06-01"_s, u"Chain:3@2024-06-01"_s};
    }
    void moveSeveralRows()
    {
        QFETCH(bool, moveAll);
        QFETCH(bool, setDate);
        QFETCH(QStringList, shelfAfter);
        QFETCH(QStringList, engineAfter);
        Groups(false, {Piece(u"Chain"_s, u"3"_s), Piece(u"Pad"_s, u"4"_s)}, false, {});
        test::FakePrompter prompter;
        MoveRequest request;
        request.destination = u"Engine"_s;
        request.moveAll = moveAll;
        request.setDate = setDate;
        // The date is set in both cases but only appears when setDate is true, as in the first
        // case the rows keep 2024-01-10.
        request.date = u"2024-06-01"_s;
        MoveParts(*mStore, 0, {0, 1}, request, prompter);
        QCOMPARE(Summary(mStore->Group(0)), shelfAfter);
        QCOMPARE(Summary(mStore->Group(1)), engineAfter);
    }

    // The presets list the groups other than the source. For one row they show its part number and
    // quantity. For two rows they show a placeholder text and a maximum of 1.
    void dialogPresets()
    {
        Groups(false, {Piece(u"Chain"_s, u"3"_s), Piece(u"Pad"_s, u"1"_s)}, false, {});
        MoveDialogPresets one = MovePresets(*mStore, 0, {0});
        QCOMPARE(one.partNo, u"PN-Chain"_s);
        QCOMPARE(one.groups, QStringList{u"Engine"_s});
        QCOMPARE(one.maxQuantity, 3);
        QVERIFY(one.quantityShown);
        QVERIFY(!one.several);
        MoveDialogPresets single = MovePresets(*mStore, 0, {1});
        // The Pad row holds a quantity of 1, and for it the quantity field is not shown.
        QVERIFY(!single.quantityShown);
        MoveDialogPresets both = MovePresets(*mStore, 0, {0, 1});
        QCOMPARE(both.partNo, u"Several parts selected"_s);
        QVERIFY(both.several);
        QCOMPARE(both.maxQuantity, 1);
    }

    // A file with a version too new for the store leaves it refusing moves, so the move throws
    // PwError.
    void readOnlyStoreRefusesMoves()
    {
        // The directory is shared, so a file left by earlier tests is removed first.
        QFile::remove(mDir.filePath(PartStatusStore::FileName()));
        QFile f(mDir.filePath(PartStatusStore::FileName()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file uses CRLF lines, declares version 4.0 and names groups A and B.
        f.write("[groups]\r\nparts_list_version=4.0;\r\ngroup1=A;\r\ngroup2=B;\r\n");
        f.close();
        mStore = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        test::StrictSink sink;
        // The sink expects exactly this error from opening the file.
        sink.ExpectError(u"Partstatus version too new, use latest software release to continue!"_s);
        mStore->OpenPartStatusFile(&sink);
        test::FakePrompter prompter;
        QVERIFY_THROWS_EXCEPTION(PwError,
                                 HandlePartItemMove(*mStore, 0, 0, u"2024-01-01"_s, 1, u"B"_s, prompter));
        // The file is removed again so it does not remain in the shared directory.
        QFile::remove(mDir.filePath(PartStatusStore::FileName()));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this file.
QTEST_GUILESS_MAIN(TestPartMove)
#include "tst_partmove.moc"
