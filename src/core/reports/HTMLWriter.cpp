/*
 * Builds an HTML report in memory, one markup line per call, each ending in CR LF, and writes it
 * to disk in one go. CreateFile resets the text and the look; the report routine then sets colours
 * and calls the blocks in nesting order, and CloseFile encodes and saves the whole text. Every
 * block takes Html, so text is escaped before it arrives; the writer adds only its own fixed
 * markup. The group calls record in mGroupColumns whether the next content cell must span both
 * columns.
 */
#include "core/reports/HTMLWriter.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace pw {

namespace {

const QLatin1String kCrLf("\r\n");

} // namespace

QString THTMLWriter::ProductSiteAddress()
{
    return QStringLiteral("https://www.pacewright.org/");
}

// Resets the per-file state, including colours and the list count, so a writer reused for another
// file starts from the defaults. BackgroundImage and BackgroundColor are not reset here.
void THTMLWriter::CreateFile(const QString& fileName, double now)
{
    mFileName = fileName;
    mNow = now;
    mText.clear();
    mOpen = true;
    FontColor = "#000000";
    FontFamily = QStringLiteral("Arial, Helvetica, sans-serif");
    HeaderColor = "#ffffff";
    ContentColor = "#ffffff";
    mGroupColumns = 2;
    FilledInItems = 0;
}

void THTMLWriter::CloseFile()
{
    if (!mOpen)
        return;
    // Both the flag and the buffered text are cleared before writing. A second CloseFile after a
    // failure therefore returns without trying again.
    mOpen = false;
    // EncodeHtml gives one byte per character where a byte exists, and a numeric reference
    // otherwise.
    const QByteArray bytes = EncodeHtml(mText);
    mText.clear();
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // therefore leaves any older report untouched.
    QSaveFile file(mFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw PwError(
            Fmt(Tr("Cannot create file %s. %s"), {QDir::toNativeSeparators(mFileName), file.errorString()}));
    // A short write counts as a failure too; commit is then skipped, and the temporary file is
    // discarded.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw PwError(Fmt(Tr("Failed writing to file %s. %s"),
                          {QDir::toNativeSeparators(mFileName), file.errorString()}));
}

void THTMLWriter::Line(const Html& markup)
{
    mText += markup.Markup();
    mText += kCrLf;
}

void THTMLWriter::EmptyLine()
{
    mText += kCrLf;
}

// FontFamily is plain text and is escaped by the Html constructor, while FontColor is already
// markup. The size is an HTML font size given as text: "2" for body text, "4" and "6" for headers.
Html THTMLWriter::FontOpen(const char* size) const
{
    return Html("<FONT FACE=\"") + Html(FontFamily) + Html("\" COLOR=\"") + FontColor + Html("\" SIZE=\"") +
           Html(QString::fromLatin1(size)) + Html("\">");
}

Html THTMLWriter::BoldText(const Html& text, const char* size) const
{
    return FontOpen(size) + Html("<B>") + text + Html("</B></FONT>");
}

bool THTMLWriter::BackgroundImageExists() const
{
    // A plain name beside the report: anything with a folder in it is not ours to point at.
    const QString name = BackgroundImage;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The name is resolved against the report's own folder, because the BODY tag refers to it
    // relative to the page.
    return QFileInfo(QFileInfo(mFileName).absoluteDir(), name).isFile();
}

// ---- file and document ------------------------------------------------------------------------------

void THTMLWriter::InitDocument(const Html& title)
{
    Line(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">");
    Line("<HTML>");
    Line("<HEAD>");
    Line("<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
    Line(Html("<TITLE>") + title + Html("</TITLE>"));
    EmptyLine();
    Line("<STYLE TYPE=\"text/css\">");
    Line("P.breakhere {page-break-before: always}");
    Line("</STYLE>");
    EmptyLine();
    Line("</HEAD>");
    EmptyLine();
    // Without an existing picture the page uses the background colour, so the BODY never points at
    // a missing file.
    if (BackgroundImageExists())
        Line(Html("<BODY BACKGROUND=\"") + Href::File(BackgroundImage).ToMarkup() + Html("\">"));
    else
        Line(Html("<BODY BGCOLOR=\"") + BackgroundColor + Html("\">"));
}

void THTMLWriter::EndOfDocument()
{
    Line("</BODY>");
    Line("</HTML>");
}

// The breakhere class from the style sheet written by InitDocument starts this paragraph on a new
// printed page.
void THTMLWriter::PageBreakAdd()
{
    Line("<P CLASS=\"breakhere\">");
}

void THTMLWriter::WriteTag(const Html& markup)
{
    Line(markup);
}

void THTMLWriter::AddLogotype(const QString& logoFileName, int width, int height)
{
    Line("<TABLE CELLSPACING=\"2\" CELLPADDING=\"2\" ALIGN=\"center\">");
    Line("<TR><TD ALIGN=\"center\">");
    Line(Html("<IMG SRC=\"") + Href::File(logoFileName).ToMarkup() + Html("\" WIDTH=") + Html::Number(width) +
         Html(" HEIGHT=") + Html::Number(height) + Html(" ALT=\"Logotype\">"));
    Line("</TD></TR>");
    Line("</TABLE>");
}

// ---- framed table and groups ------------------------------------------------------------------------

void THTMLWriter::InitTable(const Html& width)
{
    EmptyLine();
    // The frame is two tables: an outer one with a black background and a single cell, and an
    // inner one whose 1-pixel cell spacing lets the black show through as lines. An empty width
    // lets the table size to its content.
    if (width.IsEmpty())
        Line("<TABLE CELLPADDING=\"0\" CELLSPACING=\"0\" BGCOLOR=\"#000000\" ALIGN=\"center\">");
    else
        Line(Html("<TABLE CELLPADDING=\"0\" CELLSPACING=\"0\" BGCOLOR=\"#000000\" WIDTH=\"") + width +
             Html("\" ALIGN=\"center\">"));
    Line("<TR VALIGN=\"top\"><TD>");
    Line("<TABLE CELLPADDING=\"5\" CELLSPACING=\"1\" WIDTH=\"100%\">");
}

// Closes the inner table, the outer cell and the outer table, in reverse of the order InitTable
// opened them.
void THTMLWriter::EndOfTable()
{
    Line("</TABLE>");
    Line("</TD></TR>");
    Line("</TABLE>");
}

void THTMLWriter::InitGroupTitle(const Html& title, const Html& subtitle, int columnSpan)
{
    EmptyLine();
    // The title cell spans columnSpan columns. The row is left open, and the caller closes it with
    // EndOfGroup.
    Line(Html("<TR VALIGN=\"top\"><TD ALIGN=\"center\" BGCOLOR=\"") + HeaderColor + Html("\" COLSPAN=\"") +
         Html::Number(columnSpan) + Html("\">"));
    WriteHeader1(title);
    if (!subtitle.IsEmpty()) {
        Line("<BR>");
        WriteHeader2(subtitle);
    }
    Line("</TD>");
}

void THTMLWriter::InitGroup(const Html& h1, const Html& h2, bool equalWidth)
{
    EmptyLine();
    // With one heading, the header cell spans both columns and the following row holds a single
    // content cell. mGroupColumns 1 tells InitContent to widen that cell.
    if (h2.IsEmpty()) {
        Line(Html("<TR VALIGN=\"top\"><TD BGCOLOR=\"") + HeaderColor + Html("\" COLSPAN=\"2\">"));
        WriteHeader2(h1);
        Line("</TD>");
        Line("</TR>");
        Line("<TR VALIGN=\"top\">");
        mGroupColumns = 1;
        return;
    }
    // equalWidth gives each heading cell 50%; otherwise the browser sizes them.
    const Html width = equalWidth ? Html("WIDTH=\"50%\"") : Html();
    Line(Html("<TR VALIGN=\"top\" ><TD BGCOLOR=\"") + HeaderColor + Html("\" ") + width + Html(">"));
    WriteHeader2(h1);
    Line("</TD>");
    Line(Html("<TD BGCOLOR=\"") + HeaderColor + Html("\" ") + width + Html(">"));
    WriteHeader2(h2);
    Line("</TD>");
    Line("</TR>");
    // The content row stays open for InitContent/EndOfContent cells until EndOfGroup closes it.
    Line("<TR VALIGN=\"top\">");
    mGroupColumns = 2;
}

void THTMLWriter::InitGroupAnchor(const Html& h1, const Html& h2, const QString& anchor)
{
    EmptyLine();
    // The anchor name is escaped plain text and wraps only the first heading.
    const Html name = Html("<A NAME=\"") + Html(anchor) + Html("\">");
    if (h2.IsEmpty()) {
        Line(Html("<TR VALIGN=\"top\"><TD BGCOLOR=\"") + HeaderColor + Html("\" COLSPAN=\"2\">"));
        Line(name);
        WriteHeader2(h1);
        Line("</A>");
        Line("</TD>");
        Line("</TR>");
        Line("<TR VALIGN=\"top\">");
        mGroupColumns = 1;
        return;
    }
    Line(Html("<TR VALIGN=\"top\"><TD BGCOLOR=\"") + HeaderColor + Html("\" WIDTH=\"50%\">"));
    Line(name);
    WriteHeader2(h1);
    Line("</A>");
    Line("</TD>");
    Line(Html("<TD BGCOLOR=\"") + HeaderColor + Html("\" WIDTH=\"50%\">"));
    WriteHeader2(h2);
    Line("</TD>");
    Line("</TR>");
    Line("<TR VALIGN=\"top\">");
    mGroupColumns = 2;
}

void THTMLWriter::EndOfGroup()
{
    Line("</TR>");
}

void THTMLWriter::InitContent()
{
    EmptyLine();
    // After a one-heading group this writes COLSPAN="2", so the single content cell fills the row.
    Line(Html("<TD BGCOLOR=\"") + ContentColor + Html("\" ") +
         (mGroupColumns == 1 ? Html("COLSPAN=\"2\"") : Html()) + Html(">"));
}

void THTMLWriter::EndOfContent()
{
    Line("</TD>");
}

// ---- caption/value lists ----------------------------------------------------------------------------

void THTMLWriter::InitList()
{
    Line("<TABLE CELLSPACING=\"1\" CELLPADDING=\"1\">");
}

void THTMLWriter::EndOfList()
{
    Line("</TABLE>");
    Line("<FONT SIZE=\"1\">&nbsp;</FONT>");
}

void THTMLWriter::AddListHeaders(const Html& caption, const QList<Html>& headers)
{
    Line("<TR VALIGN=\"top\">");
    // An empty caption is replaced by &nbsp;, so the cell is never empty.
    Line(Html("<TD ALIGN=\"right\">") + BoldText(caption.IsEmpty() ? Html("&nbsp;") : caption, "2") +
         Html("</TD>"));
    for (const Html& header : headers) {
        // Each header follows a 5-pixel spacer cell, as each value does in AddListItems, so the
        // headers line up over their values.
        Line("<TD WIDTH=\"5\">&nbsp;</TD>");
        Line(Html("<TD ALIGN=\"left\">") + BoldText(header, "2") + Html("</TD>"));
    }
    Line("</TR>");
}

void THTMLWriter::AddListHeader2(const Html& caption, const Html& h1, const Html& h2)
{
    AddListHeaders(caption, {h1, h2});
}

void THTMLWriter::AddListHeader3(const Html& caption, const Html& h1, const Html& h2, const Html& h3)
{
    AddListHeaders(caption, {h1, h2, h3});
}

void THTMLWriter::AddListHeader4(const Html& caption, const Html& h1, const Html& h2, const Html& h3,
                                 const Html& h4)
{
    AddListHeaders(caption, {h1, h2, h3, h4});
}

void THTMLWriter::AddListItems(const Html& caption, QList<Html> values)
{
    // Empty values become &nbsp; so their cells keep their place. A row whose values are all empty
    // is neither written nor counted. For example, caption "Weight" with {"", ""} writes nothing,
    // while {"", "3"} writes a row with a blank first value.
    bool allEmpty = true;
    for (Html& value : values) {
        if (value.IsEmpty())
            value = "&nbsp;";
        else
            allEmpty = false;
    }
    if (allEmpty)
        return;
    Line("<TR VALIGN=\"top\">");
    Line(Html("<TD ALIGN=\"right\">") + BoldText(caption, "2") + Html("</TD>"));
    for (const Html& value : values) {
        Line("<TD WIDTH=\"5\">&nbsp;</TD>");
        Line(Html("<TD ALIGN=\"left\">") + FontOpen("2") + value + Html("</FONT></TD>"));
    }
    Line("</TR>");
    // Only written rows are counted, so a caller that resets FilledInItems to 0 can tell
    // afterwards whether a list got any rows.
    ++FilledInItems;
}

void THTMLWriter::AddListItem(const Html& caption, const Html& value)
{
    AddListItems(caption, {value});
}

void THTMLWriter::AddListItem2(const Html& caption, const Html& v1, const Html& v2)
{
    AddListItems(caption, {v1, v2});
}

void THTMLWriter::AddListItem3(const Html& caption, const Html& v1, const Html& v2, const Html& v3)
{
    AddListItems(caption, {v1, v2, v3});
}

void THTMLWriter::AddListItem4(const Html& caption, const Html& v1, const Html& v2, const Html& v3,
                               const Html& v4)
{
    AddListItems(caption, {v1, v2, v3, v4});
}

void THTMLWriter::AddListItem5(const Html& caption, const Html& v1, const Html& v2, const Html& v3,
                               const Html& v4, const Html& v5)
{
    AddListItems(caption, {v1, v2, v3, v4, v5});
}

void THTMLWriter::AddListItemSeparator(const Html& text)
{
    // Without text, writes a rule spanning the caption, spacer and first value columns. With text,
    // writes a header-coloured cell holding the text in bold.
    if (text.IsEmpty()) {
        Line("<TR><TD ALIGN=\"right\" COLSPAN=\"3\"><HR></TD></TR>");
        return;
    }
    Line("<TR>");
    Line(Html("<TD BGCOLOR=\"") + HeaderColor + Html("\">"));
    WriteHeaderText(text);
    Line("</TD>");
    Line("</TR>");
}

void THTMLWriter::AddListItemGear(const Html& caption, const Html& symbol, const Html& speed,
                                  const Html& ratio, const Html& output, const Html& input)
{
    // Without a ratio, no row is written. The tooth counts appear only when both are given: input
    // 15 and output 42 give "15/42&nbsp;&nbsp;(ratio)".
    if (ratio.IsEmpty())
        return;
    const Html teeth =
        (!input.IsEmpty() && !output.IsEmpty()) ? input + Html("/") + output + Html("&nbsp;&nbsp;") : Html();
    Line("<TR VALIGN=\"top\">");
    Line(Html("<TD ALIGN=\"right\">") + BoldText(caption, "2") + Html("</TD>"));
    Line("<TD WIDTH=\"5\">&nbsp;</TD>");
    // Without a symbol its cell is left out, so the ratio moves one column to the left.
    if (!symbol.IsEmpty())
        Line(Html("<TD ALIGN=\"left\">") + FontOpen("2") + symbol + Html("</FONT></TD>"));
    Line(Html("<TD ALIGN=\"left\">") + FontOpen("2") + teeth + Html("(") + ratio + Html(")</FONT></TD>"));
    Line("<TD WIDTH=\"5\">&nbsp;</TD>");
    Line(Html("<TD ALIGN=\"left\">") + FontOpen("2") + speed + Html("</FONT></TD>"));
    Line("</TR>");
    ++FilledInItems;
}

// ---- grids ------------------------------------------------------------------------------------------

void THTMLWriter::InitGrid(const Html& extraAttributes)
{
    EmptyLine();
    // The same two-table frame as InitTable, with the caller's attributes added to the outer
    // table.
    Line(Html("<TABLE CELLPADDING=\"0\" CELLSPACING= \"0\" BGCOLOR=\"#000000\" ") + extraAttributes +
         Html(">"));
    Line("<TR VALIGN=\"top\"><TD>");
    Line("<TABLE CELLPADDING=\"5\" CELLSPACING=\"1\" WIDTH=\"100%\">");
}

void THTMLWriter::SetGridRow()
{
    Line("<TR VALIGN=\"top\">");
}

void THTMLWriter::EndGridRow()
{
    Line("</TR>");
}

void THTMLWriter::SetGridHeaderContent(const Html& header)
{
    Line(Html("<TD BGCOLOR=\"") + HeaderColor + Html("\">"));
    WriteTextBold(header);
    Line("</TD>");
}

void THTMLWriter::SetGridContent(const Html& text)
{
    // Grid cells are black on white whatever the report colours are.
    Line("<TD BGCOLOR=\"#FFFFFF\">");
    // FontOpen reads FontColor, so the colour is switched to black for this one cell and restored
    // afterwards. The other blocks keep the report's colour.
    const Html colour = FontColor;
    FontColor = "#000000";
    WriteText(text);
    FontColor = colour;
    Line("</TD>");
}

void THTMLWriter::SetGridContentBold(const Html& text)
{
    Line("<TD BGCOLOR=\"#FFFFFF\">");
    const Html colour = FontColor;
    FontColor = "#000000";
    WriteTextBold(text);
    FontColor = colour;
    Line("</TD>");
}

void THTMLWriter::EndOfGrid()
{
    Line("</TABLE>");
    Line("</TD></TR>");
    Line("</TABLE>");
}

// ---- text, headers, links, notes --------------------------------------------------------------------

void THTMLWriter::WriteText(const Html& text)
{
    Line(FontOpen("2") + text + Html("</FONT>"));
}

void THTMLWriter::WriteTextBold(const Html& text)
{
    Line(BoldText(text, "2"));
}

void THTMLWriter::WriteHeader1(const Html& text)
{
    Line(BoldText(text, "6"));
}

void THTMLWriter::WriteHeader2(const Html& text)
{
    Line(BoldText(text, "4"));
}

void THTMLWriter::WriteHeaderText(const Html& text)
{
    Line(BoldText(text, "2"));
}

Html THTMLWriter::CreateLink(const Html& text, const Href& link) const
{
    return Html("<A HREF=\"") + link.ToMarkup() + Html("\">") + text + Html("</A>");
}

Html THTMLWriter::LinkLine(const Html& inner, const Href& link, const QString& title,
                           const QString& status) const
{
    // The title sits in a single-quoted attribute, which ToHTMLAttribute keeps intact by escaping
    // apostrophes and control characters.
    Html anchor = Html("<A ");
    if (!title.isEmpty())
        anchor += Html("TITLE='") + ToHTMLAttribute(title) + Html("' ");
    anchor += Html("HREF=\"") + link.ToMarkup() + Html("\"");
    if (!status.isEmpty())
        anchor += Html(" onmouseover=\"window.status='") + ToScriptString(status) +
                  Html("';return true;\" onmouseout=\"window.status='';\"");
    return FontOpen("2") + anchor + Html(">") + inner + Html("</A></FONT>");
}

void THTMLWriter::WriteLink(const Html& text, const Href& link, const QString& title, const QString& status)
{
    Line(LinkLine(text, link, title, status));
}

void THTMLWriter::WriteLinkBold(const Html& text, const Href& link, const QString& title,
                                const QString& status)
{
    Line(LinkLine(Html("<B>") + text + Html("</B>"), link, title, status));
}

// The footer shows the version, the time given to CreateFile, and a link whose visible text is the
// host part of the product site address.
void THTMLWriter::FooterLines(const Html& version)
{
    const Html font = Html("<FONT FACE=\"Arial\" COLOR=\"") + FontColor + Html("\" SIZE=\"1\">");
    Line(font + Html(Tr("Generated by")) + Html(" ") + version + Html("&nbsp;&nbsp;&nbsp;") +
         Html(FormatDateTimeC(mNow)) + Html("</FONT><BR>"));
    const QString site = ProductSiteAddress();
    const QString siteName = QUrl(site).host();
    // Web returns nothing for an address without an http, https or mailto scheme followed by more
    // text. ProductSiteAddress must keep such a scheme for this dereference to hold.
    Line(font + CreateLink(Html(siteName), *Href::Web(site)) + Html("</FONT>"));
}

void THTMLWriter::WriteNote(const Html& version, int columnSpan)
{
    // A positive columnSpan stretches the note across the table; zero or less leaves COLSPAN out.
    Line(Html("<TR><TD ALIGN=\"center\" BGCOLOR=\"") + ContentColor + Html("\" ") +
         (columnSpan > 0 ? Html("COLSPAN=\"") + Html::Number(columnSpan) + Html("\"") : Html()) + Html(">"));
    FooterLines(version);
    Line("</TD></TR>");
}

void THTMLWriter::WriteSimpleNote(const Html& version)
{
    EmptyLine();
    Line("<P ALIGN=\"center\">");
    FooterLines(version);
    Line("</P>");
}

} // namespace pw
