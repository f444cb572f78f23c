// The views of the order list: the tree of entries beside the list (all lines, by year, by supplier,
// pending, received) and the conditions each entry puts on the lines, the lines an entry shows in the
// order of the clicked column, and their total cost.
#pragma once

#include "core/maintenance/OrderLine.h"

#include <QString>
#include <optional>
#include <vector>

namespace pw {

// The conditions of a tree entry; an empty text is no condition. A line matches when it meets all.
struct OrderFilter {
    std::optional<OrderState> state; // Pending or Received
    QString year;                    // of the order date
    QString supplier;                // without regard to case, as the tree lists each supplier once
    QString date;                    // the order date's text

    bool Matches(const OrderLine& line) const;
    friend bool operator==(const OrderFilter&, const OrderFilter&) = default;
};

struct OrderViewNode {
    enum class Kind { All, ByYear, BySupplier, Pending, Received, Year, Supplier, Date };
    Kind kind = Kind::All;
    QString text; // as shown: the translated heading, a year, a supplier or a date
    OrderFilter filter;
    std::vector<OrderViewNode> children;
};
// The top-level entries in their order.
using OrderViewTree = std::vector<OrderViewNode>;

// "All"; "By year" when the order dates fall in more than one year (each year with its dates);
// "By supplier" when more than one supplier is named (each with its order dates); "Pending" and
// "Received" when a line is so (each with the suppliers of those lines and their dates). Every list
// is sorted by the locale without regard to case and names each value once. A date that cannot be
// read belongs to no year.
OrderViewTree BuildOrderViewTree(const std::vector<OrderLine>& lines);

// Entries are numbered from 0 in the order the tree shows them expanded (an entry before its
// children), the number the file keeps for the entry last selected.
int OrderViewNodeCount(const OrderViewTree& tree);
const OrderViewNode* OrderViewNodeAt(const OrderViewTree& tree, int index);
// The number of the entry of that kind and those conditions, -1 when the tree has none.
int OrderViewNodeIndex(const OrderViewTree& tree, OrderViewNode::Kind kind, const OrderFilter& filter);
// After the tree was built again: the remembered entry when it is still there, else "All" (0).
int ReselectOrderView(const OrderViewTree& tree, const OrderViewNode* remembered);

// The list's sort: a click on a column sorts by it, a second click on the same column reverses it.
struct OrderSort {
    int column = -1; // -1: the lines in stored order
    bool ascending = true;
    friend bool operator==(const OrderSort&, const OrderSort&) = default;
};
OrderSort ClickOrderSort(const OrderSort& sort, int column);

// The positions of the lines the filter lets through, in the sort's order (cells compare as numbers
// when both are numbers, else as trimmed texts by the locale; equal cells keep stored order).
std::vector<int> OrderLinesShown(const std::vector<OrderLine>& lines, const OrderFilter& filter,
                                 const OrderSort& sort = {});
// The sum of the prices of those lines that are numbers.
double OrderLinesTotal(const std::vector<OrderLine>& lines, const std::vector<int>& shown);
// The text of the button under the list: "Total cost: " and the total with two decimals.
QString OrderTotalText(double total);

} // namespace pw
