// UltraLap exports: the session list (a new entry where the session ID changes, integer IDs only),
// ticking, and the times of the ticked sessions in list order, an ID ticked twice imported once.
#include "core/foundation/PwError.h"
#include "core/import/LapTable.h"
#include "core/import/UltraLapFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Builds an absolute path under the test data's import folder. The "no such file" row uses it to
// name a file that does not exist, so Refresh gets a real-looking path rather than an empty one.
QString Fixture(const QString& name)
{
    return QFileInfo(QStringLiteral(PW_TEST_DATA_DIR "/import/") + name).absoluteFilePath();
}

// Collects cell 0 of each imported row, in row order, so a comparison checks both the imported
// times and their order. It assumes every row has at least one cell.
QStringList FirstColumn(const ImportRows& read)
{
    QStringList cells;
    for (const LapRow& row : read.rows)
        cells << row[0];
    return cells;
}

// Each listed entry as "ID|date and time|driver|track|laps|best".
QStringList Entries(const UltraLapSessionList& list)
{
    QStringList entries;
    for (int i = 0; i < list.Count(); ++i) {
        const UltraLapSession& s = list.Session(i);
        // An empty field stays empty between separators. For example, session 102 has no best
        // time, so its entry ends in "|".
        entries << QStringList{s.id, s.dateTime, s.driver, s.track, s.laps, s.best}.join(QLatin1Char('|'));
    }
    return entries;
}

} // namespace

// Each private slot runs as one test. A slot named with _data fills the rows that its namesake
// fetches with QFETCH.
class TestUltraLapFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sessionList()
    {
        UltraLapSessionList list;
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        // Session 101 comes back after 102 and is listed again; "practice" is no ID and is not listed.
        // Records of kind "S" count for the laps column.
        QCOMPARE(Entries(list), (QStringList{u"101|2024-05-04 10:00|Anna|Lakeside|3|1:25.200"_s,
                                             u"102|2024-05-04 11:00|Ben|Lakeside|2|"_s,
                                             u"101|2024-05-04 12:00|Anna|Lakeside|2|1:24.900"_s,
                                             u"103|2024-05-04 14:00|Dora|Lakeside|1|"_s}));
        // A fresh Refresh leaves every entry unticked.
        for (int i = 0; i < list.Count(); ++i)
            QVERIFY(!list.IsTicked(i));
    }

    void listIsEmptyWithoutSessions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("header only") << Fixture(u"ultralap_header_only.csv"_s);
        QTest::newRow("no such file") << Fixture(u"no_such_ultralap.csv"_s);
        QTest::newRow("no file named") << QString();
    }
    // Importing must stay quiet even after ticking "all" on an empty list. It gives no rows and no
    // message, because zero splits never reaches the split-times refusal.
    void listIsEmptyWithoutSessions()
    {
        QFETCH(QString, path);
        UltraLapSessionList list;
        list.Refresh(path);
        QCOMPARE(list.Count(), 0);
        list.SetAllTicked(true);
        const ImportRows read = list.ImportTicked(0);
        QVERIFY(read.rows.empty());
        QCOMPARE(read.message, QString());
    }

    void refreshEmptiesTheListFirst()
    {
        UltraLapSessionList list;
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        list.SetTicked(1, true);
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        // Still 4, not 8: a second read of the same file replaces the entries and does not append
        // to them.
        QCOMPARE(list.Count(), 4);
        QCOMPARE(list.TickedIds(), QStringList{});
        // A file with no sessions must also clear what an earlier Refresh listed.
        list.Refresh(Fixture(u"ultralap_header_only.csv"_s));
        QCOMPARE(list.Count(), 0);
    }

    void tickedTimes_data()
    {
        QTest::addColumn<QList<int>>("ticked"); // in the order the racer ticks them
        QTest::addColumn<QStringList>("times");
        // ID 101 has 3 + 2 = 5 records across its two entries, and one of them is of kind S, which
        // leaves 4 times. ID 102 gives its 2 laps as 2 times.
        const QStringList run101{u"1:30.100"_s, u"1:25.200"_s, u"1:24.900"_s, u"01:25.000"_s};
        const QStringList run102{u"1:28.000"_s, u"1:27.500"_s};
        QTest::newRow("one session: its records of both runs, kind S left out, leading zero kept")
            << QList<int>{0} << run101;
        QTest::newRow("the second entry of an ID gives the same records") << QList<int>{2} << run101;
        // Entries 0 and 2 are both ID 101. Its 4 times come once and first, at entry 0's place,
        // followed by entry 1's two times for ID 102.
        QTest::newRow("both entries of an ID: its records once, at the first entry's place")
            << QList<int>{2, 1, 0} << run101 + run102;
        QTest::newRow("list order, whatever the order of ticking")
            << QList<int>{3, 1} << run102 + QStringList{u"1:29.000"_s};
        QTest::newRow("nothing ticked") << QList<int>{} << QStringList{};
    }
    void tickedTimes()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, times);
        UltraLapSessionList list;
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        for (int i : ticked)
            list.SetTicked(i, true);
        // The argument is the number of split times. Anything but zero is refused (see
        // splitTimesAreRefused).
        const ImportRows read = list.ImportTicked(0);
        QCOMPARE(read.message, QString());
        QCOMPARE(FirstColumn(read), times);
        QCOMPARE(read.splitCount, 0);
        LapTable table;
        // The rows go through LapTable as the import would use them. Prepare must produce one
        // split per imported time, so no time read is lost there.
        table.ApplyReaderRows(read);
        table.SetDriverName(u"Anna"_s);
        QCOMPARE(table.Prepare().splits.size(), size_t(times.size()));
    }

    void selectAll()
    {
        UltraLapSessionList list;
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        list.SetAllTicked(true);
        // TickedIds repeats an ID for each ticked entry, in list order. The import below still
        // reads ID 101 once: 4 + 2 + 1 = 7 rows, not 11.
        QCOMPARE(list.TickedIds(), (QStringList{u"101"_s, u"102"_s, u"101"_s, u"103"_s}));
        QCOMPARE(list.ImportTicked(0).rows.size(), size_t(7));
        list.SetAllTicked(false);
        QCOMPARE(list.TickedIds(), QStringList{});
    }

    void splitTimesAreRefused()
    {
        UltraLapSessionList list;
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        list.SetAllTicked(true);
        // Both a single split and several are refused with the same message. No rows come back
        // even though every entry is ticked.
        for (int splits : {1, 3}) {
            const ImportRows read = list.ImportTicked(splits);
            QCOMPARE(read.message, u"Cannot handle split times yet!"_s);
            QVERIFY(read.rows.empty());
        }
    }

    // The list reads the file as it is now; the import reads it again when the racer confirms.
    void importReadsTheFileAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"laps.csv"_s);
        QVERIFY(QFile::copy(Fixture(u"ultralap_sessions.csv"_s), path));
        UltraLapSessionList list;
        list.Refresh(path);
        // Entry 3 is ID 103, which held only 1:29.000 when the list was read.
        list.SetTicked(3, true);
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("Dora,2024-05-04 14:00,Lakeside,103,2,1:28.500,L,*\r\n");
        f.close();
        // The appended record shows up in the import, so the import rereads the file rather than
        // reusing what Refresh read.
        QCOMPARE(FirstColumn(list.ImportTicked(0)), (QStringList{u"1:29.000"_s, u"1:28.500"_s}));
        QVERIFY(QFile::remove(path));
        // Once the file is gone, the import gives no rows, and it does so without throwing.
        QVERIFY(list.ImportTicked(0).rows.empty());
    }

    void fileBeyondTheLimitIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"huge.csv"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing makes a file one byte past the limit without writing any content.
        QVERIFY(f.resize(kMaxImportFileBytes + 1));
        f.close();
        UltraLapSessionList list;
        list.Refresh(Fixture(u"ultralap_sessions.csv"_s));
        try {
            list.Refresh(path);
            QFAIL("a file beyond the limit was read");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"Failed reading file %1!"_s.arg(QFileInfo(path).absoluteFilePath()));
        }
        QCOMPARE(list.Count(), 0);
    }
};

// Runs the tests with a non-GUI application object. The moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestUltraLapFile)
#include "tst_ultralapfile.moc"
