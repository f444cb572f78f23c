/*
 * Keeps the maintenance log in memory and in its file: named groups of dated cost items, the
 * supplier names seen, and the cost selection. OpenMaintenanceFile replaces all of that from the
 * file, the editing methods change groups and items and set the dirty flag, and
 * WriteMaintenanceFile writes everything back and clears it. Groups are sorted by name on load and
 * in AddGroup, and items by date on load and when AddItem or EditItem changes a date, so indices
 * callers hold can shift; those methods return the item's new index. A failed read blocks later
 * writes.
 */
#include "core/maintenance/MaintenanceLog.h"

#include "core/maintenance/GroupName.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <QCollator>
#include <QDir>
#include <algorithm>

namespace pw {

namespace {

const QString kGroups = QStringLiteral("groups");
const QString kItemList = QStringLiteral("item_list");
const QString kItemListBegin = QStringLiteral("item_list_begin");
const QString kItemListEnd = QStringLiteral("item_list_end");

QString GroupKey(int k)
{
    return QStringLiteral("group%1").arg(k);
}

// Keys numbered up to this may be missing without ending the list of groups.
constexpr int kLastSkippableKey = 11;

// An item is one line of the file: a line break typed into a field would split it into two items.
MaintenanceItem Storable(const MaintenanceItem& item)
{
    // Each field's line breaks become blanks, so the stored item stays one file line.
    return {LineBreaksToBlanks(item.date), LineBreaksToBlanks(item.cost), LineBreaksToBlanks(item.supplier),
            LineBreaksToBlanks(item.description)};
}

} // namespace

MaintenanceLog::MaintenanceLog(QString dataFolder) : mDataFolder(std::move(dataFolder)) {}

QString MaintenanceLog::FileName()
{
    return QStringLiteral("maintenance.ini");
}

QString MaintenanceLog::FilePath() const
{
    return QDir(mDataFolder).filePath(FileName());
}

void MaintenanceLog::OpenMaintenanceFile(const QDate& today, IMessageSink* sink)
{
    // State is reset before reading, so a failed read leaves no groups of an earlier file and a
    // selection at its start.
    mGroups.clear();
    mKnownSuppliers.clear();
    mSelection = CostSelection::AtStart(today);
    mMaintenanceDirty = false;
    mReadFailed = false;
    const QString path = FilePath();
    // Groups collect in a local vector and move into mGroups only after the whole file is read, so
    // mGroups stays empty on any error.
    std::vector<MaintenanceGroup> groups;
    try {
        TTxtParser r(sink);
        r.OpenFile(path);
        std::vector<int> keys;
        for (int k = 1;; ++k) {
            const QString name = r.ReadId(kGroups, GroupKey(k));
            // Keys up to kLastSkippableKey may be missing; the first missing key above it ends the
            // list. With 11, group1, group3 and group12 are all read, but group1 and group13
            // without group12 read only group1.
            if (name.isEmpty()) {
                if (k <= kLastSkippableKey)
                    continue;
                break;
            }
            // The limit is checked before adding, so a name beyond kMaxGroups aborts the whole
            // read.
            if (static_cast<int>(groups.size()) >= kMaxGroups)
                throw PwError(Fmt(Tr("The file %s holds more than %d groups and is not read."),
                                  {QDir::toNativeSeparators(path), QString::number(kMaxGroups)}));
            groups.push_back({name, {}});
            // Each group's key number is kept, because with gaps the i-th group need not be stored
            // under group{i+1}.
            keys.push_back(k);
        }
        for (size_t i = 0; i < groups.size(); ++i) {
            const QStringList lines = r.ReadBlock(GroupKey(keys[i]), kItemList, kItemListBegin, kItemListEnd);
            for (const QString& line : lines) {
                if (line.trimmed().isEmpty())
                    continue; // a blank line in a hand-edited file is no item
                if (static_cast<int>(groups[i].items.size()) >= kMaxItemsPerGroup)
                    throw PwError(Fmt(Tr("The file %s holds more than %d items in a group and is not read."),
                                      {QDir::toNativeSeparators(path), QString::number(kMaxItemsPerGroup)}));
                // Each line is split by FromCommaText; FromFields fills missing fields with empty
                // text.
                groups[i].items.push_back(MaintenanceItem::FromFields(FromCommaText(line)));
            }
        }
        r.CloseFile();
    } catch (const PwError&) {
        // The flag is set and the error rethrown, so the caller sees it while later writes are
        // refused.
        mReadFailed = true;
        throw;
    }
    mGroups = std::move(groups);
    // First seen in the file, before the items are put in date order.
    for (const MaintenanceGroup& g : mGroups) {
        for (const MaintenanceItem& item : g.items)
            AddKnownSupplier(item.supplier);
    }
    // Item sorting comes after collecting suppliers, and SortGroups after that, so the supplier
    // list keeps file order.
    for (MaintenanceGroup& g : mGroups)
        SortMaintenanceItems(g.items);
    SortGroups();
}

void MaintenanceLog::WriteMaintenanceFile(double now)
{
    const QString path = FilePath();
    // What the pages show is not what the file holds: writing would throw the stored items away.
    if (mReadFailed)
        throw PwError(Fmt(Tr("The maintenance log %s could not be read and is not replaced."),
                          {QDir::toNativeSeparators(path)}));
    TTxtParser w;
    w.CreateFile(path, now);
    w.WriteHeader(kGroups);
    for (int i = 0; i < GroupCount(); ++i)
        w.WriteId(GroupKey(i + 1), mGroups[static_cast<size_t>(i)].name);
    for (int i = 0; i < GroupCount(); ++i) {
        QStringList lines;
        for (const MaintenanceItem& item : mGroups[static_cast<size_t>(i)].items)
            lines << ToCommaText(item.Fields());
        w.WriteHeader(GroupKey(i + 1));
        // The list is the last key of its section: nothing after it can be hidden by an item's text.
        w.WriteBlock(kItemList, kItemListBegin, kItemListEnd, lines);
    }
    w.CloseFile();
    // The dirty flag is cleared only after CloseFile returns; an exception before this leaves it
    // set.
    mMaintenanceDirty = false;
}

bool MaintenanceLog::IsValidItem(int group, int item) const
{
    return IsValidGroup(group) && item >= 0 && item < static_cast<int>(Group(group).items.size());
}

int MaintenanceLog::GroupIndex(const QString& name) const
{
    for (int i = 0; i < GroupCount(); ++i) {
        if (mGroups[static_cast<size_t>(i)].name == name)
            return i;
    }
    return -1;
}

QStringList MaintenanceLog::GroupNames() const
{
    QStringList names;
    for (const MaintenanceGroup& g : mGroups)
        names << g.name;
    return names;
}

// Returns true only for a trimmed name not yet known without regard to case; the first spelling
// seen is kept.
bool MaintenanceLog::AddKnownSupplier(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return false;
    for (const QString& known : std::as_const(mKnownSuppliers)) {
        if (known.compare(n, Qt::CaseInsensitive) == 0)
            return false;
    }
    mKnownSuppliers << n;
    return true;
}

// `ignore` is the index of the group being renamed, so keeping its own name is no clash; -1 marks
// a new group, for which the group limit also applies. GroupIndex compares exactly, so "Ab" and
// "ab" can both exist.
void MaintenanceLog::CheckNewName(const QString& name, int ignore) const
{
    if (const QString problem = GroupNameProblem(name); !problem.isEmpty())
        throw PwError(problem);
    const int existing = GroupIndex(name);
    if (existing >= 0 && existing != ignore)
        throw PwError(Fmt(Tr("The group %s already exists!"), {name}));
    if (ignore < 0 && GroupCount() >= kMaxGroups)
        throw PwError(Fmt(Tr("The maintenance log is full (%d groups)!"), {QString::number(kMaxGroups)}));
}

void MaintenanceLog::SortGroups()
{
    QCollator collator;
    // The comparison ignores case, and the stable sort keeps equal names in their old order.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(mGroups.begin(), mGroups.end(),
                     [&](const MaintenanceGroup& a, const MaintenanceGroup& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
}

int MaintenanceLog::AddGroup(const QString& name)
{
    const QString n = name.trimmed();
    CheckNewName(n, -1);
    mGroups.push_back({n, {}});
    SortGroups();
    mMaintenanceDirty = true;
    // The group's index after sorting is found again by its name.
    return GroupIndex(n);
}

int MaintenanceLog::RenameGroup(int index, const QString& name)
{
    if (!IsValidGroup(index))
        return -1;
    const QString n = name.trimmed();
    MaintenanceGroup& g = mGroups[static_cast<size_t>(index)];
    // Renaming to the same trimmed name returns at once, with no checks and no dirty flag.
    if (n == g.name)
        return index;
    CheckNewName(n, index);
    // The tick follows the rename, so the report selection keeps this group.
    if (mSelection.IsGroupTicked(g.name)) {
        mSelection.SetGroupTicked(g.name, false);
        mSelection.SetGroupTicked(n, true);
    }
    g.name = n;
    mMaintenanceDirty = true;
    return index;
}

void MaintenanceLog::DeleteGroup(int index)
{
    if (!IsValidGroup(index))
        return;
    // The name is unticked first, so a group added later under the same name does not start
    // ticked.
    mSelection.SetGroupTicked(Group(index).name, false);
    mGroups.erase(mGroups.begin() + index);
    mMaintenanceDirty = true;
}

bool MaintenanceLog::ConfirmDeleteGroupPage(int page, IPrompter& prompter)
{
    // Both report pages are refused with an error; group pages start at kFirstGroupPage, so page
    // kFirstGroupPage + i is group i.
    if (page == kReportPage || page == kSelectedItemsPage)
        throw PwError(Tr("The report group cannot be deleted!"));
    const int index = page - kFirstGroupPage;
    if (!IsValidGroup(index))
        return false;
    // Only an Ok answer deletes; Cancel or any other answer returns false.
    if (prompter.Ask(PromptKind::Question, Fmt(Tr("Delete group %s?"), {Group(index).name}),
                     PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteGroup(index);
    return true;
}

int MaintenanceLog::IndexAfterSort(int group, int item)
{
    const std::vector<int> order = SortMaintenanceItems(mGroups[static_cast<size_t>(group)].items);
    const auto at = std::find(order.begin(), order.end(), item);
    // Finds where the old index landed: with order {2, 0, 1}, item 2 is now at 0.
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

int MaintenanceLog::AddItem(int group, const MaintenanceItem& item)
{
    if (!IsValidGroup(group))
        return -1;
    std::vector<MaintenanceItem>& items = mGroups[static_cast<size_t>(group)].items;
    if (static_cast<int>(items.size()) >= kMaxItemsPerGroup)
        throw PwError(Fmt(Tr("The group is full (%d items)!"), {QString::number(kMaxItemsPerGroup)}));
    items.push_back(Storable(item));
    AddKnownSupplier(item.supplier);
    mMaintenanceDirty = true;
    // The new item is last before sorting, so its old index is size - 1.
    return IndexAfterSort(group, static_cast<int>(items.size()) - 1);
}

int MaintenanceLog::EditItem(int group, int item, const MaintenanceItem& typed)
{
    if (!IsValidItem(group, item))
        return -1;
    const MaintenanceItem edited = Storable(typed);
    MaintenanceItem& stored = mGroups[static_cast<size_t>(group)].items[static_cast<size_t>(item)];
    // An unchanged item returns -1 and leaves the dirty flag as it was, the same result as an
    // invalid index.
    if (stored == edited)
        return -1;
    const bool dateChanged = stored.date != edited.date;
    stored = edited;
    AddKnownSupplier(edited.supplier);
    mMaintenanceDirty = true;
    // Only a changed date can move the item, so otherwise its index stays.
    return dateChanged ? IndexAfterSort(group, item) : item;
}

int MaintenanceLog::DuplicateItem(int group, int item)
{
    // An item with a blank date is not duplicated.
    if (!IsValidItem(group, item) || Group(group).items[static_cast<size_t>(item)].date.trimmed().isEmpty())
        return -1;
    return AddItem(group, Group(group).items[static_cast<size_t>(item)]);
}

void MaintenanceLog::DeleteItems(int group, const std::vector<int>& items)
{
    if (!IsValidGroup(group))
        return;
    std::vector<MaintenanceItem>& stored = mGroups[static_cast<size_t>(group)].items;
    // Indices refer to positions before any removal, so they are marked first and the kept items
    // copied in one pass; duplicate and invalid indices do no harm.
    std::vector<bool> remove(stored.size(), false);
    bool any = false;
    for (const int i : items) {
        if (IsValidItem(group, i)) {
            remove[static_cast<size_t>(i)] = true;
            any = true;
        }
    }
    if (!any)
        return;
    std::vector<MaintenanceItem> kept;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (!remove[i])
            kept.push_back(std::move(stored[i]));
    }
    stored = std::move(kept);
    mMaintenanceDirty = true;
}

bool MaintenanceLog::ConfirmDeleteItems(int group, const std::vector<int>& items, IPrompter& prompter)
{
    std::vector<int> valid;
    for (const int i : items) {
        // Duplicates are dropped so the question counts each item once: {3, 3} asks "Delete this
        // item?".
        if (IsValidItem(group, i) && std::find(valid.begin(), valid.end(), i) == valid.end())
            valid.push_back(i);
    }
    if (valid.empty())
        return false;
    const QString question = valid.size() == 1 ? Tr("Delete this item?") : Tr("Delete these items?");
    if (prompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteItems(group, valid);
    return true;
}

void MaintenanceLog::AppendItemsToGroup(const QString& groupName, const std::vector<MaintenanceItem>& items,
                                        bool resort)
{
    const int group = GroupIndex(groupName);
    if (group < 0)
        throw PwError(Tr("This group does not exist!"));
    std::vector<MaintenanceItem>& stored = mGroups[static_cast<size_t>(group)].items;
    // The limit is checked for the whole batch before anything is added, so a batch that does not
    // fit adds nothing.
    if (stored.size() + items.size() > static_cast<size_t>(kMaxItemsPerGroup))
        throw PwError(Fmt(Tr("The group is full (%d items)!"), {QString::number(kMaxItemsPerGroup)}));
    if (items.empty())
        return;
    for (const MaintenanceItem& item : items) {
        stored.push_back(Storable(item));
        AddKnownSupplier(item.supplier);
    }
    if (resort)
        SortMaintenanceItems(stored);
    mMaintenanceDirty = true;
}

double MaintenanceLog::GroupTotal(int group) const
{
    if (!IsValidGroup(group))
        return 0.0;
    double total = 0.0;
    for (const MaintenanceItem& item : Group(group).items) {
        // Only items that Counts accepts are summed, and a cost that is empty or no number adds 0;
        // the group's own tick is not checked here.
        if (mSelection.Counts(item))
            total += item.Amount().value_or(0.0);
    }
    return total;
}

QString MaintenanceLog::Caption() const
{
    const QString title = Tr("Maintenance Log");
    // The caption is marked while there are unsaved changes.
    return mMaintenanceDirty ? MarkCaptionDirty(title) : title;
}

QString MaintenanceLog::StoreName()
{
    return Tr("Maintenance");
}

} // namespace pw
