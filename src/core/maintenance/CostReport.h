// The cost report of the maintenance log: the items that count for a selection with their total and
// the sums per supplier and per group, the costs per month for a chart, and the forms the command
// line prints ("pacewright costs", as text or as one JSON object).
#pragma once

#include "core/maintenance/CostSelection.h"
#include "core/maintenance/MaintenanceItem.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class MaintenanceLog;

struct SelectedMaintenanceItem {
    MaintenanceItem item;
    QString group;
};

struct CostReport {
    // The counting items of the ticked groups, newest first ("Selected items").
    std::vector<SelectedMaintenanceItem> items;
    double total = 0.0;
    // Every ticked supplier (the known spelling, in the order the suppliers became known) and every
    // ticked group (in page order) with the costs counted for it, 0 when nothing counted.
    QList<QPair<QString, double>> bySupplier;
    QList<QPair<QString, double>> byGroup;
    // Items of the ticked groups and suppliers whose date cannot be read: counted with every date,
    // left out of a date range.
    int unreadableDates = 0;
};

CostReport ComputeCostReport(const MaintenanceLog& log, const CostSelection& selection);

// An amount as the report shows it: the general number form, with the locale's decimal separator and
// at most 15 significant digits, so that sums of cents show no binary noise.
QString FormatCost(double amount);

// The costs per month of every ticked group, for a stacked chart. Months run from the first to the
// last month with a counted item of a readable date, none left out between.
struct MonthlyCosts {
    QList<QDate> months;                      // the first day of each month
    QStringList groups;                       // the ticked groups, in page order
    std::vector<std::vector<double>> amounts; // [group][month]
    double undated = 0.0;                     // counted costs of items whose date cannot be read: in no month
};
MonthlyCosts ComputeMonthlyCosts(const MaintenanceLog& log, const CostSelection& selection);

// The selection of "pacewright costs": every group; the named suppliers (matched without regard to
// case) or, when none is named, every known supplier; every date unless a first or last day is
// given ("yyyy-mm-dd", either end may stay open). Raises PwError for a day that cannot be read.
CostSelection CostsCommandSelection(const MaintenanceLog& log, const QString& fromText, const QString& toText,
                                    const QStringList& suppliers);

// {"total", "by_supplier": {name: amount}, "by_group": {name: amount}, "items": [{"date" (ISO 8601,
// null when unreadable), "cost" (null when no number), "supplier", "description", "group"}],
// "unreadable_dates": count}.
QJsonObject CostsJson(const CostReport& report);
// The selected items in columns, the sums per supplier and group, and the total.
QString CostsText(const CostReport& report);

} // namespace pw
