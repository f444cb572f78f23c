/*
 * Builds the maintenance log's cost figures for a selection and prints them. ComputeCostReport
 * first lists every supplier and group entry in its final order with a sum of 0, then adds each
 * counted item's amount through AddTo, which only adds to entries that already exist.
 * KnownSpelling maps supplier names onto the log's known spelling without regard to case, so
 * spellings that differ only in case sum together. ComputeMonthlyCosts spreads the counted amounts
 * over a continuous range of months. CostsCommandSelection builds the command's selection, and
 * CostsJson and CostsText give the report as JSON or as columns of text.
 */
#include "core/maintenance/CostReport.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TextColumns.h"
#include "core/foundation/Translate.h"
#include "core/maintenance/MaintenanceLog.h"

#include <QJsonArray>
#include <QLocale>
#include <algorithm>

namespace pw {

namespace {

// The spelling under which a supplier's costs are summed: the known one, whatever the item's case.
QString KnownSpelling(const QStringList& known, const QString& name)
{
    // The input is trimmed but the known names are not; for example, " ABC " matches a known "abc"
    // and returns "abc", and a name with no match comes back trimmed.
    const QString n = name.trimmed();
    for (const QString& k : known) {
        if (k.compare(n, Qt::CaseInsensitive) == 0)
            return k;
    }
    return n;
}

// Sums carry binary noise (0.1 + 0.2); files and scripts get the shortest exact form instead.
double CleanAmount(double amount)
{
    // The amount goes through its shortest text form and back, so 0.1 + 0.2 gives 0.3 rather than
    // 0.30000000000000004.
    return FormatFullPrecision(amount).toDouble();
}

// Adds the amount to the first entry with this key; an amount whose key has no entry is dropped,
// which is why the entries must exist beforehand.
void AddTo(QList<QPair<QString, double>>& sums, const QString& key, double amount)
{
    for (auto& sum : sums) {
        if (sum.first == key) {
            sum.second += amount;
            return;
        }
    }
}

// A JSON object keeps its keys sorted, so the order of the list is not kept here.
QJsonObject SumsObject(const QList<QPair<QString, double>>& sums)
{
    QJsonObject o;
    for (const auto& sum : sums)
        o.insert(sum.first, CleanAmount(sum.second));
    return o;
}

QDate ReadCommandDay(const QString& text)
{
    // A blank text gives an invalid date, which leaves that end of the range open.
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<QDate> day = ReadMaintenanceDate(text);
    if (!day)
        throw PwError(Fmt(Tr("'%s' is not a valid date"), {text}));
    return *day;
}

} // namespace

CostReport ComputeCostReport(const MaintenanceLog& log, const CostSelection& selection)
{
    CostReport report;
    // Known suppliers come first, in the log's order. Ticked names that match none of them (the
    // none_of check catches names matched only by case) follow in selection order, and an empty
    // name is skipped.
    for (const QString& known : log.KnownSuppliers()) {
        if (selection.IsSupplierTicked(known))
            report.bySupplier.append({known, 0.0});
    }
    for (const QString& ticked : selection.suppliers) {
        const QString name = KnownSpelling(log.KnownSuppliers(), ticked);
        if (!name.isEmpty() && std::none_of(report.bySupplier.cbegin(), report.bySupplier.cend(),
                                            [&](const auto& s) { return s.first == name; }))
            report.bySupplier.append({name, 0.0});
    }
    for (const MaintenanceGroup& group : log.Groups()) {
        if (!selection.IsGroupTicked(group.name))
            continue;
        // The group gets an entry even when none of its items count, and it then shows 0.
        report.byGroup.append({group.name, 0.0});
        for (const MaintenanceItem& item : group.items) {
            if (!selection.IsSupplierTicked(item.supplier))
                continue;
            // This is counted before the date filter, so the count includes items that a date
            // range then leaves out.
            if (!item.Day())
                ++report.unreadableDates;
            if (!selection.DatePasses(item))
                continue;
            report.items.push_back({item, group.name});
            // An item with no readable amount is still listed but adds nothing.
            const double amount = item.Amount().value_or(0.0);
            report.total += amount;
            AddTo(report.bySupplier, KnownSpelling(log.KnownSuppliers(), item.supplier), amount);
            AddTo(report.byGroup, group.name, amount);
        }
    }
    // The sort is stable, so items with equal dates keep their log order: by group, then by item.
    std::stable_sort(report.items.begin(), report.items.end(),
                     [](const SelectedMaintenanceItem& a, const SelectedMaintenanceItem& b) {
                         return CompareCellTexts(a.item.date, b.item.date, true) < 0;
                     });
    return report;
}

QString FormatCost(double amount)
{
    QString text = FormatFullPrecision(amount);
    // In a locale with a decimal comma, 12.5 shows as "12,5".
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

MonthlyCosts ComputeMonthlyCosts(const MaintenanceLog& log, const CostSelection& selection)
{
    MonthlyCosts costs;
    struct Entry {
        int group;
        QDate month;
        double amount;
    };
    std::vector<Entry> entries;
    QDate first, last;
    for (const MaintenanceGroup& group : log.Groups()) {
        if (!selection.IsGroupTicked(group.name))
            continue;
        // The group's row index is recorded with each entry, because the grid can be sized only
        // once the range of months is known.
        const int g = static_cast<int>(costs.groups.size());
        costs.groups << group.name;
        for (const MaintenanceItem& item : group.items) {
            if (!selection.Counts(item))
                continue;
            const double amount = item.Amount().value_or(0.0);
            const std::optional<QDate> day = item.Day();
            // An item with no readable day adds to the undated total and falls in no month.
            if (!day) {
                costs.undated += amount;
                continue;
            }
            // Each day is cut to the first of its month so that months can be compared and stepped
            // through.
            const QDate month(day->year(), day->month(), 1);
            entries.push_back({g, month, amount});
            if (!first.isValid() || month < first)
                first = month;
            if (!last.isValid() || month > last)
                last = month;
        }
    }
    if (first.isValid()) {
        // For example, months from November of one year to February of the next give four months,
        // including those with no cost.
        for (QDate m = first; m <= last; m = m.addMonths(1))
            costs.months << m;
    }
    // The grid is filled with zeros; when no item has a date there are no months, and each group's
    // row is empty.
    costs.amounts.assign(static_cast<size_t>(costs.groups.size()),
                         std::vector<double>(static_cast<size_t>(costs.months.size()), 0.0));
    for (const Entry& e : entries) {
        // The column is the month distance from the first month: February of the next year after
        // November gives 12 + 2 - 11 = 3, the fourth column.
        const int m = (e.month.year() - first.year()) * 12 + e.month.month() - first.month();
        costs.amounts[static_cast<size_t>(e.group)][static_cast<size_t>(m)] += e.amount;
    }
    return costs;
}

CostSelection CostsCommandSelection(const MaintenanceLog& log, const QString& fromText, const QString& toText,
                                    const QStringList& suppliers)
{
    CostSelection selection;
    selection.from = ReadCommandDay(fromText);
    selection.to = ReadCommandDay(toText);
    // Only two blank ends select every date; when just one end is given, the other stays open.
    selection.useAllDates = !selection.from.isValid() && !selection.to.isValid();
    selection.groups = log.GroupNames();
    // Each name is stored in its known spelling, and a name the log does not know is kept as
    // given, trimmed.
    for (const QString& name : suppliers.isEmpty() ? log.KnownSuppliers() : suppliers)
        selection.SetSupplierTicked(KnownSpelling(log.KnownSuppliers(), name), true);
    return selection;
}

QJsonObject CostsJson(const CostReport& report)
{
    QJsonArray items;
    for (const SelectedMaintenanceItem& s : report.items) {
        const std::optional<QDate> day = s.item.Day();
        const std::optional<double> cost = s.item.Amount();
        // Each item's cost is written unrounded, while the sums go through CleanAmount.
        items.append(QJsonObject{
            {QStringLiteral("date"), day ? QJsonValue(day->toString(Qt::ISODate)) : QJsonValue()},
            {QStringLiteral("cost"), cost ? QJsonValue(*cost) : QJsonValue()},
            {QStringLiteral("supplier"), s.item.supplier},
            {QStringLiteral("description"), s.item.description},
            {QStringLiteral("group"), s.group},
        });
    }
    return QJsonObject{
        {QStringLiteral("total"), CleanAmount(report.total)},
        {QStringLiteral("by_supplier"), SumsObject(report.bySupplier)},
        {QStringLiteral("by_group"), SumsObject(report.byGroup)},
        {QStringLiteral("items"), items},
        {QStringLiteral("unreadable_dates"), report.unreadableDates},
    };
}

QString CostsText(const CostReport& report)
{
    std::vector<QStringList> rows{{Tr("Date"), Tr("Cost"), Tr("Supplier"), Tr("Group"), Tr("Description")}};
    for (const SelectedMaintenanceItem& s : report.items)
        rows.push_back({s.item.date, s.item.cost, s.item.supplier, s.group, s.item.description});
    QString out = TextColumns(rows);
    // Each sum adds a blank line, its heading and the names indented by two spaces to the output.
    const auto sums = [&](const QString& heading, const QList<QPair<QString, double>>& list) {
        std::vector<QStringList> lines;
        for (const auto& sum : list)
            lines.push_back({QStringLiteral("  ") + sum.first, FormatCost(sum.second)});
        out += QLatin1Char('\n') + heading + QLatin1Char('\n') + TextColumns(lines);
    };
    sums(Tr("Costs per supplier"), report.bySupplier);
    sums(Tr("Costs per group"), report.byGroup);
    out += QLatin1Char('\n') + Tr("Total cost") + QStringLiteral(": ") + FormatCost(report.total) +
           QLatin1Char('\n');
    // This line appears only when there is at least one unreadable date.
    if (report.unreadableDates > 0)
        out += Fmt(Tr("Items whose date cannot be read: %d"), {QString::number(report.unreadableDates)}) +
               QLatin1Char('\n');
    return out;
}

} // namespace pw
