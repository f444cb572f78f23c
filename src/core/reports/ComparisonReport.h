// The comparison report "compared.htm": the compared sessions side by side as the "Compared" page
// shows them, each column headed by a link to its session's page.
#pragma once

#include <QString>

namespace pw {

struct ComparisonTable;
struct ReportContext;

// Writes "compared.htm" into the exports folder and returns its path. Raises PwError "First select two
// or more events to compare!" when there is no comparison, and PwError when the page cannot be written.
QString ExportComparison(const ComparisonTable& table, const ReportContext& context);

} // namespace pw
