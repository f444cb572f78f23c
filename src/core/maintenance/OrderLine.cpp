/*
 * Gives the column titles of an order line and reads its quantities, price, ID and state from its
 * text fields, treating text that is not a number as missing or 0. Stored lines go through
 * ConvertOrderLineItems, which chains the older-version steps, so a "1.0" line is first made "1.1"
 * and then current.
 */
#include "core/maintenance/OrderLine.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

namespace pw {

namespace {

// One untranslated title per column, in ordercol order. Shown titles come from it through Tr, and
// script keys use it as it stands; the ID's "Id" is not marked for translation.
const std::array<const char*, kOrderFieldCount>& Titles()
{
    static const std::array<const char*, kOrderFieldCount> titles{
        PW_TR_NOOP("Order date"), PW_TR_NOOP("Location"), PW_TR_NOOP("Part No."), PW_TR_NOOP("Name"),
        PW_TR_NOOP("Qty"),        PW_TR_NOOP("Rec. Qty"), PW_TR_NOOP("Price"),    PW_TR_NOOP("Received date"),
        PW_TR_NOOP("Supplier"),   PW_TR_NOOP("Comment"),  PW_TR_NOOP("Remark"),   "Id"};
    return titles;
}

// The item count of a full line of each older version: 1.0 held date, part number, name, quantity,
// received date, supplier, location, comment and ID; 1.1 added the received quantity and the price.
constexpr int kItemsOfVersion10 = 9;
constexpr int kItemsOfVersion11 = 11;

void PadTo(QStringList& items, int count)
{
    while (items.size() < count)
        items << QString();
}

QString OneLine(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

QString OrderColumnTitle(int column)
{
    if (column < 0 || column >= kOrderFieldCount || column == ordercol::Id)
        return {};
    return Tr(Titles()[static_cast<size_t>(column)]);
}

QString OrderColumnKey(int column)
{
    return column >= 0 && column < kOrderFieldCount
               ? QString::fromLatin1(Titles()[static_cast<size_t>(column)])
               : QString();
}

std::optional<int> OrderedQuantity(const OrderLine& line)
{
    return TryTextToInt(line[ordercol::Qty]);
}

int ReceivedQuantity(const OrderLine& line)
{
    return TryTextToInt(line[ordercol::ReceivedQty]).value_or(0);
}

std::optional<double> OrderLinePrice(const OrderLine& line)
{
    return TryTextToFloat(line[ordercol::Price]);
}

int OrderLineId(const OrderLine& line)
{
    return TryTextToInt(line[ordercol::Id]).value_or(0);
}

OrderState OrderLineState(const OrderLine& line)
{
    // For example, an ordered quantity of 0 with nothing received is Received, since 0 is not
    // below 0.
    const std::optional<int> ordered = OrderedQuantity(line);
    if (!ordered)
        return OrderState::Neither;
    return ReceivedQuantity(line) < *ordered ? OrderState::Pending : OrderState::Received;
}

QString OrderStateKey(OrderState state)
{
    switch (state) {
    case OrderState::Pending:
        return QStringLiteral("pending");
    case OrderState::Received:
        return QStringLiteral("received");
    case OrderState::Neither:
        break;
    }
    return {};
}

OrderLineStyle OrderLineStyleOf(const OrderLine& line)
{
    // For example, with 5 ordered, 0 received is Bold, 2 is BoldItalic and 5 is Normal. An ordered
    // quantity that is no integer counts as 0, so such a line is Normal when nothing was received.
    const int ordered = OrderedQuantity(line).value_or(0);
    const int received = ReceivedQuantity(line);
    if (received == 0 && ordered > 0)
        return OrderLineStyle::Bold;
    if (received < ordered)
        return OrderLineStyle::BoldItalic;
    return OrderLineStyle::Normal;
}

QString CurrentOrderLineVersion()
{
    return QStringLiteral("1.2");
}

QStringList ConvertOrderLineItems(QStringList items, const QString& version)
{
    QString v = version.trimmed();
    // Trace: date, part no., name, qty, received date, supplier, location, comment, ID become
    // date, part no., name, qty, "0", "", received date, supplier, location, comment, ID. This is
    // the 1.1 layout, with a received quantity of 0 and no price.
    if (v == QLatin1String("1.0")) {
        PadTo(items, kItemsOfVersion10);
        items.insert(4, QStringLiteral("0"));
        items.insert(5, QString());
        v = QStringLiteral("1.1");
    }
    // The 1.0 step falls through to here. The empty remark goes before the ID, and location moves
    // from just after the supplier to second place, giving the ordercol order.
    if (v == QLatin1String("1.1")) {
        PadTo(items, kItemsOfVersion11);
        items.insert(10, QString());
        items.move(8, 1);
    }
    return items;
}

OrderLine OrderLineFromText(const QString& text, const QString& version)
{
    const QStringList items = ConvertOrderLineItems(FromCommaText(text), version);
    OrderLine line;
    for (int i = 0; i < kOrderFieldCount && i < items.size(); ++i)
        line[static_cast<size_t>(i)] = items[i];
    return line;
}

QString OrderLineToText(const OrderLine& line)
{
    QStringList items;
    items.reserve(kOrderFieldCount);
    // Line breaks are removed rather than replaced, unlike the form's Clean, so no field breaks
    // the comma text across lines.
    for (const QString& field : line)
        items << OneLine(field);
    return ToCommaText(items);
}

} // namespace pw
