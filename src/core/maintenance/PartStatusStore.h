// The part status register: named groups of wearing parts (normal groups and stock groups) with their
// view settings and last-updated texts, the change log, the files "partstatus.ini" and
// "partstatuslog.txt" in the data folder, and the unsaved and read-only states. A file written by a
// newer version of the program is shown but never replaced: the store is then read-only for the run.
#pragma once

#include "core/maintenance/PartRow.h"
#include "core/maintenance/ViewSettings.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IClock;
class IMessageSink;
class IPrompter;

struct PartGroup {
    QString name;
    bool stock = false;
    QString lastUpdated;
    std::vector<PartRow> parts;
    ColumnLayout columns = DefaultPartColumnLayout();
    SortSettings sort;
    int groupingColumn = -1;
};

// The action word of a part line of the log.
enum class PartAction { Added, Edited, Deleted };

class PartStatusStore {
public:
    PartStatusStore(QString dataFolder, const IClock& clock);

    static QString FileName();    // "partstatus.ini"
    static QString LogFileName(); // "partstatuslog.txt"
    QString FilePath() const;
    QString LogFilePath() const;
    const QString& DataFolder() const { return mDataFolder; }
    const IClock& Clock() const { return mClock; }

    // Loads both files in place of the current store; a missing file gives an empty store or log.
    // A file written by a newer version stops the load with "Partstatus version too new, use latest
    // software release to continue!" sent to the sink: the group names are listed without parts and
    // the store is read-only. A file that cannot be read leaves the store empty and read-only and
    // raises PwError (FileReadError).
    void OpenPartStatusFile(IMessageSink* sink = nullptr);
    // Writes both files, each atomically, then clears the dirty flag. Raises PwError when read-only or
    // when a file cannot be written; the dirty flag then stays.
    void WritePartStatusFile();

    // Read-only: loaded from a newer version's file or from a file that could not be read. Every change
    // of data is then refused with ReadOnlyReason(), and nothing is saved.
    bool IsReadOnly() const { return !mReadOnlyReason.isEmpty(); }
    const QString& ReadOnlyReason() const { return mReadOnlyReason; }
    // Raises PwError with the reason when read-only.
    void RequireWritable() const;

    int GroupCount() const { return static_cast<int>(mGroups.size()); }
    bool IsValidGroup(int index) const { return index >= 0 && index < GroupCount(); }
    const std::vector<PartGroup>& Groups() const { return mGroups; }
    const PartGroup& Group(int index) const { return mGroups[static_cast<size_t>(index)]; }
    // The group to change; raises PwError when read-only. The caller marks the store dirty.
    PartGroup& EditGroup(int index);
    // Position of the group with exactly that name, -1 when there is none.
    int GetPartStatusIndexForGroup(const QString& name) const;
    // False for a position out of range.
    bool IsStockGroup(int index) const;
    QStringList GroupNames() const;

    // The last-updated text of a group created in this run: "<never>" (translated).
    static QString NeverUpdatedText();
    // "" when the name can be used, else the message that refuses it: empty, "[", "]", ";" or a control
    // character (each would break the file), or the name of another group (`ignoreIndex` is the group
    // being renamed).
    QString CheckGroupName(const QString& name, int ignoreIndex = -1) const;
    // Adds a normal group, orders the groups, logs "created"; returns its position. Raises PwError
    // with CheckGroupName's message.
    int AddGroup(const QString& name);
    // Renames a group (not re-ordered) and logs it under the old name; an unchanged name does nothing.
    // Raises PwError with CheckGroupName's message.
    void RenameGroup(int index, const QString& name);
    // Removes the group with its parts and logs "deleted".
    void DeleteGroup(int index);
    // Asks "Delete group %s?" and deletes on OK. Returns whether it did.
    bool ConfirmDeleteGroup(int index, IPrompter& prompter);
    // Sets the stock flag, shows or hides the stock columns and recomputes every status.
    void SetStockGroup(int index, bool stock);
    // Normal groups first, then stock groups, each by name without regard to case.
    void SortPartStatusTabSheets();

    // View settings kept in the file; each marks the store dirty when it changes something.
    void SetColumnLayout(int index, const ColumnLayout& layout);
    void SetSortSettings(int index, const SortSettings& sort);
    // -1 for none; other columns outside 0..33 are ignored.
    void SetGroupingColumn(int index, int column);
    // Puts the group's parts in the order of its sort settings (empty cells last); nothing without a
    // sort. Returns whether a sort is active.
    bool SortGroup(int index);
    void RecomputeStatuses(int index);
    // "yyyy-mm-dd hh.mm" of `now`.
    void SetLastUpdated(int index, double now);

    // The change log, one line per change.
    const QStringList& Log() const { return mLog; }
    // `<date> Group "<group>" <action> part "<Name>"` and the part's figures.
    void PartStatusMemoUpdate(const QString& groupName, const PartRow& row, PartAction action);
    // `<date> Group "<group>" <action text>` and, when given, ` comments: "<comment>"`.
    void PartStatusMemoUpdateGroup(const QString& groupName, const QString& actionText,
                                   const QString& comment = QString());
    // `<date> Group "<source>" part "<Name>" (<quantity>) moved to group "<destination>"`.
    void PartStatusMemoMove(const QString& source, const QString& name, int quantity,
                            const QString& destination);
    // Today's date as the log writes it.
    QString Today() const;

    // `mPartStatusDirty`. Marking does nothing while read-only: nothing could be saved.
    bool IsDirty() const { return mPartStatusDirty; }
    void PartStatusIsDirty();
    void ClearPartStatusIsDirty() { mPartStatusDirty = false; }
    // Whether leaving the page asks to save: dirty and not read-only.
    bool NeedsLeaveQuestion() const { return mPartStatusDirty && !IsReadOnly(); }
    // The page title "Part status", with "*" while dirty.
    QString Caption() const;
    // The name in the unsaved question: "Part Status".
    static QString StoreName();

private:
    void AppendLog(QString line);
    void ReadLog();

    QString mDataFolder;
    const IClock& mClock;
    std::vector<PartGroup> mGroups;
    QStringList mLog;
    QString mReadOnlyReason;
    bool mPartStatusDirty = false;
};

} // namespace pw
