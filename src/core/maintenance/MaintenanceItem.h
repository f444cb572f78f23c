// One entry of the maintenance log (a dated cost with its supplier and what was done) and its group.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pw {

struct MaintenanceItem {
    static constexpr int kFieldCount = 4; // "Date", "Cost", "Supplier", "Description"

    QString date; // "yyyy-mm-dd" as typed or stored; a hand-edited file may hold anything
    QString cost; // a number in either decimal separator, or empty
    QString supplier;
    QString description;

    // The fields in file order. A field of blanks only reads as empty.
    QStringList Fields() const;
    static MaintenanceItem FromFields(const QStringList& fields);

    // The day, or nothing when the date text is not a date of the program's form.
    std::optional<QDate> Day() const;
    // The cost, or nothing when it is empty or no number.
    std::optional<double> Amount() const;
    bool HasSupplier() const { return !supplier.trimmed().isEmpty(); }

    friend bool operator==(const MaintenanceItem&, const MaintenanceItem&) = default;
};

// The date text an item stores for a day, and the day of such a text (nothing when it is no date of
// the program's form).
QString MaintenanceDateText(const QDate& day);
std::optional<QDate> ReadMaintenanceDate(const QString& text);

struct MaintenanceGroup {
    QString name;
    std::vector<MaintenanceItem> items; // newest first (by date text, descending)
};

// Orders the items newest first by their date texts, as the lists compare cells; items of equal dates
// keep their order. Returns where each item came from: item i of the result was item order[i].
std::vector<int> SortMaintenanceItems(std::vector<MaintenanceItem>& items);

} // namespace pw
