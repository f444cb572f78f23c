// What `pacewright orders` prints, built from the order list: the JSON object scripts read and the
// plain text table. The verb only opens the store and prints these.
#pragma once

#include "core/maintenance/OrderLine.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pw {

class OrderStatusStore;

struct OrdersQuery {
    std::optional<OrderState> state; // --pending or --received
    QString supplier;                // --supplier NAME, without regard to case; empty for all
};

// The query of the options; raises PwError when both --pending and --received are given.
OrdersQuery MakeOrdersQuery(bool pending, bool received, const QString& supplier);
// The positions of the lines the query lets through, in stored order.
std::vector<int> QueriedOrderLines(const OrderStatusStore& store, const OrdersQuery& query);

// {"orders": [{"id", "state": "pending" | "received" (null for a line whose quantity is no
// integer), "fields": {title: text}}], "total"}: the fields by their untranslated titles (ID
// excluded), trimmed; the total is the sum of the listed prices that are numbers.
QJsonObject OrdersJson(const OrderStatusStore& store, const OrdersQuery& query);
// The same lines as a tab-separated table with the titles first, then "Total cost: " and the total.
QStringList OrdersText(const OrderStatusStore& store, const OrdersQuery& query);

} // namespace pw
