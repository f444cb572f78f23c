/*
 * Builds and applies the order dialog's state without any widgets. ForAdd or ForEdit fills mValues
 * and copies it into mPreset, so that Unchanged can later tell which inputs were touched in a
 * single-line edit. The setters keep the two quantities consistent as they are typed. On OK,
 * Accept checks the price and AskOrderFollowUps asks its questions; then Apply, or AppliedLines
 * for a preview, runs AppliedTo over each selected line. Lines are looked up by ID again at each
 * of these steps, so a line that has left the store in between is skipped rather than written.
 */
#include "core/maintenance/OrderForm.h"

#include "core/maintenance/OrderStatusStore.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

namespace {

using namespace ordercol;

// The ID column is never an input: Value returns "" for it, and the setters and ticks ignore it.
bool IsInput(int column)
{
    return column >= 0 && column < kOrderFieldCount && column != Id;
}

// Line breaks become spaces rather than being dropped, so "a\nb" is written as "a b", and the
// result is then trimmed.
QString Clean(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.trimmed();
}

bool IsDate(const QString& text)
{
    return ParseDateText(text.trimmed());
}

} // namespace

OrderForm OrderForm::ForAdd(double today, const QStringList& supplierNames)
{
    OrderForm form;
    form.mValues[OrderDate] = FormatDateValue(today);
    form.mValues[ReceivedDate] = FormatDateValue(today);
    form.mValues[Qty] = QStringLiteral("0");
    form.mValues[ReceivedQty] = QStringLiteral("0");
    form.mPreset = form.mValues;
    form.mSupplierChoices = supplierNames;
    return form;
}

OrderForm OrderForm::ForEdit(const OrderStatusStore& store, const std::vector<int>& ids, double today,
                             const QStringList& supplierNames)
{
    OrderForm form = ForAdd(today, supplierNames);
    // Keeps only the IDs the store knows, each once, in the given order. For example, {4, 9, 4}
    // with 9 unknown gives {4}, which is a single-line edit.
    for (const int id : ids) {
        if (store.IndexOfId(id) >= 0 && std::find(form.mIds.begin(), form.mIds.end(), id) == form.mIds.end())
            form.mIds.push_back(id);
    }
    // With no known ID left, the form is returned as ForAdd built it, so it behaves as "Add".
    if (form.mIds.empty())
        return form;
    std::vector<const OrderLine*> lines;
    bool receivedDateShown = false;
    for (const int id : form.mIds)
        lines.push_back(&store.At(store.IndexOfId(id)));
    for (int c = 0; c < kOrderFieldCount; ++c) {
        if (!IsInput(c))
            continue;
        const auto column = static_cast<size_t>(c);
        const QString value = (*lines.front())[column].trimmed();
        // Values are compared trimmed, so " 5" and "5" agree; any real difference leaves the
        // preset blank.
        const bool same = std::all_of(lines.begin(), lines.end(),
                                      [&](const OrderLine* l) { return (*l)[column].trimmed() == value; });
        const QString preset = same ? value : QString();
        switch (c) {
        case OrderDate:
        case ReceivedDate:
            // A date picker cannot be blank: it keeps today for a date that is missing or unreadable.
            if (IsDate(preset)) {
                form.mValues[column] = preset;
                // Records that a readable received date was put in the input, which later decides
                // whether the box starts ticked.
                receivedDateShown = receivedDateShown || c == ReceivedDate;
            }
            break;
        case ReceivedQty:
            // A blank preset (the lines disagree) or a non-integer gives 0. For example, lines
            // received "2" and "3" show 0, and mReceivedBefore is 0.
            form.mReceivedBefore = TryTextToInt(preset).value_or(0);
            form.mValues[column] = QString::number(form.mReceivedBefore);
            break;
        default:
            form.mValues[column] = preset;
            break;
        }
    }
    // For example, a line with a readable received date and a received quantity of "3" opens
    // ticked. The same line with "0" opens unticked, even though its date is shown.
    form.mReceivedTicked = receivedDateShown && form.mReceivedBefore > 0;
    // Taken after presetting, so Unchanged compares against what the dialog first showed rather
    // than the stored text.
    form.mPreset = form.mValues;
    form.mPresetReceivedTicked = form.mReceivedTicked;
    return form;
}

QString OrderForm::Value(int column) const
{
    return IsInput(column) ? mValues[static_cast<size_t>(column)] : QString();
}

void OrderForm::SetValue(int column, const QString& text)
{
    if (column == Qty)
        SetQuantity(TryTextToInt(text).value_or(0));
    else if (column == ReceivedQty)
        SetReceivedQuantity(TryTextToInt(text).value_or(0));
    else if (IsInput(column))
        mValues[static_cast<size_t>(column)] = text;
}

void OrderForm::SetQuantity(int quantity)
{
    const int q = std::max(quantity, 0);
    mValues[Qty] = QString::number(q);
    // Negative quantities become 0 first. Then, for example, a received quantity of 5 with the
    // quantity set to 3 brings the received quantity down to 3.
    if (TryTextToInt(mValues[ReceivedQty]).value_or(0) > q)
        mValues[ReceivedQty] = QString::number(q);
}

void OrderForm::SetReceivedQuantity(int quantity)
{
    int q = std::max(quantity, 0);
    // Without a maximum, only the lower bound 0 applies. This happens when the quantity input
    // holds no integer, as in a multi-edit whose lines differ.
    if (const std::optional<int> most = ReceivedMaximum())
        q = std::min(q, *most);
    mValues[ReceivedQty] = QString::number(q);
}

std::optional<int> OrderForm::ReceivedMaximum() const
{
    if (const std::optional<int> ordered = TryTextToInt(mValues[Qty]))
        return std::max(*ordered, 0);
    return std::nullopt;
}

QString OrderForm::AllReceivedHint()
{
    return Tr("Mark all order items as completely received");
}

bool OrderForm::IsTicked(int column) const
{
    return IsInput(column) && mTicked.test(static_cast<size_t>(column));
}

void OrderForm::SetTicked(int column, bool ticked)
{
    if (IsInput(column))
        mTicked.set(static_cast<size_t>(column), ticked);
}

bool OrderForm::IsApplied(int column) const
{
    if (!IsInput(column))
        return false;
    // While the box is unticked or "All received" is on, the received quantity is not written,
    // even when it is ticked in a multi-edit.
    if (column == ReceivedQty && !ReceivedQuantityEnabled())
        return false;
    return !IsMulti() || IsTicked(column);
}

QString OrderForm::UnknownSupplierNotice() const
{
    const QString supplier = mValues[Supplier].trimmed();
    if (supplier.isEmpty())
        return {};
    const bool known =
        std::any_of(mSupplierChoices.begin(), mSupplierChoices.end(), [&](const QString& name) {
            // Compared trimmed and ignoring case, so "abc " matches "ABC".
            return name.trimmed().compare(supplier, Qt::CaseInsensitive) == 0;
        });
    return known ? QString() : Tr("Unknown supplier");
}

void OrderForm::CheckTotalPrice() const
{
    const QString price = mValues[Price].trimmed();
    if (!price.isEmpty() && !IsFloatText(price))
        throw PwError(Tr("Bad format, it must be a floating point value!"));
}

void OrderForm::Accept() const
{
    // An unticked price in a multi-edit is not written, so its text is not checked.
    if (IsApplied(Price))
        CheckTotalPrice();
}

bool OrderForm::AsksPartStatusUpdate() const
{
    if (!mReceivedTicked)
        return false;
    // With "All received" on, the question is asked whatever the quantities are.
    if (AllReceived())
        return true;
    const int received = TryTextToInt(mValues[ReceivedQty]).value_or(0);
    // For example, 2 received before and 5 now asks; 2 now, or 0, does not.
    return IsApplied(ReceivedQty) && received > 0 && received > mReceivedBefore;
}

bool OrderForm::AsksMaintenanceUpdate() const
{
    return mReceivedTicked;
}

bool OrderForm::Unchanged(int column) const
{
    // Adding and multi-editing count every input as changed, so each applied input is written from
    // the form.
    if (IsAdd() || IsMulti())
        return false;
    const auto c = static_cast<size_t>(column);
    // Toggling the box counts as a change of the received date even when its text is the same, so
    // unticking clears the stored date.
    if (column == ReceivedDate && mReceivedTicked != mPresetReceivedTicked)
        return false;
    return mValues[c] == mPreset[c];
}

OrderLine OrderForm::AppliedTo(const OrderLine& line) const
{
    OrderLine out = line;
    for (int c = 0; c < kOrderFieldCount; ++c) {
        // The received fields are skipped here because their written value depends on the box, on
        // "All received" and on the line's own quantity, all handled below.
        if (c == ReceivedQty || c == ReceivedDate || !IsApplied(c) || Unchanged(c))
            continue;
        out[static_cast<size_t>(c)] = Clean(mValues[static_cast<size_t>(c)]);
    }
    if (IsApplied(ReceivedDate) && !Unchanged(ReceivedDate))
        out[ReceivedDate] = mReceivedTicked ? Clean(mValues[ReceivedDate]) : QString();
    // Uses the quantity in out, which already holds any new quantity written above. For example, a
    // quantity changed to 8 gives a received quantity of "8".
    if (AllReceived()) {
        out[ReceivedQty] = out[Qty].trimmed();
    } else if (IsApplied(ReceivedQty) && !Unchanged(ReceivedQty)) {
        int received = TryTextToInt(mValues[ReceivedQty]).value_or(0);
        // Lines of different quantities each take at most their own.
        if (const std::optional<int> ordered = TryTextToInt(out[Qty]))
            received = std::min(received, std::max(*ordered, 0));
        out[ReceivedQty] = QString::number(std::max(received, 0));
    } else if (IsAdd()) {
        out[ReceivedQty] = QStringLiteral("0");
    }
    return out;
}

std::vector<OrderLine> OrderForm::AppliedLines(const OrderStatusStore& store) const
{
    std::vector<OrderLine> lines;
    if (IsAdd()) {
        lines.push_back(AppliedTo(OrderLine{}));
        return lines;
    }
    for (const int id : mIds) {
        const int index = store.IndexOfId(id);
        if (index >= 0)
            lines.push_back(AppliedTo(store.At(index)));
    }
    return lines;
}

std::vector<int> OrderForm::Apply(OrderStatusStore& store) const
{
    if (IsAdd())
        return {store.AddLine(AppliedTo(OrderLine{}))};
    std::vector<int> written;
    for (const int id : mIds) {
        const int index = store.IndexOfId(id);
        // An ID counts as written only when SetLine reports true for it.
        if (index >= 0 && store.SetLine(id, AppliedTo(store.At(index))))
            written.push_back(id);
    }
    return written;
}

OrderFollowUps AskOrderFollowUps(const OrderForm& form, IPrompter& prompter)
{
    OrderFollowUps steps;
    // Part status is asked first, then the maintenance log. Any answer other than Yes leaves that
    // step off.
    if (form.AsksPartStatusUpdate())
        steps.updatePartStatus = prompter.Ask(PromptKind::Question, Tr("Update Part status?"),
                                              PromptButtons::YesNo) == PromptAnswer::Yes;
    if (form.AsksMaintenanceUpdate())
        steps.updateMaintenance = prompter.Ask(PromptKind::Question, Tr("Update maintenance log?"),
                                               PromptButtons::YesNo) == PromptAnswer::Yes;
    return steps;
}

} // namespace pw
