/*
 * Loads, holds and saves the part groups of the part status file together with its text log.
 * OpenPartStatusFile reads the group names, rejects a version that is too new, then reads each
 * group's section, converting old rows and setting their statuses. Any PwError during the open
 * leaves the store empty and read-only with the error's message. Adding, renaming, deleting and
 * stock changes call RequireWritable, log a line through the PartStatusMemo methods, and mark the
 * store dirty; WritePartStatusFile writes both files and clears the flag. Groups are kept sorted
 * normal-first and then by name, so a group's index can change when another group is added.
 */
#include "core/maintenance/PartStatusStore.h"

#include "core/maintenance/GroupName.h"
#include "core/maintenance/ListBlock.h"
#include "core/maintenance/PartRowConversion.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"

#include <QCollator>
#include <QDir>
#include <algorithm>

namespace pw {

namespace {

const QString kGroups = QStringLiteral("groups");
const QString kVersionKey = QStringLiteral("parts_list_version");
const QString kLastUpdatedKey = QStringLiteral("group_last_updated");
const QString kStockKey = QStringLiteral("group_stock");
const QString kListKey = QStringLiteral("parts_list");
const QString kListBegin = QStringLiteral("parts_list_begin");
const QString kListEnd = QStringLiteral("parts_list_end");
const QString kColumnsKey = QStringLiteral("column_states");
const QString kSortKey = QStringLiteral("sort_settings");
const QString kGroupingKey = QStringLiteral("grouping_column");

// Group keys may have gaps among the first eleven; from the twelfth on, the first gap ends the list.
constexpr int kGapsAllowedUpTo = 11;

// Keys are numbered from 1, and the same number names the group's own section.
QString GroupKey(int k)
{
    return QStringLiteral("group%1").arg(k);
}

QString VersionTooNewMessage()
{
    return Tr("Partstatus version too new, use latest software release to continue!");
}

QString ActionWord(PartAction action)
{
    switch (action) {
    case PartAction::Added:
        return Tr("added");
    case PartAction::Edited:
        return Tr("edited");
    case PartAction::Deleted:
        return Tr("deleted");
    }
    return {};
}

} // namespace

PartStatusStore::PartStatusStore(QString dataFolder, const IClock& clock)
    : mDataFolder(std::move(dataFolder)), mClock(clock)
{
}

QString PartStatusStore::FileName()
{
    return QStringLiteral("partstatus.ini");
}

QString PartStatusStore::LogFileName()
{
    return QStringLiteral("partstatuslog.txt");
}

QString PartStatusStore::FilePath() const
{
    return mDataFolder + QLatin1Char('/') + FileName();
}

QString PartStatusStore::LogFilePath() const
{
    return mDataFolder + QLatin1Char('/') + LogFileName();
}

void PartStatusStore::OpenPartStatusFile(IMessageSink* sink)
{
    // All state is reset before reading, so a failed open keeps no groups from before.
    mGroups.clear();
    mLog.clear();
    mReadOnlyReason.clear();
    mPartStatusDirty = false;
    try {
        TTxtParser r(sink);
        r.OpenFile(FilePath());

        std::vector<int> keyNumbers;
        // A missing key up to number 11 is skipped. For example, group1, group3 and group12 are
        // all read, even with group2 absent. From number 12 on, the first missing key ends the
        // list, so with group12 absent a group13 is never read. keyNumbers keeps each group's key
        // so its section can be found.
        for (int k = 1;; ++k) {
            const QString name = r.ReadId(kGroups, GroupKey(k));
            if (name.isEmpty()) {
                if (k <= kGapsAllowedUpTo)
                    continue;
                break;
            }
            PartGroup group;
            group.name = name;
            // A placeholder until the group's section is read below.
            group.lastUpdated = NeverUpdatedText();
            mGroups.push_back(std::move(group));
            keyNumbers.push_back(k);
        }

        const QString version = r.ReadId(kGroups, kVersionKey);
        // For a too-new file, the group names stay listed without rows, and mReadOnlyReason holds
        // the message that RequireWritable throws.
        if (IsNewerPartsVersion(version)) {
            mReadOnlyReason = VersionTooNewMessage();
            if (sink)
                sink->Error(mReadOnlyReason);
            return;
        }
        // A version that compares equal numerically, such as "3" or "3.0.0", skips conversion.
        const bool current = CompareVersions(version, CurrentPartsListVersion()) == 0;

        for (size_t g = 0; g < mGroups.size(); ++g) {
            PartGroup& group = mGroups[g];
            const QString section = GroupKey(keyNumbers[g]);
            group.lastUpdated = r.ReadId(section, kLastUpdatedKey);
            // Only the exact text "true" makes a stock group; anything else, "True" included,
            // reads as a normal group.
            group.stock = r.ReadId(section, kStockKey) == QLatin1String("true");

            const QStringList lines = ReadListBlock(r, section, kListKey, kListBegin, kListEnd);
            group.parts.reserve(static_cast<size_t>(lines.size()));
            for (const QString& line : lines)
                group.parts.push_back(PartRowFromLine(line));
            // Conversion must come before the statuses, because SetPartStatusState reads the
            // fields at today's positions.
            if (!current)
                ConvertOldGridData(group.parts, version);
            for (PartRow& row : group.parts)
                SetPartStatusState(row, group.stock);

            const QString columns = r.ReadId(section, kColumnsKey);
            group.columns =
                ColumnLayoutFromText(columns, kPartFieldCount).value_or(DefaultPartColumnLayout());
            group.sort = SortSettingsFromText(r.ReadId(section, kSortKey), kPartFieldCount);
            const std::optional<int> grouping = FieldInt(r.ReadId(section, kGroupingKey));
            // A grouping column that is missing or outside 0 to 33 becomes -1, meaning no
            // grouping.
            group.groupingColumn = grouping && *grouping >= 0 && *grouping < kPartFieldCount ? *grouping : -1;
        }
        r.CloseFile();
        // The sort runs only after every section is read, because keyNumbers follows the read
        // order of mGroups.
        SortPartStatusTabSheets();
        ReadLog();
    } catch (const PwError& e) {
        // What is shown is not what the files hold: saving would throw the stored parts away.
        mGroups.clear();
        mLog.clear();
        mReadOnlyReason = e.Message();
        // Rethrown so the caller can show the error; the store is now empty and read-only.
        throw;
    }
}

void PartStatusStore::ReadLog()
{
    const std::optional<QByteArray> bytes = ReadWholeFile(LogFilePath());
    if (!bytes)
        return;
    // A missing log file, or one whose text is empty, leaves the log empty.
    const QString text = NotesForEditor(DecodeFileText(*bytes));
    if (text.isEmpty())
        return;
    mLog = text.split(QLatin1Char('\n'));
    // The final line break would give an empty last item; dropping it keeps the write below from
    // adding an empty line on each save.
    if (mLog.last().isEmpty())
        mLog.removeLast();
}

void PartStatusStore::WritePartStatusFile()
{
    RequireWritable();
    QDir().mkpath(mDataFolder);
    TTxtParser w;
    w.CreateFile(FilePath(), mClock.Now());
    w.WriteHeader(kGroups);
    // The version first: whatever a group name holds, the version is read before it.
    w.WriteId(kVersionKey, CurrentPartsListVersion());
    // Group keys are renumbered 1 to n in the current sorted order, without gaps, so the next open
    // needs no gap handling.
    for (int i = 0; i < GroupCount(); ++i)
        w.WriteId(GroupKey(i + 1), Group(i).name);
    for (int i = 0; i < GroupCount(); ++i) {
        const PartGroup& group = Group(i);
        w.WriteHeader(GroupKey(i + 1));
        w.WriteId(kLastUpdatedKey, group.lastUpdated);
        w.WriteId(kStockKey, group.stock ? QStringLiteral("true") : QStringLiteral("false"));
        w.WriteId(kColumnsKey, ColumnLayoutToText(group.columns));
        w.WriteId(kSortKey, SortSettingsToText(group.sort, QLatin1Char(':')));
        // -1 is written for no grouping and is read back as -1.
        w.WriteId(kGroupingKey, QString::number(group.groupingColumn));
        // The list last: the keys above stay readable whatever the rows hold.
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(group.parts.size()));
        for (const PartRow& row : group.parts)
            lines << PartRowToLine(row);
        w.WriteBlock(kListKey, kListBegin, kListEnd, lines);
    }
    w.CloseFile();
    // Lines are joined with CRLF and end with one; an empty log is written as an empty file.
    QString log = mLog.join(QStringLiteral("\r\n"));
    if (!mLog.isEmpty())
        log += QStringLiteral("\r\n");
    WritePlainTextFile(LogFilePath(), log);
    // The flag is cleared only after both files are written, so if any step above throws the store
    // stays dirty.
    mPartStatusDirty = false;
}

void PartStatusStore::RequireWritable() const
{
    if (IsReadOnly())
        throw PwError(mReadOnlyReason);
}

PartGroup& PartStatusStore::EditGroup(int index)
{
    RequireWritable();
    // The index is not checked: callers must pass a valid group index.
    return mGroups[static_cast<size_t>(index)];
}

int PartStatusStore::GetPartStatusIndexForGroup(const QString& name) const
{
    for (int i = 0; i < GroupCount(); ++i) {
        // The match is exact and case-sensitive, and the first match wins.
        if (Group(i).name == name)
            return i;
    }
    return -1;
}

bool PartStatusStore::IsStockGroup(int index) const
{
    return IsValidGroup(index) && Group(index).stock;
}

QStringList PartStatusStore::GroupNames() const
{
    QStringList names;
    for (const PartGroup& g : mGroups)
        names << g.name;
    return names;
}

QString PartStatusStore::NeverUpdatedText()
{
    return QLatin1Char('<') + Tr("never") + QLatin1Char('>');
}

QString PartStatusStore::CheckGroupName(const QString& name, int ignoreIndex) const
{
    if (const QString problem = GroupNameProblem(name); !problem.isEmpty())
        return problem;
    // The name is trimmed before the comparison, which is case-sensitive. For example, with
    // "Truck" present, " Truck " is rejected but "truck" is accepted, even though the tab order
    // ignores case. ignoreIndex lets a rename keep its own name.
    const QString n = name.trimmed();
    for (int i = 0; i < GroupCount(); ++i) {
        if (i != ignoreIndex && Group(i).name == n)
            return Fmt(Tr("The group %s already exists!"), {n});
    }
    return {};
}

int PartStatusStore::AddGroup(const QString& name)
{
    RequireWritable();
    const QString problem = CheckGroupName(name);
    if (!problem.isEmpty())
        throw PwError(problem);
    PartGroup group;
    group.name = name.trimmed();
    group.lastUpdated = NeverUpdatedText();
    mGroups.push_back(group);
    SortPartStatusTabSheets();
    PartStatusMemoUpdateGroup(group.name, Tr("created"));
    PartStatusIsDirty();
    // The sort may have moved the new group, so its index is looked up by name; CheckGroupName
    // keeps names unique.
    return GetPartStatusIndexForGroup(group.name);
}

void PartStatusStore::RenameGroup(int index, const QString& name)
{
    RequireWritable();
    // Renaming to the same trimmed name logs nothing and leaves the dirty flag alone.
    if (!IsValidGroup(index) || Group(index).name == name.trimmed())
        return;
    const QString problem = CheckGroupName(name, index);
    if (!problem.isEmpty())
        throw PwError(problem);
    const QString oldName = Group(index).name;
    mGroups[static_cast<size_t>(index)].name = name.trimmed();
    PartStatusMemoUpdateGroup(oldName, Fmt(Tr("renamed to \"%s\""), {name.trimmed()}));
    PartStatusIsDirty();
}

void PartStatusStore::DeleteGroup(int index)
{
    RequireWritable();
    if (!IsValidGroup(index))
        return;
    const QString name = Group(index).name;
    // Every later group's index drops by one.
    mGroups.erase(mGroups.begin() + index);
    PartStatusMemoUpdateGroup(name, Tr("deleted"));
    PartStatusIsDirty();
}

bool PartStatusStore::ConfirmDeleteGroup(int index, IPrompter& prompter)
{
    RequireWritable();
    if (!IsValidGroup(index))
        return false;
    // Only an Ok answer deletes; any other answer returns false with nothing changed.
    if (prompter.Ask(PromptKind::Question, Fmt(Tr("Delete group %s?"), {Group(index).name}),
                     PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteGroup(index);
    return true;
}

void PartStatusStore::SetStockGroup(int index, bool stock)
{
    RequireWritable();
    if (!IsValidGroup(index) || Group(index).stock == stock)
        return;
    PartGroup& group = mGroups[static_cast<size_t>(index)];
    group.stock = stock;
    ApplyStockColumns(group.columns, stock);
    // The stock rules change what the quantities mean.
    RecomputeStatuses(index);
    PartStatusIsDirty();
}

void PartStatusStore::SortPartStatusTabSheets()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Normal groups come before stock groups, then names are ordered ignoring case. The stable
    // sort keeps the existing order of names that compare equal.
    std::stable_sort(mGroups.begin(), mGroups.end(), [&collator](const PartGroup& a, const PartGroup& b) {
        if (a.stock != b.stock)
            return !a.stock;
        return collator.compare(a.name, b.name) < 0;
    });
}

void PartStatusStore::SetColumnLayout(int index, const ColumnLayout& layout)
{
    // These view-setting changes do not call RequireWritable, but PartStatusIsDirty never marks a
    // read-only store. A layout of the wrong size is ignored without notice.
    if (!IsValidGroup(index) || layout.ColumnCount() != kPartFieldCount || Group(index).columns == layout)
        return;
    mGroups[static_cast<size_t>(index)].columns = layout;
    PartStatusIsDirty();
}

void PartStatusStore::SetSortSettings(int index, const SortSettings& sort)
{
    if (!IsValidGroup(index) || Group(index).sort == sort)
        return;
    SortSettings valid;
    // Entries with out-of-range columns are dropped. The equality test above uses the unfiltered
    // list, so a list that differs only by invalid entries still marks the store dirty.
    for (const SortSetting& s : sort) {
        if (s.column >= 0 && s.column < kPartFieldCount)
            valid.push_back(s);
    }
    mGroups[static_cast<size_t>(index)].sort = valid;
    PartStatusIsDirty();
}

void PartStatusStore::SetGroupingColumn(int index, int column)
{
    // -1 is accepted and means no grouping column.
    if (!IsValidGroup(index) || column < -1 || column >= kPartFieldCount ||
        Group(index).groupingColumn == column)
        return;
    mGroups[static_cast<size_t>(index)].groupingColumn = column;
    PartStatusIsDirty();
}

bool PartStatusStore::SortGroup(int index)
{
    if (!IsValidGroup(index) || Group(index).sort.empty())
        return false;
    PartGroup& group = mGroups[static_cast<size_t>(index)];
    const std::vector<int> order =
        SortedRowOrder(static_cast<int>(group.parts.size()), group.sort, [&group](int row, int column) {
            return group.parts[static_cast<size_t>(row)][static_cast<size_t>(column)];
        });
    std::vector<PartRow> sorted;
    sorted.reserve(group.parts.size());
    // Each row is moved out of group.parts by the indexes in order, so every row index must appear
    // exactly once. The sort neither marks the store dirty nor logs anything.
    for (int row : order)
        sorted.push_back(std::move(group.parts[static_cast<size_t>(row)]));
    group.parts = std::move(sorted);
    return true;
}

void PartStatusStore::RecomputeStatuses(int index)
{
    if (!IsValidGroup(index))
        return;
    PartGroup& group = mGroups[static_cast<size_t>(index)];
    // Only the statuses are set; the derived remaining fields are used as they stand and are not
    // recomputed here.
    for (PartRow& row : group.parts)
        SetPartStatusState(row, group.stock);
}

void PartStatusStore::SetLastUpdated(int index, double now)
{
    RequireWritable();
    if (!IsValidGroup(index))
        return;
    // The stamp is the date and time of the given value, not of mClock.
    mGroups[static_cast<size_t>(index)].lastUpdated =
        FormatDateValue(now) + QLatin1Char(' ') + FormatTimeValue(now);
    PartStatusIsDirty();
}

QString PartStatusStore::Today() const
{
    return FormatDateValue(mClock.Now());
}

void PartStatusStore::AppendLog(QString line)
{
    // Line breaks are removed so the log file keeps one entry per line.
    mLog << SingleLineField(line);
}

void PartStatusStore::PartStatusMemoUpdate(const QString& groupName, const PartRow& row, PartAction action)
{
    using namespace partcol;
    const auto field = [&row](int column) { return row[static_cast<size_t>(column)].trimmed(); };
    QString line =
        Fmt(Tr("%s Group \"%s\" %s part \"%s\""), {Today(), groupName, ActionWord(action), field(Name)});
    if (!field(PartNo).isEmpty())
        line += Fmt(Tr(" Part No.:%s"), {field(PartNo)});
    if (!field(Comments).isEmpty())
        line += Fmt(Tr(" comments:\"%s\""), {field(Comments)});
    if (!field(Changed).isEmpty())
        line += Fmt(Tr(" last changed:%s"), {field(Changed)});
    const std::array<std::pair<int, const char*>, 4> numbers{{{Hours, PW_TR_NOOP(" hours:%s")},
                                                              {Mileage, PW_TR_NOOP(" mileage:%s")},
                                                              {HoursLeft, PW_TR_NOOP(" hours left:%s")},
                                                              {MileageLeft, PW_TR_NOOP(" mileage left:%s")}}};
    // Each number is added only when its trimmed text is a float, and starts left only when it is
    // an integer. For example, a blank Hours field adds nothing, while " 12.5" adds " hours:12.5".
    for (const auto& [column, text] : numbers) {
        if (IsFloatText(field(column)))
            line += Fmt(Tr(text), {field(column)});
    }
    if (FieldInt(field(StartsLeft)))
        line += Fmt(Tr(" starts left:%s"), {field(StartsLeft)});
    AppendLog(line);
}

void PartStatusStore::PartStatusMemoUpdateGroup(const QString& groupName, const QString& actionText,
                                                const QString& comment)
{
    QString line = Fmt(Tr("%s Group \"%s\" %s"), {Today(), groupName, actionText});
    // A blank comment adds nothing to the line.
    if (!comment.trimmed().isEmpty())
        line += Fmt(Tr(" comments: \"%s\""), {comment.trimmed()});
    AppendLog(line);
}

void PartStatusStore::PartStatusMemoMove(const QString& source, const QString& name, int quantity,
                                         const QString& destination)
{
    // The part name is trimmed, but the group names are used as given.
    AppendLog(Fmt(Tr("%s Group \"%s\" part \"%s\" (%d) moved to group \"%s\""),
                  {Today(), source, name.trimmed(), QString::number(quantity), destination}));
}

void PartStatusStore::PartStatusIsDirty()
{
    // A read-only store never becomes dirty, so its caption is never marked.
    if (!IsReadOnly())
        mPartStatusDirty = true;
}

QString PartStatusStore::Caption() const
{
    const QString caption = Tr("Part status");
    return mPartStatusDirty ? MarkCaptionDirty(caption) : caption;
}

QString PartStatusStore::StoreName()
{
    return Tr("Part Status");
}

} // namespace pw
