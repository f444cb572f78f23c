// One wearing part of the part status register: 34 text fields addressed by column, the column titles,
// the rule that derives how much use is left from a running total and its limit, and the status word
// that the remaining values, the quantity and the stock flag give.
#pragma once

#include "core/maintenance/ViewSettings.h"

#include <QString>
#include <array>
#include <optional>

namespace pw {

namespace partcol {
enum : int {
    GroupHeading = 0, // always empty in stored rows; the view's group headings use it
    Changed,
    PartNo,
    Id,
    Name,
    Status,
    Location,
    Supplier,
    Storage,
    Price,
    Qty,
    ReqQty,
    Hours,
    HoursLeft,
    Mileage,
    MileageLeft,
    Starts,
    StartsLeft,
    Sessions,
    HoursSinceInspection,
    HoursUntilInspection,
    MileageSinceInspection,
    MileageUntilInspection,
    StartsSinceInspection,
    StartsUntilInspection,
    HoursLimit,
    MileageLimit,
    StartsLimit,
    InspectionHours,
    InspectionMileage,
    InspectionStarts,
    InspectionTasks,
    Link,
    Comments,
};
} // namespace partcol

constexpr int kPartFieldCount = 34;
using PartRow = std::array<QString, kPartFieldCount>;

// The shown (translated) title, or "" for the columns that are never shown.
QString PartColumnTitle(int column);
// The untranslated title, also for the columns without one ("Hours limit", "Link"...): the stable
// names that scripts read.
QString PartColumnKey(int column);
bool PartColumnHasTitle(int column);
// The columns only a stock group uses: supplier, storage, price and required quantity.
bool IsStockColumn(int column);

// Empty or only blanks: loaded rows hold empty fields as " ".
bool IsBlankField(const QString& text);
// A row without a replacement date (field 1) is no part: it gets no status.
bool IsPartRow(const PartRow& row);
// Field 10 as an integer, 0 when it is not one.
int PartQuantity(const PartRow& row);
// The integer of a field when it is one (32 bits, blanks around allowed).
std::optional<int> FieldInt(const QString& text);

// A stored row line: the comma text of the 34 fields. Items beyond field 33 are dropped, missing
// fields stay empty, and an empty item is held as a single blank.
PartRow PartRowFromLine(const QString& line);
// Line breaks never reach a row line (they would split the row).
QString PartRowToLine(const PartRow& row);

// A single-line field as typed: carriage returns and line feeds dropped.
QString SingleLineField(const QString& text);
// The inspection tasks (field 31): the lines of the text as one comma text, and back (LF line ends).
QString TasksToField(const QString& text);
QString TasksFromField(const QString& field);

struct Remaining {
    QString text; // empty when the limit is no number
    bool alarm = false;
    friend bool operator==(const Remaining&, const Remaining&) = default;
};
// limit - actual with two decimals. The difference is rounded first and both the text and the alarm
// come from the rounded value, so "-0.00" never shows and the alarm always matches the sign shown.
// An actual value that is no number counts as 0.
Remaining CalcRemainingFloat(const QString& actual, const QString& limit);
// The same with integers.
Remaining CalcRemainingInt(const QString& actual, const QString& limit);

// A derived field with the actual value and the limit it comes from.
struct DerivedField {
    int result;
    int actual;
    int limit;
    bool integer;
};
// Fields 13, 15, 17, 20, 22 and 24 in that order.
const std::array<DerivedField, 6>& DerivedFields();
// Recomputes one derived field (given by its result column) from its actual value and limit.
void RecomputeDerived(PartRow& row, int resultColumn);
void RecomputeAllDerived(PartRow& row);
// Whether a remaining text counts as below zero: a number rounded to two decimals below 0, or a text
// that is no number but holds a minus sign.
bool IsNegativeRemaining(const QString& text);

enum class PartStatus { None, Ok, Inspect, TooFew, Replace, Empty, Inactive };

// The status of a part (None for a row that is no part).
PartStatus ComputePartStatus(const PartRow& row, bool stock);
// Sets field 5 to a blank and the status word; rows that are no parts are left alone.
void SetPartStatusState(PartRow& row, bool stock);

// "Ok", "Inspect", "Too few", "Replace", "Empty", "Inactive", translated; "" for None.
QString PartStatusWord(PartStatus status);
// "ok", "inspect", "too-few", "replace", "empty", "inactive"; "" for None. For scripts.
QString PartStatusKey(PartStatus status);
std::optional<PartStatus> PartStatusFromKey(const QString& key);
// The position of the status icon: Ok 0, Inspect and Too few 1, Replace and Empty 2, Inactive 3;
// -1 for None.
int PartStatusIcon(PartStatus status);

// Both values are numbers and the actual one is greater than the limit (the dialog shows them bold).
bool IsOverLimit(const QString& actual, const QString& limit);

// Columns 0, 7, 9, 11, 19, 21, 23 and 25 to 32 hidden: a new group's layout.
ColumnLayout DefaultPartColumnLayout();
// Whether a column is shown: it has a title, the layout shows it, and it is no stock column of a
// normal group.
bool IsPartColumnShown(const ColumnLayout& layout, int column, bool stock);
// After the stock flag changed: a stock group shows its four stock columns, each at least 20 pixels
// wide (a narrower one gets 80, 80, 80 and 50); a normal group hides them.
void ApplyStockColumns(ColumnLayout& layout, bool stock);

} // namespace pw
