// One line of the order list: what was ordered from which supplier and how much of it has arrived,
// as 12 text fields addressed by column; whether it is pending or received, how the list shows it,
// and its stored form with the conversion of lines written by older versions of the file.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pw {

namespace ordercol {
enum : int {
    OrderDate = 0,
    Location,
    PartNo,
    Name,
    Qty,         // ordered quantity (integer)
    ReceivedQty, // integer; empty or no integer counts as 0
    Price,       // total price of the line
    ReceivedDate,
    Supplier,
    Comment,
    Remark, // also printed on purchase orders
    Id,     // hidden: the running number of the line
};
} // namespace ordercol

constexpr int kOrderFieldCount = 12;
using OrderLine = std::array<QString, kOrderFieldCount>;

// The shown (translated) column title, "" for the hidden ID.
QString OrderColumnTitle(int column);
// The untranslated title, for scripts ("Id" for the ID).
QString OrderColumnKey(int column);

// The ordered quantity when it is an integer.
std::optional<int> OrderedQuantity(const OrderLine& line);
// The received quantity, 0 when it is no integer.
int ReceivedQuantity(const OrderLine& line);
// The line's total price when it is a number.
std::optional<double> OrderLinePrice(const OrderLine& line);
// The ID field, 0 when it holds none.
int OrderLineId(const OrderLine& line);

// Pending: the ordered quantity is an integer and more than was received. Received: at least the
// ordered quantity arrived. A line whose ordered quantity is no integer is neither.
enum class OrderState { Neither, Pending, Received };
OrderState OrderLineState(const OrderLine& line);
// "pending", "received"; "" for Neither. For scripts.
QString OrderStateKey(OrderState state);

// Bold: nothing received of a quantity above 0. Bold italic: partly received. Normal otherwise.
enum class OrderLineStyle { Normal, Bold, BoldItalic };
OrderLineStyle OrderLineStyleOf(const OrderLine& line);

// The file's current line version and the ones converted on reading.
QString CurrentOrderLineVersion(); // "1.2"
// The items of a stored line brought from `version` to the current layout: "1.0" gets "0" inserted
// before item 4 and an empty item before item 5; "1.1" gets an empty item before item 10 and item 8
// moved to position 1. A line is padded with empty items to its version's full count first, so a
// short or hand-edited line converts like a full one whose last items are empty. Other versions are
// left as they are.
QStringList ConvertOrderLineItems(QStringList items, const QString& version);
// A stored line read as comma text and converted from `version`. Items beyond the 12 fields are
// dropped, missing ones stay empty; the ID is left for the store to give.
OrderLine OrderLineFromText(const QString& text, const QString& version);
// The comma text of the 12 fields, each on one line.
QString OrderLineToText(const OrderLine& line);

} // namespace pw
