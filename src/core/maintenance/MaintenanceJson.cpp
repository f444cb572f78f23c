/*
 * Turns the part status store and the supplier list into the output of the parts and suppliers
 * commands. QueriedGroups resolves the query's group name to store indices, Wanted filters rows by
 * the optional status, and PartsJson and PartsText walk the same groups and rows, one into nested
 * JSON objects and the other into tab-separated lines. The supplier functions do the same for the
 * supplier list, with no filter.
 */
#include "core/maintenance/MaintenanceJson.h"

#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/SupplierList.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace pw {

namespace {

// "yyyy-mm-dd hh.mm" (or the date alone) as ISO 8601; null for "<never>" or anything else.
QJsonValue IsoLastUpdated(const QString& text)
{
    // Captures the first non-blank token as the date, then optionally one or two hour digits, "."
    // or ":", and two minute digits; e.g. "<date> 7.05" gives hours 7 and minutes 5.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\S+)(?:\\s+(\\d{1,2})[.:](\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    double day = 0;
    if (!m.hasMatch() || !ParseDateText(m.captured(1), &day))
        return QJsonValue::Null;
    const int hours = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int minutes = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // Out-of-range times give null rather than rolling into the next day.
    if (hours > 23 || minutes > 59)
        return QJsonValue::Null;
    // The time is added as a fraction of a day: 7.05 adds (7 * 60 + 5) / 1440 = 425 / 1440, about
    // 0.295.
    return FormatIsoDateTime(day + (hours * 60 + minutes) / 1440.0);
}

std::vector<int> QueriedGroups(const PartStatusStore& store, const PartsQuery& query)
{
    std::vector<int> groups;
    // An empty group name selects every group, in store order.
    if (query.group.isEmpty()) {
        for (int i = 0; i < store.GroupCount(); ++i)
            groups.push_back(i);
        return groups;
    }
    const int index = store.GetPartStatusIndexForGroup(query.group);
    // An unknown group name is an error rather than an empty output.
    if (index < 0)
        throw PwError(Fmt(Tr("There is no group %s."), {query.group}));
    groups.push_back(index);
    return groups;
}

bool Wanted(const PartRow& row, bool stock, const PartsQuery& query)
{
    // Without a status filter every row passes; otherwise the row's status, computed with its
    // group's stock flag, must equal the filter.
    return !query.status || ComputePartStatus(row, stock) == *query.status;
}

const std::array<int, 10>& TextColumns()
{
    using namespace partcol;
    // The titles line and each row's cells both follow this order, so the columns line up.
    static const std::array<int, 10> columns{Status,
                                             Name,
                                             PartNo,
                                             Qty,
                                             HoursLeft,
                                             MileageLeft,
                                             StartsLeft,
                                             HoursUntilInspection,
                                             MileageUntilInspection,
                                             StartsUntilInspection};
    return columns;
}

} // namespace

PartStatus ParsePartStatusFilter(const QString& word)
{
    if (const std::optional<PartStatus> status = PartStatusFromKey(word))
        return *status;
    throw PwError(
        Fmt(Tr("Unknown status %s: use replace, inspect, ok, empty, too-few or inactive."), {word}));
}

QJsonObject PartsJson(const PartStatusStore& store, const PartsQuery& query)
{
    QJsonArray groups;
    for (int index : QueriedGroups(store, query)) {
        const PartGroup& g = store.Group(index);
        QJsonArray parts;
        for (const PartRow& row : g.parts) {
            if (!Wanted(row, g.stock, query))
                continue;
            QJsonObject fields;
            for (int c = 0; c < kPartFieldCount; ++c)
                fields.insert(PartColumnKey(c), row[static_cast<size_t>(c)].trimmed());
            parts.append(
                QJsonObject{{QStringLiteral("status"), PartStatusKey(ComputePartStatus(row, g.stock))},
                            {QStringLiteral("fields"), fields}});
        }
        groups.append(QJsonObject{{QStringLiteral("name"), g.name},
                                  {QStringLiteral("stock"), g.stock},
                                  {QStringLiteral("last_updated"), IsoLastUpdated(g.lastUpdated)},
                                  {QStringLiteral("parts"), parts}});
    }
    return QJsonObject{{QStringLiteral("groups"), groups}, {QStringLiteral("read_only"), store.IsReadOnly()}};
}

QStringList PartsText(const PartStatusStore& store, const PartsQuery& query)
{
    QStringList lines;
    QStringList titles;
    for (int c : TextColumns())
        titles << PartColumnTitle(c);
    for (int index : QueriedGroups(store, query)) {
        const PartGroup& g = store.Group(index);
        // A blank line goes only between groups, never before the first.
        if (!lines.isEmpty())
            lines << QString();
        lines << g.name;
        if (g.stock)
            lines << Tr("Stock group");
        // The raw stored text is printed here, unlike the ISO form of the JSON output.
        lines << Tr("Group last updated") + QLatin1Char(' ') + g.lastUpdated;
        lines << titles.join(QLatin1Char('\t'));
        for (const PartRow& row : g.parts) {
            if (!Wanted(row, g.stock, query))
                continue;
            QStringList cells;
            for (int c : TextColumns())
                cells << row[static_cast<size_t>(c)].trimmed();
            lines << cells.join(QLatin1Char('\t'));
        }
    }
    return lines;
}

QJsonObject SuppliersJson(const SupplierList& suppliers)
{
    QJsonArray list;
    for (const Supplier& s : suppliers.Suppliers()) {
        QJsonObject fields;
        for (int c = 0; c < kSupplierFieldCount; ++c)
            fields.insert(SupplierColumnKey(c), s[static_cast<size_t>(c)]);
        list.append(fields);
    }
    return QJsonObject{{QStringLiteral("suppliers"), list}};
}

QStringList SuppliersText(const SupplierList& suppliers)
{
    QStringList titles;
    for (int c = 0; c < kSupplierFieldCount; ++c)
        titles << SupplierColumnTitle(c);
    QStringList lines{titles.join(QLatin1Char('\t'))};
    for (const Supplier& s : suppliers.Suppliers())
        lines << QStringList(s.begin(), s.end()).join(QLatin1Char('\t'));
    return lines;
}

} // namespace pw
