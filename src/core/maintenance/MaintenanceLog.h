// The maintenance log: named groups of dated items with cost, supplier and description, read from and
// written to "maintenance.ini" in the data folder; the known suppliers; the report's selection that
// the group totals follow; the changes of the log's pages and of other stores that append to it; and
// the unsaved state.
#pragma once

#include "core/maintenance/CostSelection.h"
#include "core/maintenance/MaintenanceItem.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IMessageSink;
class IPrompter;

class MaintenanceLog {
public:
    // The pages of the log: the report, the selected items, then one per group in store order.
    static constexpr int kReportPage = 0;
    static constexpr int kSelectedItemsPage = 1;
    static constexpr int kFirstGroupPage = 2;
    // Bound a hostile file; far beyond any real log.
    static constexpr int kMaxGroups = 10'000;
    static constexpr int kMaxItemsPerGroup = 100'000;

    explicit MaintenanceLog(QString dataFolder = QString());

    static QString FileName(); // "maintenance.ini"
    QString FilePath() const;

    // Loads the file in place of the log (a missing file gives no groups), collects the known
    // suppliers and starts the report's selection for `today`; the log is then unchanged. Raises
    // PwError when the file exists but cannot be read (or holds more than the bounds): the log is then
    // empty and saving is refused, so the unread file is never replaced.
    void OpenMaintenanceFile(const QDate& today, IMessageSink* sink = nullptr);
    // Writes the whole file atomically and only then clears the unsaved flag. Raises PwError on
    // failure; the old file and the flag then stay.
    void WriteMaintenanceFile(double now);

    int GroupCount() const { return static_cast<int>(mGroups.size()); }
    const std::vector<MaintenanceGroup>& Groups() const { return mGroups; }
    const MaintenanceGroup& Group(int index) const { return mGroups[static_cast<size_t>(index)]; }
    bool IsValidGroup(int index) const { return index >= 0 && index < GroupCount(); }
    bool IsValidItem(int group, int item) const;
    // Exact name; -1 when there is none.
    int GroupIndex(const QString& name) const;
    QStringList GroupNames() const;

    // Every supplier named by an item, in first-seen order, one spelling per name whatever its case.
    const QStringList& KnownSuppliers() const { return mKnownSuppliers; }
    // Adds a supplier not known yet (unticked in the report); returns whether it was new.
    bool AddKnownSupplier(const QString& name);

    // Group commands. Names are trimmed; each raises PwError with the refusal ("The group %s already
    // exists!", or the name rule's message).
    // A new empty group, unticked in the report; the groups are then ordered by name. Returns its index.
    int AddGroup(const QString& name);
    // The group and its tick in the report take the new name; the group keeps its place. An unchanged
    // name does nothing. Returns the index.
    int RenameGroup(int index, const QString& name);
    void DeleteGroup(int index);
    // "Delete group" on a page of the log: refused with "The report group cannot be deleted!" on the
    // report pages; otherwise asks "Delete group %s?" and deletes on OK. Returns whether it deleted.
    bool ConfirmDeleteGroupPage(int page, IPrompter& prompter);

    // Item commands of a group page. Each returns the item's index after the group is re-sorted, or -1
    // when nothing changed. A new supplier becomes known.
    int AddItem(int group, const MaintenanceItem& item);
    // Rewrites the item only when a field differs; re-sorts only when the date changed.
    int EditItem(int group, int item, const MaintenanceItem& edited);
    // A copy of an item that has a date.
    int DuplicateItem(int group, int item);
    // Invalid and repeated indexes are ignored.
    void DeleteItems(int group, const std::vector<int>& items);
    // Asks "Delete this item?" or "Delete these items?" and deletes on OK. Returns whether it did.
    bool ConfirmDeleteItems(int group, const std::vector<int>& items, IPrompter& prompter);

    // Appends items to the group of that exact name, for the part dialog (not re-sorted) and orders
    // (re-sorted). Raises "This group does not exist!" when no group has the name.
    void AppendItemsToGroup(const QString& groupName, const std::vector<MaintenanceItem>& items, bool resort);

    // The report's ticks and dates; the log keeps them in step with renamed and deleted groups.
    CostSelection& Selection() { return mSelection; }
    const CostSelection& Selection() const { return mSelection; }
    // The costs of the group's items that count for the ticked suppliers and the dates of the report.
    double GroupTotal(int group) const;

    // `mMaintenanceDirty`: set by every change, cleared by loading and by a save that was committed.
    bool IsDirty() const { return mMaintenanceDirty; }
    void SetDirty(bool dirty) { mMaintenanceDirty = dirty; }
    // The page title "Maintenance Log", with "*" while unsaved.
    QString Caption() const;
    // The name in the unsaved question: "Maintenance".
    static QString StoreName();

private:
    void CheckNewName(const QString& name, int ignore) const;
    void SortGroups();
    int IndexAfterSort(int group, int item);

    QString mDataFolder;
    std::vector<MaintenanceGroup> mGroups;
    QStringList mKnownSuppliers;
    CostSelection mSelection;
    bool mMaintenanceDirty = false;
    bool mReadFailed = false;
};

} // namespace pw
