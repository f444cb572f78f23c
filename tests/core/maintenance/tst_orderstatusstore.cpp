// The order list: "orderstatus.ini" of versions 1.0, 1.1 and 1.2 read (short lines padded before the
// conversions, the list ending only at its whole end line), IDs given 1..N, round trips, failed and
// refused saves, and deleting with its question.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/maintenance/OrderStatusStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Lets QTest data columns hold std::vector<int> lists of IDs.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// PW_TEST_DATA_DIR must expand to a string literal, because it is joined to "/maintenance/" by
// literal concatenation.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/maintenance/") + name;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies a line's fields in column order, so it can be compared with a QStringList row of the data
// table.
QStringList Fields(const OrderLine& line)
{
    return QStringList(line.begin(), line.end());
}

// Fills the leading columns from the list. Items past kOrderFieldCount are ignored and missing
// ones stay default, so short lists give short lines.
OrderLine Line(const QStringList& fields)
{
    OrderLine line;
    for (int i = 0; i < kOrderFieldCount && i < fields.size(); ++i)
        line[static_cast<size_t>(i)] = fields[i];
    return line;
}

} // namespace

class TestOrderStatusStore : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    // Passed to every OpenOrderStatusFile call. cleanup() checks it after each test function.
    test::StrictSink mSink;
    QTemporaryDir mDir;

    // mDir is shared by all test functions, so the store file is removed first. The test then
    // starts from a copy of the named fixture, or from no file at all when the name is empty.
    std::unique_ptr<OrderStatusStore> OpenCopy(const QString& fixture)
    {
        QFile::remove(mDir.filePath(OrderStatusStore::FileName()));
        if (!fixture.isEmpty())
            QFile::copy(Fixture(fixture), mDir.filePath(OrderStatusStore::FileName()));
        auto store = std::make_unique<OrderStatusStore>(mDir.path(), mClock);
        store->OpenOrderStatusFile(&mSink);
        return store;
    }

private Q_SLOTS:
    // Qt Test calls cleanup() after every test function, so each test's use of the sink is
    // checked.
    void cleanup() { mSink.Verify(); }

    // Each row: the stored lines as the current version holds them, IDs given in file order.
    void readsEveryVersion_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QList<QStringList>>("lines");
        // The selected view index read from the file. The same index must come back after saving
        // and reading again.
        QTest::addColumn<int>("selectedNode");

        // Each expected line holds all twelve fields and ends with its ID, 1 to N in file order.
        // In 1.0 every line gets "0" as its received quantity and an empty price, including the
        // padded short second line. The third line's comment names the end marker without ending
        // the list.
        QTest::newRow("1.0: received quantity and price inserted, location moved, short line padded")
            << u"orderstatus_v10.ini"_s
            << QList<QStringList>{{u"2010-02-01"_s, u"Rear"_s, u"PN-1"_s, u"Chain 520"_s, u"2"_s, u"0"_s,
                                   QString(), u"2010-02-10"_s, u"Moto Parts AB"_s, u"first order"_s,
                                   QString(), u"1"_s},
                                  {u"2010-02-05"_s, QString(), u"PN-2"_s, u"Brake pads"_s, QString(), u"0"_s,
                                   QString(), QString(), QString(), QString(), QString(), u"2"_s},
                                  {u"2010-02-06"_s, u"Front"_s, u"PN-3"_s, u"Sprocket"_s, u"1"_s, u"0"_s,
                                   QString(), QString(), u"Kart Shop"_s, u"mentions list_end here"_s,
                                   QString(), u"3"_s}}
            << 2;
        // In 1.1 the price "120,50" is kept as text with its comma. The padded short line's
        // received quantity stays empty, because only the 1.0 conversion writes "0".
        QTest::newRow("1.1: remark inserted, location moved, short line padded")
            << u"orderstatus_v11.ini"_s
            << QList<QStringList>{{u"2011-04-01"_s, u"Engine"_s, u"PN-4"_s, u"Piston"_s, u"3"_s, u"1"_s,
                                   u"120,50"_s, u"2011-04-09"_s, u"Moto Parts AB"_s, u"half came"_s,
                                   QString(), u"1"_s},
                                  {u"2011-04-02"_s, QString(), u"PN-5"_s, u"Filter"_s, u"2"_s, QString(),
                                   QString(), QString(), QString(), QString(), QString(), u"2"_s}}
            << 0;
        // The first line's remark is exactly "list_end" and the list still goes on. The third
        // line's items past the last column do not show up.
        QTest::newRow("1.2: read as stored, extra items dropped, the list ends at its end line only")
            << u"orderstatus_v12.ini"_s
            << QList<QStringList>{{u"2024-05-02"_s, u"Rear"_s, u"PN-1"_s, u"Chain 520"_s, u"5"_s, u"2"_s,
                                   u"89.90"_s, u"2024-05-20"_s, u"Moto Parts AB"_s, QString(), u"list_end"_s,
                                   u"1"_s},
                                  {u"2024-05-03"_s, u"Front"_s, u"PN-2"_s, u"Brake pads"_s, QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString(), u"2"_s},
                                  {u"2024-05-04"_s, u"Engine"_s, u"PN-3"_s, u"Piston"_s, u"1"_s, u"1"_s,
                                   u"200"_s, u"2024-05-10"_s, u"Kart Shop"_s, u"a"_s, u"b"_s, u"3"_s}}
            << 3;
    }
    void readsEveryVersion()
    {
        QFETCH(QString, fixture);
        QFETCH(QList<QStringList>, lines);
        QFETCH(int, selectedNode);
        auto store = OpenCopy(fixture);
        // The count equals the table's row count. MaxId equals it too, because IDs are renumbered
        // 1..N.
        QCOMPARE(store->Count(), lines.size());
        for (int i = 0; i < store->Count(); ++i)
            QCOMPARE(Fields(store->At(i)), lines[i]);
        QCOMPARE(store->MaxId(), lines.size());
        QCOMPARE(store->SelectedNodeIndex(), selectedNode);
        // Converting an old version while reading does not mark the store as changed.
        QVERIFY(!store->IsDirty());

        // Saved, the lines read back unchanged in the current version.
        store->WriteOrderStatusFile();
        // Checked on the raw bytes: the section header is preceded by CRLF, so it is not the
        // file's first line, and the written version is 1.2.
        QVERIFY(FileBytes(store->FilePath()).contains("\r\n[order_status]\r\nversion=1.2;\r\n"));
        // A second store on the same directory reads back the file just written.
        OrderStatusStore again(mDir.path(), mClock);
        again.OpenOrderStatusFile(&mSink);
        QCOMPARE(again.Lines(), store->Lines());
        QCOMPARE(again.SelectedNodeIndex(), selectedNode);
    }

    // Whatever a field holds, the written line reads back as the same fields, and a field that reads as
    // the end marker does not end the list.
    void roundTripOfHostileFields()
    {
        // Empty fixture name: there is no file, and the store opens empty.
        auto store = OpenCopy(QString());
        QCOMPARE(store->Count(), 0);
        // Fields holding a comma, quotes, text like the list syntax with the end marker, a section
        // header, a CRLF and a semicolon. The list has eleven items, so the ID column stays empty.
        const OrderLine hostile =
            Line({u"2024-01-02"_s, u"Rear, left"_s, u"\"PN\" 1"_s, u"list=list_end;"_s, u"2"_s, u"0"_s,
                  u"1,5"_s, QString(), u"[suppliers]"_s, u"two\r\nlines"_s, u"a;b"_s});
        store->AddLine(hostile);
        // A line of only three fields; the rest stay empty.
        store->AddLine(Line({u"2024-01-03"_s, QString(), u"PN-2"_s}));
        // Index 4 is more than the two lines. The test expects the store to keep and save it as
        // given.
        store->SetSelectedNodeIndex(4);
        store->WriteOrderStatusFile();
        QVERIFY(!store->IsDirty());

        OrderStatusStore again(mDir.path(), mClock);
        again.OpenOrderStatusFile(&mSink);
        QCOMPARE(again.Count(), 2);
        OrderLine expected = hostile;
        expected[ordercol::Comment] = u"twolines"_s; // a line break would split the stored line
        // AddLine gave the first line ID 1, so the expected copy needs it too.
        expected[ordercol::Id] = u"1"_s;
        QCOMPARE(again.At(0), expected);
        QCOMPARE(again.At(1)[ordercol::PartNo], u"PN-2"_s);
        QCOMPARE(again.SelectedNodeIndex(), 4);
    }

    // Stored IDs are replaced by 1..N; new lines take the next number, also after deletes.
    void idsFollowTheFileOrder()
    {
        // The stored IDs are replaced by 1..3, so 41 matches no line and 3 is at index 2.
        auto store = OpenCopy(u"orderstatus_v12.ini"_s);
        QCOMPARE(OrderLineId(store->At(0)), 1);
        QCOMPARE(store->IndexOfId(41), -1);
        QCOMPARE(store->IndexOfId(3), 2);
        // Deleting ID 3 leaves IDs 1 and 2. The next AddLine still returns 4, so a deleted number
        // is not handed out again.
        store->DeleteLines({3});
        QVERIFY(store->IsDirty());
        OrderLine line = Line({u"2024-06-01"_s});
        line[ordercol::Id] = u"2"_s; // an ID the caller passes is never taken over
        QCOMPARE(store->AddLine(line), 4);
        // The new line is appended at index 2, and ID 2 keeps index 1.
        QCOMPARE(store->IndexOfId(4), 2);
        QCOMPARE(store->IndexOfId(2), 1);

        // SetLine finds the line by ID and keeps that ID, even though the line passed in has none.
        // It returns false for the deleted ID 3.
        QVERIFY(store->SetLine(4, Line({u"2024-06-02"_s})));
        QCOMPARE(store->At(2)[ordercol::OrderDate], u"2024-06-02"_s);
        QCOMPARE(OrderLineId(store->At(2)), 4);
        QVERIFY(!store->SetLine(3, Line({u"2024-06-02"_s})));
    }

    void setLineMarksDirtyOnlyOnChange()
    {
        auto store = OpenCopy(u"orderstatus_v12.ini"_s);
        // Setting a line to its current content still returns true but leaves the dirty flag off.
        QVERIFY(store->SetLine(1, store->At(0)));
        QVERIFY(!store->IsDirty());
        OrderLine changed = store->At(0);
        changed[ordercol::Remark] = u"new"_s;
        QVERIFY(store->SetLine(1, changed));
        QVERIFY(store->IsDirty());
        // The caption gains "*" once the store is dirty.
        QCOMPARE(store->Caption(), u"Order status*"_s);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<std::vector<int>>("ids");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        // How many of the fixture's three lines remain after the answer.
        QTest::addColumn<int>("left");
        QTest::newRow("one line, OK")
            << std::vector<int>{2} << u"Delete this order item?"_s << int(PromptAnswer::Ok) << 2;
        QTest::newRow("two lines, OK")
            << std::vector<int>{1, 3} << u"Delete these order items?"_s << int(PromptAnswer::Ok) << 1;
        // ID 2 given twice counts once, and the unknown 99 is dropped, so the singular question is
        // asked.
        QTest::newRow("repeated ID is one line")
            << std::vector<int>{2, 2, 99} << u"Delete this order item?"_s << int(PromptAnswer::Ok) << 2;
        // Cancel deletes nothing, so all three lines stay.
        QTest::newRow("cancelled") << std::vector<int>{1, 2} << u"Delete these order items?"_s
                                   << int(PromptAnswer::Cancel) << 3;
    }
    void deleteAsksFirst()
    {
        QFETCH(std::vector<int>, ids);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(int, left);
        auto store = OpenCopy(u"orderstatus_v12.ini"_s);
        test::FakePrompter prompter;
        prompter.Expect(question, PromptAnswer(answer));
        // Fewer than three left means lines were deleted, which is exactly when true is returned
        // and the store is dirty.
        QCOMPARE(store->ConfirmDeleteLines(ids, prompter), left < 3);
        QCOMPARE(store->Count(), left);
        QCOMPARE(store->IsDirty(), left < 3);
    }

    void nothingToDeleteAsksNothing()
    {
        auto store = OpenCopy(u"orderstatus_v12.ini"_s);
        test::FakePrompter prompter;
        // IDs 0 and 77 match no line. The prompter gets no expectation, so the test relies on no
        // question being asked, and false is returned.
        QVERIFY(!store->ConfirmDeleteLines({0, 77}, prompter));
        QCOMPARE(store->Count(), 3);
    }

    void failedSaveKeepsOldFileAndDirtyFlag()
    {
        // The 1.1 fixture stays on disk in its old format, so an unchanged file is easy to tell
        // from a rewritten one.
        auto store = OpenCopy(u"orderstatus_v11.ini"_s);
        const QByteArray before = FileBytes(store->FilePath());
        store->AddLine(Line({u"2024-01-01"_s}));
        {
            // The fault is active only inside this block.
            ScopedWriteFault fault(10);
            QVERIFY_THROWS_EXCEPTION(PwError, store->WriteOrderStatusFile());
        }
        // After the failed write the store is still dirty and the old file is byte-for-byte
        // unchanged.
        QVERIFY(store->IsDirty());
        QCOMPARE(FileBytes(store->FilePath()), before);
    }

    void unreadableFileIsNeverReplaced()
    {
        // The length argument is needed: from a char pointer alone QByteArray would stop at the
        // first NUL.
        const QByteArray binary("\0\0\0\1", 4);
        {
            QFile f(mDir.filePath(OrderStatusStore::FileName()));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(binary);
        }
        OrderStatusStore store(mDir.path(), mClock);
        // A file that cannot be read throws FileReadError and leaves the store empty.
        QVERIFY_THROWS_EXCEPTION(FileReadError, store.OpenOrderStatusFile(&mSink));
        QCOMPARE(store.Count(), 0);
        store.AddLine(Line({u"2024-01-01"_s}));
        // Later saves are refused with a PwError, so lines added after the failed read cannot
        // overwrite the unread file.
        try {
            store.WriteOrderStatusFile();
            QFAIL("the unread file must not be replaced");
        } catch (const PwError& e) {
            QVERIFY(e.Message().endsWith(u" could not be read and is not replaced."_s));
        }
        QCOMPARE(FileBytes(store.FilePath()), binary);
    }

    void captionAndStoreName()
    {
        auto store = OpenCopy(QString());
        QCOMPARE(store->Caption(), u"Order status"_s);
        // StoreName is static and differs from the caption in the case of "Status".
        QCOMPARE(OrderStatusStore::StoreName(), u"Order Status"_s);
        store->AddLine(Line({u"2024-01-01"_s}));
        QCOMPARE(store->Caption(), u"Order status*"_s);
    }
};

// Runs the test with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestOrderStatusStore)
#include "tst_orderstatusstore.moc"
