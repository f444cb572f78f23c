/*
 * Turns the orders verb's options into a query and renders the order lines that query lets
 * through, either as a JSON object or as a tab-separated text table. Both outputs get their
 * positions from QueriedOrderLines, so the listed lines and the total always cover the same set.
 * The ID column is skipped in both the field map and the table, and the total comes from
 * OrderLinesTotal over those same positions.
 */
#include "core/maintenance/OrdersJson.h"

#include "core/maintenance/OrderStatusStore.h"
#include "core/maintenance/OrderViews.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QJsonArray>

namespace pw {

namespace {

OrderFilter FilterOf(const OrdersQuery& query)
{
    // Year and date stay empty, which OrderFilter counts as no condition, so only the state and
    // the supplier restrict the lines.
    OrderFilter filter;
    filter.state = query.state;
    filter.supplier = query.supplier.trimmed();
    return filter;
}

} // namespace

OrdersQuery MakeOrdersQuery(bool pending, bool received, const QString& supplier)
{
    // The conflict is rejected before any query is built, so a caller never receives a half-filled
    // query.
    if (pending && received)
        throw PwError(Tr("Use either --pending or --received, not both."));
    OrdersQuery query;
    if (pending)
        query.state = OrderState::Pending;
    else if (received)
        query.state = OrderState::Received;
    query.supplier = supplier.trimmed();
    return query;
}

std::vector<int> QueriedOrderLines(const OrderStatusStore& store, const OrdersQuery& query)
{
    // The default OrderSort has column -1, so the positions come back in stored order rather than
    // in any column's order.
    return OrderLinesShown(store.Lines(), FilterOf(query));
}

QJsonObject OrdersJson(const OrderStatusStore& store, const OrdersQuery& query)
{
    const std::vector<int> shown = QueriedOrderLines(store, query);
    QJsonArray orders;
    for (const int i : shown) {
        const OrderLine& line = store.At(i);
        QJsonObject fields;
        for (int c = 0; c < kOrderFieldCount; ++c) {
            if (c != ordercol::Id)
                fields.insert(OrderColumnKey(c), line[static_cast<size_t>(c)].trimmed());
        }
        // A line without a state key gets JSON null in its "state" member, not an empty string.
        const QString state = OrderStateKey(OrderLineState(line));
        orders.append(
            QJsonObject{{QStringLiteral("id"), OrderLineId(line)},
                        {QStringLiteral("state"), state.isEmpty() ? QJsonValue() : QJsonValue(state)},
                        {QStringLiteral("fields"), fields}});
    }
    // The shortest exact form: sums of cents carry binary noise.
    const double total = FormatFullPrecision(OrderLinesTotal(store.Lines(), shown)).toDouble();
    return QJsonObject{{QStringLiteral("orders"), orders}, {QStringLiteral("total"), total}};
}

QStringList OrdersText(const OrderStatusStore& store, const OrdersQuery& query)
{
    const std::vector<int> shown = QueriedOrderLines(store, query);
    QStringList titles;
    for (int c = 0; c < kOrderFieldCount; ++c) {
        if (c != ordercol::Id)
            titles << OrderColumnTitle(c);
    }
    // The title row comes first; every later entry holds one line's cells in the same column
    // order, because both loops skip ordercol::Id in the same way.
    QStringList lines{titles.join(QLatin1Char('\t'))};
    for (const int i : shown) {
        QStringList cells;
        for (int c = 0; c < kOrderFieldCount; ++c) {
            if (c != ordercol::Id)
                cells << store.At(i)[static_cast<size_t>(c)].trimmed();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // The total line is appended last, after all the shown lines.
    lines << OrderTotalText(OrderLinesTotal(store.Lines(), shown));
    return lines;
}

} // namespace pw
