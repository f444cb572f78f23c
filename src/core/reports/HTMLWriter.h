// The one writer behind every HTML report: a fixed vocabulary of layout blocks (document, framed table,
// group rows, content cells, caption/value lists, grids, links, headers, footer, page break) with
// their exact markup, one line per call. The report routines decide what goes into the blocks; every
// text parameter is markup (Html), so text from users and files arrives escaped.
#pragma once

#include "core/reports/Html.h"

#include <QList>
#include <QString>

namespace pw {

class THTMLWriter {
public:
    // The address of the product site that the footer links to.
    static QString ProductSiteAddress();

    THTMLWriter() = default;
    THTMLWriter(const THTMLWriter&) = delete;
    THTMLWriter& operator=(const THTMLWriter&) = delete;

    // The look; CreateFile sets the defaults, the report routine then applies the settings.
    QString BackgroundImage; // file name of a picture beside the report, no folder
    Html BackgroundColor;
    Html HeaderColor;
    Html ContentColor;
    Html FontColor;
    QString FontFamily;    // the FONT FACE value, a comma-separated family list
    int FilledInItems = 0; // list rows written since the caller last set it to 0

    // Starts a new file; `now` is the date-time the footer shows. Nothing reaches the disk before
    // CloseFile.
    void CreateFile(const QString& fileName, double now);
    // Writes the file whole (replacing an older one only when everything was written). Raises PwError
    // with the system's reason when it cannot; an older file then stays as it was.
    void CloseFile();
    const QString& FileName() const { return mFileName; }

    void InitDocument(const Html& title);
    void EndOfDocument();
    void PageBreakAdd();
    void WriteTag(const Html& markup);
    void AddLogotype(const QString& logoFileName, int width, int height);

    void InitTable(const Html& width);
    void EndOfTable();
    void InitGroupTitle(const Html& title, const Html& subtitle, int columnSpan);
    void InitGroup(const Html& h1, const Html& h2, bool equalWidth);
    void InitGroupAnchor(const Html& h1, const Html& h2, const QString& anchor);
    void EndOfGroup();
    void InitContent();
    void EndOfContent();

    void InitList();
    void EndOfList();
    void AddListHeaders(const Html& caption, const QList<Html>& headers);
    void AddListHeader2(const Html& caption, const Html& h1, const Html& h2);
    void AddListHeader3(const Html& caption, const Html& h1, const Html& h2, const Html& h3);
    void AddListHeader4(const Html& caption, const Html& h1, const Html& h2, const Html& h3, const Html& h4);
    void AddListItems(const Html& caption, QList<Html> values);
    void AddListItem(const Html& caption, const Html& value);
    void AddListItem2(const Html& caption, const Html& v1, const Html& v2);
    void AddListItem3(const Html& caption, const Html& v1, const Html& v2, const Html& v3);
    void AddListItem4(const Html& caption, const Html& v1, const Html& v2, const Html& v3, const Html& v4);
    void AddListItem5(const Html& caption, const Html& v1, const Html& v2, const Html& v3, const Html& v4,
                      const Html& v5);
    void AddListItemSeparator(const Html& text);
    void AddListItemGear(const Html& caption, const Html& symbol, const Html& speed, const Html& ratio,
                         const Html& output, const Html& input);

    void InitGrid(const Html& extraAttributes);
    void SetGridRow();
    void EndGridRow();
    void SetGridHeaderContent(const Html& header);
    void SetGridContent(const Html& text);
    void SetGridContentBold(const Html& text);
    void EndOfGrid();

    void WriteText(const Html& text);
    void WriteTextBold(const Html& text);
    void WriteHeader1(const Html& text);
    void WriteHeader2(const Html& text);
    void WriteHeaderText(const Html& text);
    Html CreateLink(const Html& text, const Href& link) const;
    // The title is shown as a tool tip, the status text in the browser's status line; both are plain
    // text and escaped here for their places.
    void WriteLink(const Html& text, const Href& link, const QString& title = QString(),
                   const QString& status = QString());
    void WriteLinkBold(const Html& text, const Href& link, const QString& title = QString(),
                       const QString& status = QString());
    void WriteNote(const Html& version, int columnSpan);
    void WriteSimpleNote(const Html& version);

private:
    void Line(const Html& markup);
    void EmptyLine();
    Html FontOpen(const char* size) const;
    Html BoldText(const Html& text, const char* size) const;
    Html LinkLine(const Html& inner, const Href& link, const QString& title, const QString& status) const;
    void FooterLines(const Html& version);
    bool BackgroundImageExists() const;

    QString mFileName;
    double mNow = 0;
    QString mText;
    bool mOpen = false;
    int mGroupColumns = 2;
};

} // namespace pw
