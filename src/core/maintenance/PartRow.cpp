/*
 * Holds the column table of a part row, reads and writes a stored row line, and turns running
 * totals and limits into remaining values and a status. A loaded line becomes a PartRow through
 * PartRowFromLine, with inner empty items held as a single blank. RecomputeDerived and
 * RecomputeAllDerived fill the six remaining fields listed by DerivedFields. ComputePartStatus
 * then reads those remaining fields together with the quantity, so the derived fields must be
 * current before SetPartStatusState runs. Whether a column is shown depends on the layout's flags,
 * on whether the column has a title, and on the group's stock flag.
 */
#include "core/maintenance/PartRow.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/Translate.h"

#include <cmath>

namespace pw {

namespace {

// An entry's position in the table is its column number from partcol, so the table order must
// follow the enum.
struct ColumnNames {
    const char* title; // shown, translated; nullptr for a column that is never shown
    const char* key;   // stable name for scripts
};

const std::array<ColumnNames, kPartFieldCount>& Columns()
{
    // The 34 entries follow partcol one for one; a missing or reordered entry would put every
    // later title and key on the wrong column. A nullptr title makes PartColumnHasTitle false, so
    // IsPartColumnShown never shows that column whatever the layout says.
    static const std::array<ColumnNames, kPartFieldCount> columns{{
        {nullptr, "Group heading"},
        {PW_TR_NOOP("Changed"), "Changed"},
        {PW_TR_NOOP("Part No."), "Part No."},
        {PW_TR_NOOP("Id"), "Id"},
        {PW_TR_NOOP("Name"), "Name"},
        {PW_TR_NOOP("Status"), "Status"},
        {PW_TR_NOOP("Location"), "Location"},
        {PW_TR_NOOP("Supplier"), "Supplier"},
        {PW_TR_NOOP("Storage"), "Storage"},
        {PW_TR_NOOP("Price/pcs"), "Price/pcs"},
        {PW_TR_NOOP("Qty"), "Qty"},
        {PW_TR_NOOP("Req. Qty"), "Req. Qty"},
        {PW_TR_NOOP("Hours"), "Hours"},
        {PW_TR_NOOP("Hours left"), "Hours left"},
        {PW_TR_NOOP("Mileage"), "Mileage"},
        {PW_TR_NOOP("Mileage left"), "Mileage left"},
        {PW_TR_NOOP("Starts"), "Starts"},
        {PW_TR_NOOP("Starts left"), "Starts left"},
        {PW_TR_NOOP("Sessions"), "Sessions"},
        {PW_TR_NOOP("Hours since inspection"), "Hours since inspection"},
        {PW_TR_NOOP("Hours until inspection"), "Hours until inspection"},
        {PW_TR_NOOP("Mileage since inspection"), "Mileage since inspection"},
        {PW_TR_NOOP("Mileage until inspection"), "Mileage until inspection"},
        {PW_TR_NOOP("Starts since inspection"), "Starts since inspection"},
        {PW_TR_NOOP("Starts until inspection"), "Starts until inspection"},
        {nullptr, "Hours limit"},
        {nullptr, "Mileage limit"},
        {nullptr, "Starts limit"},
        {nullptr, "Inspection hours interval"},
        {nullptr, "Inspection mileage interval"},
        {nullptr, "Inspection starts interval"},
        {nullptr, "Inspection tasks"},
        {nullptr, "Link"},
        {PW_TR_NOOP("Comments"), "Comments"},
    }};
    return columns;
}

bool ValidColumn(int column)
{
    // Guards every index into Columns(): an out-of-range number gives an empty title or key and
    // false instead of reading past the array.
    return column >= 0 && column < kPartFieldCount;
}

const QString& Blank()
{
    // This is the blank that PartRowFromLine stores for an empty item. IsBlankField counts it as
    // empty, as it does an empty string.
    static const QString blank = QStringLiteral(" ");
    return blank;
}

} // namespace

QString PartColumnTitle(int column)
{
    // An out-of-range column and a column without a title both give an empty string, so Tr is
    // never called with nullptr.
    if (!ValidColumn(column) || !Columns()[static_cast<size_t>(column)].title)
        return {};
    return Tr(Columns()[static_cast<size_t>(column)].title);
}

QString PartColumnKey(int column)
{
    return ValidColumn(column) ? QString::fromLatin1(Columns()[static_cast<size_t>(column)].key) : QString();
}

bool PartColumnHasTitle(int column)
{
    return ValidColumn(column) && Columns()[static_cast<size_t>(column)].title;
}

bool IsStockColumn(int column)
{
    // These are the same four columns that ApplyStockColumns shows or hides when the stock flag
    // changes.
    return column == partcol::Supplier || column == partcol::Storage || column == partcol::Price ||
           column == partcol::ReqQty;
}

bool IsBlankField(const QString& text)
{
    // An empty text never enters the loop and counts as blank.
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

bool IsPartRow(const PartRow& row)
{
    // The Changed field holds the replacement date; a row whose date is blank gets
    // PartStatus::None and keeps its Status field untouched.
    return !IsBlankField(row[partcol::Changed]);
}

// A row of a few thousand parts is read field by field on every load: a plain loop instead of the
// pattern match of TryTextToInt, with the same rule (optional sign, ASCII digits, 32 bits).
std::optional<int> FieldInt(const QString& text)
{
    // Blanks are trimmed by moving two pointers over the string's data, without building a trimmed
    // copy.
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && p->isSpace())
        ++p;
    while (end > p && (end - 1)->isSpace())
        --end;
    bool negative = false;
    if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negative = *p == QLatin1Char('-');
        ++p;
    }
    // A lone sign or an all-blank text is no integer.
    if (p == end)
        return std::nullopt;
    qint64 value = 0;
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Stops as soon as the magnitude passes 2147483648, so a long digit string cannot overflow
        // the 64-bit accumulator. For example, "99999999999" is rejected at its tenth digit.
        if (value > qint64(2147483648))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // The magnitude 2147483648 is valid only with a minus: "-2147483648" gives the smallest int,
    // while "2147483648" and "+2147483648" are rejected here.
    if (value > 2147483647 || value < -qint64(2147483648))
        return std::nullopt;
    return static_cast<int>(value);
}

int PartQuantity(const PartRow& row)
{
    // A blank quantity or one that is not an integer, such as "2.5", counts as 0;
    // ComputePartStatus treats that as no pieces in hand.
    return FieldInt(row[partcol::Qty]).value_or(0);
}

PartRow PartRowFromLine(const QString& line)
{
    PartRow row;
    QStringList items = FromCommaText(line);
    // Items beyond the 34th are ignored. Fields with no item keep an empty QString rather than the
    // blank, so a short line ends in truly empty fields.
    for (int i = 0; i < kPartFieldCount && i < items.size(); ++i)
        row[static_cast<size_t>(i)] = items[i].isEmpty() ? Blank() : std::move(items[i]);
    return row;
}

QString PartRowToLine(const PartRow& row)
{
    QStringList items;
    items.reserve(kPartFieldCount);
    // Each field loses its CR and LF here, so a multi-line field cannot split the stored row.
    for (const QString& field : row)
        items << SingleLineField(field);
    return ToCommaText(items);
}

QString SingleLineField(const QString& text)
{
    // A text with no CR or LF is returned as it is; the copy and removal below happen only when a
    // line break is present.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString TasksToField(const QString& text)
{
    // A blank text gives an empty field rather than the comma text of blank lines.
    if (IsBlankField(text))
        return {};
    return ToCommaText(NotesLines(text));
}

QString TasksFromField(const QString& field)
{
    if (IsBlankField(field))
        return {};
    // The reverse of TasksToField: the stored items are joined back into lines with LF.
    return FromCommaText(field).join(QLatin1Char('\n'));
}

Remaining CalcRemainingFloat(const QString& actual, const QString& limit)
{
    const std::optional<double> l = TryTextToFloat(limit);
    if (!l)
        return {};
    // An actual value that is not a number counts as 0, so a part without a total shows its full
    // limit. For example, limit "500" with actual " " gives "500.00".
    const double a = TryTextToFloat(actual).value_or(0.0);
    // Rounding to hundredths happens before the sign is checked. For example, limit "100" with
    // actual "100.004" gives -0.4, which rounds to -0.0; the line below turns that into +0, so the
    // text is "0.00" with no alarm.
    double hundredths = std::round((*l - a) * 100.0);
    // A difference that is not finite is treated like a missing limit: empty text, no alarm.
    if (!std::isfinite(hundredths))
        return {};
    if (hundredths == 0)
        hundredths = 0; // no "-0.00"
    return {FormatFixed(hundredths / 100.0, 2), hundredths < 0};
}

Remaining CalcRemainingInt(const QString& actual, const QString& limit)
{
    const std::optional<int> l = FieldInt(limit);
    if (!l)
        return {};
    // The difference is taken in 64 bits so two extreme ints cannot overflow. For example, limit
    // "300" with actual "320" gives "-20" with the alarm set.
    const qint64 remaining = qint64(*l) - FieldInt(actual).value_or(0);
    return {QString::number(remaining), remaining < 0};
}

const std::array<DerivedField, 6>& DerivedFields()
{
    using namespace partcol;
    // Each entry is the remaining column, then its actual column and its limit column. The starts
    // fields use integers, while hours and mileage use two decimals.
    static const std::array<DerivedField, 6> fields{{
        {HoursLeft, Hours, HoursLimit, false},
        {MileageLeft, Mileage, MileageLimit, false},
        {StartsLeft, Starts, StartsLimit, true},
        {HoursUntilInspection, HoursSinceInspection, InspectionHours, false},
        {MileageUntilInspection, MileageSinceInspection, InspectionMileage, false},
        {StartsUntilInspection, StartsSinceInspection, InspectionStarts, true},
    }};
    return fields;
}

void RecomputeDerived(PartRow& row, int resultColumn)
{
    for (const DerivedField& d : DerivedFields()) {
        // A column that is not a derived result leaves the row unchanged. Each result appears once
        // in the table, so at most one field is written.
        if (d.result != resultColumn)
            continue;
        const QString& actual = row[static_cast<size_t>(d.actual)];
        const QString& limit = row[static_cast<size_t>(d.limit)];
        row[static_cast<size_t>(d.result)] =
            d.integer ? CalcRemainingInt(actual, limit).text : CalcRemainingFloat(actual, limit).text;
    }
}

void RecomputeAllDerived(PartRow& row)
{
    // Each of the six results is recomputed once; RecomputeDerived searches the table again for
    // each one.
    for (const DerivedField& d : DerivedFields())
        RecomputeDerived(row, d.result);
}

bool IsNegativeRemaining(const QString& text)
{
    // A text without a minus is never negative, which skips number parsing for most values.
    if (!text.contains(QLatin1Char('-')))
        return false;
    if (const std::optional<double> v = TryTextToFloat(text))
        return std::round(*v * 100.0) < 0;
    // A text that is not a number but holds a minus counts as negative, so a malformed remaining
    // value still raises the alarm.
    return true;
}

PartStatus ComputePartStatus(const PartRow& row, bool stock)
{
    if (!IsPartRow(row))
        return PartStatus::None;
    using namespace partcol;
    PartStatus status = PartStatus::Ok;
    const int qty = PartQuantity(row);
    // The stock rules come first. A quantity of 0 gives Inactive when the required quantity is 0
    // or less, and Empty otherwise; a quantity below the required one gives TooFew.
    if (stock) {
        const int required = FieldInt(row[ReqQty]).value_or(0);
        if (qty == 0)
            status = required <= 0 ? PartStatus::Inactive : PartStatus::Empty;
        else if (qty < required)
            status = PartStatus::TooFew;
    }
    // Remaining values are checked only for pieces in hand, and Replace or Inspect override the
    // stock status. For example, quantity 1, required 3 and HoursLeft "-2.00" give Replace, not
    // TooFew. In a normal group a quantity of 0 stays Ok whatever the remaining values are.
    if (qty > 0) {
        const auto negative = [&row](int column) {
            return IsNegativeRemaining(row[static_cast<size_t>(column)]);
        };
        if (negative(HoursLeft) || negative(MileageLeft) || negative(StartsLeft))
            status = PartStatus::Replace;
        else if (negative(HoursUntilInspection) || negative(MileageUntilInspection) ||
                 negative(StartsUntilInspection))
            status = PartStatus::Inspect;
    }
    return status;
}

void SetPartStatusState(PartRow& row, bool stock)
{
    const PartStatus status = ComputePartStatus(row, stock);
    if (status != PartStatus::None)
        row[partcol::Status] = QLatin1Char(' ') + PartStatusWord(status);
}

QString PartStatusWord(PartStatus status)
{
    switch (status) {
    case PartStatus::Ok:
        return Tr("Ok");
    case PartStatus::Inspect:
        return Tr("Inspect");
    case PartStatus::TooFew:
        return Tr("Too few");
    case PartStatus::Replace:
        return Tr("Replace");
    case PartStatus::Empty:
        return Tr("Empty");
    case PartStatus::Inactive:
        return Tr("Inactive");
    case PartStatus::None:
        break;
    }
    return {};
}

QString PartStatusKey(PartStatus status)
{
    switch (status) {
    case PartStatus::Ok:
        return QStringLiteral("ok");
    case PartStatus::Inspect:
        return QStringLiteral("inspect");
    case PartStatus::TooFew:
        return QStringLiteral("too-few");
    case PartStatus::Replace:
        return QStringLiteral("replace");
    case PartStatus::Empty:
        return QStringLiteral("empty");
    case PartStatus::Inactive:
        return QStringLiteral("inactive");
    case PartStatus::None:
        break;
    }
    return {};
}

std::optional<PartStatus> PartStatusFromKey(const QString& key)
{
    for (PartStatus s : {PartStatus::Ok, PartStatus::Inspect, PartStatus::TooFew, PartStatus::Replace,
                         PartStatus::Empty, PartStatus::Inactive}) {
        // The key is trimmed and compared ignoring case, so " Too-Few " gives TooFew. None has no
        // key and is never returned.
        if (key.trimmed().compare(PartStatusKey(s), Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

int PartStatusIcon(PartStatus status)
{
    switch (status) {
    case PartStatus::Ok:
        return 0;
    case PartStatus::Inspect:
    case PartStatus::TooFew:
        return 1;
    case PartStatus::Replace:
    case PartStatus::Empty:
        return 2;
    case PartStatus::Inactive:
        return 3;
    case PartStatus::None:
        break;
    }
    return -1;
}

bool IsOverLimit(const QString& actual, const QString& limit)
{
    const std::optional<double> a = TryTextToFloat(actual);
    const std::optional<double> l = TryTextToFloat(limit);
    // False when either text is not a number, so a missing limit never marks a value as over.
    return a && l && *a > *l;
}

ColumnLayout DefaultPartColumnLayout()
{
    using namespace partcol;
    ColumnLayout layout = ColumnLayout::AllShown(kPartFieldCount);
    for (int c : {GroupHeading, Supplier, Price, ReqQty, HoursSinceInspection, MileageSinceInspection,
                  StartsSinceInspection})
        layout.shown[static_cast<size_t>(c)] = false;
    // Relies on HoursLimit through Link being contiguous in partcol (25 to 32); Comments, at 33,
    // stays shown.
    for (int c = HoursLimit; c <= Link; ++c)
        layout.shown[static_cast<size_t>(c)] = false;
    return layout;
}

bool IsPartColumnShown(const ColumnLayout& layout, int column, bool stock)
{
    // The column count is checked before layout.shown is indexed; a layout with fewer columns
    // hides the columns it lacks.
    if (!PartColumnHasTitle(column) || column >= layout.ColumnCount())
        return false;
    if (!stock && IsStockColumn(column))
        return false;
    return layout.shown[static_cast<size_t>(column)];
}

void ApplyStockColumns(ColumnLayout& layout, bool stock)
{
    using namespace partcol;
    // A layout of any other size is first replaced by the default one, so the indexing below stays
    // in range; this also resets the other columns' settings.
    if (layout.ColumnCount() != kPartFieldCount)
        layout = DefaultPartColumnLayout();
    const std::array<std::pair<int, int>, 4> columns{
        {{Supplier, 80}, {Storage, 80}, {Price, 80}, {ReqQty, 50}}};
    for (const auto& [column, width] : columns) {
        layout.shown[static_cast<size_t>(column)] = stock;
        // A width under 20 counts as collapsed and gets its preset width. For example, a Supplier
        // width of 0 becomes 80 and a ReqQty width of 0 becomes 50, while a width of 20 or more is
        // kept. Hiding the columns keeps their widths.
        if (stock && layout.widths[static_cast<size_t>(column)] < 20)
            layout.widths[static_cast<size_t>(column)] = width;
    }
}

} // namespace pw
