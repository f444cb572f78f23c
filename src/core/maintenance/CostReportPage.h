// The cost report as an HTML page in the exports folder, in the look of every other report: the date
// range, the costs per supplier and per group, the selected items and the total.
#pragma once

#include <QString>

namespace pw {

struct CostReport;
struct CostSelection;
struct ReportContext;

// "costs.htm"
QString CostReportFileName();

// Writes the page whole into the context's exports folder (made when missing) and returns its path.
// Raises PwError when the folder or the page cannot be written; an older page then stays.
QString WriteCostReportPage(const CostReport& report, const CostSelection& selection,
                            const ReportContext& context);

} // namespace pw
