// The report writer's blocks, line by line as designed, its list bookkeeping, the background and
// footer, the escaping of the look's own texts, and the bytes it writes.
#include "core/foundation/PwError.h"
#include "core/reports/HTMLWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

using namespace pw;

using WriterOp = std::function<void(THTMLWriter&)>;
// Registering the function type lets QTest::addColumn and QFETCH carry a lambda through the test
// table's QVariant; without it the data-driven blocks test does not compile.
Q_DECLARE_METATYPE(WriterOp)

namespace {

// Opening font tag the writer emits when the family and text colour are left at their defaults,
// with %1 taking the size; Styled never changes those two settings.
const QString kFont =
    QStringLiteral("<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"%1\">");

// Expected markup of bold text in the default font, at size 2 unless given, e.g. Bold("A", 4)
// gives the font tag with SIZE="4", then <B>A</B></FONT>.
QString Bold(const QString& text, int size = 2)
{
    return kFont.arg(size) + QStringLiteral("<B>") + text + QStringLiteral("</B></FONT>");
}

// Expected markup of regular text, always at size 2, as used for list values and grid cells.
QString Plain(const QString& text)
{
    return kFont.arg(2) + text + QStringLiteral("</FONT>");
}

// The writer as a report sets it up: the default header and content colours of the settings.
void Styled(THTMLWriter& w, const QString& path)
{
    // CreateFile puts the settings back to their defaults (see createFileSetsTheDefaults), so the
    // colours must be set after it or they would be lost.
    w.CreateFile(path, 45000.5); // 2023-03-15 12.00
    w.HeaderColor = "#669999";
    w.ContentColor = "#CCCCCC";
}

} // namespace

// Each slot writes into mDir, one temporary folder shared by every test of the class, so helpers
// that reuse a file name overwrite the previous test's output.
class TestHtmlWriter : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    // Runs op between the Styled set-up and CloseFile and returns the file's bytes; an unreadable
    // file yields an empty array, which Lines turns into no lines, so a lost file shows up as a
    // mismatch, not a crash.
    QByteArray Write(const WriterOp& op, const QString& name = QStringLiteral("out.htm"))
    {
        const QString path = mDir.filePath(name);
        THTMLWriter w;
        Styled(w, path);
        op(w);
        // The bytes reach the disk here: failedWriteRaisesAndLeavesNoFile shows that a bad path
        // only fails at CloseFile, not at CreateFile.
        w.CloseFile();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // Splits the output into lines on CR LF so a test can compare whole lines; an empty output
    // gives an empty list, which is what the "left out" rows expect.
    QStringList Lines(const WriterOp& op)
    {
        const QByteArray bytes = Write(op);
        // Every line written must end with CR LF; if the last one does not, the result is a single
        // marker line, so the comparison fails and names the cause.
        if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
            return {QStringLiteral("<missing final CR LF>")};
        // Latin-1 decoding maps each byte to one character, so no byte is lost or merged whatever
        // the writer's encoding.
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // "a\r\nb\r\n" splits into "a", "b" and an empty string; dropping that last element leaves
        // the two lines, and an empty file's single empty string goes too.
        lines.removeLast();
        return lines;
    }

private Q_SLOTS:
    // Each row pairs one writer operation with the exact lines it must produce; many blocks begin
    // with an empty line that the writer puts before them.
    void blocks_data()
    {
        QTest::addColumn<WriterOp>("op");
        QTest::addColumn<QStringList>("lines");

        // InitTable nests two tables: the outer one has a black background and one cell, and the
        // inner one's CELLSPACING of 1 lets that black show between cells; the given width goes
        // only on the outer table.
        QTest::newRow("framed table with a width")
            << WriterOp([](THTMLWriter& w) { w.InitTable("90%"); })
            << QStringList{QString(),
                           QStringLiteral("<TABLE CELLPADDING=\"0\" CELLSPACING=\"0\" BGCOLOR=\"#000000\" "
                                          "WIDTH=\"90%\" ALIGN=\"center\">"),
                           QStringLiteral("<TR VALIGN=\"top\"><TD>"),
                           QStringLiteral("<TABLE CELLPADDING=\"5\" CELLSPACING=\"1\" WIDTH=\"100%\">")};
        // An empty width drops the WIDTH attribute entirely rather than writing WIDTH="".
        QTest::newRow("framed table without a width")
            << WriterOp([](THTMLWriter& w) { w.InitTable(Html()); })
            << QStringList{
                   QString(),
                   QStringLiteral(
                       "<TABLE CELLPADDING=\"0\" CELLSPACING=\"0\" BGCOLOR=\"#000000\" ALIGN=\"center\">"),
                   QStringLiteral("<TR VALIGN=\"top\"><TD>"),
                   QStringLiteral("<TABLE CELLPADDING=\"5\" CELLSPACING=\"1\" WIDTH=\"100%\">")};
        // EndOfTable and EndOfGrid write the same three lines, closing the inner table, the outer
        // cell and row, then the outer table, so each pairs with InitTable or InitGrid.
        QTest::newRow("end of table and of grid") << WriterOp([](THTMLWriter& w) {
            w.EndOfTable();
            w.EndOfGrid();
        }) << QStringList{QStringLiteral("</TABLE>"),   QStringLiteral("</TD></TR>"),
                          QStringLiteral("</TABLE>"),   QStringLiteral("</TABLE>"),
                          QStringLiteral("</TD></TR>"), QStringLiteral("</TABLE>")};
        // The title is bold at size 6 and the subtitle bold at size 4 after a <BR>, in a centred
        // cell of the header colour spanning the given count of columns.
        QTest::newRow("group title with subtitle")
            << WriterOp([](THTMLWriter& w) {
                   w.InitGroupTitle(QStringLiteral("Sessions"), QStringLiteral("2024"), 8);
               })
            << QStringList{QString(),
                           QStringLiteral(
                               "<TR VALIGN=\"top\"><TD ALIGN=\"center\" BGCOLOR=\"#669999\" COLSPAN=\"8\">"),
                           Bold(QStringLiteral("Sessions"), 6),
                           QStringLiteral("<BR>"),
                           Bold(QStringLiteral("2024"), 4),
                           QStringLiteral("</TD>")};
        // With an empty subtitle both the <BR> and the subtitle line are left out.
        QTest::newRow("group title without subtitle")
            << WriterOp([](THTMLWriter& w) { w.InitGroupTitle(QStringLiteral("Spa"), Html(), 2); })
            << QStringList{QString(),
                           QStringLiteral(
                               "<TR VALIGN=\"top\"><TD ALIGN=\"center\" BGCOLOR=\"#669999\" COLSPAN=\"2\">"),
                           Bold(QStringLiteral("Spa"), 6), QStringLiteral("</TD>")};
        // Two headers with the flag set each get WIDTH="50%"; the header row is closed and a
        // content row opened at once. With two columns InitContent writes no COLSPAN, leaving the
        // blank before ">", and EndOfContent and EndOfGroup close the cell and the row.
        QTest::newRow("two headers of equal width, then a content cell")
            << WriterOp([](THTMLWriter& w) {
                   w.InitGroup(QStringLiteral("A"), QStringLiteral("B"), true);
                   w.InitContent();
                   w.EndOfContent();
                   w.EndOfGroup();
               })
            << QStringList{QString(),
                           QStringLiteral("<TR VALIGN=\"top\" ><TD BGCOLOR=\"#669999\" WIDTH=\"50%\">"),
                           Bold(QStringLiteral("A"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("<TD BGCOLOR=\"#669999\" WIDTH=\"50%\">"),
                           Bold(QStringLiteral("B"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("<TR VALIGN=\"top\">"),
                           QString(),
                           QStringLiteral("<TD BGCOLOR=\"#CCCCCC\" >"),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>")};
        // Without the flag the WIDTH attribute goes, but the blank where it stood stays in the
        // tag.
        QTest::newRow("two headers of free width keep the blank")
            << WriterOp([](THTMLWriter& w) { w.InitGroup(QStringLiteral("A"), QStringLiteral("B"), false); })
            << QStringList{QString(),
                           QStringLiteral("<TR VALIGN=\"top\" ><TD BGCOLOR=\"#669999\" >"),
                           Bold(QStringLiteral("A"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("<TD BGCOLOR=\"#669999\" >"),
                           Bold(QStringLiteral("B"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("<TR VALIGN=\"top\">")};
        // An empty second header makes the header span both columns, and the writer remembers it:
        // the next InitContent also writes COLSPAN="2". The header row's opening tag here has no
        // blank before its closing ">", unlike the two-header form.
        QTest::newRow("single header, then a content cell spanning both columns")
            << WriterOp([](THTMLWriter& w) {
                   w.InitGroup(QStringLiteral("Pitstop Information"), Html(), true);
                   w.InitContent();
               })
            << QStringList{QString(),
                           QStringLiteral("<TR VALIGN=\"top\"><TD BGCOLOR=\"#669999\" COLSPAN=\"2\">"),
                           Bold(QStringLiteral("Pitstop Information"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("<TR VALIGN=\"top\">"),
                           QString(),
                           QStringLiteral("<TD BGCOLOR=\"#CCCCCC\" COLSPAN=\"2\">")};
        // The single-column state set by the first group is cleared by the two-header one, so the
        // content cell after it has no COLSPAN. The anchor wraps only the first header, and the
        // anchored form always gives equal widths.
        QTest::newRow("a two-header group after a single one spans no more")
            << WriterOp([](THTMLWriter& w) {
                   w.InitGroup(QStringLiteral("A"), Html(), true);
                   w.InitGroupAnchor(QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("tiresetup"));
                   w.InitContent();
               })
            << QStringList{QString(),
                           QStringLiteral("<TR VALIGN=\"top\"><TD BGCOLOR=\"#669999\" COLSPAN=\"2\">"),
                           Bold(QStringLiteral("A"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("<TR VALIGN=\"top\">"),
                           QString(),
                           QStringLiteral("<TR VALIGN=\"top\"><TD BGCOLOR=\"#669999\" WIDTH=\"50%\">"),
                           QStringLiteral("<A NAME=\"tiresetup\">"),
                           Bold(QStringLiteral("B"), 4),
                           QStringLiteral("</A>"),
                           QStringLiteral("</TD>"),
                           QStringLiteral("<TD BGCOLOR=\"#669999\" WIDTH=\"50%\">"),
                           Bold(QStringLiteral("C"), 4),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("<TR VALIGN=\"top\">"),
                           QString(),
                           QStringLiteral("<TD BGCOLOR=\"#CCCCCC\" >")};
        // The anchor name wraps the bold title inside the cell; an empty second header still makes
        // the cell span both columns.
        QTest::newRow("anchored single header")
            << WriterOp([](THTMLWriter& w) {
                   w.InitGroupAnchor(QStringLiteral("Gearing"), Html(), QStringLiteral("gearingsetup"));
               })
            << QStringList{QString(),
                           QStringLiteral("<TR VALIGN=\"top\"><TD BGCOLOR=\"#669999\" COLSPAN=\"2\">"),
                           QStringLiteral("<A NAME=\"gearingsetup\">"),
                           Bold(QStringLiteral("Gearing"), 4),
                           QStringLiteral("</A>"),
                           QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("<TR VALIGN=\"top\">")};
        // InitList writes its table with no blank line before it. An empty caption becomes a bold
        // &nbsp; so the cell is never empty; the caption is right-aligned, the headers
        // left-aligned, with 5-wide spacer cells between. EndOfList adds a size-1 &nbsp; line
        // after the table as a small gap.
        QTest::newRow("list with headers and an empty caption")
            << WriterOp([](THTMLWriter& w) {
                   w.InitList();
                   w.AddListHeader2(Html(), QStringLiteral("Cold"), QStringLiteral("Hot"));
                   w.EndOfList();
               })
            << QStringList{QStringLiteral("<TABLE CELLSPACING=\"1\" CELLPADDING=\"1\">"),
                           QStringLiteral("<TR VALIGN=\"top\">"),
                           QStringLiteral("<TD ALIGN=\"right\">") + Bold(QStringLiteral("&nbsp;")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Bold(QStringLiteral("Cold")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Bold(QStringLiteral("Hot")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("</TR>"),
                           QStringLiteral("</TABLE>"),
                           QStringLiteral("<FONT SIZE=\"1\">&nbsp;</FONT>")};
        // The caption is bold and the values plain; an empty value is written as &nbsp; so its
        // cell keeps its place in the row.
        QTest::newRow("list row: an empty value becomes a blank cell")
            << WriterOp([](THTMLWriter& w) {
                   w.AddListItem2(QStringLiteral("Front"), QString(), QStringLiteral("2.4"));
               })
            << QStringList{QStringLiteral("<TR VALIGN=\"top\">"),
                           QStringLiteral("<TD ALIGN=\"right\">") + Bold(QStringLiteral("Front")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Plain(QStringLiteral("&nbsp;")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Plain(QStringLiteral("2.4")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("</TR>")};
        // When every value is empty nothing is written, not even the row or the caption.
        QTest::newRow("list row with only empty values is left out")
            << WriterOp([](THTMLWriter& w) { w.AddListItem2(QStringLiteral("Front"), QString(), QString()); })
            << QStringList{};
        // With no text the separator is a rule across the three columns of a two-value list row.
        QTest::newRow("separator line")
            << WriterOp([](THTMLWriter& w) { w.AddListItemSeparator(Html()); })
            << QStringList{QStringLiteral("<TR><TD ALIGN=\"right\" COLSPAN=\"3\"><HR></TD></TR>")};
        // With a text it is a single header-coloured cell holding the bold text, with no span.
        QTest::newRow("separator with a text")
            << WriterOp([](THTMLWriter& w) { w.AddListItemSeparator(QStringLiteral("Gears")); })
            << QStringList{QStringLiteral("<TR>"), QStringLiteral("<TD BGCOLOR=\"#669999\">"),
                           Bold(QStringLiteral("Gears")), QStringLiteral("</TD>"), QStringLiteral("</TR>")};
        // Arguments are caption, symbol, speed, ratio, then two teeth counts; the sixth comes
        // first in the output, so "36" and "14" give "14/36", then two &nbsp; and the ratio in
        // brackets. The symbol gets its own cell with no spacer before the ratio cell.
        QTest::newRow("gear row with teeth and symbol")
            << WriterOp([](THTMLWriter& w) {
                   w.AddListItemGear(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("73.11 km/h"),
                                     QStringLiteral("2.571"), QStringLiteral("36"), QStringLiteral("14"));
               })
            << QStringList{QStringLiteral("<TR VALIGN=\"top\">"),
                           QStringLiteral("<TD ALIGN=\"right\">") + Bold(QStringLiteral("1")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Plain(QStringLiteral("A")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") +
                               Plain(QStringLiteral("14/36&nbsp;&nbsp;(2.571)")) + QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Plain(QStringLiteral("73.11 km/h")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("</TR>")};
        // With an empty symbol its cell is dropped, and with the fifth argument empty the teeth
        // are left out even though the sixth is given, so only "(1.9)" remains.
        QTest::newRow("gear row without teeth or symbol")
            << WriterOp([](THTMLWriter& w) {
                   w.AddListItemGear(QStringLiteral("2"), Html(), QStringLiteral("90 km/h"),
                                     QStringLiteral("1.9"), Html(), QStringLiteral("14"));
               })
            << QStringList{QStringLiteral("<TR VALIGN=\"top\">"),
                           QStringLiteral("<TD ALIGN=\"right\">") + Bold(QStringLiteral("2")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Plain(QStringLiteral("(1.9)")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("<TD WIDTH=\"5\">&nbsp;</TD>"),
                           QStringLiteral("<TD ALIGN=\"left\">") + Plain(QStringLiteral("90 km/h")) +
                               QStringLiteral("</TD>"),
                           QStringLiteral("</TR>")};
        // An empty ratio leaves the whole row out, though a caption and a speed are given.
        QTest::newRow("gear row without a ratio is left out") << WriterOp([](THTMLWriter& w) {
            w.AddListItemGear(QStringLiteral("3"), Html(), QStringLiteral("90"), Html(), Html(), Html());
        }) << QStringList{};
        // InitGrid copies its argument as raw attributes into the outer table tag. The header cell
        // uses the header colour and FontColor, while content cells are always white with black
        // text; the later WriteText shows FontColor still in force outside the grid cells.
        QTest::newRow("grid cells are black on white whatever the text colour")
            << WriterOp([](THTMLWriter& w) {
                   // Set before any output, so every later tag that follows the text colour picks
                   // it up.
                   w.FontColor = "#FF0000";
                   w.InitGrid("WIDTH=\"50%\"");
                   w.SetGridRow();
                   w.SetGridHeaderContent(QStringLiteral("Lap"));
                   w.SetGridContent(QStringLiteral("1"));
                   w.SetGridContentBold(QStringLiteral("1:22.900"));
                   w.EndGridRow();
                   w.WriteText(QStringLiteral("after"));
               })
            << QStringList{
                   QString(),
                   QStringLiteral(
                       "<TABLE CELLPADDING=\"0\" CELLSPACING= \"0\" BGCOLOR=\"#000000\" WIDTH=\"50%\">"),
                   QStringLiteral("<TR VALIGN=\"top\"><TD>"),
                   QStringLiteral("<TABLE CELLPADDING=\"5\" CELLSPACING=\"1\" WIDTH=\"100%\">"),
                   QStringLiteral("<TR VALIGN=\"top\">"),
                   QStringLiteral("<TD BGCOLOR=\"#669999\">"),
                   QStringLiteral("<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#FF0000\" "
                                  "SIZE=\"2\"><B>Lap</B></FONT>"),
                   QStringLiteral("</TD>"),
                   QStringLiteral("<TD BGCOLOR=\"#FFFFFF\">"),
                   Plain(QStringLiteral("1")),
                   QStringLiteral("</TD>"),
                   QStringLiteral("<TD BGCOLOR=\"#FFFFFF\">"),
                   Bold(QStringLiteral("1:22.900")),
                   QStringLiteral("</TD>"),
                   QStringLiteral("</TR>"),
                   QStringLiteral("<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#FF0000\" "
                                  "SIZE=\"2\">after</FONT>")};
        // Arguments are text, target, tool tip and status text: the tool tip goes in TITLE in
        // single quotes, the status text is set on mouse-over and cleared on mouse-out, and the
        // space in the file name comes out as %20.
        QTest::newRow("link with tool tip and status text")
            << WriterOp([](THTMLWriter& w) {
                   w.WriteLink(QStringLiteral("2024-05-12 14.30"),
                               Href::File(QStringLiteral("session_Spa race.htm")),
                               QStringLiteral("Driver Notes"), QStringLiteral("Spa race"));
               })
            << QStringList{kFont.arg(2) +
                           QStringLiteral("<A TITLE='Driver Notes' HREF=\"session_Spa%20race.htm\" "
                                          "onmouseover=\"window.status='Spa race';return true;\" "
                                          "onmouseout=\"window.status='';\">2024-05-12 14.30</A></FONT>")};
        // An empty tool tip and status leave only HREF; the bold form puts <B> inside the anchor.
        QTest::newRow("bold link without tool tip or status") << WriterOp([](THTMLWriter& w) {
            w.WriteLinkBold(QStringLiteral("Spa"), Href::File(QStringLiteral("Spa.htm")));
        }) << QStringList{kFont.arg(2) + QStringLiteral("<A HREF=\"Spa.htm\"><B>Spa</B></A></FONT>")};
        // CreateLink returns bare anchor markup with no font tag, which WriteTag writes unchanged;
        // the shown text has & escaped to &amp; while the file name has it percent-encoded as %26.
        QTest::newRow("link made for a list value") << WriterOp([](THTMLWriter& w) {
            w.WriteTag(w.CreateLink(QStringLiteral("A&B"), Href::File(QStringLiteral("A&B.htm"))));
        }) << QStringList{QStringLiteral("<A HREF=\"A%26B.htm\">A&amp;B</A>")};
        // Both header text and bold text give a bold size-2 line here; the page break is a
        // paragraph of class breakhere, which the style sheet written by InitDocument turns into a
        // page break.
        QTest::newRow("headers and page break")
            << WriterOp([](THTMLWriter& w) {
                   w.WriteHeaderText(QStringLiteral("x"));
                   w.WriteTextBold(QStringLiteral("y"));
                   w.PageBreakAdd();
               })
            << QStringList{Bold(QStringLiteral("x")), Bold(QStringLiteral("y")),
                           QStringLiteral("<P CLASS=\"breakhere\">")};
        // The picture is centred in its own small table; the space in the file name becomes %20,
        // the width and height are written unquoted, and the ALT text is fixed.
        QTest::newRow("logotype")
            << WriterOp([](THTMLWriter& w) { w.AddLogotype(QStringLiteral("my logo.png"), 120, 45); })
            << QStringList{QStringLiteral("<TABLE CELLSPACING=\"2\" CELLPADDING=\"2\" ALIGN=\"center\">"),
                           QStringLiteral("<TR><TD ALIGN=\"center\">"),
                           QStringLiteral("<IMG SRC=\"my%20logo.png\" WIDTH=120 HEIGHT=45 ALT=\"Logotype\">"),
                           QStringLiteral("</TD></TR>"), QStringLiteral("</TABLE>")};
        // First footer line: the text given to WriteNote, three &nbsp;, then the time CreateFile
        // received in Styled, formatted by the writer.
        const QString footer1 =
            QStringLiteral("<FONT FACE=\"Arial\" COLOR=\"#000000\" SIZE=\"1\">Generated by "
                           "Pacewright 1.2&nbsp;&nbsp;&nbsp;2023-03-15 12.00</FONT><BR>");
        // Second footer line: a fixed link, the same in every footer form.
        const QString footer2 =
            QStringLiteral("<FONT FACE=\"Arial\" COLOR=\"#000000\" SIZE=\"1\"><A "
                           "HREF=\"https://www.pacewright.org/\">www.pacewright.org</A></FONT>");
        // The note is a centred row in the content colour, spanning the given count of columns.
        QTest::newRow("footer note in a table row")
            << WriterOp([](THTMLWriter& w) { w.WriteNote(QStringLiteral("Pacewright 1.2"), 9); })
            << QStringList{QStringLiteral("<TR><TD ALIGN=\"center\" BGCOLOR=\"#CCCCCC\" COLSPAN=\"9\">"),
                           footer1, footer2, QStringLiteral("</TD></TR>")};
        // A span of 0 omits COLSPAN but keeps the blank before ">".
        QTest::newRow("footer note without a span keeps the blank")
            << WriterOp([](THTMLWriter& w) { w.WriteNote(QStringLiteral("Pacewright 1.2"), 0); })
            << QStringList{QStringLiteral("<TR><TD ALIGN=\"center\" BGCOLOR=\"#CCCCCC\" >"), footer1, footer2,
                           QStringLiteral("</TD></TR>")};
        // The paragraph form starts with a blank line and uses no colour, so it can be written
        // outside a table.
        QTest::newRow("footer note as a paragraph")
            << WriterOp([](THTMLWriter& w) { w.WriteSimpleNote(QStringLiteral("Pacewright 1.2")); })
            << QStringList{QString(), QStringLiteral("<P ALIGN=\"center\">"), footer1, footer2,
                           QStringLiteral("</P>")};
        // Quotes and angle brackets in the font settings are escaped, so a setting holding a quote
        // stays inside its attribute value instead of ending it.
        QTest::newRow("font family and colour from the settings are escaped")
            << WriterOp([](THTMLWriter& w) {
                   w.FontFamily = QStringLiteral("\"><script>x</script>");
                   w.FontColor = QStringLiteral("red\" onload=\"x");
                   w.WriteText(QStringLiteral("t"));
               })
            << QStringList{QStringLiteral("<FONT FACE=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\" "
                                          "COLOR=\"red&quot; onload=&quot;x\" SIZE=\"2\">t</FONT>")};
    }
    // Comparing lists shows which line differs when a row fails.
    void blocks()
    {
        QFETCH(WriterOp, op);
        QFETCH(QStringList, lines);
        QCOMPARE(Lines(op), lines);
    }

    // Each row gives the background image setting and the BODY tag it must produce; all else in
    // the page is the same.
    void document_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("body");
        QTest::newRow("no background image") << QString() << QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">");
        // The image lies in Exports beside the report, so it is named relative to the page, with
        // the space as %20.
        QTest::newRow("background image beside the report")
            << QStringLiteral("back ground.png") << QStringLiteral("<BODY BACKGROUND=\"back%20ground.png\">");
        // A named picture that does not exist gives the plain colour instead.
        QTest::newRow("missing background image falls back to the colour")
            << QStringLiteral("missing.png") << QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">");
        // This file exists one folder up, but a path leaving the report's folder is not used, so
        // the colour is written.
        QTest::newRow("a path outside the folder is no background image")
            << QStringLiteral("../back ground.png") << QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">");
    }
    void document()
    {
        QFETCH(QString, image);
        QFETCH(QString, body);
        QTemporaryDir dir;
        // Two empty pictures, one inside Exports and one beside it, so only the folder rule
        // decides the last row; that the files are empty shows existence alone is checked here.
        QDir(dir.path()).mkdir(QStringLiteral("Exports"));
        for (const QString& picture :
             {QStringLiteral("Exports/back ground.png"), QStringLiteral("back ground.png")}) {
            QFile f(dir.filePath(picture));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString path = dir.filePath(QStringLiteral("Exports/r.htm"));
        THTMLWriter w;
        // InitDocument writes the head and opens the body; the title's < > & are escaped.
        w.CreateFile(path, 0);
        w.BackgroundColor = "#FFFFFF";
        w.BackgroundImage = image;
        w.InitDocument(QStringLiteral("Pacewright Session: <R&D>"));
        w.EndOfDocument();
        w.CloseFile();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file ends with CR LF, so the split ends with an empty string, which this list keeps
        // instead of removing it.
        const QStringList expected{
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                           "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"),
            QStringLiteral("<HTML>"),
            QStringLiteral("<HEAD>"),
            QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
            QStringLiteral("<TITLE>Pacewright Session: &lt;R&amp;D&gt;</TITLE>"),
            QString(),
            QStringLiteral("<STYLE TYPE=\"text/css\">"),
            QStringLiteral("P.breakhere {page-break-before: always}"),
            QStringLiteral("</STYLE>"),
            QString(),
            QStringLiteral("</HEAD>"),
            QString(),
            body,
            QStringLiteral("</BODY>"),
            QStringLiteral("</HTML>"),
            QString()};
        QCOMPARE(QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")), expected);
    }

    // FilledInItems counts only rows actually written: the plain item (1), the two-value item with
    // both values empty (skipped), the gear row with a ratio (2) and the separator (not counted)
    // leave 2.
    void filledInItemsCountsWrittenRows()
    {
        Write([](THTMLWriter& w) {
            QCOMPARE(w.FilledInItems, 0);
            w.AddListItem(QStringLiteral("a"), QStringLiteral("1"));
            w.AddListItem2(QStringLiteral("b"), QString(), QString());
            w.AddListItemGear(QStringLiteral("c"), Html(), Html(), QStringLiteral("2.0"), Html(), Html());
            w.AddListItemSeparator(Html());
            QCOMPARE(w.FilledInItems, 2);
        });
    }

    // A second CreateFile on the same writer resets the item count, the content colour, the text
    // colour, the font family and the column mode, and the file then holds only what comes after
    // it.
    void createFileSetsTheDefaults()
    {
        const QString path = mDir.filePath(QStringLiteral("defaults.htm"));
        THTMLWriter w;
        Styled(w, path);
        w.FontColor = "#123456";
        w.FontFamily = QStringLiteral("Courier");
        w.FilledInItems = 7;
        // An empty second header puts the writer in single-column mode, which would give the next
        // content cell COLSPAN="2".
        w.InitGroup(QStringLiteral("A"), Html(), false); // one column

        w.CreateFile(path, 0);
        QCOMPARE(w.FilledInItems, 0);
        w.InitContent(); // two columns again: no span
        w.AddListItem(QStringLiteral("x"), QStringLiteral("y"));
        w.CloseFile();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(1), QStringLiteral("<TD BGCOLOR=\"#ffffff\" >"));
        QCOMPARE(lines.value(3), QStringLiteral("<TD ALIGN=\"right\">") + Bold(QStringLiteral("x")) +
                                     QStringLiteral("</TD>"));
    }

    // Characters in Windows-1252 become single bytes (Ø is 0xD8, € is 0x80); others become decimal
    // references, the flag as one reference for its whole code point rather than one per UTF-16
    // half.
    void bytesAreWindows1252WithReferences()
    {
        const QByteArray bytes =
            Write([](THTMLWriter& w) { w.WriteTag(QStringLiteral("Ørjan Łukasz €5 🏁")); });
        // The literal is split after \x80 because a hex escape would otherwise swallow the
        // following 5.
        QCOMPARE(bytes, QByteArray("\xD8rjan &#321;ukasz \x80"
                                   "5 &#127937;\r\n"));
    }

    // A plain file named like the folder makes the page's folder impossible to create; CreateFile
    // and InitDocument do not complain, and CloseFile raises a PwError whose message starts with a
    // fixed prefix.
    void failedWriteRaisesAndLeavesNoFile()
    {
        QFile blocker(mDir.filePath(QStringLiteral("not a folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        THTMLWriter w;
        w.CreateFile(mDir.filePath(QStringLiteral("not a folder/r.htm")), 0);
        w.InitDocument(QStringLiteral("x"));
        try {
            w.CloseFile();
            // Reached only if CloseFile returns normally.
            QFAIL("no error");
        } catch (const PwError& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Cannot create file ")), qPrintable(e.Message()));
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestHtmlWriter)
#include "tst_htmlwriter.moc"
