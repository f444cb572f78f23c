// What arrives with an order reaches the other stores: the two-page "Update Part Status" dialog apart
// from its widgets (the group and quantity first, then the part each line updates, found by part
// number and name or added new) and the maintenance item dialog opened from an order, with the items
// it appends to the maintenance log.
#pragma once

#include "core/maintenance/MaintenanceItemForm.h"
#include "core/maintenance/OrderLine.h"
#include "core/maintenance/PartEditing.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

class IPrompter;
class MaintenanceLog;
class OrderForm;
class OrderStatusStore;
class PartStatusStore;

// Picks one of several parts that match a line: given the chooser's title and text and the rows of
// the matching parts, the row chosen, or nothing when the chooser was cancelled.
using PartMatchChooser = std::function<std::optional<int>(const QString& title, const QString& text,
                                                          const std::vector<int>& rows)>;
// "Add part" for a part the order brings new: the dialog's state after OK, or nothing when it was
// cancelled. Given the preset state.
using AddPartDialog = std::function<std::optional<PartDialogState>(const PartDialogState& preset)>;

// One line of the second page: the part an order line updates and how many pieces arrived.
struct OrderPartTarget {
    int row = -1; // the part's row in the chosen group; -1 for a new part
    PartRow part; // as the page lists it: the part (or the new one) with the pieces in "Qty"
    int quantity = 0;
};

// The parts of a group whose trimmed part number and name are those given, in row order.
std::vector<int> MatchingParts(const PartStatusStore& store, int group, const QString& partNo,
                               const QString& name);

class OrderPartUpdate {
public:
    // Raises "No quantity selected!" when the order dialog writes no received quantity above 0 and
    // "All received" is not ticked. For one line the inputs show its part number, name, supplier and
    // location and the pieces newly received; several lines show none of them.
    OrderPartUpdate(const OrderForm& form, const OrderStatusStore& orders, const PartStatusStore& parts);

    static QString Title();           // "Update Part Status"
    static QString FirstPageTitle();  // "Select what to update"
    static QString SecondPageTitle(); // "Selected parts to update"
    static QString SecondPageText();

    // First page.
    QStringList Groups() const { return mGroups; }
    void ChooseGroup(const QString& group);
    const QString& ChosenGroup() const { return mGroup; }
    bool ShowsLineInputs() const { return mLines.size() == 1; }
    QString partNo, name, supplier, location;
    int quantity = 0;
    // "Next >>": a group is chosen and, for one line, the quantity is above 0.
    bool CanGoNext() const;
    // Finds the part of each line in the chosen group: one match is taken, several go to the chooser,
    // none gives a new part. Returns false, staying on the first page, when the chooser was cancelled.
    // Raises "Could not find this group!" when the group is gone.
    bool Next(const PartStatusStore& parts, const PartMatchChooser& choose);

    // Second page.
    bool OnSecondPage() const { return mSecondPage; }
    const std::vector<OrderPartTarget>& Targets() const { return mTargets; }
    // "<< Back"
    void Back();
    // OK: each found part's quantity grows by its pieces (a quantity that is no integer counts 0) and
    // its status is recomputed; each new part goes through "Add part" preset with the pieces, location,
    // supplier, name and part number. The group is stamped with `now` and the store marked unsaved.
    // Returns "Part Status has been updated!". Raises "Could not find this group!" when the group is
    // gone, or PwError when the store is read-only.
    QString Apply(PartStatusStore& parts, const QStringList& supplierNames, double now,
                  const AddPartDialog& addPart = {});

private:
    struct Source {
        OrderLine line; // as the order dialog writes it
        int quantity = 0;
    };
    std::vector<Source> mLines;
    QStringList mGroups;
    QString mGroup;
    bool mSecondPage = false;
    std::vector<OrderPartTarget> mTargets;
};

// The maintenance item dialog opened from an order.
class OrderMaintenanceUpdate {
public:
    // For several lines of different suppliers asks "These order items have different suppliers,
    // continue using their respective suppliers anyway?" (Yes/No); nothing on No. The dialog lists
    // the log's groups, choosing the one named like the part status group shown; its supplier is the
    // order dialog's; its date is the order's received date when that is written, else today. For one
    // line the description is its name and the cost the order dialog's total price.
    static std::optional<OrderMaintenanceUpdate> Start(const OrderForm& order, const OrderStatusStore& orders,
                                                       const MaintenanceLog& log,
                                                       const QString& shownPartGroup, double today,
                                                       IPrompter& prompter);

    MaintenanceItemForm form;
    // Description and cost are shown for one line only; the supplier unless the lines differ in it.
    bool ShowsDescriptionAndCost() const { return mLines.size() == 1; }
    bool ShowsSupplier() const { return !mSuppliersDiffer; }

    // OK: runs the dialog's checks, then appends one item per line to the chosen group: the date, the
    // dialog's cost and description for one line or each line's price and name for several, and the
    // dialog's supplier or each line's own when they differ. Returns "This item has been added to the
    // maintenance log" or "%d items has been added to the maintenance log". Raises the checks' messages
    // or "This group does not exist!".
    QString Apply(MaintenanceLog& log);

private:
    std::vector<OrderLine> mLines;
    bool mSuppliersDiffer = false;
};

} // namespace pw
