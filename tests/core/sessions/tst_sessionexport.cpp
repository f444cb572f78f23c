// Open exports of a session: the laps as CSV, read back by a strict RFC 4180 reader, and the whole
// session as JSON, which must agree with "info --json" and carry the conditions, notes, pit stops and
// setup sections of the file.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionExport.h"
#include "core/sessions/SessionInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

namespace {

// Joins the test data folder with the sessions subfolder and the fixture's name.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/") + QLatin1String(name);
}

// RFC 4180 read strictly: valid UTF-8; every record ends with CR LF; a field is either plain (no comma,
// double quote, CR or LF) or enclosed in double quotes with inner quotes doubled; every record has the
// header's number of fields. Anything else is an error, so a lenient spreadsheet cannot hide a fault.
struct CsvRead {
    // The records in file order, header first; left empty whenever error is set.
    QList<QStringList> rows;
    // Empty when the whole input parsed.
    QString error;
};

// Walks the decoded text one field at a time: after each field, a comma continues the record and
// CR LF closes it. Any break of the rules returns at once with an error and no rows.
CsvRead ReadCsvStrictly(const QByteArray& bytes)
{
    CsvRead result;
    // A stateless decoder sees the whole buffer in one call, so hasError covers every byte,
    // including a sequence cut off at the end.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return {{}, u"not UTF-8"_s};
    // A leading U+FEFF is refused rather than read as part of the first header name.
    if (text.startsWith(QChar(0xFEFF)))
        return {{}, u"byte order mark"_s};
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        field.clear();
        // A quoted field runs to its closing quote and keeps commas, CR and LF as text.
        if (text[i] == QLatin1Char('"')) {
            ++i;
            for (;;) {
                // Input that ends inside quotes is an error.
                if (i >= n)
                    return {{}, u"unterminated quoted field"_s};
                if (text[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote in the value, so "a""b" gives a"b.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    // A single quote closes the field, and what follows must be a comma or CR LF,
                    // which is checked below.
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            // A plain field runs to a comma, a CR or the end of the input.
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')) {
                // A quote or a bare LF inside a plain field is refused, and its position is
                // reported.
                if (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\n'))
                    return {{}, QStringLiteral("stray %1 in a plain field at %2").arg(text[i]).arg(i)};
                field += text[i++];
            }
        }
        record << field;
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            // A comma as the very last character would leave a final field with no record end.
            if (i == n)
                return {{}, u"comma at the end of the data"_s};
            continue;
        }
        // Anything else must be CR LF, so the last record also needs its own line end: "a,b" with
        // none fails at position 3.
        if (i + 1 >= n || text[i] != QLatin1Char('\r') || text[i + 1] != QLatin1Char('\n'))
            return {{}, QStringLiteral("record not ended by CR LF at %1").arg(i)};
        i += 2;
        // Every record after the header must have the same number of fields. At this point
        // rows.size() is the record's number, counting the header as 0.
        if (!result.rows.isEmpty() && record.size() != result.rows.first().size())
            return {{},
                    QStringLiteral("record %1 has %2 fields, the header %3")
                        .arg(result.rows.size())
                        .arg(record.size())
                        .arg(result.rows.first().size())};
        result.rows << record;
        record.clear();
    }
    // Empty input never enters the loop, so it has no header.
    if (result.rows.isEmpty())
        return {{}, u"no header"_s};
    return result;
}

// "83.036" back to 83036; the empty text is no time. Refuses anything but the one written form.
std::optional<qint64> Milliseconds(const QString& seconds)
{
    if (seconds.isEmpty())
        return 0;
    static const QRegularExpression form(u"^(-?)(\\d+)\\.(\\d{3})$"_s);
    const auto m = form.match(seconds);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 ms = m.captured(2).toLongLong() * 1000 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? ms : -ms;
}

// Each key of `part` is in `whole` with the same value; objects inside are compared the same way and
// arrays element by element, so `whole` may carry more keys at any depth.
bool Contains(const QJsonValue& whole, const QJsonValue& part, const QString& where, QString& why)
{
    // For objects, only part's keys are checked, and any extra keys in whole pass.
    if (part.isObject()) {
        if (!whole.isObject()) {
            why = where + u" is no object"_s;
            return false;
        }
        const QJsonObject w = whole.toObject();
        const QJsonObject p = part.toObject();
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!w.contains(it.key())) {
                why = where + u"."_s + it.key() + u" is missing"_s;
                return false;
            }
            if (!Contains(w.value(it.key()), it.value(), where + u"."_s + it.key(), why))
                return false;
        }
        return true;
    }
    if (part.isArray()) {
        // toArray on a non-array gives an empty array, so the isArray check keeps an empty part
        // array from matching a non-array.
        const QJsonArray w = whole.toArray();
        const QJsonArray p = part.toArray();
        if (!whole.isArray() || w.size() != p.size()) {
            why = where + u" differs in length"_s;
            return false;
        }
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (!Contains(w[i], p[i], QStringLiteral("%1[%2]").arg(where).arg(i), why))
                return false;
        }
        return true;
    }
    // Scalars compare by QJsonValue equality, so the number 1 and the string "1" differ.
    if (whole != part) {
        why = where + u" differs"_s;
        return false;
    }
    return true;
}

// Slot 0 holds a single time, which the CSV tests read as one whole lap with that time as both lap
// time and finish.
SessionDocument OneTimeDocument(qint32 ms)
{
    SessionDocument d;
    d.slots[0].name = u"Anna"_s;
    d.slots[0].splitTimes = {ms};
    return d;
}

} // namespace

// Each private slot is one test, and cleanup checks the shared sink after each.
class TestSessionExport : public QObject {
    Q_OBJECT
    test::StrictSink mSink;

private Q_SLOTS:
    void cleanup() { mSink.Verify(); }

    // The fixture: a driver named with a comma and quotes, three splits, a pit stop at lap 2, an
    // unfinished last lap, and a second driver.
    void csvReadsBackAsTheSessionsLaps()
    {
        const SessionDocument doc = LoadSessionFile(Fixture("export.ses"), {}, QString(), &mSink);
        // The session name given here is written into the first column of every row.
        const CsvRead csv = ReadCsvStrictly(LapsCsv(u"export"_s, doc));
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        // The header has three split columns, so the fixture's laps are four times long: three
        // splits and the finish.
        QCOMPARE(csv.rows.first(),
                 QStringList({u"session"_s, u"slot"_s, u"driver"_s, u"lap"_s, u"lap_time"_s, u"split_1"_s,
                              u"split_2"_s, u"split_3"_s, u"finish"_s, u"cumulative_time"_s, u"pit"_s}));

        // Per slot, these hold the split times read back, the running sum of whole laps, and the
        // last lap number seen.
        std::array<std::vector<qint32>, SessionDocument::kSlots> splits;
        std::array<qint64, SessionDocument::kSlots> cumulative{};
        std::array<int, SessionDocument::kSlots> lastLap{};
        QStringList pitLaps;
        for (qsizetype r = 1; r < csv.rows.size(); ++r) {
            const QStringList& row = csv.rows[r];
            QCOMPARE(row[0], u"export"_s);
            // Slots are numbered from 1 in the file and from 0 in the document.
            const int slot = row[1].toInt();
            QVERIFY(slot >= 1 && slot <= SessionDocument::kSlots);
            const size_t s = static_cast<size_t>(slot - 1);
            QCOMPARE(row[2], doc.slots[s].name);
            // Each slot's laps must be numbered 1, 2, 3 and so on, without gaps.
            QCOMPARE(row[3].toInt(), ++lastLap[s]);
            qint64 lapSum = 0;
            int times = 0;
            // Columns 5 to 8 are the three splits and the finish. Each must be empty or in the
            // written form, and the filled ones are collected in order.
            for (int c = 5; c <= 8; ++c) {
                const auto ms = Milliseconds(row[c]);
                QVERIFY2(ms, qPrintable(row[c]));
                if (row[c].isEmpty())
                    continue;
                splits[s].push_back(static_cast<qint32>(*ms));
                lapSum += *ms;
                ++times;
            }
            // Only a lap with all four times is whole. An unfinished lap must leave lap_time and
            // cumulative_time empty, which Milliseconds reads as 0.
            const bool complete = times == 4;
            if (complete)
                cumulative[s] += lapSum;
            QCOMPARE(Milliseconds(row[4]), std::optional<qint64>(complete ? lapSum : 0));
            QCOMPARE(Milliseconds(row[9]), std::optional<qint64>(complete ? cumulative[s] : 0));
            QVERIFY(row[10] == u"0"_s || row[10] == u"1"_s);
            if (row[10] == u"1"_s)
                pitLaps << row[1] + u"/"_s + row[3];
        }
        // Joined per slot, the exported times must equal the document's split list, so no time is
        // lost, added or moved.
        for (size_t s = 0; s < SessionDocument::kSlots; ++s)
            QCOMPARE(splits[s], doc.slots[s].splitTimes);
        // The pit-stop list is slot 1's: its stop at lap 2 marks no lap of Ben's.
        QCOMPARE(pitLaps, QStringList{u"1/2"_s});
        // Anna's times make four laps, and the last of them is unfinished.
        QCOMPARE(lastLap[0], 4);
        // The driver name comes back with its comma kept and its doubled quotes undone.
        QCOMPARE(csv.rows[1][2], u"Smith, Anna \"Flash\""_s);
        QCOMPARE(csv.rows[1][4], u"83.036"_s);
        QCOMPARE(csv.rows[3][9], u"252.536"_s);
    }

    void csvQuotesOnlyWhatMustBe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("written");
        // Only commas, double quotes and line breaks make a field quoted, and blanks at either end
        // are kept without quotes.
        QTest::newRow("plain name") << u"Anna"_s << QByteArray(",Anna,");
        QTest::newRow("comma") << u"Smith, Anna"_s << QByteArray(",\"Smith, Anna\",");
        QTest::newRow("double quote") << u"Anna \"Flash\""_s << QByteArray(",\"Anna \"\"Flash\"\"\",");
        QTest::newRow("line break") << u"Anna\nB"_s << QByteArray(",\"Anna\nB\",");
        QTest::newRow("blanks kept as they are") << u" Anna "_s << QByteArray(", Anna ,");
        // Non-ASCII letters are written as UTF-8 bytes.
        QTest::newRow("non-ASCII as UTF-8") << u"Björn Øst"_s << QByteArray(",Bj\xc3\xb6rn \xc3\x98st,");
    }
    void csvQuotesOnlyWhatMustBe()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, written);
        SessionDocument doc = OneTimeDocument(61000);
        doc.slots[0].name = name;
        const QByteArray bytes = LapsCsv(u"s"_s, doc);
        // The raw bytes are searched together with the neighbouring commas, so the exact quoting
        // is checked, not only the value read back.
        QVERIFY2(bytes.contains(written), bytes.constData());
        const CsvRead csv = ReadCsvStrictly(bytes);
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        // The header plus the one lap.
        QCOMPARE(csv.rows.size(), 2);
        QCOMPARE(csv.rows[1][2], name);
    }

    void csvTimesAreSecondsWithAPoint_data()
    {
        // ms is the stored time, and text is the seconds it must be written as.
        QTest::addColumn<qint32>("ms");
        QTest::addColumn<QString>("text");
        // There are always three decimals and a point: 5 ms is "0.005", and 3723456 ms stays
        // "3723.456" rather than becoming hours and minutes.
        QTest::newRow("below a second") << 5 << u"0.005"_s;
        QTest::newRow("whole seconds keep three decimals") << 83000 << u"83.000"_s;
        QTest::newRow("beyond an hour still in seconds") << 3723456 << u"3723.456"_s;
        QTest::newRow("negative time of a damaged file") << -1500 << u"-1.500"_s;
        // The largest qint32 value, 2147483647 ms, must come out as 2147483.647.
        QTest::newRow("largest stored time") << std::numeric_limits<qint32>::max() << u"2147483.647"_s;
    }
    void csvTimesAreSecondsWithAPoint()
    {
        QFETCH(qint32, ms);
        QFETCH(QString, text);
        // A decimal-comma locale must not reach the file.
        const QLocale before;
        // German writes decimal commas, so with it as the default locale any locale-dependent
        // formatting would show; the old default is restored right after.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QByteArray bytes = LapsCsv(u"s"_s, OneTimeDocument(ms));
        QLocale::setDefault(before);
        const CsvRead csv = ReadCsvStrictly(bytes);
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QCOMPARE(csv.rows[1][4], text);
        QCOMPARE(csv.rows[1][5], text); // the cumulative time of the one lap
    }

    // Several sessions share one table: the split columns are those of the largest split count, and
    // a session timed in whole laps has its one time as the finish.
    void csvOfSessionsWithOtherSplitCounts()
    {
        // One document has a single time per lap. The other has two splits per lap, so three times
        // make a lap.
        SessionDocument whole = OneTimeDocument(60000);
        SessionDocument split;
        split.splitsPerLap = u"2"_s;
        // Cid in slot 3: 10 + 20 + 30 s make a 60 s lap, and 11 s opens a second, unfinished lap.
        split.slots[2] = {u"Cid"_s, 0, 0, 0, {10000, 20000, 30000, 11000}};
        // Each LapsCsvSession pairs a session name with a pointer to its document, so the
        // documents must live until LapsCsv returns.
        const std::array sessions{LapsCsvSession{u"whole laps"_s, &whole},
                                  LapsCsvSession{u"two splits"_s, &split}};
        const CsvRead csv = ReadCsvStrictly(LapsCsv(sessions));
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        // The header takes its two split columns from the larger count. The whole-lap row leaves
        // them empty and gives its time as the finish, and Cid's unfinished lap has only its first
        // split.
        const QList<QStringList> expected{
            {u"session"_s, u"slot"_s, u"driver"_s, u"lap"_s, u"lap_time"_s, u"split_1"_s, u"split_2"_s,
             u"finish"_s, u"cumulative_time"_s, u"pit"_s},
            {u"whole laps"_s, u"1"_s, u"Anna"_s, u"1"_s, u"60.000"_s, u""_s, u""_s, u"60.000"_s, u"60.000"_s,
             u"0"_s},
            {u"two splits"_s, u"3"_s, u"Cid"_s, u"1"_s, u"60.000"_s, u"10.000"_s, u"20.000"_s, u"30.000"_s,
             u"60.000"_s, u"0"_s},
            {u"two splits"_s, u"3"_s, u"Cid"_s, u"2"_s, u""_s, u"11.000"_s, u""_s, u""_s, u""_s, u"0"_s},
        };
        QCOMPARE(csv.rows, expected);
    }

    void csvOfASessionWithoutLapsIsTheHeader()
    {
        // With no laps, only the header row is written.
        const CsvRead csv = ReadCsvStrictly(LapsCsv(u"empty"_s, SessionDocument{}));
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QCOMPARE(csv.rows.size(), 1);
    }

    // What "info --json" prints is found unchanged in the export: scripts can read either.
    void jsonHoldsTheInfoObject()
    {
        const SessionExportSource source = ReadSessionForExport(Fixture("export.ses"), &mSink);
        const QJsonDocument exported = QJsonDocument::fromJson(SessionExportJson(source, 100));
        // The info JSON is built from source.doc, the same document the export is made from.
        const QJsonDocument info = QJsonDocument::fromJson(SessionInfoJson(source.doc, 100));
        QVERIFY(exported.isObject());
        QVERIFY(info.isObject());
        // A non-empty drivers list keeps the containment check from passing trivially.
        QVERIFY(!info.object().value(u"drivers"_s).toArray().isEmpty());
        QString why;
        // The export may carry more keys at any depth, but it may not change any value that the
        // info output holds.
        QVERIFY2(Contains(exported.object(), info.object(), u"root"_s, why), qPrintable(why));
    }

    void jsonHoldsTheWholeSession()
    {
        const SessionExportSource source = ReadSessionForExport(Fixture("export.ses"), &mSink);
        const QJsonObject o = QJsonDocument::fromJson(SessionExportJson(source, 100)).object();

        const QJsonObject conditions = o.value(u"conditions"_s).toObject();
        // Conditions are exported as text, and amount_fuel reads "12.5" with a point.
        QCOMPARE(conditions.value(u"name_of_event"_s).toString(), u"Club race, round 3"_s);
        QCOMPARE(conditions.value(u"amount_fuel"_s).toString(), u"12.5"_s);
        QCOMPARE(conditions.value(u"position"_s).toString(), u"4"_s);
        QVERIFY(!conditions.contains(u"track_condition"_s)); // empty fields are left out

        const QJsonObject notes = o.value(u"notes"_s).toObject();
        // Note lines are separated by "\n" in the export.
        QCOMPARE(notes.value(u"notes"_s).toString(), u"Brakes faded, \"a lot\"\nsecond line"_s);
        QCOMPARE(notes.value(u"top_speed"_s).toString(), u"241"_s);
        QVERIFY(!notes.contains(u"notes_vehicle"_s));

        const QJsonArray stops = o.value(u"pit_stops"_s).toArray();
        QCOMPARE(stops.size(), 2);
        // A stop's lap is a JSON number, while fuel, tires and other stay text; an empty other is
        // kept as "".
        QCOMPARE(stops[1].toObject(), QJsonObject({{u"lap"_s, 2},
                                                   {u"fuel"_s, u"18.00"_s},
                                                   {u"tires"_s, u"new slicks"_s},
                                                   {u"other"_s, u""_s}}));

        const QJsonArray drivers = o.value(u"drivers"_s).toArray();
        QCOMPARE(drivers.size(), 2);
        const QJsonObject anna = drivers[0].toObject();
        QCOMPARE(anna.value(u"name"_s).toString(), u"Smith, Anna \"Flash\""_s);
        QCOMPARE(anna.value(u"stop"_s).toString(), u"2024-05-12T15:00:00"_s);
        QCOMPARE(anna.value(u"pit_time_ms"_s).toInt(), 30500);
        QStringList pits;
        // Pit marks are gathered across all drivers' laps in the form slot/lap.
        for (const QJsonValue& d : drivers) {
            for (const QJsonValue& lap : d.toObject().value(u"laps"_s).toArray()) {
                if (lap.toObject().value(u"pit"_s).toBool())
                    pits << QStringLiteral("%1/%2")
                                .arg(d.toObject().value(u"slot"_s).toInt())
                                .arg(lap.toObject().value(u"lap"_s).toInt());
            }
        }
        // Only slot 1's lap 2 is marked, as in the CSV export.
        QCOMPARE(pits, QStringList{u"1/2"_s});
        const QJsonArray annasLaps = anna.value(u"laps"_s).toArray();
        // Anna's fourth, unfinished lap carries just its two splits.
        QCOMPARE(annasLaps[3].toObject().value(u"splits_ms"_s).toArray(), QJsonArray({19900, 20800}));

        const QJsonObject setup = o.value(u"setup"_s).toObject();
        // QJsonObject keeps its keys sorted, so the upper-case GENERAL comes first, and only these
        // three sections appear.
        QCOMPARE(setup.keys(), QStringList({u"GENERAL"_s, u"gear_1"_s, u"tires"_s}));
        QCOMPARE(setup.value(u"tires"_s).toObject(),
                 QJsonObject({{u"selected_tire_setup"_s, u"Slicks"_s},
                              {u"notes"_s, u"new set\ntire_pressure=inside the block;"_s},
                              {u"tire_pressure"_s, u"1.9"_s}}));
        QCOMPARE(setup.value(u"GENERAL"_s).toObject(), QJsonObject({{u"frame"_s, u"Tube"_s}}));
        // A section with no values stays as an empty object.
        QCOMPARE(setup.value(u"gear_1"_s).toObject(), QJsonObject());
    }

    void setupSectionsAsTheFileHoldsThem_data()
    {
        QTest::addColumn<QByteArray>("text");
        // expected joins sections with "; " and key=value pairs with " | ". error is the message
        // the sink must receive, or empty when none is expected.
        QTest::addColumn<QString>("expected"); // "section: key=value | key=value; section: ..."
        QTest::addColumn<QString>("error");
        // Every row begins with the same comment line and blank line, as written files do.
        const QByteArray banner = "// Generated by PaceWright 2024-05-12 14.30, do not modify\r\n\r\n";
        // information and Lap_Times belong to the session and are left out, so only engine
        // remains.
        QTest::newRow("session sections left out")
            << banner + "[information]\r\nvehicle=mc;\r\n[Lap_Times]\r\nsplits_per_lap=1;\r\n[engine]"
                        "\r\ntype=1;\r\n"
            << u"engine: type=1"_s << QString();
        // A value runs to the last semicolon of its line, so a semicolon inside it is kept.
        QTest::newRow("values run to the last semicolon") << banner + "[general]\r\nframe=Steel; welded;\r\n"
                                                          << u"general: frame=Steel; welded"_s << QString();
        // From notes_begin to notes_end, every line, a section header included, belongs to the
        // notes value joined by "\n"; frame=Tube after the block is then a key of general.
        QTest::newRow("block lines stay in the block")
            << banner + "[general]\r\nnotes=notes_begin;\r\nframe=inside;\r\n[x]\r\nnotes=notes_end;"
                        "\r\nframe=Tube;\r\n"
            << u"general: notes=frame=inside;\n[x] | frame=Tube"_s << QString();
        // Key names match without regard to case, and the first one wins.
        QTest::newRow("first key of a name wins") << banner + "[general]\r\nframe=Tube;\r\nFRAME=Steel;\r\n"
                                                  << u"general: frame=Tube"_s << QString();
        // A key with an empty value is dropped.
        QTest::newRow("empty values left out") << banner + "[general]\r\nframe=;\r\nfork=Std;\r\n"
                                               << u"general: fork=Std"_s << QString();
        // A line without its closing semicolon goes to the sink as an error and is skipped, and
        // the next line is still read.
        QTest::newRow("damaged line told and left out")
            << banner + "[general]\r\nframe=Tube\r\nfork=Std;\r\n"
            << u"general: fork=Std"_s << u"Missing terminating ; for identifier frame="_s;
        // A section without keys is still listed, shown as "gear_1: ".
        QTest::newRow("empty section kept") << banner + "[gear_1]\r\n[gear_2]\r\nratio=2;\r\n"
                                            << u"gear_1: ; gear_2: ratio=2"_s << QString();
    }
    void setupSectionsAsTheFileHoldsThem()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        // Announcing the error beforehand lets the strict sink accept it.
        if (!error.isEmpty())
            mSink.ExpectError(error);
        // The reader reports to the shared sink and parses the bytes from memory.
        TTxtParser reader(&mSink);
        reader.OpenText(text);
        QStringList sections;
        for (const SetupSection& s : ReadSetupSections(reader)) {
            QStringList values;
            // Each section's values are key and value pairs in file order.
            for (const auto& [key, value] : s.values)
                values << key + u"="_s + value;
            sections << s.name + u": "_s + values.join(u" | "_s);
        }
        QCOMPARE(sections.join(u"; "_s), expected);
    }
};

// Builds main with a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestSessionExport)
#include "tst_sessionexport.moc"
