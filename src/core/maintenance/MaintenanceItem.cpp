/*
 * Converts maintenance items to and from their field lists, reads their date and cost, and sorts a
 * group's items by date text while reporting where each item came from.
 */
#include "core/maintenance/MaintenanceItem.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"

#include <algorithm>
#include <numeric>

namespace pw {

namespace {

QString Field(const QStringList& fields, int i)
{
    const QString f = fields.value(i);
    // A missing index yields an empty string through value(); a field of blanks only reads as
    // empty, while other text is kept untrimmed.
    return f.trimmed().isEmpty() ? QString() : f;
}

} // namespace

QStringList MaintenanceItem::Fields() const
{
    return {date, cost, supplier, description};
}

MaintenanceItem MaintenanceItem::FromFields(const QStringList& fields)
{
    return {Field(fields, 0), Field(fields, 1), Field(fields, 2), Field(fields, 3)};
}

std::optional<QDate> MaintenanceItem::Day() const
{
    return ReadMaintenanceDate(date);
}

std::optional<double> MaintenanceItem::Amount() const
{
    return TryTextToFloat(cost);
}

QString MaintenanceDateText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDate> ReadMaintenanceDate(const QString& text)
{
    double value = 0;
    if (!ParseDateText(text, &value))
        return std::nullopt;
    return ValueToDateTime(value).date();
}

std::vector<int> SortMaintenanceItems(std::vector<MaintenanceItem>& items)
{
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices instead of items keeps the old positions for the returned map, and
    // stable_sort keeps items of equal dates in their old order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareCellTexts(items[static_cast<size_t>(a)].date, items[static_cast<size_t>(b)].date,
                                true) < 0;
    });
    std::vector<MaintenanceItem> sorted;
    sorted.reserve(items.size());
    // order[i] is the old index of the new item i: for three items where only the last moves to
    // the front, order is {2, 0, 1}.
    for (const int from : order)
        sorted.push_back(std::move(items[static_cast<size_t>(from)]));
    items = std::move(sorted);
    return order;
}

} // namespace pw
