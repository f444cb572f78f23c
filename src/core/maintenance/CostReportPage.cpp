/*
 * Builds the cost report page by driving one THTMLWriter from file creation to close: a title
 * group with the date range, a group of sums per supplier and per group, a grid of the selected
 * items followed by the total, and a closing note. The writer calls come in nested Init and End
 * pairs (table, group, content, list or grid), so each Init must be closed by its End in reverse
 * order before CloseFile. The path the page was written to is returned.
 */
#include "core/maintenance/CostReportPage.h"

#include "core/foundation/Translate.h"
#include "core/maintenance/CostReport.h"
#include "core/maintenance/CostSelection.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/ReportContext.h"

#include <QDir>

namespace pw {

namespace {

// The wording depends on which ends are open: useAllDates, or both ends invalid, gives "All
// dates"; only `from` valid gives "From <from>"; only `to` valid gives "Until <to>"; both valid
// give "<from> - <to>".
QString RangeText(const CostSelection& selection)
{
    if (selection.useAllDates || (!selection.from.isValid() && !selection.to.isValid()))
        return Tr("All dates");
    if (!selection.to.isValid())
        return Fmt(Tr("From %s"), {MaintenanceDateText(selection.from)});
    if (!selection.from.isValid())
        return Fmt(Tr("Until %s"), {MaintenanceDateText(selection.to)});
    return MaintenanceDateText(selection.from) + QStringLiteral(" - ") + MaintenanceDateText(selection.to);
}

// Writes one column of the sums group as a content block with one list item per name and formatted
// amount; an empty list still writes the content and list markers.
void SumsList(THTMLWriter& w, const QList<QPair<QString, double>>& sums)
{
    w.InitContent();
    w.InitList();
    for (const auto& sum : sums)
        w.AddListItem(sum.first, FormatCost(sum.second));
    w.EndOfList();
    w.EndOfContent();
}

void GridCell(THTMLWriter& w, const QString& text)
{
    // A cell whose text is empty or blanks only gets a non-breaking space, so the grid never holds
    // an empty cell.
    if (text.trimmed().isEmpty())
        w.SetGridContent("&nbsp;");
    else
        w.SetGridContent(text);
}

} // namespace

QString CostReportFileName()
{
    return QStringLiteral("costs.htm");
}

QString WriteCostReportPage(const CostReport& report, const CostSelection& selection,
                            const ReportContext& context)
{
    const QString logotype = PrepareExportsFolder(context);
    const QString path = QDir(context.exportsFolder).filePath(CostReportFileName());
    THTMLWriter w;
    w.CreateFile(path, context.Now());
    context.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Cost report"));
    WriteLogotype(w, context.exportsFolder, logotype);
    w.InitTable("90%");
    w.InitGroupTitle(Tr("Cost report"), RangeText(selection), 2);
    w.EndOfGroup();

    // The two titles are matched to the columns by the order of the SumsList calls below: supplier
    // sums first, group sums second.
    w.InitGroup(Tr("Costs per supplier"), Tr("Costs per group"), true);
    SumsList(w, report.bySupplier);
    SumsList(w, report.byGroup);
    w.EndOfGroup();

    w.InitGroup(Tr("Selected items"), Html(), false);
    w.InitContent();
    w.InitGrid("WIDTH=\"100%\"");
    w.SetGridRow();
    for (const QString& heading : {Tr("Date"), Tr("Cost"), Tr("Supplier"), Tr("Description"), Tr("Group")})
        w.SetGridHeaderContent(heading);
    w.EndGridRow();
    for (const SelectedMaintenanceItem& s : report.items) {
        w.SetGridRow();
        GridCell(w, s.item.date);
        GridCell(w, s.item.cost);
        GridCell(w, s.item.supplier);
        GridCell(w, s.item.description);
        GridCell(w, s.group);
        w.EndGridRow();
    }
    w.EndOfGrid();
    w.InitList();
    w.AddListItem(Tr("Total cost"), FormatCost(report.total));
    // The total line is always written; the count of unreadable dates appears only when at least
    // one item's date could not be read.
    if (report.unreadableDates > 0)
        w.AddListItem(Tr("Items whose date cannot be read"), QString::number(report.unreadableDates));
    w.EndOfList();
    w.EndOfContent();
    w.EndOfGroup();

    w.WriteNote(context.versionText, 2);
    w.EndOfTable();
    w.EndOfDocument();
    w.CloseFile();
    return path;
}

} // namespace pw
