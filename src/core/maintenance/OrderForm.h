// What the "Order status" dialog holds and checks, apart from its widgets: its inputs preset from the
// selected lines (a value only where all of them agree), the tick boxes of a multi-edit, the received
// date's box with the received quantity and "All received" it enables, the total price that is checked
// when it is left and on OK, the questions asked after OK, and the lines OK writes.
#pragma once

#include "core/maintenance/OrderLine.h"

#include <QString>
#include <QStringList>
#include <bitset>
#include <optional>
#include <vector>

namespace pw {

class IPrompter;
class OrderStatusStore;

class OrderForm {
public:
    // "Add": the order and received dates are today, the received date's box unticked, the quantities
    // 0 and every other input empty.
    static OrderForm ForAdd(double today, const QStringList& supplierNames);
    // "Edit" of the lines with those IDs (unknown IDs ignored; with none left it is "Add"). Each input
    // shows the first line's trimmed value when every line holds the same, else it stays blank. The
    // received quantity shown (0 when no integer) is the received quantity before the edit. A received
    // date that can be read is shown, and its box is ticked when the received quantity is above 0.
    static OrderForm ForEdit(const OrderStatusStore& store, const std::vector<int>& ids, double today,
                             const QStringList& supplierNames);

    bool IsAdd() const { return mIds.empty(); }
    bool IsMulti() const { return mIds.size() > 1; }
    const std::vector<int>& Ids() const { return mIds; }

    // The input of a column (the ID has none): dates in the program's form, quantities as numbers.
    QString Value(int column) const;
    // Sets a text input; the quantities go through SetQuantity and SetReceivedQuantity (a text that is
    // no integer counts 0). The total price is taken as typed, whatever it holds: it is checked when
    // the input is left (CheckTotalPrice) and on OK.
    void SetValue(int column, const QString& text);
    // The ordered quantity, 0 or more; a received quantity above it comes down to it.
    void SetQuantity(int quantity);
    // The received quantity, from 0 to the ordered quantity when that is shown.
    void SetReceivedQuantity(int quantity);
    // The highest received quantity the input takes: the ordered quantity, or nothing in a multi-edit
    // whose lines hold different quantities (each line then takes at most its own).
    std::optional<int> ReceivedMaximum() const;

    // The received date's box enables the received date, the received quantity and "All received".
    bool ReceivedDateTicked() const { return mReceivedTicked; }
    void SetReceivedDateTicked(bool ticked) { mReceivedTicked = ticked; }
    bool AllReceivedEnabled() const { return mReceivedTicked; }
    // "All received" sets each line's received quantity to its ordered quantity and disables the
    // received quantity input.
    bool AllReceived() const { return mAllReceived && mReceivedTicked; }
    void SetAllReceived(bool all) { mAllReceived = all; }
    bool ReceivedQuantityEnabled() const { return mReceivedTicked && !mAllReceived; }
    // "Mark all order items as completely received"
    static QString AllReceivedHint();

    // Multi-edit: every input has a tick box and only ticked inputs are written.
    bool ShowsTicks() const { return IsMulti(); }
    bool IsTicked(int column) const;
    void SetTicked(int column, bool ticked);
    // Whether OK writes the input: always when adding or editing one line, in a multi-edit when ticked.
    // The received quantity is written only while its input is enabled.
    bool IsApplied(int column) const;

    int ReceivedBefore() const { return mReceivedBefore; }
    // "Unknown supplier" when the supplier shown is none of the supplier names, else "".
    QString UnknownSupplierNotice() const;
    const QStringList& SupplierChoices() const { return mSupplierChoices; }

    // Leaving the total price: raises "Bad format, it must be a floating point value!" for a text that
    // is neither empty nor a number.
    void CheckTotalPrice() const;
    // The checks of OK: the total price when it is written.
    void Accept() const;

    // After OK, "Update Part status?" is asked when the received date's box is ticked and either "All
    // received" is ticked or the received quantity is written, above 0 and above the quantity before.
    bool AsksPartStatusUpdate() const;
    // "Update maintenance log?" is asked whenever the received date's box is ticked.
    bool AsksMaintenanceUpdate() const;

    // A line as OK writes it: the written inputs over the stored line, trimmed and on one line. In an
    // edit of one line, an input left as it was preset keeps the stored text exactly.
    OrderLine AppliedTo(const OrderLine& line) const;
    // The selected lines (or, when adding, the new line without its ID) as OK writes them.
    std::vector<OrderLine> AppliedLines(const OrderStatusStore& store) const;
    // OK: appends the new line with the next ID, or writes each selected line found by its ID. Returns
    // the IDs written.
    std::vector<int> Apply(OrderStatusStore& store) const;

private:
    bool Unchanged(int column) const;

    std::vector<int> mIds;
    OrderLine mValues;
    OrderLine mPreset;
    std::bitset<kOrderFieldCount> mTicked;
    bool mReceivedTicked = false;
    bool mPresetReceivedTicked = false;
    bool mAllReceived = false;
    int mReceivedBefore = 0;
    QStringList mSupplierChoices;
};

struct OrderFollowUps {
    bool updatePartStatus = false;
    bool updateMaintenance = false;
};
// The questions of OK, before the lines are written: "Update Part status?" and "Update maintenance
// log?" (Yes/No), each only when the form asks it.
OrderFollowUps AskOrderFollowUps(const OrderForm& form, IPrompter& prompter);

} // namespace pw
