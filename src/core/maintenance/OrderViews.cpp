/*
 * Builds the order page's navigation tree from the order lines, and filters and sorts the lines a
 * node shows. Each node carries an OrderFilter of state, year, supplier and date that its lines
 * must match. Positions in the tree are counted depth-first with a parent before its children, and
 * Count, At and Find all walk that same order. After a rebuild, ReselectOrderView finds the
 * earlier node again by kind and filter. OrderLinesShown yields indexes into the lines, which
 * OrderLinesTotal sums by price.
 */
#include "core/maintenance/OrderViews.h"

#include "core/maintenance/MaintenanceItem.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace pw {

namespace {

using Kind = OrderViewNode::Kind;

QString YearOf(const OrderLine& line)
{
    // An order date that does not parse gives an empty year, which SortedDistinct drops.
    const std::optional<QDate> day = ReadMaintenanceDate(line[ordercol::OrderDate]);
    return day ? QString::number(day->year()) : QString();
}

QString DateOf(const OrderLine& line)
{
    return line[ordercol::OrderDate].trimmed();
}

QString SupplierOf(const OrderLine& line)
{
    return line[ordercol::Supplier].trimmed();
}

// Sorted by the locale without regard to case, each value once (the first spelling met), no empty one.
QStringList SortedDistinct(QStringList values)
{
    // QCollator uses the default locale here.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    values.removeAll(QString());
    // Because the sort is stable, equal values keep their input order. For example, with "acme"
    // met before "ACME", "acme" is kept.
    std::stable_sort(values.begin(), values.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList distinct;
    for (const QString& v : std::as_const(values)) {
        // Equal values lie next to each other after sorting, so comparing with the last kept value
        // is enough.
        if (distinct.isEmpty() || collator.compare(distinct.last(), v) != 0)
            distinct << v;
    }
    return distinct;
}

template <typename Pick>
QStringList Distinct(const std::vector<OrderLine>& lines, const OrderFilter& filter, Pick pick)
{
    QStringList values;
    for (const OrderLine& line : lines) {
        if (filter.Matches(line))
            values << pick(line);
    }
    return SortedDistinct(values);
}

OrderViewNode Node(Kind kind, const QString& text, const OrderFilter& filter)
{
    OrderViewNode node;
    node.kind = kind;
    node.text = text;
    node.filter = filter;
    return node;
}

// One child per order date of the lines that match the parent's conditions.
void AddDates(OrderViewNode& parent, const std::vector<OrderLine>& lines, const OrderFilter& dateFilter)
{
    // The parent's filter picks the dates, but each child's filter is dateFilter plus the date.
    // Under a supplier that is the supplier's filter; under a year it is the date alone.
    for (const QString& date : Distinct(lines, parent.filter, DateOf)) {
        OrderFilter f = dateFilter;
        f.date = date;
        parent.children.push_back(Node(Kind::Date, date, f));
    }
}

// One child per supplier of the lines that match the parent's conditions, each with its dates.
void AddSuppliers(OrderViewNode& parent, const std::vector<OrderLine>& lines)
{
    for (const QString& supplier : Distinct(lines, parent.filter, SupplierOf)) {
        // A supplier inherits the parent's conditions, such as the state of a Pending or Received
        // node.
        OrderFilter f = parent.filter;
        f.supplier = supplier;
        OrderViewNode child = Node(Kind::Supplier, supplier, f);
        AddDates(child, lines, f);
        parent.children.push_back(std::move(child));
    }
}

void Count(const std::vector<OrderViewNode>& nodes, int& count)
{
    for (const OrderViewNode& n : nodes) {
        ++count;
        Count(n.children, count);
    }
}

const OrderViewNode* At(const std::vector<OrderViewNode>& nodes, int& index)
{
    for (const OrderViewNode& n : nodes) {
        // Each node visited uses up one index. An index past the end uses them all up and yields
        // null.
        if (index-- == 0)
            return &n;
        if (const OrderViewNode* found = At(n.children, index))
            return found;
    }
    return nullptr;
}

bool Find(const std::vector<OrderViewNode>& nodes, Kind kind, const OrderFilter& filter, int& index)
{
    for (const OrderViewNode& n : nodes) {
        // The first node with the same kind and filter wins. index then holds the count of nodes
        // before it.
        if (n.kind == kind && n.filter == filter)
            return true;
        ++index;
        if (Find(n.children, kind, filter, index))
            return true;
    }
    return false;
}

} // namespace

bool OrderFilter::Matches(const OrderLine& line) const
{
    // Each condition that is set must hold. The year is compared as text, the supplier
    // case-insensitively, and the date exactly after trimming.
    if (state && OrderLineState(line) != *state)
        return false;
    if (!year.isEmpty() && YearOf(line) != year)
        return false;
    if (!supplier.isEmpty() && SupplierOf(line).compare(supplier, Qt::CaseInsensitive) != 0)
        return false;
    return date.isEmpty() || DateOf(line) == date;
}

OrderViewTree BuildOrderViewTree(const std::vector<OrderLine>& lines)
{
    OrderViewTree tree;
    // "All" is always first, and its empty filter matches every line.
    tree.push_back(Node(Kind::All, Tr("All"), {}));

    const QStringList years = Distinct(lines, {}, YearOf);
    // "By year" appears only when the lines span more than one year, and "By supplier" only with
    // more than one supplier.
    if (years.size() > 1) {
        OrderViewNode byYear = Node(Kind::ByYear, Tr("By year"), {});
        for (const QString& year : years) {
            OrderFilter f;
            f.year = year;
            OrderViewNode child = Node(Kind::Year, year, f);
            // A date under its year shows the lines of that date.
            AddDates(child, lines, {});
            byYear.children.push_back(std::move(child));
        }
        tree.push_back(std::move(byYear));
    }

    if (Distinct(lines, {}, SupplierOf).size() > 1) {
        OrderViewNode bySupplier = Node(Kind::BySupplier, Tr("By supplier"), {});
        AddSuppliers(bySupplier, lines);
        tree.push_back(std::move(bySupplier));
    }

    for (const OrderState state : {OrderState::Pending, OrderState::Received}) {
        OrderFilter f;
        f.state = state;
        // A state node appears only when at least one line is in that state.
        if (std::none_of(lines.begin(), lines.end(), [&](const OrderLine& l) { return f.Matches(l); }))
            continue;
        OrderViewNode node = state == OrderState::Pending ? Node(Kind::Pending, Tr("Pending"), f)
                                                          : Node(Kind::Received, Tr("Received"), f);
        AddSuppliers(node, lines);
        tree.push_back(std::move(node));
    }
    return tree;
}

int OrderViewNodeCount(const OrderViewTree& tree)
{
    int count = 0;
    Count(tree, count);
    return count;
}

const OrderViewNode* OrderViewNodeAt(const OrderViewTree& tree, int index)
{
    if (index < 0)
        return nullptr;
    return At(tree, index);
}

int OrderViewNodeIndex(const OrderViewTree& tree, OrderViewNode::Kind kind, const OrderFilter& filter)
{
    int index = 0;
    return Find(tree, kind, filter, index) ? index : -1;
}

int ReselectOrderView(const OrderViewTree& tree, const OrderViewNode* remembered)
{
    if (!remembered)
        return 0;
    // When the remembered node is gone, 0 selects "All".
    return std::max(0, OrderViewNodeIndex(tree, remembered->kind, remembered->filter));
}

OrderSort ClickOrderSort(const OrderSort& sort, int column)
{
    // Clicking the sorted column flips its direction, and another column starts ascending. For
    // example, {2, ascending} clicked on 2 gives {2, descending}, and clicked on 5 gives {5,
    // ascending}.
    if (column < 0 || column >= kOrderFieldCount)
        return sort;
    if (sort.column == column)
        return {column, !sort.ascending};
    return {column, true};
}

std::vector<int> OrderLinesShown(const std::vector<OrderLine>& lines, const OrderFilter& filter,
                                 const OrderSort& sort)
{
    std::vector<int> shown;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (filter.Matches(lines[i]))
            shown.push_back(static_cast<int>(i));
    }
    // An out-of-range sort column keeps file order. The stable sort keeps file order among equal
    // cells.
    if (sort.column >= 0 && sort.column < kOrderFieldCount) {
        const auto column = static_cast<size_t>(sort.column);
        std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
            return CompareCellTexts(lines[static_cast<size_t>(a)][column],
                                    lines[static_cast<size_t>(b)][column], !sort.ascending) < 0;
        });
    }
    return shown;
}

double OrderLinesTotal(const std::vector<OrderLine>& lines, const std::vector<int>& shown)
{
    double total = 0.0;
    for (const int i : shown) {
        // Indexes outside the lines are ignored, and a price that does not parse counts 0.
        if (i >= 0 && i < static_cast<int>(lines.size()))
            total += OrderLinePrice(lines[static_cast<size_t>(i)]).value_or(0.0);
    }
    return total;
}

QString OrderTotalText(double total)
{
    // The total is shown with two decimals, for example 12.5 as "12.50".
    return Tr("Total cost") + QStringLiteral(": ") + FormatFixed(total, 2);
}

} // namespace pw
