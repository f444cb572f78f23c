// The session report: a small session against its golden page, a hostile session whose texts must
// not change the markup, the lap time blocks (pairs, grid or compact list, best laps), the optional
// rows and separators, tires and readings per vehicle, units, file names and the logotype copy.
#include "ReportTestSupport.h"
#include "core/foundation/Settings.h"
#include "core/reports/ReportSetupReader.h"
#include "core/reports/SessionReport.h"
#include "core/sessions/SessionDocument.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

using DocEdit = std::function<void(SessionDocument&)>;
using ContextEdit = std::function<void(ReportContext&)>;
// Registers both callback types with the meta-type system so that QTest data columns can carry
// per-row edits of the document and of the report context.
Q_DECLARE_METATYPE(DocEdit)
Q_DECLARE_METATYPE(ContextEdit)

namespace {

// Loads a stored session fixture with no extra options and no message sink, so any load problem
// only shows up as a wrong report page.
SessionDocument LoadFixture(const QString& name)
{
    return LoadSessionFile(ReportFixture(name), {}, QString(), nullptr);
}

// Builds count lap times in milliseconds that rise by 100 ms from first, so the fastest lap is
// always the first. For example, Laps(3) gives 60000, 60100 and 60200, which the report prints as
// 1:00.000, 1:00.100 and 1:00.200.
std::vector<qint32> Laps(int count, qint32 first = 60000)
{
    std::vector<qint32> laps;
    for (int i = 0; i < count; ++i)
        laps.push_back(first + 100 * i);
    return laps;
}

// The caption cell of a list row.
QString ListCaption(const QString& caption)
{
    // The test texts below use this to find or rule out a list row by its caption, so the markup
    // here must match the report's caption cell exactly.
    return QStringLiteral("<TD ALIGN=\"right\"><FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                          "SIZE=\"2\"><B>") +
           caption + QStringLiteral("</B></FONT></TD>");
}

// Every text of a session filled with the same text; lap times are the same in any case.
SessionDocument DocumentWithTexts(const QString& text, const QString& notes)
{
    // The "mc" vehicle is used so that the motorcycle tire layout is the one rendered for both the
    // hostile and the plain documents.
    SessionDocument d;
    d.vehicle = QStringLiteral("mc");
    for (const QString& key : SessionDocument::ConditionKeys())
        d.SetField(key, text);
    for (const QString& key : SessionDocument::NotesKeys())
        d.SetField(key, text);
    d.driverNotes = notes;
    d.vehicleNotes = notes;
    // One pit stop row with every column set to the text, so the pit stop table is escaped the
    // same way as the other fields.
    d.pitStops.SetEntries({{text, text, text, text}});
    // Slot fields are name, start, end, pit time in ms and laps, as the summary row further down
    // shows. The first slot has both times, pit time and two laps, so the summary rows are written
    // too.
    d.slots[0] = {text, 45424.6, 45424.62, 1000, {83500, 82900}};
    // The second slot has a start but no end or pit time, which gives a second driver block with a
    // single lap.
    d.slots[1] = {text, 45424.6, 0, 0, {90000}};
    return d;
}

} // namespace

// Each test builds a SessionDocument, exports it with ExportSession into a temporary Exports
// folder and then checks the page text. Some tests check fragments, some the tag structure, and
// some a golden file.
class TestSessionReport : public QObject {
    Q_OBJECT

    // Writes the report of the document and returns the page as text (the bytes are Latin-1 safe).
    QString Report(const SessionDocument& doc, const ContextEdit& edit = {})
    {
        // The temporary directory lives until Report returns, so the page must be read back before
        // it goes out of scope.
        QTemporaryDir dir;
        ReportSetup setup;
        // ReportSetup supplies the test context and a message sink. The exports folder does not
        // exist yet and is left for the export to create.
        ReportContext context = setup.Context(dir.filePath(QStringLiteral("Exports")));
        if (edit)
            edit(context);
        // An empty session path means the document counts as never saved, so the page is named
        // session_untitled.htm.
        const QString path = ExportSession(doc, QString(), context);
        // Characters outside Latin-1 are expected to be written as numeric entities, so decoding
        // as Latin-1 loses nothing.
        return QString::fromLatin1(ReadBytes(path));
    }

private Q_SLOTS:
    void smallSessionMatchesItsGoldenPage()
    {
        // Uses the same temporary-folder setup as Report, but keeps the path so the file name can
        // be checked as well.
        QTemporaryDir dir;
        ReportSetup setup;
        // Passing the fixture path as the session file makes the page name come from it: small.ses
        // becomes session_small.htm.
        const QString path = ExportSession(LoadFixture(QStringLiteral("small.ses")),
                                           ReportFixture(QStringLiteral("small.ses")),
                                           setup.Context(dir.filePath(QStringLiteral("Exports"))));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("session_small.htm"));
        QVERIFY(MatchesGolden(path, QStringLiteral("session_small.htm")));
        // The sink must have received no messages, so a golden match that came with warnings still
        // fails.
        QVERIFY(setup.sink.Empty());
    }

    void hostileTextsDoNotChangeTheMarkup()
    {
        // Covers markup characters, quotes, an apostrophe, a tilde, a non-Latin-1 letter and a
        // character outside the Basic Multilingual Plane, which needs a surrogate pair in QString.
        const QString hostile = QStringLiteral("<script>alert(\"x&y\")</script> O'Neil ~ ł🏁");
        // An address surrounded by spaces and ending in CRLF, inside the notes, must turn into a
        // link. Its ampersand must be escaped inside the HREF.
        const QString address = QStringLiteral(" https://example.org/~a?b=1&c=2\r\n");
        const QString page = Report(DocumentWithTexts(hostile, hostile + address + hostile));
        // The plain document has the same shape, with the same address in its notes, so both pages
        // should differ only in text and never in tags.
        const QString plain = Report(
            DocumentWithTexts(QStringLiteral("plain"), QStringLiteral("x") + address + QStringLiteral("y")));
        // TagSkeleton compares just the tag structure of the two pages. Any tag that the hostile
        // text injected or broke would make them differ.
        QCOMPARE(TagSkeleton(page.toLatin1()), TagSkeleton(plain.toLatin1()));
        // Checked case-insensitively, so an upper-case or mixed-case script tag would also fail.
        QVERIFY(!page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QVERIFY(page.contains(QStringLiteral("&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt; "
                                             "O&#39;Neil &#152; &#322;&#127937;")));
        // The link text comes from the notes, but the HREF keeps the address with only & escaped
        // as &amp;. The trailing CRLF is not part of the link.
        QVERIFY(page.contains(QStringLiteral("<A HREF=\"https://example.org/~a?b=1&amp;c=2\">")));
        // Names that become link targets are percent-encoded.
        QVERIFY(page.contains(QStringLiteral("<A HREF=\"_script_alert%28_x%26y_%29__script_%20O%27Neil%20~%20"
                                             "%C5%82%F0%9F%8F%81.htm\">")));
    }

    void lapTimeBlocks_data()
    {
        // Each row edits an empty document, then lists page fragments that must appear and
        // fragments that must not.
        QTest::addColumn<DocEdit>("edit");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The heading of a single driver spans two columns. The pair layout in a later row uses
        // two cells at 50% instead.
        const QString oneHeading = QStringLiteral(
            "<TR VALIGN=\"top\"><TD BGCOLOR=\"#669999\" COLSPAN=\"2\">\r\n"
            "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"4\"><B>Lap times "
            "for Cid</B></FONT>");
        // With one driver the lap grid table is at half width. The absent fragment is the
        // full-width start of a pair row.
        QTest::newRow("a single driver spans both columns, grid at half width")
            << DocEdit([](SessionDocument& d) {
                   d.slots[2] = {QStringLiteral("Cid"), 0, 0, 0, Laps(3)};
               })
            << QStringList{oneHeading, QStringLiteral("BGCOLOR=\"#000000\" WIDTH=\"50%\">")}
            << QStringList{QStringLiteral("WIDTH=\"100%\">\r\n<TR VALIGN=\"top\"><TD>")};
        // Slot index 3 is shown as Driver 4, so the fallback name counts from one, not zero.
        QTest::newRow("a driver without a name is named by number") << DocEdit([](SessionDocument& d) {
            d.slots[3] = {QString(), 0, 0, 0, Laps(1)};
        }) << QStringList{QStringLiteral("<B>Lap times for Driver 4</B>")}
                                                                    << QStringList{};
        // Ben has no laps and gets no block, so Anna and Dora, in slots 0 and 3, share one pair
        // row in slot order, and the grid is at full width.
        QTest::newRow("drivers without laps are left out, the others paired in order")
            << DocEdit([](SessionDocument& d) {
                   d.slots[0] = {QStringLiteral("Anna"), 0, 0, 0, Laps(2)};
                   d.slots[1] = {QStringLiteral("Ben"), 0, 0, 0, {}};
                   d.slots[3] = {QStringLiteral("Dora"), 0, 0, 0, Laps(2)};
               })
            << QStringList{QStringLiteral("<TR VALIGN=\"top\" ><TD BGCOLOR=\"#669999\" WIDTH=\"50%\">\r\n"
                                          "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                                          "SIZE=\"4\"><B>Lap times for Anna</B></FONT>\r\n</TD>\r\n"
                                          "<TD BGCOLOR=\"#669999\" WIDTH=\"50%\">\r\n"
                                          "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                                          "SIZE=\"4\"><B>Lap times for Dora</B></FONT>"),
                           QStringLiteral("BGCOLOR=\"#000000\" WIDTH=\"100%\">")}
            << QStringList{QStringLiteral("Lap times for Ben")};
        // Without splits, 23 laps go past the grid limit and are listed five to a row, so the last
        // row is 21-23. The caption and first-value fragment shows that each row holds the times
        // in lap order. The grid marker CELLSPACING is absent.
        QTest::newRow("no splits, 23 laps beyond the limit: five laps a row")
            << DocEdit([](SessionDocument& d) {
                   d.slots[0] = {QStringLiteral("A"), 0, 0, 0, Laps(23)};
               })
            << QStringList{QStringLiteral("<B>Lap 1-5</B>"), QStringLiteral("<B>Lap 16-20</B>"),
                           QStringLiteral("<B>Lap 21-23</B>"),
                           QStringLiteral(
                               ">1:00.000</FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD ALIGN=\"left\">"
                               "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                               "SIZE=\"2\">1:00.100</FONT>")}
            << QStringList{QStringLiteral("CELLSPACING= \"0\""), QStringLiteral("<B>Lap 21</B>")};
        // With 21 laps the last row holds a single lap, and its caption is "Lap 21" rather than a
        // range.
        QTest::newRow("no splits, 21 laps: the last row holds one lap")
            << DocEdit([](SessionDocument& d) {
                   d.slots[0] = {QStringLiteral("A"), 0, 0, 0, Laps(21)};
               })
            << QStringList{QStringLiteral("<B>Lap 16-20</B>"), QStringLiteral("<B>Lap 21</B>")}
            << QStringList{QStringLiteral("<B>Lap 21-")};
        // Ten laps are at or under the limit, so the grid is used. It shows lap numbers up to 10
        // and has no five-lap row captions.
        QTest::newRow("no splits, laps up to the limit: the grid")
            << DocEdit([](SessionDocument& d) {
                   d.slots[0] = {QStringLiteral("A"), 0, 0, 0, Laps(10)};
               })
            << QStringList{QStringLiteral("CELLSPACING= \"0\""), QStringLiteral(">10</FONT>")}
            << QStringList{QStringLiteral("<B>Lap 1-5</B>")};
        // With splitsPerLap set to 2 the grid has Split 1, Split 2 and Finish columns even for 45
        // laps, well past the list limit. Laps start at 20000 ms here.
        QTest::newRow("with splits the whole grid whatever the lap count")
            << DocEdit([](SessionDocument& d) {
                   d.splitsPerLap = QStringLiteral("2");
                   d.slots[0] = {QStringLiteral("A"), 0, 0, 0, Laps(45, 20000)};
               })
            << QStringList{QStringLiteral("<B>Split 1</B>"), QStringLiteral("<B>Split 2</B>"),
                           QStringLiteral("<B>Finish</B>"), QStringLiteral(">15</FONT>")}
            << QStringList{QStringLiteral("<B>Lap 1-5</B>")};
        // Laps 2 and 3 tie at 60500, and both grid cells are bold. The best row of the summary
        // list repeats the time without bold, and the slower 61000 is never bold.
        QTest::newRow("best lap bold wherever its text stands")
            << DocEdit([](SessionDocument& d) {
                   d.slots[0] = {QStringLiteral("A"), 0, 0, 0, {61000, 60500, 60500, 62000}};
               })
            << QStringList{QStringLiteral(
                               "<TD BGCOLOR=\"#FFFFFF\">\r\n<FONT FACE=\"Arial, Helvetica, sans-serif\" "
                               "COLOR=\"#000000\" SIZE=\"2\"><B>1:00.500</B></FONT>\r\n</TD>\r\n"
                               "</TR>\r\n<TR VALIGN=\"top\">\r\n<TD BGCOLOR=\"#FFFFFF\">\r\n"
                               "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                               "SIZE=\"2\">3</FONT>\r\n</TD>\r\n<TD BGCOLOR=\"#FFFFFF\">\r\n"
                               "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                               "SIZE=\"2\"><B>1:00.500</B></FONT>"),
                           QStringLiteral("<B>Best</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n"
                                          "<TD ALIGN=\"left\"><FONT FACE=\"Arial, Helvetica, sans-serif\" "
                                          "COLOR=\"#000000\" SIZE=\"2\">1:00.500</FONT>")}
            << QStringList{QStringLiteral("<B>1:01.000</B>")};
        // The session's own values feed the summary rows: start time, total time of 1800 s as
        // 30:00.000, pit time and distance. The expected 14.008 km for two laps implies a track
        // length of 7004 m for Spa in the test setup.
        QTest::newRow("summary of a stored session") << DocEdit([](SessionDocument& d) {
            d.SetField(QStringLiteral("track"), QStringLiteral("Spa"));
            // 12:00 to 12:30, 30.5 s in the pits, laps of 1:30 and 1:40 on 7004 m
            d.slots[0] = {QStringLiteral("A"), 45000.5, 45000.5 + 1800.0 / 86400.0, 30500, {90000, 100000}};
        })
                                                     << QStringList{QStringLiteral(
                                                                        "SIZE=\"2\">2023-03-15 12.00</FONT>"),
                                                                    QStringLiteral(
                                                                        "SIZE=\"2\">30:00.000</FONT>"),
                                                                    QStringLiteral(
                                                                        "SIZE=\"2\">30.500</FONT>"),
                                                                    QStringLiteral(
                                                                        "SIZE=\"2\">14.008 km</FONT>"),
                                                                    // 7004 m in 90 s is 280.16 km/h; the mean
                                                                    // of 95 s 265.4 km/h
                                                                    QStringLiteral(
                                                                        "SIZE=\"2\">1:30.000&nbsp;&nbsp;(280."
                                                                        "2 km/h)</FONT>"),
                                                                    QStringLiteral(
                                                                        "SIZE=\"2\">1:35.000&nbsp;&nbsp;(265."
                                                                        "4 km/h)</FONT>")}
                                                     << QStringList{};
        // Without a track field there is no length, so distance and speeds are left out. The start
        // and total rows are absent too, because start and end are zero here.
        QTest::newRow("without a track length no distance and no speeds")
            << DocEdit([](SessionDocument& d) {
                   d.slots[0] = {QStringLiteral("A"), 0, 0, 0, {90000}};
               })
            << QStringList{QStringLiteral("SIZE=\"2\">1:30.000</FONT>")}
            << QStringList{ListCaption(QStringLiteral("Distance")), QStringLiteral("&nbsp;&nbsp;("),
                           ListCaption(QStringLiteral("Start")), ListCaption(QStringLiteral("Total"))};
    }
    // Data-driven: each row's edit is applied to a fresh document. Each fragment is reported by
    // its text when a check fails.
    void lapTimeBlocks()
    {
        QFETCH(DocEdit, edit);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        SessionDocument d;
        edit(d);
        const QString page = Report(d);
        for (const QString& text : present)
            QVERIFY2(page.contains(text), qPrintable(text));
        for (const QString& text : absent)
            QVERIFY2(!page.contains(text), qPrintable(text));
    }

    // The separators column counts every <HR> row on the page, so any change to when separators
    // are written shows up here.
    void conditionsRows_data()
    {
        QTest::addColumn<DocEdit>("edit");
        QTest::addColumn<ContextEdit>("options");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("separators");
        // The separator as written between groups of list rows. The count below matches only its
        // closing part, so every HR row on the page is counted.
        const QString separator = QStringLiteral("<TR><TD ALIGN=\"right\" COLSPAN=\"3\"><HR></TD></TR>");
        // An empty document with default options must produce no separator at all.
        QTest::newRow("nothing filled: no rows, no separator")
            << DocEdit([](SessionDocument&) {}) << ContextEdit() << QStringList{} << 0;
        // The part setup names option alone yields one separator, even without any setup rows.
        QTest::newRow("part setup names option: a separator before the setup rows")
            << DocEdit([](SessionDocument&) {})
            << ContextEdit([](ReportContext& c) { c.exportPartSetupNames = true; }) << QStringList{separator}
            << 1;
        // A filled competition row, such as position, closes its group with a separator.
        QTest::newRow("competition rows end with a separator") << DocEdit([](SessionDocument& d) {
            d.SetField(QStringLiteral("position"), QStringLiteral("3"));
        }) << ContextEdit() << QStringList{QStringLiteral("<B>Drivers position</B>")}
                                                               << 1;
        // A rank setup value alone also produces the separator after the competition group.
        QTest::newRow("the setup rank counts for that separator too") << DocEdit([](SessionDocument& d) {
            d.SetField(QStringLiteral("rank_setup"), QStringLiteral("8"));
        }) << ContextEdit() << QStringList{QStringLiteral("<B>Rank setup</B>")}
                                                                      << 1;
        // Class belongs to rows before the point where the separator tracking is reset, so filling
        // it gives a row but no separator.
        QTest::newRow("rows before the reset do not count") << DocEdit([](SessionDocument& d) {
            d.SetField(QStringLiteral("class"), QStringLiteral("Open"));
        }) << ContextEdit() << QStringList{QStringLiteral("<B>Class</B>")}
                                                            << 0;
        // Values are shown as entered, with the unit name of the chosen system appended. With
        // Fahrenheit and inHg, 31 shows as "31 F" and 29.9 as "29.9 in Hg". Humidity always gets a
        // percent sign.
        QTest::newRow("weather values with their units")
            << DocEdit([](SessionDocument& d) {
                   d.SetField(QStringLiteral("track_temperature"), QStringLiteral("31"));
                   d.SetField(QStringLiteral("temperature"), QStringLiteral("70"));
                   d.SetField(QStringLiteral("barometric_pressure"), QStringLiteral("29.9"));
                   d.SetField(QStringLiteral("humidity"), QStringLiteral("45"));
               })
            << ContextEdit([](ReportContext& c) {
                   c.units =
                       c.units.WithTemperature(TemperatureUnit::Fahrenheit).WithPressure(PressureUnit::InHg);
               })
            << QStringList{QStringLiteral("SIZE=\"2\">31 F</FONT>"), QStringLiteral("SIZE=\"2\">70 F</FONT>"),
                           QStringLiteral("SIZE=\"2\">29.9 in Hg</FONT>"),
                           QStringLiteral("SIZE=\"2\">45%</FONT>")}
            << 0;
        // The link target for a track page turns "/" into "_", while the shown name keeps the
        // original text.
        QTest::newRow("track link to its page")
            << DocEdit(
                   [](SessionDocument& d) { d.SetField(QStringLiteral("track"), QStringLiteral("Spa/Fr")); })
            << ContextEdit()
            << QStringList{QStringLiteral("SIZE=\"2\"><A HREF=\"Spa_Fr.htm\">Spa/Fr</A></FONT>")} << 0;
    }
    // Passing the ContextEdit lets a row change options and units before the export.
    void conditionsRows()
    {
        QFETCH(DocEdit, edit);
        QFETCH(ContextEdit, options);
        QFETCH(QStringList, present);
        QFETCH(int, separators);
        SessionDocument d;
        edit(d);
        const QString page = Report(d, options);
        for (const QString& text : present)
            QVERIFY2(page.contains(text), qPrintable(text));
        // Counts the closing of separator rows, not the full row, so a separator written with
        // other leading cells still counts.
        QCOMPARE(page.count(QStringLiteral("<HR></TD></TR>")), separators);
    }

    // The same source value is shown either as absolute density in kg/m³, with the superscript
    // written as &#179;, or as a relative percentage, depending on the unit setting.
    void airDensity_data()
    {
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QString>("row");
        QTest::newRow("air density") << true
                                     << QStringLiteral(
                                            "<B>Air density</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;"
                                            "</TD>\r\n<TD ALIGN=\"left\"><FONT FACE=\"Arial, Helvetica, "
                                            "sans-serif\" COLOR=\"#000000\" SIZE=\"2\">1.150 kg/m&#179;");
        QTest::newRow("relative air density")
            << false
            << QStringLiteral(
                   "<B>RAD</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD ALIGN=\"left\"><FONT "
                   "FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"2\">1.150%");
    }
    void airDensity()
    {
        QFETCH(bool, useAD);
        QFETCH(QString, row);
        // A local source overrides only AirDensityText. Every other source call falls back to the
        // base class.
        class Density final : public ISessionReportSources {
        public:
            QString AirDensityText(const SessionDocument&) const override { return QStringLiteral("1.150"); }
        } density;
        // The lambda captures density by reference. It stays valid because Report runs the export
        // before returning.
        const QString page = Report(SessionDocument(), [&](ReportContext& c) {
            c.units = c.units.WithAirDensity(useAD);
            c.sources = &density;
        });
        QVERIFY(page.contains(row));
    }

    // Each vehicle type picks its own tire layout. The same fields are filled for every row, and
    // only what the layout shows ends up on the page.
    void tiresByVehicle_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("motorcycle: front and rear")
            << QStringLiteral("mc")
            << QStringList{QStringLiteral("<B>Left</B>"), QStringLiteral("<B>Front</B>")}
            << QStringList{QStringLiteral("<B>Side</B>"), QStringLiteral("<TD WIDTH=\"20\">")};
        QTest::newRow("sidecar adds the side tire")
            << QStringLiteral("sidecar") << QStringList{QStringLiteral("<B>Side</B>")} << QStringList{};
        // A car gets two tables side by side with a 20-pixel spacer cell, per-position columns
        // such as O for outer, and a circumference table with a Diff column. The motorcycle's Left
        // caption does not appear.
        QTest::newRow("car: left wheels beside right wheels, circumferences")
            << QStringLiteral("car")
            << QStringList{QStringLiteral(
                               "<TABLE>\r\n<TR><TD>\r\n<TABLE CELLSPACING=\"1\" CELLPADDING=\"1\">"),
                           QStringLiteral("<B>O</B>"),
                           QStringLiteral("</TD><TD WIDTH=\"20\">&nbsp;</TD><TD>"),
                           QStringLiteral("<B>Tire Circumference</B>"),
                           QStringLiteral("<B>Diff</B>"),
                           QStringLiteral("SIZE=\"2\">1850</FONT>")}
            << QStringList{QStringLiteral("<B>Left</B>")};
    }
    // The document carries values for motorcycle, sidecar and car keys at once, so each layout
    // must pick only its own fields.
    void tiresByVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        SessionDocument d;
        d.vehicle = vehicle;
        // 60 is set for the front and side temperatures, one car temperature and one car pressure,
        // which is enough to make each layout's table appear.
        for (const char* key : {"front_temp_left", "side_temp_left", "fl_temp_outer", "rr_pressure_hot"})
            d.SetField(QLatin1String(key), QStringLiteral("60"));
        // A single circumference value is enough to make the car's circumference table appear.
        d.SetField(QStringLiteral("fr_circumference"), QStringLiteral("1850"));
        const QString page = Report(d);
        for (const QString& text : present)
            QVERIFY2(page.contains(text), qPrintable(text));
        for (const QString& text : absent)
            QVERIFY2(!page.contains(text), qPrintable(text));
    }

    // An empty document must produce no tire or engine sections. The notes cell is then filled
    // with a non-breaking space so that the cell still renders.
    void emptyTireAndVehiclePagesAreLeftOut()
    {
        const QString page = Report(SessionDocument());
        QVERIFY(!page.contains(QStringLiteral("Tire Temperatures")));
        QVERIFY(!page.contains(QStringLiteral("Engine Readings")));
        QVERIFY(page.contains(QStringLiteral("<TD BGCOLOR=\"#CCCCCC\" >\r\n&nbsp;\r\n</TD>"))); // no notes
    }

    // With US units, per-km values are converted to per-mile and suspension captions take inches.
    // Fuel figures come from the sources object, together with their own captions.
    void vehicleReadingsFollowTheDistanceUnit()
    {
        SessionDocument d;
        d.SetField(QStringLiteral("detonations_per_km"), QStringLiteral("10"));
        d.SetField(QStringLiteral("remaining_stroke_front"), QStringLiteral("1.5"));
        // Returns one fuel figure with its caption already in miles per gallon. The report writes
        // the pairs it is given as rows.
        class Fuel final : public ISessionReportSources {
        public:
            QList<std::pair<QString, QString>> FuelFigures(const SessionDocument&) const override
            {
                return {{QStringLiteral("Miles/gallon"), QStringLiteral("12.3")}};
            }
        } fuel;
        // The capture by reference is valid because Report finishes the export before returning.
        const QString page = Report(d, [&](ReportContext& c) {
            c.units = c.units.WithSystem(UnitSystem::UsStandard);
            c.sources = &fuel;
        });
        // 10 a km are 16 a mile.
        QVERIFY(page.contains(
            QStringLiteral("<B>Detonations/mile</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n"
                           "<TD ALIGN=\"left\"><FONT FACE=\"Arial, Helvetica, sans-serif\" "
                           "COLOR=\"#000000\" SIZE=\"2\">16</FONT>")));
        QVERIFY(page.contains(QStringLiteral("<B>Remaining suspension stroke [in.] Front</B>")));
        QVERIFY(page.contains(QStringLiteral("<B>Miles/gallon</B>")));
    }

    // The option inserts a break paragraph, class breakhere, between the closing of the previous
    // table and the lap time table.
    void pageBreakBeforeLapTimes()
    {
        const QString page =
            Report(SessionDocument(), [](ReportContext& c) { c.pageBreakBeforeLapTimes = true; });
        QVERIFY(page.contains(QStringLiteral("</TABLE>\r\n<BR>\r\n<P CLASS=\"breakhere\">\r\n\r\n<TABLE ")));
    }

    // Rows cover three cases: a name with non-ASCII letters, a name with inner dots, and a
    // document that was never saved.
    void fileNames_data()
    {
        QTest::addColumn<QString>("sessionFile");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        // The file name folds ö to o, while the title keeps the letter as the entity &#246;.
        QTest::newRow("letters folded")
            << QStringLiteral("Mörkö race.ses") << QStringLiteral("session_Morko race.htm")
            << QStringLiteral("<TITLE>Pacewright Session: M&#246;rk&#246; race</TITLE>");
        QTest::newRow("dots inside the name stay")
            << QStringLiteral("Spa 2024-05-12 14.30 Practice.ses")
            << QStringLiteral("session_Spa 2024-05-12 14.30 Practice.htm")
            << QStringLiteral("<TITLE>Pacewright Session: Spa 2024-05-12 14.30 Practice</TITLE>");
        // An empty session path gives "untitled" for both the file name and the title.
        QTest::newRow("never saved") << QString() << QStringLiteral("session_untitled.htm")
                                     << QStringLiteral("<TITLE>Pacewright Session: untitled</TITLE>");
    }
    // For a saved name, an empty session file is created first, so the path points to a real file.
    // The never-saved row passes an empty path.
    void fileNames()
    {
        QFETCH(QString, sessionFile);
        QFETCH(QString, page);
        QFETCH(QString, title);
        QTemporaryDir dir;
        QString path;
        // The QFile closes when this block ends, leaving a zero-length file behind.
        if (!sessionFile.isEmpty()) {
            path = dir.filePath(sessionFile);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        ReportSetup setup;
        const QString written =
            ExportSession(SessionDocument(), path, setup.Context(dir.filePath(QStringLiteral("Exports"))));
        // The full path is compared, so the page must land directly in the Exports subfolder of
        // the temporary directory.
        QCOMPARE(written, dir.filePath(QStringLiteral("Exports/")) + page);
        QVERIFY(QString::fromLatin1(ReadBytes(written)).contains(title));
    }

    // Each step changes only c.logotype and calls PrepareExportsFolder again. Every step relies on
    // the copy left by the step before it.
    void logotypeCopy()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        ReportContext c = setup.Context(dir.filePath(QStringLiteral("Exports")));
        const QString copy = dir.filePath(QStringLiteral("Exports/logo.png"));

        // An older copy is replaced by the picture.
        QVERIFY(QDir().mkpath(c.exportsFolder));
        // Puts a stale three-byte file where the copy will go, so that the first call must
        // overwrite it.
        QFile old(copy);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The returned name is the copy's file name inside the exports folder. The report links to
        // the logotype by this name.
        QCOMPARE(PrepareExportsFolder(c), QStringLiteral("logo.png"));
        // The copy now has the bytes of the configured picture instead of the stale content.
        QCOMPARE(ReadBytes(copy), ReadBytes(c.logotype));

        // A logotype that already lies in the exports folder is not copied onto itself.
        c.logotype = copy;
        // The source and the target are the same file here. The return value stays the same and
        // the content must not be lost.
        QCOMPARE(PrepareExportsFolder(c), QStringLiteral("logo.png"));
        // The content still matches the fixture picture, so copying onto itself did not truncate
        // the file.
        QCOMPARE(ReadBytes(copy), ReadBytes(ReportFixture(QStringLiteral("logo.png"))));

        // A picture that is gone leaves the copy made before.
        c.logotype = dir.filePath(QStringLiteral("gone.png"));
        // For a missing picture the returned name is empty, and the copy from before stays in
        // place.
        QCOMPARE(PrepareExportsFolder(c), QString());
        // A missing file in another folder with the same file name still returns logo.png, because
        // a copy under that name already exists in the exports folder.
        c.logotype = dir.filePath(QStringLiteral("elsewhere/logo.png"));
        // Together with the step before, this shows that a missing source leaves an existing copy
        // of the same name usable.
        QCOMPARE(PrepareExportsFolder(c), QStringLiteral("logo.png"));

        // Only pictures are copied: a setting naming another file never replaces a report.
        c.logotype = ReportFixture(QStringLiteral("small.ses"));
        // The session fixture is not a picture, so nothing is returned or copied, and small.ses
        // does not show up in Exports.
        QCOMPARE(PrepareExportsFolder(c), QString());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Exports/small.ses"))));
        QVERIFY(setup.sink.Empty());
    }

    // FromSettings turns stored settings into the exports folder, logotype path, units and look.
    // The page check then copies only the color and font into the test context.
    void settingsGiveTheLook()
    {
        Settings s;
        s.mHTMLTHColor = 0x332211; // 0x00BBGGRR
        s.mHTMLFontFamily = QStringLiteral("Verdana, sans-serif");
        s.mLogoFileName = QStringLiteral(".\\Pictures\\logo.png"); // stored relative to the data folder
        s.mSystemUnit = QStringLiteral("Imperial Standard");
        // The data folder "/data" is the base for both the exports folder and a relative logotype
        // path.
        const ReportContext c = ReportContext::FromSettings(s, QStringLiteral("/data"));
        QCOMPARE(c.exportsFolder, QStringLiteral("/data/Exports"));
        // cleanPath removes the "./" part. The expected result also shows that the backslashes in
        // the stored name are read as separators.
        QCOMPARE(QDir::cleanPath(c.logotype), QStringLiteral("/data/Pictures/logo.png"));
        QCOMPARE(c.units.Volume(), VolumeUnit::ImperialGallons);
        QCOMPARE(c.units.Speed(), SpeedUnit::Mph);
        // Only the look is copied from FromSettings, so the exports folder stays in the temporary
        // directory and the real "/data" path is never written to.
        const QString page = Report(SessionDocument(), [&](ReportContext& r) {
            const ReportContext look = ReportContext::FromSettings(s, QStringLiteral("/data"));
            r.headerColor = look.headerColor;
            r.fontFamily = look.fontFamily;
        });
        // The stored 0x332211 has its bytes reversed into the HTML color #112233, as the settings
        // comment about its byte order predicts.
        QVERIFY(page.contains(QStringLiteral("<TD ALIGN=\"center\" BGCOLOR=\"#112233\" COLSPAN=\"2\">")));
        QVERIFY(page.contains(
            QStringLiteral("<FONT FACE=\"Verdana, sans-serif\" COLOR=\"#000000\" SIZE=\"6\">")));
    }

    // The inOrder fragments must appear in order, each one after the end of the one before. The
    // absent fragments must not appear at all.
    void setupPageIsWrittenFirstAndLinked_data()
    {
        QTest::addColumn<bool>("partSetupNames");
        QTest::addColumn<QStringList>("inOrder");
        QTest::addColumn<QStringList>("absent");
        // The same separator row used in the conditions tests.
        const QString separator = u"<TR><TD ALIGN=\"right\" COLSPAN=\"3\"><HR></TD></TR>"_s;
        // Builds a complete list row, caption cell, spacer cell and value cell up to </TR>, so
        // that a match also pins down what stands next to the row.
        const auto row = [](const QString& caption, const QString& value) {
            return ListCaption(caption) +
                   u"\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD ALIGN=\"left\"><FONT "
                   "FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"2\">"_s +
                   value + u"</FONT></TD>\r\n</TR>"_s;
        };
        // The setup link points to the setup page, which is named after the session file:
        // small.ses gives setup_small.htm.
        const QString link = row(u"Setup"_s, u"<A HREF=\"setup_small.htm\">Click here for setup</A>"_s);
        const QString rank = row(u"Rank setup"_s, u"7"_s);
        // Without the option, no separator comes directly before the link, and no part setup rows
        // are written.
        QTest::newRow("the link to the setup page beside the rank")
            << false << QStringList{link, rank} << QStringList{separator + u"\r\n"_s + link, u"Tire setup"_s};
        // With the option the order is separator, link, rank, then the tire, engine, gearing and
        // jetting rows, each linking to an anchor on the setup page, and a separator at the end.
        // Suspension and general rows have no names in this setup and are left out.
        QTest::newRow("part-setup rows in category order, then a separator")
            << true
            << QStringList{separator,
                           link,
                           rank,
                           row(u"Tire setup"_s, u"<A HREF=\"setup_small.htm#tiresetup\">Rain</A>"_s),
                           row(u"Engine setup"_s, u"<A HREF=\"setup_small.htm#enginesetup\">Dry</A>"_s),
                           row(u"Gearing setup"_s, u"<A HREF=\"setup_small.htm#gearingsetup\">Spa dry</A>"_s),
                           row(u"Jetting setup"_s, u"<A HREF=\"setup_small.htm#jettingsetup\">Summer</A>"_s) +
                               u"\r\n"_s + separator}
            << QStringList{u"Suspension setup"_s, u"General setup"_s};
    }
    // The setup reader and the export share one context. The setup page must exist before the
    // session page, and the session page must link to it.
    void setupPageIsWrittenFirstAndLinked()
    {
        QFETCH(bool, partSetupNames);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        QTemporaryDir dir;
        // The session file is written to the temporary folder so that its base name, small, names
        // both pages.
        const QString file = WriteBytes(dir.filePath(u"small.ses"_s), SmallSessionWithSetup());
        ReportSetup fakes;
        ReportContext context = fakes.Context(dir.filePath(u"Exports"_s));
        context.exportPartSetupNames = partSetupNames;
        // The reader takes the context, so the option set just before it applies to the setup it
        // reads.
        ReportSetupReader setup(context);
        setup.ReadFile(file);
        // Passing the setup that was read makes ExportSession write the setup page as well as
        // linking it.
        const QString path = ExportSession(LoadFixture(u"small.ses"_s), file, context, &setup.Setup());

        const QString setupPage = dir.filePath(u"Exports/setup_small.htm"_s);
        QVERIFY(ReadBytes(setupPage).contains("<TITLE>Pacewright Setup: small</TITLE>"));
        // Modification times must not be earlier for the session page than for the setup page,
        // which is written first.
        QVERIFY(QFileInfo(setupPage).lastModified() <= QFileInfo(path).lastModified());
        const QString page = QString::fromLatin1(ReadBytes(path));
        // at moves past each fragment that is found. indexOf returns -1 when a fragment is
        // missing, and -1 is below at, so the check fails.
        qsizetype at = 0;
        for (const QString& part : inOrder) {
            const qsizetype next = page.indexOf(part, at);
            QVERIFY2(next >= at, qPrintable(part));
            at = next + part.size();
        }
        for (const QString& part : absent)
            QVERIFY2(!page.contains(part), qPrintable(part));
        QVERIFY(fakes.sink.Empty());
    }

    // A session file path alone is not enough: without a setup object passed in, there is no link
    // and no setup page, even with the part setup names option.
    void withoutASetupThereIsNoLink()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        ReportContext context = setup.Context(dir.filePath(u"Exports"_s));
        context.exportPartSetupNames = true;
        const QString path =
            ExportSession(LoadFixture(u"small.ses"_s), ReportFixture(u"small.ses"_s), context);
        QVERIFY(!ReadBytes(path).contains("Click here for setup"));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"Exports/setup_small.htm"_s)));
    }

    // The session path points to a file that does not exist, so the document counts as never
    // saved. The setup page then takes the untitled name as well.
    void untitledSessionLinksItsUntitledSetup()
    {
        QTemporaryDir dir;
        ReportSetup fakes;
        const ReportContext context = fakes.Context(dir.filePath(u"Exports"_s));
        ReportSetupReader setup(context);
        // A motorcycle setup fixture is read in, so there is a setup to write and link.
        setup.ReadFile(ReportFixture(u"setups/mc.set"_s));
        const QString neverSaved = dir.filePath(u"Sessions/new.ses"_s);
        // The setup is passed in, so the setup page is written under the same untitled base name
        // as the session page.
        const QString path = ExportSession(LoadFixture(u"small.ses"_s), neverSaved, context, &setup.Setup());
        QCOMPARE(QFileInfo(path).fileName(), u"session_untitled.htm"_s);
        QVERIFY(QFileInfo::exists(dir.filePath(u"Exports/setup_untitled.htm"_s)));
        QVERIFY(ReadBytes(path).contains("<A HREF=\"setup_untitled.htm\">Click here for setup</A>"));
        // Only the report calls it "untitled": the session's own name stays for its next save.
        QCOMPARE(neverSaved, dir.filePath(u"Sessions/new.ses"_s));
    }

    // A file named .png whose content is not a picture has no size that can be read, so no IMG tag
    // is written for it.
    void logotypeWithoutReadableSizeIsLeftOut()
    {
        QTemporaryDir dir;
        QFile bad(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        // The lambda captures bad by reference, and bad is still in scope while Report runs.
        const QString page =
            Report(SessionDocument(), [&](ReportContext& c) { c.logotype = bad.fileName(); });
        QVERIFY(!page.contains(QStringLiteral("<IMG")));
    }
};

// Runs the tests without a GUI application object, since only files and strings are involved.
QTEST_GUILESS_MAIN(TestSessionReport)
#include "tst_sessionreport.moc"
