// The schedule for other programs: the iCalendar file checked line by line against RFC 5545 (line
// length and folding, CR LF, TEXT escaping, all-day dates with an exclusive end, stable UIDs), and the
// JSON and text that the command line prints.
#include "Fakes.h"
#include "core/events/Schedule.h"
#include "core/events/ScheduleExport.h"
#include "core/foundation/PwError.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Every VEVENT shows this time as DTSTAMP 20240315T110000Z.
const QDateTime kStamp(QDate(2024, 3, 15), QTime(11, 0, 0), Qt::UTC);

ScheduleEvent Event(const QDate& first, const QDate& last, const QString& track, const QString& type,
                    const QString& eventClass, const QString& name, const QString& comments = {})
{
    // The braces fill fields in ScheduleEvent's member order: first, last, track, type,
    // eventClass, name, comments.
    return {first, last, track, type, eventClass, name, comments};
}

// The physical lines of an iCalendar text, each checked against the RFC's line rules; fails the test
// on a line longer than 75 octets, a line break other than CR LF, or a fold inside a character.
QList<QByteArray> PhysicalLines(const QByteArray& bytes)
{
    // After each qFail the function returns an empty list; qFail does not stop the caller, so
    // callers check for an empty list or compare against expected sizes.
    if (!bytes.endsWith("\r\n")) {
        QTest::qFail("the text does not end with CR LF", __FILE__, __LINE__);
        return {};
    }
    // Dropping the final CR LF and splitting on LF leaves every piece but the last ending in CR,
    // which is checked and chopped below.
    QList<QByteArray> lines = bytes.chopped(2).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray& line = lines[i];
        if (i + 1 < lines.size()) {
            if (!line.endsWith('\r')) {
                QTest::qFail(qPrintable(u"line %1 ends with a bare LF"_s.arg(i + 1)), __FILE__, __LINE__);
                return {};
            }
            line.chop(1);
        }
        // A continuation line starts with one blank; a next byte with 10 as its top bits is a
        // UTF-8 continuation byte, so the fold cut a multi-byte character in two.
        const bool foldsInsideACharacter =
            line.startsWith(' ') && line.size() > 1 && (static_cast<uchar>(line[1]) & 0xC0) == 0x80;
        if (line.contains('\r') || line.size() > 75 || foldsInsideACharacter ||
            QString::fromUtf8(line).toUtf8() != line) {
            QTest::qFail(
                qPrintable(u"line %1 breaks the line rules: %2"_s.arg(i + 1).arg(QString::fromUtf8(line))),
                __FILE__, __LINE__);
            return {};
        }
    }
    return lines;
}

// The content lines: each continuation (a line starting with one blank) joined to the line before.
QStringList Unfold(const QList<QByteArray>& physical)
{
    QList<QByteArray> content;
    for (const QByteArray& line : physical) {
        // The continuation's single leading blank is dropped; a first line starting with a blank
        // has nothing to join and stays as it is.
        if (line.startsWith(' ') && !content.isEmpty())
            content.last() += line.mid(1);
        else
            content << line;
    }
    QStringList out;
    for (const QByteArray& line : content)
        out << QString::fromUtf8(line);
    return out;
}

QStringList ContentLines(const QByteArray& bytes)
{
    return Unfold(PhysicalLines(bytes));
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Wraps the given rows in a banner, the section and the begin and end marker lines, writes them as
// schedule.ini and opens it with no sink.
void LoadSchedule(Schedule& schedule, const QString& folder, const QByteArray& rows)
{
    QFile f(folder + u"/schedule.ini"_s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("// banner\r\n[schedule]\r\nevent_list=event_list_begin;\r\n" + rows +
            "event_list=event_list_end;\r\n");
    f.close();
    schedule.OpenScheduleFile();
}

} // namespace

class TestScheduleExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A one-day event, a three-day event across the year's end, and an event whose name holds a
    // comma, a semicolon, a backslash and a line break, with a long comment that must be folded.
    void threeEventsLineByLine()
    {
        // Long and holding multi-octet letters, so its DESCRIPTION line must be folded.
        const QString comment = u"Gate opens 07:00; bring the wet tyres, the spare gearbox and the "
                                "ÅÄÖ stickers — and the fuel cans for Sunday's race"_s;
        const std::vector<ScheduleEvent> events{
            Event(QDate(2024, 4, 20), QDate(2024, 4, 20), u"Assen"_s, u"Free Practice"_s, {}, {}),
            Event(QDate(2024, 12, 30), QDate(2025, 1, 1), u"Dutch TT Circuit, Assen"_s, u"Race"_s,
                  u"Supersport 600"_s, u"Round 3"_s),
            Event(QDate(2024, 6, 1), QDate(2024, 6, 1), u"<Select Track>"_s, u"Race"_s, {},
                  u"Finals, heat 1; \\ day\r\ntwo"_s, comment),
        };
        const QByteArray bytes = ScheduleToICalendar(events, kStamp);
        const QList<QByteArray> physical = PhysicalLines(bytes);
        QVERIFY(!physical.isEmpty());
        // More physical than content lines proves at least one fold.
        QVERIFY(physical.size() > ContentLines(bytes).size()); // the comment was folded
        QStringList lines = Unfold(physical);

        // 32 lower-case hex digits followed by the domain.
        static const QRegularExpression uid(u"^UID:[0-9a-f]{32}@pacewright$"_s);
        QStringList uids;
        for (QString& line : lines) {
            if (line.startsWith(u"UID:")) {
                QVERIFY2(uid.match(line).hasMatch(), qPrintable(line));
                uids << line;
                // UID values vary, so each is replaced by a placeholder and the rest compares
                // exactly.
                line = u"UID:…"_s;
            }
        }
        // The three events get three different UIDs.
        QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 3);
        // SUMMARY joins type, class and name with " - ", leaving out empty parts; LOCATION is
        // absent for "<Select Track>"; DESCRIPTION appears only with comments; DTEND is the day
        // after the last day, so a last day of 20250101 gives 20250102.
        QCOMPARE(lines, (QStringList{
                            u"BEGIN:VCALENDAR"_s,
                            u"VERSION:2.0"_s,
                            u"PRODID:-//Pacewright//Pacewright//EN"_s,
                            u"CALSCALE:GREGORIAN"_s,
                            u"BEGIN:VEVENT"_s,
                            u"UID:…"_s,
                            u"DTSTAMP:20240315T110000Z"_s,
                            u"DTSTART;VALUE=DATE:20240420"_s,
                            u"DTEND;VALUE=DATE:20240421"_s,
                            u"SUMMARY:Free Practice"_s,
                            u"LOCATION:Assen"_s,
                            u"END:VEVENT"_s,
                            u"BEGIN:VEVENT"_s,
                            u"UID:…"_s,
                            u"DTSTAMP:20240315T110000Z"_s,
                            u"DTSTART;VALUE=DATE:20241230"_s,
                            u"DTEND;VALUE=DATE:20250102"_s,
                            u"SUMMARY:Race - Supersport 600 - Round 3"_s,
                            u"LOCATION:Dutch TT Circuit\\, Assen"_s,
                            u"END:VEVENT"_s,
                            u"BEGIN:VEVENT"_s,
                            u"UID:…"_s,
                            u"DTSTAMP:20240315T110000Z"_s,
                            u"DTSTART;VALUE=DATE:20240601"_s,
                            u"DTEND;VALUE=DATE:20240602"_s,
                            u"SUMMARY:Race - Finals\\, heat 1\\; \\\\ day\\ntwo"_s,
                            u"DESCRIPTION:Gate opens 07:00\\; bring the wet tyres\\, the spare gearbox and "
                            "the ÅÄÖ stickers — and the fuel cans for Sunday's race"_s,
                            u"END:VEVENT"_s,
                            u"END:VCALENDAR"_s,
                        }));
    }

    void folding_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("octets"); // of each physical line, CR LF excluded
        // An empty line is one empty physical line.
        QTest::newRow("empty") << QString() << QList<int>{0};
        QTest::newRow("short") << u"VERSION:2.0"_s << QList<int>{11};
        QTest::newRow("exactly 75 octets") << QString(75, u'x') << QList<int>{75};
        // 76 octets give 75, then a blank plus the last octet, 2.
        QTest::newRow("76 octets") << QString(76, u'x') << QList<int>{75, 2};
        // 150 = 75 + 74 + 1, each continuation one blank longer: 75, 75, 2.
        QTest::newRow("150 octets") << QString(150, u'x') << QList<int>{75, 75, 2};
        // 74 + 2 = 76 would pass 75, so é moves whole to the next line: blank + 2 = 3.
        QTest::newRow("two-octet letter across the limit") << QString(74, u'x') + u"é"_s << QList<int>{74, 3};
        // 73 + 4 = 77, so the four-octet sign moves: blank + 4 + y = 6.
        QTest::newRow("four-octet sign across the limit") << QString(73, u'x') + u"😀y"_s << QList<int>{73, 6};
        // Å takes two octets: 37 of them make 74, 38 would make 76; the other 23 give blank + 46 =
        // 47.
        QTest::newRow("letters beyond ASCII only") << QString(60, u'Å') << QList<int>{74, 47};
    }
    void folding()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, octets);
        const QByteArray folded = FoldICalendarLine(line);
        const QList<QByteArray> physical = PhysicalLines(folded);
        QList<int> sizes;
        for (const QByteArray& p : physical)
            sizes << static_cast<int>(p.size());
        QCOMPARE(sizes, octets);
        // Unfolding gives back exactly the input.
        QCOMPARE(Unfold(physical), QStringList{line});
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("comma") << u"a,b"_s << u"a\\,b"_s;
        QTest::newRow("semicolon") << u"a;b"_s << u"a\\;b"_s;
        QTest::newRow("backslash") << u"C:\\x"_s << u"C:\\\\x"_s;
        // CR LF, LF and a lone CR each become one "\n"; two CR LF pairs give two.
        QTest::newRow("CR LF") << u"x\r\ny"_s << u"x\\ny"_s;
        QTest::newRow("LF") << u"x\ny"_s << u"x\\ny"_s;
        QTest::newRow("CR") << u"x\ry"_s << u"x\\ny"_s;
        QTest::newRow("two line breaks") << u"x\r\n\r\ny"_s << u"x\\n\\ny"_s;
        QTest::newRow("colon and quote stay") << u"a:\"b\""_s << u"a:\"b\""_s;
        QTest::newRow("tab stays") << u"a\tb"_s << u"a\tb"_s;
        // A control character other than tab becomes a blank.
        QTest::newRow("other control character") << u"a"_s + QChar(7) + u"b"_s << u"a b"_s;
        // A typed backslash is escaped, so the text cannot be read back as a line break.
        QTest::newRow("escaped sequence typed") << u"\\n"_s << u"\\\\n"_s;
    }
    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeICalendarText(text), escaped);
    }

    // The same event keeps its UID from one export to the next, also after its comments or last day
    // changed; what names the event makes a new one. Twins are told apart.
    void stableUids()
    {
        const ScheduleEvent base = Event(QDate(2024, 5, 10), QDate(2024, 5, 12), u"Assen"_s, u"Race"_s,
                                         u"SSP"_s, u"TT"_s, u"note"_s);
        // The same event gets the same UID on each call.
        const QString uid = ScheduleEventUids({base}).first();
        QCOMPARE(ScheduleEventUids({base}).first(), uid);

        ScheduleEvent e = base;
        e.comments = u"other note"_s;
        e.last = QDate(2024, 5, 13);
        // Comments and last day do not enter the UID.
        QCOMPARE(ScheduleEventUids({e}).first(), uid);
        e.track = u" Assen "_s;
        // Blanks around the track do not enter the UID.
        QCOMPARE(ScheduleEventUids({e}).first(), uid);

        // Each change to first day, track, type, class or name must give a different UID.
        const QList<std::function<void(ScheduleEvent&)>> changes{
            [](ScheduleEvent& x) { x.first = x.first.addDays(1); },
            [](ScheduleEvent& x) { x.track = u"Brno"_s; },
            [](ScheduleEvent& x) { x.type = u"Other"_s; },
            [](ScheduleEvent& x) { x.eventClass = u"STK"_s; },
            [](ScheduleEvent& x) { x.name = u"TT 2"_s; },
        };
        for (const auto& change : changes) {
            ScheduleEvent changed = base;
            change(changed);
            QVERIFY(ScheduleEventUids({changed}).first() != uid);
        }

        // e matches base for the UID, so all three are twins: the first keeps the plain UID and
        // later ones get "-2" and "-3" before the domain, as "@pacewright" is 11 characters and
        // chopped(11) leaves the 32 hex digits.
        const QStringList twins = ScheduleEventUids({base, e, base});
        QCOMPARE(twins[0], uid);
        QCOMPARE(twins[1], uid.chopped(11) + u"-2@pacewright"_s);
        QCOMPARE(twins[2], uid.chopped(11) + u"-3@pacewright"_s);

        ScheduleEvent noTrack = base;
        noTrack.track = u"<Select Track>"_s;
        ScheduleEvent emptyTrack = base;
        emptyTrack.track.clear();
        // "<Select Track>" counts as no track.
        QCOMPARE(ScheduleEventUids({noTrack}), ScheduleEventUids({emptyTrack}));
    }

    // The schedule's rows go out in row order; a row whose date cannot be read is left out with a
    // warning; the file is replaced whole.
    void writingTheCalendarFile()
    {
        QTemporaryDir dir;
        Schedule schedule(dir.path());
        // Row 2's date cell cannot be read.
        LoadSchedule(schedule, dir.path(),
                     "2024-05-01,Assen,Race,\"\",May,\"\"\r\n"
                     "next-week,Brno,Race,\"\",Later,\"\"\r\n"
                     "2024-06-01,Brno,Other,\"\",June,\"\"\r\n");
        const QString path = dir.filePath(u"season.ics"_s);
        test::StrictSink sink;
        // The warning quotes the cell and names grid row 2.
        sink.ExpectWarning(
            u"The date \"next-week\" in row 2 cannot be read; the event is left out of the calendar."_s);
        // Returns the number of events written, 2 of the 3 rows.
        QCOMPARE(WriteScheduleCalendar(schedule, path, kStamp, &sink), 2);
        const QStringList lines = ContentLines(FileBytes(path));
        QCOMPARE(lines.filter(u"SUMMARY:"_s),
                 (QStringList{u"SUMMARY:Race - May"_s, u"SUMMARY:Other - June"_s}));
        QCOMPARE(lines.count(u"BEGIN:VEVENT"_s), 2);
    }

    void calendarFileThatCannotBeWritten()
    {
        QTemporaryDir dir;
        // A plain file named "folder" means "folder/season.ics" cannot be created.
        QFile blocker(dir.filePath(u"folder"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Schedule schedule(dir.path());
        schedule.OpenScheduleFile();
        try {
            WriteScheduleCalendar(schedule, dir.filePath(u"folder/season.ics"_s), kStamp);
            QFAIL("the file cannot be written");
        } catch (const PwError& e) {
            // Only the start of the message is fixed.
            QVERIFY2(e.Message().startsWith(u"Cannot write "_s), qPrintable(e.Message()));
        }
    }

    void json()
    {
        QTemporaryDir dir;
        Schedule schedule(dir.path());
        LoadSchedule(schedule, dir.path(),
                     "2024-05-01,Assen,Race,125cc,\"Spring Cup\",\"a note\"\r\n"
                     "\"2024-05-10 - 2024-05-12\",\"<Select Track>\",\"Free Practice\",\"\",\"\",\"\"\r\n"
                     "someday,Brno,Other,\"\",\"Later, maybe\",\"\"\r\n");
        const QJsonObject o = EventsJson(schedule);
        // The object's only key is "events".
        QCOMPARE(o.keys(), QStringList{u"events"_s});
        const QJsonArray events = o.value(u"events").toArray();
        QCOMPARE(events.size(), 3);
        // Compared as a whole: there is no comments key, so comments stay out of the JSON, and a
        // one-day event gets end_date equal to date.
        QCOMPARE(events[0].toObject(), (QJsonObject{{u"date"_s, u"2024-05-01"_s},
                                                    {u"end_date"_s, u"2024-05-01"_s},
                                                    {u"track"_s, u"Assen"_s},
                                                    {u"type"_s, u"Race"_s},
                                                    {u"class"_s, u"125cc"_s},
                                                    {u"name"_s, u"Spring Cup"_s}}));
        QCOMPARE(events[1].toObject().value(u"date"), QJsonValue(u"2024-05-10"_s));
        QCOMPARE(events[1].toObject().value(u"end_date"), QJsonValue(u"2024-05-12"_s));
        // "<Select Track>" becomes an empty track string.
        QCOMPARE(events[1].toObject().value(u"track"), QJsonValue(QString()));
        // A row with an unreadable date stays in the JSON with null dates, while the calendar
        // leaves it out.
        QVERIFY(events[2].toObject().value(u"date").isNull());
        QVERIFY(events[2].toObject().value(u"end_date").isNull());
        QCOMPARE(events[2].toObject().value(u"name"), QJsonValue(u"Later, maybe"_s));
    }

    void plainText()
    {
        QTemporaryDir dir;
        Schedule schedule(dir.path());
        LoadSchedule(schedule, dir.path(),
                     "2024-05-01,Assen,Race,125cc,\"Spring Cup\",\"not shown\"\r\n"
                     "\"2024-05-10 - 2024-05-12\",Brno,\"Free Practice\",\"\",\"\",\"\"\r\n");
        // Each column is padded to its widest cell plus two blanks (Date: 23 + 2 = 25), comments
        // are not shown, and no blanks follow a row's last filled cell.
        QCOMPARE(EventsText(schedule), u"Date                     Track  Type           Class  Name\n"
                                       "2024-05-01               Assen  Race           125cc  Spring Cup\n"
                                       "2024-05-10 - 2024-05-12  Brno   Free Practice\n"_s);
    }
};

QTEST_GUILESS_MAIN(TestScheduleExport)
#include "tst_scheduleexport.moc"
