// The event schedule: reading "schedule.ini" with its sort state and marker texts, the written file
// and its round trip, the title-click sort that moves events and never spare rows, the event
// commands with their rules and questions, the row to scroll to, and saves that fail without losing
// the unsaved state.
#include "Fakes.h"
#include "core/events/Schedule.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using test::FakePrompter;

Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

// Passed to every WriteScheduleFile call; writtenFile checks that the banner line shows it as
// "2024-03-15 12.00".
constexpr double kNow = 45'366.5; // 2024-03-15 12.00

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns everything after the first CR LF, so comparisons skip the banner line whose generation
// time would vary.
QByteArray Body(const QString& path)
{
    const QByteArray bytes = FileBytes(path);
    return bytes.mid(bytes.indexOf("\r\n") + 2);
}

// QVERIFY in a void helper returns only from this helper when it fails, so the calling test goes
// on and fails later on the missing file.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds an event at Assen; a default (invalid) last day is replaced by the first day, so a call
// without one gives a one-day event.
ScheduleEvent Event(const QDate& first, const QString& name, const QString& type = u"Race"_s,
                    const QDate& last = {})
{
    ScheduleEvent e;
    e.first = first;
    e.last = last.isValid() ? last : first;
    e.track = u"Assen"_s;
    e.type = type;
    e.name = name;
    return e;
}

// Grid row 0 holds the titles, so cells start at row 1; by default only the event rows are read,
// while withSpareRows reads every row below the titles, RowCount − 1 of them.
QStringList Column(const Schedule& s, ScheduleColumn column, bool withSpareRows = false)
{
    QStringList cells;
    const int rows = withSpareRows ? s.RowCount() - 1 : s.EventCount();
    for (int row = 1; row <= rows; ++row)
        cells << s.Grid().Cell(row, static_cast<int>(column));
    return cells;
}

// dir is declared before schedule, and members are built in declaration order, so dir.path()
// already names the temporary folder when the schedule is built on it.
struct Folder {
    QTemporaryDir dir;
    Schedule schedule{dir.path()};
    QString Path() const { return dir.filePath(u"schedule.ini"_s); }
    // Writes the bytes as schedule.ini and opens them with no sink, for tests that build their own
    // file text.
    void Load(const QByteArray& bytes)
    {
        WriteFile(Path(), bytes);
        schedule.OpenScheduleFile();
    }
};

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
    test::StrictSink mSink;

private Q_SLOTS:
    // Runs after every test function, so whatever mSink was told to expect is verified test by
    // test.
    void cleanup() { mSink.Verify(); }

    // The rows as stored (not re-sorted), cells with commas and quotes, a cell holding the end
    // marker's text and a blank line that is no event; the stored sort comes back as the sort state.
    void readsTheFixture()
    {
        Folder f;
        QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/events/season.ini"), f.Path()));
        f.schedule.OpenScheduleFile(&mSink);
        QCOMPARE(f.schedule.EventCount(), 4);
        // Four events leave the grid at its design size.
        QCOMPARE(f.schedule.RowCount(), Schedule::kDesignRows);
        QCOMPARE(f.schedule.Grid().Row(1),
                 (QStringList{u"2024-05-10 - 2024-05-12"_s, u"Assen"_s, u"Race"_s, u"Supersport 600"_s,
                              u"Dutch TT, round 3"_s, u"Bring the \"wet\" tires"_s}));
        QCOMPARE(Column(f.schedule, ScheduleColumn::Comments),
                 (QStringList{u"Bring the \"wet\" tires"_s, u"note event_list_end here"_s,
                              u"event_list=event_list_end;"_s, QString()}));
        // The stored keys come back in stored order, the first key first.
        QCOMPARE(f.schedule.SortSettings(), u"u0;d4"_s);
        // Opening a file never marks the schedule changed.
        QVERIFY(!f.schedule.IsDirty());
        QCOMPARE(f.schedule.Grid().Row(0), Schedule::Headers());
    }

    void missingFileGivesAnEmptySchedule()
    {
        Folder f;
        // No schedule.ini in the folder: the open does not throw and leaves an empty grid of
        // design size.
        f.schedule.OpenScheduleFile(&mSink);
        QCOMPARE(f.schedule.EventCount(), 0);
        QCOMPARE(f.schedule.RowCount(), Schedule::kDesignRows);
        QVERIFY(f.schedule.SortKeys().empty());
    }

    // A list that does not begin as written gives no events; the sort state is kept all the same.
    void listWithoutItsBeginMarker()
    {
        Folder f;
        // The event_list line carries "something" instead of event_list_begin, so the row after it
        // is not read, yet "d2;" is read back as "d2" without its trailing ";".
        f.Load(
            "// "
            "banner\r\n[schedule]\r\nsort_settings=d2;\r\nevent_list=something;\r\n2024-01-01,A,B,C,D,E\r\n");
        QCOMPARE(f.schedule.EventCount(), 0);
        QCOMPARE(f.schedule.SortSettings(), u"d2"_s);
    }

    // As many events as the grid has rows: all load, with one spare row after the last.
    void fullGridGrowsByTwo()
    {
        Folder f;
        // Exactly kDesignRows event lines between the begin and end marker lines, named Round1
        // upward.
        QByteArray bytes("// banner\r\n[schedule]\r\nevent_list=event_list_begin;\r\n");
        for (int i = 0; i < Schedule::kDesignRows; ++i)
            bytes += "2024-01-01,Assen,Race,\"\",Round" + QByteArray::number(i + 1) + ",\"\"\r\n";
        bytes += "event_list=event_list_end;\r\n";
        f.Load(bytes);
        QCOMPARE(f.schedule.EventCount(), Schedule::kDesignRows);
        // Title row 0, event rows 1 to kDesignRows and one spare row give kDesignRows + 2 rows.
        QCOMPARE(f.schedule.RowCount(), Schedule::kDesignRows + 2);
        // The last line, named Round(i + 1) for i = kDesignRows − 1, lands on row kDesignRows,
        // which this check pins to Round40.
        QCOMPARE(f.schedule.Grid().Cell(Schedule::kDesignRows, static_cast<int>(ScheduleColumn::Name)),
                 u"Round40"_s);
        // All cells of the spare row are empty.
        QVERIFY(f.schedule.Grid().Row(Schedule::kDesignRows + 1).join(QString()).isEmpty());
    }

    // The file as written: the sort state with ":" for ";", the rows as comma text, empty cells
    // quoted, and an end-marker cell that cannot end the list.
    void writtenFile()
    {
        Folder f;
        f.schedule.OpenScheduleFile();
        ScheduleEvent e = Event(QDate(2024, 5, 10), u"Dutch TT, round 3"_s, u"Race"_s, QDate(2024, 5, 12));
        e.eventClass = u"SSP 600"_s;
        e.comments = u"say \"hi\""_s;
        f.schedule.AddEvent(e);
        // An event with a date and comments but no type or name, whose track holds the end
        // marker's text.
        ScheduleEvent marker = Event(QDate(2024, 6, 1), QString(), QString());
        marker.track = u"event_list=event_list_end;"_s;
        marker.comments = u"x"_s;
        f.schedule.AddEvent(marker);
        // Name gives u4, Date puts u0 in front (u0;u4), Date again flips it to d0;u4; the
        // descending dates then put the June marker row first.
        f.schedule.SortByColumn(static_cast<int>(ScheduleColumn::Name));
        f.schedule.SortByColumn(static_cast<int>(ScheduleColumn::Date));
        f.schedule.SortByColumn(static_cast<int>(ScheduleColumn::Date));
        // A successful save clears the changed state.
        f.schedule.WriteScheduleFile(kNow);
        QVERIFY(!f.schedule.IsDirty());
        QVERIFY(
            FileBytes(f.Path()).startsWith("// Generated by PaceWright 2024-03-15 12.00, do not modify\r\n"));
        // ";" between keys is written as ":", so "d0:u4;"; empty cells are written as "", cells
        // with a blank, comma or quote are quoted with inner quotes doubled, and the marker text
        // stays unquoted since its line starts with a date.
        QCOMPARE(Body(f.Path()),
                 QByteArray("\r\n[schedule]\r\nsort_settings=d0:u4;\r\nevent_list=event_list_begin;\r\n"
                            "2024-06-01,event_list=event_list_end;,\"\",\"\",\"\",x\r\n"
                            "\"2024-05-10 - 2024-05-12\",Assen,Race,\"SSP 600\",\"Dutch TT, round 3\",\"say "
                            "\"\"hi\"\"\"\r\n"
                            "event_list=event_list_end;\r\n"));
    }

    // Every cell comes back as it was, also the sort state; line breaks typed into a cell become
    // blanks, so a row stays one row.
    void roundTrip()
    {
        Folder f;
        f.schedule.OpenScheduleFile();
        ScheduleEvent a = Event(QDate(2024, 4, 1), u"A, \"quoted\" ; [x]"_s);
        a.track = u" leading blank"_s;
        a.comments = u"event_list=event_list_end;"_s;
        // b's name holds CR LF and its class LF and CR alone, one of each line break form.
        ScheduleEvent b = Event(QDate(2024, 4, 2), u"two\r\nlines"_s, u"Free Practice"_s, QDate(2024, 4, 4));
        b.eventClass = u"one\ntwo\rthree"_s;
        f.schedule.AddEvent(a);
        f.schedule.AddEvent(b);
        // Type ascending puts b (Free Practice) before a (Race), so row 1 holds b and row 2 holds
        // a.
        f.schedule.SortByColumn(static_cast<int>(ScheduleColumn::Type));
        // Taken before the write; since the reread rows must equal them, the line breaks are
        // already blanks in the grid.
        const QStringList firstRow = f.schedule.Grid().Row(1);
        const QStringList secondRow = f.schedule.Grid().Row(2);
        f.schedule.WriteScheduleFile(kNow);

        Schedule reread(f.dir.path());
        reread.OpenScheduleFile(&mSink);
        QCOMPARE(reread.EventCount(), 2);
        QCOMPARE(reread.Grid().Row(1), firstRow);
        QCOMPARE(reread.Grid().Row(2), secondRow);
        // The sort state written by the save comes back on reading.
        QCOMPARE(reread.SortSettings(), u"u2"_s);
        const std::optional<ScheduleEvent> edited = reread.EventForEdit(1);
        QVERIFY(edited);
        // A CR LF pair gives one blank, not two.
        QCOMPARE(edited->name, u"two lines"_s);
        QCOMPARE(edited->eventClass, u"one two three"_s);
        QCOMPARE(edited->first, QDate(2024, 4, 2));
        QCOMPARE(edited->last, QDate(2024, 4, 4));
        // a as a whole comes back, including its leading blank and the end-marker text in its
        // comments.
        QCOMPARE(*reread.EventForEdit(2), a);
    }

    // Clicks on column titles sort the events only; the spare rows stay empty below them, and each
    // click counts as a change even when no row moves.
    void sortWithSpareRows_data()
    {
        // Click values are grid column indices: 0 date, 1 track, 2 type, 4 name.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("settings");
        // One click on a column sorts ascending by it: Jan, Feb, Mar, Mar b.
        QTest::newRow("by date") << QList<int>{0} << QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Mar b"_s}
                                 << u"u0"_s;
        QTest::newRow("by date, descending")
            << QList<int>{0, 0} << QStringList{u"Mar b"_s, u"Mar"_s, u"Feb"_s, u"Jan"_s} << u"d0"_s;
        // The newest click becomes the first key: u2;u0 puts Other (Feb, Mar b) before Race (Jan,
        // Mar), with dates ascending inside each type.
        QTest::newRow("by type, then by date within a type")
            << QList<int>{0, 2} << QStringList{u"Feb"_s, u"Mar b"_s, u"Jan"_s, u"Mar"_s} << u"u2;u0"_s;
        // A second click on the same column flips it to d4 and adds no key.
        QTest::newRow("by name descending, then type, then date")
            << QList<int>{0, 2, 4, 4} << QStringList{u"Mar b"_s, u"Mar"_s, u"Jan"_s, u"Feb"_s}
            << u"d4;u2;u0"_s;
        // After three keys the oldest, u0, drops out; u1;u4;u2 puts Assen (Feb, Jan, Mar by name)
        // before Brno (Mar b).
        QTest::newRow("a fourth column pushes out the oldest key")
            << QList<int>{0, 2, 4, 1} << QStringList{u"Feb"_s, u"Jan"_s, u"Mar"_s, u"Mar b"_s}
            << u"u1;u4;u2"_s;
    }
    void sortWithSpareRows()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, names);
        QFETCH(QString, settings);
        Folder f;
        f.schedule.OpenScheduleFile();
        f.schedule.AddEvent(Event(QDate(2024, 3, 9), u"Mar"_s, u"Race"_s));
        f.schedule.AddEvent(Event(QDate(2024, 1, 20), u"Jan"_s, u"Race"_s));
        f.schedule.AddEvent(Event(QDate(2024, 2, 3), u"Feb"_s, u"Other"_s));
        ScheduleEvent marchB = Event(QDate(2024, 3, 16), u"Mar b"_s, u"Other"_s);
        marchB.track = u"Brno"_s;
        f.schedule.AddEvent(marchB);
        // Saved before the clicks, so the changed state at the end comes from sorting alone.
        f.schedule.WriteScheduleFile(kNow);
        for (const int column : clicks)
            f.schedule.SortByColumn(column);
        QCOMPARE(Column(f.schedule, ScheduleColumn::Name), names);
        QCOMPARE(f.schedule.SortSettings(), settings);
        QCOMPARE(f.schedule.EventCount(), 4);
        // Rows below the titles number kDesignRows − 1; after the 4 events, kDesignRows − 5 spare
        // rows must stay empty.
        QCOMPARE(Column(f.schedule, ScheduleColumn::Date, true).mid(4),
                 QStringList(Schedule::kDesignRows - 5, QString()));
        QVERIFY(f.schedule.IsDirty());
    }

    void clickThatMovesNothingStillCountsAsAChange()
    {
        Folder f;
        f.schedule.OpenScheduleFile();
        f.schedule.AddEvent(Event(QDate(2024, 1, 1), u"only"_s));
        f.schedule.WriteScheduleFile(kNow);
        // Column 3 is the class, the same for the only event, so nothing moves; the click still
        // marks the schedule changed and adds "*" to the caption.
        f.schedule.SortByColumn(3);
        QVERIFY(f.schedule.IsDirty());
        QCOMPARE(f.schedule.Caption(), u"Scheduled*"_s);
    }

    // With a sort set, a new or changed event goes to its place at once.
    void addingAndEditingKeepTheSort()
    {
        Folder f;
        f.schedule.OpenScheduleFile();
        f.schedule.AddEvent(Event(QDate(2024, 5, 1), u"May"_s));
        f.schedule.AddEvent(Event(QDate(2024, 7, 1), u"Jul"_s));
        f.schedule.SortByColumn(0);
        // AddEvent returns the row the event lands on: June sorts between May (row 1) and July, so
        // row 2.
        QCOMPARE(f.schedule.AddEvent(Event(QDate(2024, 6, 1), u"Jun"_s)), 2);
        // EditEvent replaces row 1 (May) and returns the row the new text sorts to: August is
        // last, row 3, leaving Jun, Jul, Aug.
        QCOMPARE(f.schedule.EditEvent(1, Event(QDate(2024, 8, 1), u"Aug"_s)), 3);
        QCOMPARE(Column(f.schedule, ScheduleColumn::Name), (QStringList{u"Jun"_s, u"Jul"_s, u"Aug"_s}));
    }

    void addingRules_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("eventClass");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<bool>("added");
        // Event always fills track and dates; these rows vary only type, class, name and comments,
        // and an event with none of them is refused.
        QTest::newRow("track and dates alone") << QString() << QString() << QString() << QString() << false;
        // Cells holding only blanks or tabs count as empty for this rule.
        QTest::newRow("blanks only") << u" "_s << u"\t"_s << u"  "_s << u" "_s << false;
        QTest::newRow("a comment alone") << QString() << QString() << QString() << u"bring fuel"_s << true;
        QTest::newRow("a class alone") << QString() << u"125cc"_s << QString() << QString() << true;
        QTest::newRow("a type alone") << u"Race"_s << QString() << QString() << QString() << true;
    }
    void addingRules()
    {
        QFETCH(QString, type);
        QFETCH(QString, eventClass);
        QFETCH(QString, name);
        QFETCH(QString, comments);
        QFETCH(bool, added);
        Folder f;
        f.schedule.OpenScheduleFile();
        ScheduleEvent e = Event(QDate(2024, 5, 1), name, type);
        e.eventClass = eventClass;
        e.comments = comments;
        // A refused event gives -1 and leaves the schedule unchanged and clean.
        QCOMPARE(f.schedule.AddEvent(e), added ? 1 : -1);
        QCOMPARE(f.schedule.EventCount(), added ? 1 : 0);
        QCOMPARE(f.schedule.IsDirty(), added);
        if (added) // kept as typed, untrimmed
            QCOMPARE(f.schedule.Grid().Row(1).mid(2), (QStringList{type, eventClass, name, comments}));
    }

    void dateCells_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QDate>("editedLast");
        QTest::newRow("one day") << QDate(2024, 5, 1) << QDate(2024, 5, 1) << u"2024-05-01"_s
                                 << QDate(2024, 5, 1);
        QTest::newRow("three days") << QDate(2024, 5, 10) << QDate(2024, 5, 12)
                                    << u"2024-05-10 - 2024-05-12"_s << QDate(2024, 5, 12);
        // A last day before the first is stored as a one-day cell, and editing reads last back
        // equal to first.
        QTest::newRow("last before first")
            << QDate(2024, 5, 10) << QDate(2024, 5, 9) << u"2024-05-10"_s << QDate(2024, 5, 10);
    }
    void dateCells()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, cell);
        QFETCH(QDate, editedLast);
        Folder f;
        f.schedule.OpenScheduleFile();
        f.schedule.AddEvent(Event(first, u"x"_s, u"Race"_s, last));
        // Row 1, column 0 is the date cell of the first event.
        QCOMPARE(f.schedule.Grid().Cell(1, 0), cell);
        const std::optional<ScheduleEvent> e = f.schedule.EventForEdit(1);
        QVERIFY(e);
        QCOMPARE(e->first, first);
        QCOMPARE(e->last, editedLast);
    }

    // When the events reach the row count − 2 the grid grows by exactly one row per event.
    void addingGrowsTheGridOneRowAtATime()
    {
        Folder f;
        f.schedule.OpenScheduleFile();
        // kDesignRows − 2 events fill rows 1 to kDesignRows − 2 and leave one spare row at
        // kDesignRows − 1, still within the design size.
        for (int i = 0; i < Schedule::kDesignRows - 2; ++i)
            f.schedule.AddEvent(Event(QDate(2024, 1, 1).addDays(i), u"e"_s));
        QCOMPARE(f.schedule.RowCount(), Schedule::kDesignRows);
        // One more event takes the spare row, so one row is added to keep a spare row below it.
        f.schedule.AddEvent(Event(QDate(2025, 1, 1), u"e"_s));
        QCOMPARE(f.schedule.RowCount(), Schedule::kDesignRows + 1);
        QCOMPARE(f.schedule.EventCount(), Schedule::kDesignRows - 1);
        f.schedule.AddEvent(Event(QDate(2025, 1, 2), u"e"_s));
        QCOMPARE(f.schedule.RowCount(), Schedule::kDesignRows + 2);
    }

    void editing()
    {
        Folder f;
        f.schedule.OpenScheduleFile();
        f.schedule.AddEvent(Event(QDate(2024, 5, 1), u"May"_s));
        f.schedule.WriteScheduleFile(kNow);
        // An edit that changes nothing returns -1 and keeps the just-saved schedule clean.
        QCOMPARE(f.schedule.EditEvent(1, Event(QDate(2024, 5, 1), u"May"_s)), -1);
        QVERIFY(!f.schedule.IsDirty());
        // Row 2 is a spare row; editing it returns -1 and adds no event.
        QCOMPARE(f.schedule.EditEvent(2, Event(QDate(2024, 5, 1), u"spare row"_s)), -1);
        QCOMPARE(f.schedule.EventCount(), 1);
        // Only the last day differs; that alone counts as a change, and the event stays on row 1.
        QCOMPARE(f.schedule.EditEvent(1, Event(QDate(2024, 5, 1), u"May"_s, u"Race"_s, QDate(2024, 5, 2))),
                 1);
        QVERIFY(f.schedule.IsDirty());
        QCOMPARE(f.schedule.Grid().Cell(1, 0), u"2024-05-01 - 2024-05-02"_s);
        QVERIFY(!f.schedule.EventForEdit(2)); // a spare row: the dialog adds instead
    }

    void unreadableDateStopsTheEdit()
    {
        Folder f;
        // Row 1's date is not in the year-month-day form the other rows use; row 2's date cell is
        // empty.
        f.Load("// banner\r\n[schedule]\r\nevent_list=event_list_begin;\r\n"
               "12/05/"
               "2024,Assen,Race,\"\",\"\",\"\"\r\n\"\",Assen,Race,\"\",\"\",\"\"\r\nevent_list=event_list_"
               "end;\r\n");
        try {
            // Reading row 1 for editing throws a PwError that quotes the cell text.
            f.schedule.EventForEdit(1);
            QFAIL("the date cannot be read");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"'12/05/2024' is not a valid date"_s);
        }
        QVERIFY(!f.schedule.EventForEdit(2)); // no date: the dialog adds instead
        std::vector<int> unreadable;
        // Events() returns only rows whose date can be read and puts the rows it skipped into the
        // vector, here both.
        QCOMPARE(f.schedule.Events(&unreadable).size(), size_t(0));
        QCOMPARE(unreadable, (std::vector<int>{1, 2}));
    }

    void deleting_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QString>("question");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("remaining");
        const QStringList all{u"a"_s, u"b"_s, u"c"_s};
        // The question is singular or plural by the number of event rows inside the range: 3 to 9
        // holds only c, so it asks singular.
        QTest::newRow("one row") << 2 << 2 << u"Delete this session?"_s << PromptAnswer::Ok
                                 << QStringList{u"a"_s, u"c"_s};
        QTest::newRow("several rows")
            << 1 << 2 << u"Delete these sessions?"_s << PromptAnswer::Ok << QStringList{u"c"_s};
        QTest::newRow("the last remaining rows")
            << 1 << 3 << u"Delete these sessions?"_s << PromptAnswer::Ok << QStringList{};
        QTest::newRow("an event and spare rows")
            << 3 << 9 << u"Delete this session?"_s << PromptAnswer::Ok << QStringList{u"a"_s, u"b"_s};
        // Cancel leaves all three events and the schedule clean.
        QTest::newRow("cancel") << 1 << 3 << u"Delete these sessions?"_s << PromptAnswer::Cancel << all;
        // A range with no events asks nothing, so the prompter gets no expectation.
        QTest::newRow("spare rows only") << 4 << 6 << QString() << PromptAnswer::Ok << all;
        // Row 0 is the title row, never an event.
        QTest::newRow("title row") << 0 << 0 << QString() << PromptAnswer::Ok << all;
    }
    void deleting()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QString, question);
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, remaining);
        Folder f;
        f.schedule.OpenScheduleFile();
        for (const QString& name : {u"a"_s, u"b"_s, u"c"_s})
            f.schedule.AddEvent(Event(QDate(2024, 5, 1), name));
        // Saved first, so the changed state reflects only the deletion.
        f.schedule.WriteScheduleFile(kNow);
        FakePrompter prompter;
        if (!question.isEmpty())
            prompter.Expect(question, answer);
        const bool deleted = f.schedule.ConfirmDeleteEvents(top, bottom, prompter);
        QCOMPARE(Column(f.schedule, ScheduleColumn::Name), remaining);
        QCOMPARE(deleted, remaining.size() < 3);
        QCOMPARE(f.schedule.IsDirty(), deleted);
        // Row 3 keeps c only when nothing was deleted; otherwise the remaining events move up and
        // row 3 is an empty spare row.
        QCOMPARE(f.schedule.Grid().Cell(3, 0), remaining.size() == 3 ? u"2024-05-01"_s : QString());
    }

    void sortSettingsText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("two keys") << u"u0;d4"_s << u"u0;d4"_s;
        // Only lower-case "u" means ascending; "x1" and "U2" both read as descending.
        QTest::newRow("anything but u is descending") << u"x1;U2"_s << u"d1;d2"_s;
        QTest::newRow("short items skipped") << u"u;d;u3"_s << u"u3"_s;
        // Column 6, column -1 and "A" are outside the six grid columns or no number, so only u5 is
        // kept.
        QTest::newRow("columns outside the grid skipped") << u"u6;d-1;uA;u5"_s << u"u5"_s;
        // A column is kept once, by its first key.
        QTest::newRow("a column once") << u"u1;d1"_s << u"u1"_s;
        QTest::newRow("three keys at most") << u"u0;u1;u2;u3"_s << u"u0;u1;u2"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void sortSettingsText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        // A default-constructed schedule; setting the sort text must not mark it changed.
        Schedule s;
        s.SetSortSettings(stored);
        QCOMPARE(s.SortSettings(), read);
        QVERIFY(!s.IsDirty());
    }

    // The first event that has not ended before today becomes the top row; a date that cannot be
    // read ends the search without scrolling.
    void firstComingRow_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<int>("row");
        // With today 2024-05-11, the 04-01 and 05-10 events ended before it while 05-11 is today
        // and counts, so row 3.
        QTest::newRow("the third event")
            << QStringList{u"2024-04-01"_s, u"2024-05-10"_s, u"2024-05-11"_s, u"2024-06-01"_s} << 3;
        // The event runs to 05-12, not before 05-11, so row 2 is found although it started
        // earlier.
        QTest::newRow("a running event counts by its last day")
            << QStringList{u"2024-04-01"_s, u"2024-05-10 - 2024-05-12"_s, u"2024-06-01"_s} << 2;
        // When the answer would be row 1, -1 is returned as well.
        QTest::newRow("the first row needs no scroll") << QStringList{u"2024-06-01"_s, u"2024-07-01"_s} << -1;
        QTest::newRow("all past") << QStringList{u"2024-01-01"_s, u"2024-02-01"_s} << -1;
        // The search stops at "soon" in row 2 and returns -1 without looking at row 3.
        QTest::newRow("an unreadable date ends the search")
            << QStringList{u"2024-01-01"_s, u"soon"_s, u"2024-06-01"_s} << -1;
        QTest::newRow("no events") << QStringList{} << -1;
    }
    void firstComingRow()
    {
        QFETCH(QStringList, dates);
        QFETCH(int, row);
        Folder f;
        QByteArray bytes("// banner\r\n[schedule]\r\nevent_list=event_list_begin;\r\n");
        for (const QString& date : dates)
            bytes += "\"" + date.toUtf8() + "\",Assen,Race,\"\",\"\",\"\"\r\n";
        f.Load(bytes + "event_list=event_list_end;\r\n");
        QCOMPARE(f.schedule.FirstComingRow(QDate(2024, 5, 11)), row);
    }

    void failedWriteKeepsOldFileAndUnsavedState_data()
    {
        QTest::addColumn<qint64>("failAfter");
        // As the row names say, the fault comes before any byte or partway through the file.
        QTest::newRow("nothing written") << qint64(0);
        QTest::newRow("half written") << qint64(80);
    }
    void failedWriteKeepsOldFileAndUnsavedState()
    {
        QFETCH(qint64, failAfter);
        Folder f;
        QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/events/season.ini"), f.Path()));
        // Owner read and write rights on the copied file, so a refused open cannot stand in for
        // the injected fault.
        QFile::setPermissions(f.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The old bytes, to prove later that the file was left as it was.
        const QByteArray before = FileBytes(f.Path());
        f.schedule.OpenScheduleFile();
        // An unsaved change that must survive the failed save.
        f.schedule.AddEvent(Event(QDate(2024, 9, 1), u"new"_s));
        {
            // The fault lasts only for this block; the checks below run without it.
            ScopedWriteFault full(failAfter);
            try {
                f.schedule.WriteScheduleFile(kNow);
                QFAIL("the save must fail");
            } catch (const PwError& e) {
                // The message names the file with native separators.
                QCOMPARE(e.Message(), u"Failed writing to file %1. No space left on device"_s.arg(
                                          QDir::toNativeSeparators(f.Path())));
            }
        }
        // The old file is kept byte for byte in both rows.
        QCOMPARE(FileBytes(f.Path()), before);
        QVERIFY(f.schedule.IsDirty());
        // The caption still marks unsaved changes.
        QCOMPARE(f.schedule.Caption(), u"Scheduled*"_s);
    }

    // A data folder that cannot hold the file (here a plain file stands where the folder should be).
    void unwritableDataFolderKeepsUnsavedState()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(u"data"_s);
        WriteFile(notAFolder, "x");
        Schedule schedule(notAFolder);
        schedule.OpenScheduleFile();
        schedule.AddEvent(Event(QDate(2024, 9, 1), u"new"_s));
        // The save throws, yet the event stays and the schedule stays changed.
        QVERIFY_THROWS_EXCEPTION(PwError, schedule.WriteScheduleFile(kNow));
        QVERIFY(schedule.IsDirty());
        QCOMPARE(schedule.EventCount(), 1);
    }

    void unreadableFileIsNeverReplaced()
    {
        Folder f;
        QByteArray binary("// banner\r\n[schedule]\r\n");
        // 64 NUL bytes after the section header make the file one that OpenScheduleFile throws on.
        binary.append(QByteArray(64, '\0'));
        WriteFile(f.Path(), binary);
        QVERIFY_THROWS_EXCEPTION(PwError, f.schedule.OpenScheduleFile());
        // The failed read leaves an empty schedule that can still take events.
        QCOMPARE(f.schedule.EventCount(), 0);
        f.schedule.AddEvent(Event(QDate(2024, 9, 1), u"new"_s));
        try {
            // A file that could not be read is not overwritten, even with new events to save.
            f.schedule.WriteScheduleFile(kNow);
            QFAIL("the unread file must not be replaced");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"The schedule %1 could not be read and is not replaced."_s.arg(
                                      QDir::toNativeSeparators(f.Path())));
        }
        // The unread file keeps its exact bytes.
        QCOMPARE(FileBytes(f.Path()), binary);
        QVERIFY(f.schedule.IsDirty());
    }

    void storeName() { QCOMPARE(Schedule::StoreName(), u"Schedule"_s); }
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
