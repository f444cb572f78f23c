/*
 * Implements the cost report's selection: tick lists for groups and suppliers and a date test,
 * which Counts combines with the supplier test.
 */
#include "core/maintenance/CostSelection.h"

namespace pw {

CostSelection CostSelection::AtStart(const QDate& today)
{
    CostSelection s;
    // The range is preset to one year back, but it stays unused while useAllDates is set.
    s.from = today.addMonths(-12);
    s.to = today;
    s.useAllDates = true;
    return s;
}

void CostSelection::SetGroupTicked(const QString& name, bool ticked)
{
    // Removing before adding keeps each name at most once: ticking twice leaves one entry, and
    // unticking removes every copy.
    groups.removeAll(name);
    if (ticked)
        groups << name;
}

bool CostSelection::IsSupplierTicked(const QString& name) const
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return false;
    for (const QString& s : suppliers) {
        if (s.trimmed().compare(n, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CostSelection::SetSupplierTicked(const QString& name, bool ticked)
{
    const QString n = name.trimmed();
    // Every stored spelling equal to the trimmed name without regard to case goes, and the trimmed
    // name is added once, so "ab" and " AB" never both stay.
    suppliers.removeIf([&](const QString& s) { return s.trimmed().compare(n, Qt::CaseInsensitive) == 0; });
    if (ticked && !n.isEmpty())
        suppliers << n;
}

bool CostSelection::DatePasses(const MaintenanceItem& item) const
{
    if (useAllDates)
        return true;
    const std::optional<QDate> day = item.Day();
    if (!day)
        return false;
    // For example, with only `to` valid, any readable day up to and including `to` passes.
    return (!from.isValid() || *day >= from) && (!to.isValid() || *day <= to);
}

bool CostSelection::Counts(const MaintenanceItem& item) const
{
    return IsSupplierTicked(item.supplier) && DatePasses(item);
}

} // namespace pw
