// What the "Add/Edit Maintenance Item" dialog holds and checks, apart from its widgets: the date, the
// supplier with the list it offers, the cost that only a supplier enables, the description, and the
// group list shown when the dialog is opened from a part or an order.
#pragma once

#include "core/maintenance/MaintenanceItem.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pw {

class MaintenanceItemForm {
public:
    // An empty item dated today.
    static MaintenanceItemForm ForNewItem(const QDate& today, const QStringList& knownSuppliers);
    // Preset from a stored item. A date that cannot be read shows today instead, and
    // UnreadableDateNotice() says so.
    static MaintenanceItemForm ForItem(const MaintenanceItem& item, const QDate& today,
                                       const QStringList& knownSuppliers);

    QDate date;
    QString description;

    const QString& Supplier() const { return mSupplier; }
    // Leaving the supplier empty empties the cost as well.
    void SetSupplier(const QString& supplier);
    // The cost box is enabled only while a supplier is given.
    bool CostEnabled() const { return !mSupplier.trimmed().isEmpty(); }
    const QString& Cost() const { return mCost; }
    // Ignored while the cost box is disabled.
    void SetCost(const QString& cost);
    // The suppliers the editable list offers; a new name typed joins them on OK.
    const QStringList& SupplierChoices() const { return mSupplierChoices; }

    // The group list, shown when the dialog is opened from the part dialog or an order; the group
    // named `preselect` is chosen when there is one.
    void ShowGroups(const QStringList& groups, const QString& preselect);
    bool GroupsShown() const { return mGroupsShown; }
    const QStringList& Groups() const { return mGroups; }
    QString ChosenGroup() const { return mChosenGroup; }
    void ChooseGroup(const QString& group);

    // "" or the notice shown beside the date: the stored date could not be read, today is shown.
    QString UnreadableDateNotice() const { return mUnreadableDateNotice; }

    // The check when the cost box is left: raises "Bad format of cost, must be a floating point
    // value!" for a cost that is neither empty nor a number.
    void CheckCost() const;
    // The checks of OK: the cost, then "You have to select a group!" when the group list is shown
    // and none is chosen. On success a new supplier name joins the choices.
    void Accept();

    // The item as typed: the date in the program's form, the other fields as they are.
    MaintenanceItem ToItem() const;

private:
    QString mSupplier;
    QString mCost;
    QStringList mSupplierChoices;
    bool mGroupsShown = false;
    QStringList mGroups;
    QString mChosenGroup;
    QString mUnreadableDateNotice;
};

} // namespace pw
