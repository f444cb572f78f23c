/*
 * Writes the comparison table as a standalone HTML page. One framed table holds a title row that
 * links each compared session's name to its own report page, then one row per comparison row with
 * its title in bold and each value right-aligned under its session, then a footer note. The page
 * is built in a THTMLWriter and reaches the disk only at CloseFile.
 */
#include "core/reports/ComparisonReport.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/ReportContext.h"
#include "core/sessions/SessionComparison.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

QString ExportComparison(const ComparisonTable& table, const ReportContext& context)
{
    if (table.IsEmpty())
        throw PwError(Tr("First select two or more events to compare!"));
    const QString logotype = PrepareExportsFolder(context);
    const QString path = QDir(context.exportsFolder).filePath(QStringLiteral("compared.htm"));
    // There is one title column plus one per session, so three sessions give a span of 4. The
    // group title and the footer both use it to stretch across the table.
    const int span = static_cast<int>(table.columns.size()) + 1;

    THTMLWriter w;
    w.CreateFile(path, context.Now());
    context.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Compared Sessions"));
    WriteLogotype(w, context.exportsFolder, logotype);
    w.InitTable("90%");
    w.InitGroupTitle(Tr("Compared Sessions"), Html(), span);
    w.EndOfGroup();

    const auto cell = [&](const Html& color) {
        w.WriteTag(Html("<TD ALIGN=\"right\" VALIGN=\"bottom\" BGCOLOR=\"") + color + Html("\">"));
    };
    w.WriteTag("<TR>");
    cell(w.HeaderColor);
    w.WriteTextBold(Html());
    w.WriteTag("</TD>");
    for (const QString& name : table.columns) {
        cell(w.HeaderColor);
        // The link target is built from the name without its folder and last suffix.
        w.WriteLinkBold(name, Href::File(SessionReportFileName(QFileInfo(name).completeBaseName())));
        w.WriteTag("</TD>");
    }
    w.WriteTag("</TR>");

    for (const ComparisonRow& row : table.rows) {
        w.WriteTag("<TR>");
        cell(w.ContentColor);
        w.WriteTextBold(row.title);
        w.WriteTag("</TD>");
        for (const QString& value : row.values) {
            cell(w.ContentColor);
            // An empty cell keeps its colour in every browser.
            w.WriteText(value.isEmpty() ? Html("&nbsp;") : Html(value));
            w.WriteTag("</TD>");
        }
        w.WriteTag("</TR>");
    }
    w.WriteNote(context.versionText, span);
    w.EndOfTable();
    w.EndOfDocument();
    w.CloseFile();
    return path;
}

} // namespace pw
