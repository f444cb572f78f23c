// What `pacewright parts` and `pacewright suppliers` print, built from the stores: the JSON objects
// scripts read and the plain text lists. The verbs only open the stores and print these.
#pragma once

#include "core/maintenance/PartRow.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace pw {

class PartStatusStore;
class SupplierList;

struct PartsQuery {
    QString group;                    // exact group name; empty for every group
    std::optional<PartStatus> status; // only parts of this status
};

// The status of `--status`: replace, inspect, ok, empty, too-few or inactive (case ignored). Raises
// PwError for another word.
PartStatus ParsePartStatusFilter(const QString& word);

// {"groups": [{"name", "stock", "last_updated", "parts": [{"status", "fields": {title: text}}]}],
//  "read_only": bool}. "status" is the word of ParsePartStatusFilter ("" for a row without a date),
// "fields" holds all 34 fields by their untranslated titles (PartColumnKey), trimmed, and
// "last_updated" is ISO 8601, or null for a group never updated. Raises PwError when the query names
// a group the store does not have.
QJsonObject PartsJson(const PartStatusStore& store, const PartsQuery& query);
// The same parts as text: per group its name, "Stock group" for a stock group, "Group last updated"
// and a tab-separated table of status, name, part number, quantity and the six remaining values.
QStringList PartsText(const PartStatusStore& store, const PartsQuery& query);

// {"suppliers": [{title: text}]} with the twelve untranslated titles (SupplierColumnKey).
QJsonObject SuppliersJson(const SupplierList& suppliers);
// A tab-separated table with the titles in its first line.
QStringList SuppliersText(const SupplierList& suppliers);

} // namespace pw
