// What the cost report counts: the ticked groups, the ticked suppliers and the date range (or every
// date), and the rule that decides whether one maintenance item counts.
#pragma once

#include "core/maintenance/MaintenanceItem.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pw {

struct CostSelection {
    QStringList groups;    // ticked group names, exact
    QStringList suppliers; // ticked supplier names; an item's supplier matches without regard to case
    bool useAllDates = true;
    // Whole days, both included. An invalid day leaves that end of the range open.
    QDate from;
    QDate to;

    // The report at start: one year back to today, every date, nothing ticked.
    static CostSelection AtStart(const QDate& today);

    bool IsGroupTicked(const QString& name) const { return groups.contains(name); }
    void SetGroupTicked(const QString& name, bool ticked);
    bool IsSupplierTicked(const QString& name) const;
    void SetSupplierTicked(const QString& name, bool ticked);

    // Whether the item's date passes: always with every date; otherwise only a readable date within
    // the range, so an item whose date cannot be read never lands in a range by accident.
    bool DatePasses(const MaintenanceItem& item) const;
    // The item counts when its supplier is ticked (so an item without supplier never counts) and its
    // date passes. The group's tick is the caller's business: group totals ignore it.
    bool Counts(const MaintenanceItem& item) const;
};

} // namespace pw
