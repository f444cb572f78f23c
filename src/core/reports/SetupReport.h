// The setup report: the whole vehicle setup as one page, laid out like the setup pages (general,
// jetting, gearing, engine, suspension, weight distribution, aerodynamics, tires), each category only
// when it holds something (see SetupReportSections), with an anchor where the category came from a
// named part setup. Built from the setup model and the pages' caption tables, never from widgets, so
// it also runs without a window.
#pragma once

#include "core/reports/SetupReportSections.h"
#include "core/setups/SetupCategories.h"

#include <QString>
#include <optional>

namespace pw {

class SetupStore;
struct ReportContext;

// The anchor of a category's section ("tiresetup") and the caption of its row in the part-setup lists
// of the setup and session reports ("Tire setup", English source text).
QString SetupSectionAnchor(SetupCategoryId id);
const char* PartSetupCaption(SetupCategoryId id);

// Whether the part-setup lists name the category: the vehicle shows it and it has a selected part-setup
// name.
bool ListsPartSetup(const SetupStore& setup, SetupCategoryId id);

// "setup_" + safe name + ".htm".
QString SetupReportFileName(const QString& baseName);

// Writes the report of `setup` to outputPath. `sessionName` names the page; `logotype` is the file
// name of the logotype copy beside the report ("" for none). Raises PwError when the file cannot be
// written.
void WriteSetupReport(const SetupStore& setup, const QString& sessionName, const QString& outputPath,
                      const ReportContext& context, const QString& logotype,
                      const SetupReportView& view = {});

// The export of the setup of a session: the exports folder and the logotype copy made ready, then the
// page "setup_" + safe name + ".htm" there. sessionFilePath names the session ("untitled" while that file
// does not exist; the path itself is left alone). Returns the page's path.
QString ExportSetup(const SetupStore& setup, const QString& sessionFilePath, const ReportContext& context,
                    const SetupReportView& view = {});

// The setup page of a session (".ses") or setup file (".set", a whole or a part setup) read without a
// window (see ReportSetupReader): written to outputPath, or when that is empty into the exports folder
// under the name ExportSetup gives. The logotype is copied beside the page. Returns the page's path.
// Raises PwError when the file cannot be read, holds no setup, or the page cannot be written.
QString ExportSetupOfFile(const QString& file, const QString& outputPath, const ReportContext& context);

} // namespace pw
