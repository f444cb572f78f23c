/*
 * Writes a vehicle setup as one HTML page. For each category in page order it asks
 * BuildSetupReportSection for a section, and it writes that section only when the section is
 * filled. Each section's cells become one writer table cell, and the lists in a cell become writer
 * list calls. When the context asks for part-setup names, the page opens with a "Part setups"
 * group. That group links each named part setup to an anchor, which WriteSection writes under the
 * same rule of a selected part-setup name. ExportSetup and ExportSetupOfFile only decide the
 * output path and the logotype copy, then hand over to WriteSetupReport.
 */
#include "core/reports/SetupReport.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportSetupReader.h"
#include "core/setups/SetupStore.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace pw {

namespace {

using Item = SetupReportItem;
using List = SetupReportList;
using Cell = SetupReportCell;
using Section = SetupReportSection;

// One entry per category, reached through CategoryIndex, so kSectionInfos must stay in category
// order; partCaption is untranslated source text that callers pass through Tr.
struct SectionInfo {
    const char* anchor;
    const char* partCaption;
};

// In category order.
constexpr SectionInfo kSectionInfos[kSetupCategoryCount] = {
    {"tiresetup", PW_TR_NOOP("Tire setup")},
    {"suspensionsetup", PW_TR_NOOP("Suspension setup")},
    {"aerodynamicssetup", PW_TR_NOOP("Aerodynamics setup")},
    {"enginesetup", PW_TR_NOOP("Engine setup")},
    {"gearingsetup", PW_TR_NOOP("Gearing setup")},
    {"jettingsetup", PW_TR_NOOP("Jetting setup")},
    {"weightdistrsetup", PW_TR_NOOP("Weight distr setup")},
    {"generalsetup", PW_TR_NOOP("General setup")},
};

// The order of the sections on the page, and of the rows of the "Part setups" group.
constexpr SetupCategoryId kSectionOrder[] = {SetupCategoryId::General,      SetupCategoryId::Jetting,
                                             SetupCategoryId::Gearing,      SetupCategoryId::Engine,
                                             SetupCategoryId::Suspension,   SetupCategoryId::WeightDistr,
                                             SetupCategoryId::Aerodynamics, SetupCategoryId::Tires};
// The order WritePartSetups lists the part-setup rows in, tires first; it is independent of
// kSectionOrder, which decides the order of the sections further down the page.
constexpr SetupCategoryId kPartSetupOrder[] = {SetupCategoryId::Tires,       SetupCategoryId::Suspension,
                                               SetupCategoryId::WeightDistr, SetupCategoryId::Aerodynamics,
                                               SetupCategoryId::Engine,      SetupCategoryId::Gearing,
                                               SetupCategoryId::Jetting,     SetupCategoryId::General};

// Every item becomes exactly one writer call between InitList and EndOfList, so the list markup
// stays balanced even when the list is empty.
void WriteList(THTMLWriter& w, const List& list)
{
    w.InitList();
    for (const Item& item : list) {
        switch (item.kind) {
        case Item::Kind::Values:
            w.AddListItems(item.caption, item.cells);
            break;
        case Item::Kind::Headers:
            w.AddListHeaders(item.caption, item.cells);
            break;
        case Item::Kind::Separator:
            w.AddListItemSeparator(item.caption);
            break;
        case Item::Kind::Gear:
            // Gear cells come in the order ListBuilder::Gear stores them: symbol, speed, ratio,
            // output, input; value() yields an empty Html for any index that is missing.
            w.AddListItemGear(item.caption, item.cells.value(0), item.cells.value(1), item.cells.value(2),
                              item.cells.value(3), item.cells.value(4));
            break;
        }
    }
    w.EndOfList();
}

// The anchor is written only when the category has a selected part-setup name, which is the
// condition under which WritePartSetups links to it.
void WriteSection(THTMLWriter& w, const Section& s, const SetupCategory& category)
{
    if (!category.SelectedName().isEmpty())
        w.InitGroupAnchor(s.h1, s.h2, SetupSectionAnchor(category.Id()));
    else
        w.InitGroup(s.h1, s.h2, true);
    for (const Cell& cell : s.cells) {
        w.InitContent();
        for (const List& list : cell.lists)
            WriteList(w, list);
        // A cell with neither lists nor text still gets a non-breaking space, so its table cell is
        // not left without content.
        if (cell.lists.empty() && !cell.text)
            w.WriteTag("&nbsp;");
        // A text cell always ends in a small spacer, even when its text is empty and nothing else
        // is written.
        if (cell.text) {
            if (!cell.text->IsEmpty())
                w.WriteText(*cell.text);
            w.WriteTag("<FONT SIZE=\"1\">&nbsp;</FONT>");
        }
        w.EndOfContent();
    }
    w.EndOfGroup();
}

// The title group holds only its heading and is closed at once. The "Part setups" group follows
// only when at least one category passes ListsPartSetup, and each of its rows links the selected
// name to its section's anchor.
void WritePartSetups(THTMLWriter& w, const SetupStore& setup, const QString& sessionName)
{
    w.InitGroupTitle(Tr("Setup:") + QLatin1Char(' ') + sessionName, Html(), 2);
    w.EndOfGroup();
    std::vector<SetupCategoryId> listed;
    for (const SetupCategoryId id : kPartSetupOrder) {
        if (ListsPartSetup(setup, id))
            listed.push_back(id);
    }
    if (listed.empty())
        return;
    w.InitGroup(Tr("Part setups"), Html(), false);
    w.InitContent();
    w.InitList();
    for (const SetupCategoryId id : listed)
        w.AddListItem(Tr(PartSetupCaption(id)),
                      w.CreateLink(setup.Category(id).SelectedName(), Href::Anchor(SetupSectionAnchor(id))));
    w.EndOfList();
    w.EndOfContent();
    w.EndOfGroup();
}

} // namespace

QString SetupSectionAnchor(SetupCategoryId id)
{
    return QString::fromLatin1(kSectionInfos[CategoryIndex(id)].anchor);
}

const char* PartSetupCaption(SetupCategoryId id)
{
    return kSectionInfos[CategoryIndex(id)].partCaption;
}

bool ListsPartSetup(const SetupStore& setup, SetupCategoryId id)
{
    // Both conditions must hold: a category the vehicle hides is never linked, even when it still
    // carries a name.
    return ShowsCategory(id, setup.Environment().vehicle) && !setup.Category(id).SelectedName().isEmpty();
}

QString SetupReportFileName(const QString& baseName)
{
    // Folded like the session's page, so that the link between the two always fits.
    return QStringLiteral("setup_") + SanitizePathComponent(SafeFileName(baseName)) + QStringLiteral(".htm");
}

// The writer calls must run in this order: file, style, document, logotype, table, then the
// sections, note and closing calls. The file is closed only after the last write.
void WriteSetupReport(const SetupStore& setup, const QString& sessionName, const QString& outputPath,
                      const ReportContext& context, const QString& logotype, const SetupReportView& view)
{
    THTMLWriter w;
    w.CreateFile(outputPath, context.Now());
    context.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Setup") + QStringLiteral(": ") + sessionName);
    WriteLogotype(w, QFileInfo(outputPath).absolutePath(), logotype);
    w.InitTable("90%");
    if (context.exportPartSetupNames)
        WritePartSetups(w, setup, sessionName);
    for (const SetupCategoryId id : kSectionOrder) {
        // A nullopt section, or one that is not Filled, leaves no group at all, so categories that
        // hold nothing vanish from the page.
        const std::optional<Section> section = BuildSetupReportSection(setup, id, context.units, view);
        if (section && section->Filled())
            WriteSection(w, *section, setup.Category(id));
    }
    w.WriteNote(context.versionText, 2);
    w.EndOfTable();
    w.EndOfDocument();
    w.CloseFile();
}

QString ExportSetup(const SetupStore& setup, const QString& sessionFilePath, const ReportContext& context,
                    const SetupReportView& view)
{
    // PrepareExportsFolder gets the exports folder and the logotype copy ready; the name it
    // returns is what WriteSetupReport writes as the page's logotype.
    const QString logotype = PrepareExportsFolder(context);
    const QString baseName = SessionBaseName(sessionFilePath);
    const QString path = QDir(context.exportsFolder).filePath(SetupReportFileName(baseName));
    WriteSetupReport(setup, baseName, path, context, logotype, view);
    return path;
}

QString ExportSetupOfFile(const QString& file, const QString& outputPath, const ReportContext& context)
{
    ReportSetupReader reader(context);
    reader.ReadFile(file);
    const QString baseName = QFileInfo(file).completeBaseName();
    // Without an output path, the page goes into the exports folder under the name ExportSetup
    // derives from the file path.
    if (outputPath.isEmpty())
        return ExportSetup(reader.Setup(), file, context);
    // The logotype goes beside the page that shows it.
    ReportContext beside = context;
    // Only this copy of the context points at the output's folder, so the logotype is copied
    // beside the page while the caller's context keeps its own exports folder.
    beside.exportsFolder = QFileInfo(outputPath).absolutePath();
    const QString logotype = PrepareExportsFolder(beside);
    const QString path = QFileInfo(outputPath).absoluteFilePath();
    WriteSetupReport(reader.Setup(), baseName, path, beside, logotype);
    return path;
}

} // namespace pw
