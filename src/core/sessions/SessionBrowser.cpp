/*
 * Holds the session index and derives three things from it: the entries of the four filter boxes,
 * a tree of group nodes, and the rows listed for the selected node. SetIndex refills the filter
 * entries and then rebuilds the tree. Each filter change rebuilds the tree, and a rebuild selects
 * the remembered node again by its text and refills the list. A filter is held as a chosen entry
 * index and a wanted value, where index 0 is the "all" entry. Incomplete rows pass no filter and
 * are listed only under the "Incomplete" node.
 */
#include "core/sessions/SessionBrowser.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

#include <QSet>
#include <algorithm>

namespace pw {

namespace {

// This order is the order of the group nodes in the tree.
constexpr std::array<SessionGroup, 7> kGroups{SessionGroup::Year,  SessionGroup::Track, SessionGroup::Driver,
                                              SessionGroup::Event, SessionGroup::Frame, SessionGroup::Engine,
                                              SessionGroup::Type};

// Filter enum values serve directly as indexes 0 to kSessionFilterCount-1 into the per-filter
// arrays.
size_t At(SessionFilter f)
{
    return static_cast<size_t>(f);
}

const QString& GroupValue(const SessionIndexRow& row, SessionGroup group)
{
    // The result is a reference into the row, so it is valid only while the row lives. Year comes
    // from the row itself and the others from its cells.
    switch (group) {
    case SessionGroup::Year:
        return row.year;
    case SessionGroup::Track:
        return row.Cell(kColTrack);
    case SessionGroup::Driver:
        return row.Cell(kColDriver);
    case SessionGroup::Event:
        return row.Cell(kColEvent);
    case SessionGroup::Frame:
        return row.Cell(kColFrame);
    case SessionGroup::Engine:
        return row.Cell(kColEngine);
    case SessionGroup::Type:
        return row.Cell(kColType);
    }
    return row.year;
}

const QString& FilterValueOf(const SessionIndexRow& row, SessionFilter filter)
{
    switch (filter) {
    case SessionFilter::Year:
        return row.year;
    case SessionFilter::Driver:
        return row.Cell(kColDriver);
    case SessionFilter::Engine:
        return row.Cell(kColEngine);
    case SessionFilter::Frame:
        return row.Cell(kColFrame);
    }
    return row.year;
}

int GroupColumn(SessionGroup group)
{
    switch (group) {
    case SessionGroup::Year:
        // -1 means no column is hidden.
        return -1; // the date stays: it tells the sessions of the year apart
    case SessionGroup::Track:
        return kColTrack;
    case SessionGroup::Driver:
        return kColDriver;
    case SessionGroup::Event:
        return kColEvent;
    case SessionGroup::Frame:
        return kColFrame;
    case SessionGroup::Engine:
        return kColEngine;
    case SessionGroup::Type:
        return kColType;
    }
    return -1;
}

QString GroupText(SessionGroup group)
{
    switch (group) {
    case SessionGroup::Year:
        return Tr("Year");
    case SessionGroup::Track:
        return Tr("Track");
    case SessionGroup::Driver:
        return Tr("Driver");
    case SessionGroup::Event:
        return Tr("Event");
    case SessionGroup::Frame:
        return Tr("Frame");
    case SessionGroup::Engine:
        return Tr("Engine");
    case SessionGroup::Type:
        return Tr("Type");
    }
    return {};
}

QString AllText(SessionFilter filter)
{
    switch (filter) {
    case SessionFilter::Year:
        // The "all" texts come from the settings, so the first entry of each box matches them.
        return Settings::AllYearsText();
    case SessionFilter::Driver:
        return Settings::AllDriversText();
    case SessionFilter::Engine:
        return Settings::AllEnginesText();
    case SessionFilter::Frame:
        return Settings::AllFramesText();
    }
    return {};
}

// Numbers before texts as the list sorts them; texts that sort alike are kept apart by their code points.
bool ValueLess(const QString& a, const QString& b)
{
    const int r = CompareCellTexts(a, b);
    return r != 0 ? r < 0 : a < b;
}

QStringList SortedDistinct(const QSet<QString>& values)
{
    // QSet has no order, so the values are sorted to keep the boxes and the tree stable.
    QStringList list(values.begin(), values.end());
    std::sort(list.begin(), list.end(), ValueLess);
    return list;
}

} // namespace

bool PassesFilters(const SessionIndexRow& row,
                   const std::array<std::optional<QString>, kSessionFilterCount>& filters)
{
    // Incomplete rows never pass. Each filter that is set needs an exact match, and an unset one
    // lets everything through.
    if (!row.Complete())
        return false;
    for (int f = 0; f < kSessionFilterCount; ++f) {
        const auto& wanted = filters[static_cast<size_t>(f)];
        if (wanted && FilterValueOf(row, static_cast<SessionFilter>(f)) != *wanted)
            return false;
    }
    return true;
}

std::vector<int> BestLapPerTrack(const SessionIndex& index, const std::vector<int>& rows)
{
    // Rows are grouped by their track text, and for each track one row is kept: the one with the
    // lowest positive bestLapMs.
    auto track = [&](int r) -> const QString& { return index.rows[static_cast<size_t>(r)].Cell(kColTrack); };
    std::vector<int> sorted = rows;
    // The stable sort puts equal tracks side by side and keeps the given order within a track.
    // ValueLess orders only identical texts as equal, so each group is contiguous.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return ValueLess(track(a), track(b)); });
    std::vector<int> best;
    for (size_t i = 0; i < sorted.size();) {
        size_t end = i + 1;
        while (end < sorted.size() && track(sorted[end]) == track(sorted[i]))
            ++end;
        int chosen = sorted[i];
        for (size_t k = i + 1; k < end; ++k) {
            const qint64 ms = index.rows[static_cast<size_t>(sorted[k])].bestLapMs;
            const qint64 held = index.rows[static_cast<size_t>(chosen)].bestLapMs;
            // A strict less keeps the first of equal times. Rows with no time (0 or less) lose to
            // any timed row. If no row has a time, the group's first row stays. For example, times
            // 0, 61000 and 60500 choose the 60500 row.
            if (ms > 0 && (held <= 0 || ms < held))
                chosen = sorted[k];
        }
        best.push_back(chosen);
        i = end;
    }
    return best;
}

SessionCommandStates SessionCommandStatesFor(int selectedCount)
{
    SessionCommandStates s;
    // Opening needs exactly one session and comparing at least two.
    s.open = selectedCount == 1;
    s.remove = selectedCount >= 1;
    s.exportAny = selectedCount >= 1;
    s.compare = selectedCount >= 2;
    return s;
}

SessionBrowser::SessionBrowser()
{
    for (int f = 0; f < kSessionFilterCount; ++f)
        mFilterEntries[static_cast<size_t>(f)] = QStringList{AllText(static_cast<SessionFilter>(f))};
    RebuildTree();
}

void SessionBrowser::SetIndex(SessionIndex index)
{
    mIndex = std::move(index);
    mHasIndex = true;
    RefillFilters();
    RebuildTree();
}

const QStringList& SessionBrowser::FilterEntries(SessionFilter filter) const
{
    return mFilterEntries[At(filter)];
}

int SessionBrowser::FilterChoice(SessionFilter filter) const
{
    return mChoice[At(filter)];
}

std::optional<QString> SessionBrowser::FilterValue(SessionFilter filter) const
{
    // The wanted value applies only when a real entry is chosen. A text set before any index
    // exists therefore filters nothing until RefillFilters finds it.
    return mChoice[At(filter)] > 0 ? mWanted[At(filter)] : std::nullopt;
}

void SessionBrowser::ChooseFilter(SessionFilter filter, int entry)
{
    const QStringList& entries = mFilterEntries[At(filter)];
    // Entry 0 or an index out of range means "all".
    if (entry >= 1 && entry < entries.size()) {
        mChoice[At(filter)] = entry;
        mWanted[At(filter)] = entries[entry];
    } else {
        mChoice[At(filter)] = 0;
        mWanted[At(filter)].reset();
    }
    RebuildTree();
}

QString SessionBrowser::FilterText(SessionFilter filter) const
{
    const auto& wanted = mWanted[At(filter)];
    return wanted ? *wanted : AllText(filter);
}

void SessionBrowser::SetFilterText(SessionFilter filter, const QString& text)
{
    // An empty text or the "all" text clears the filter. Without an index, the text is only
    // remembered.
    if (text.isEmpty() || text == AllText(filter))
        mWanted[At(filter)].reset();
    else
        mWanted[At(filter)] = text;
    if (mHasIndex) {
        RefillFilters();
        RebuildTree();
    }
}

void SessionBrowser::RefillFilters()
{
    std::array<QSet<QString>, kSessionFilterCount> values;
    for (const SessionIndexRow& row : mIndex.rows) {
        // The entries come from every complete row, not only the rows the other filters let
        // through. Empty values are left out.
        if (!row.Complete())
            continue;
        for (int f = 0; f < kSessionFilterCount; ++f) {
            const QString& v = FilterValueOf(row, static_cast<SessionFilter>(f));
            if (!v.isEmpty())
                values[static_cast<size_t>(f)].insert(v);
        }
    }
    for (int f = 0; f < kSessionFilterCount; ++f) {
        const auto at = static_cast<size_t>(f);
        QStringList entries{AllText(static_cast<SessionFilter>(f))};
        entries += SortedDistinct(values[at]);
        // The entry is found by its place after the "all" entry, so a value that looks like it counts.
        const qsizetype found = mWanted[at] ? entries.indexOf(*mWanted[at], 1) : -1;
        mChoice[at] = found > 0 ? static_cast<int>(found) : 0;
        // A wanted value that is no longer in the list falls back to "all".
        if (found <= 0)
            mWanted[at].reset();
        mFilterEntries[at] = std::move(entries);
    }
}

void SessionBrowser::RebuildTree()
{
    std::array<std::optional<QString>, kSessionFilterCount> filters;
    for (int f = 0; f < kSessionFilterCount; ++f)
        filters[static_cast<size_t>(f)] = FilterValue(static_cast<SessionFilter>(f));
    std::array<QSet<QString>, kGroups.size()> values;
    bool anyIncomplete = false;
    for (const SessionIndexRow& row : mIndex.rows) {
        // The "Incomplete" node depends on all rows, whatever the filters are. The group values
        // come only from rows that pass the filters.
        anyIncomplete |= !row.Complete();
        if (!PassesFilters(row, filters))
            continue;
        for (size_t g = 0; g < kGroups.size(); ++g) {
            const QString& v = GroupValue(row, kGroups[g]);
            if (!v.isEmpty())
                values[g].insert(v);
        }
    }

    mNodes.clear();
    auto add = [&](SessionNodeKind kind, const QString& text, int parent = -1,
                   SessionGroup group = SessionGroup::Year) {
        mNodes.push_back({kind, group, text, parent});
        return static_cast<int>(mNodes.size()) - 1;
    };
    add(SessionNodeKind::AllSessions, Tr("All sessions"));
    if (anyIncomplete)
        add(SessionNodeKind::Incomplete, Tr("Incomplete"));
    auto filterAll = [&](SessionFilter f) { return !filters[At(f)].has_value(); };
    for (size_t g = 0; g < kGroups.size(); ++g) {
        const SessionGroup group = kGroups[g];
        // A group appears only when it splits the rows into two or more values. It is also hidden
        // while its own filter is set, because then only one value is left.
        bool shown = values[g].size() > 1;
        if (group == SessionGroup::Year)
            shown &= filterAll(SessionFilter::Year);
        else if (group == SessionGroup::Driver)
            shown &= filterAll(SessionFilter::Driver);
        else if (group == SessionGroup::Frame)
            shown &= filterAll(SessionFilter::Frame);
        else if (group == SessionGroup::Engine)
            shown &= filterAll(SessionFilter::Engine);
        if (!shown)
            continue;
        const int parent = add(SessionNodeKind::Group, GroupText(group), -1, group);
        for (const QString& v : SortedDistinct(values[g]))
            add(SessionNodeKind::Value, v, parent, group);
    }
    // "Best laps" is always present. The per-driver children appear only with no driver filter and
    // at least two drivers.
    const int best = add(SessionNodeKind::BestLaps, Tr("Best laps"));
    const auto& drivers = values[static_cast<size_t>(SessionGroup::Driver)]; // kGroups follows the enum
    if (filterAll(SessionFilter::Driver) && drivers.size() > 1) {
        for (const QString& d : SortedDistinct(drivers))
            add(SessionNodeKind::BestLapsOf, d, best, SessionGroup::Driver);
    }
    // Node indexes change with each rebuild, so the selection is found again by text. Without a
    // match it falls back to node 0.
    SetRememberedNodeText(mRememberedText);
}

std::vector<int> SessionBrowser::Children(int node) const
{
    std::vector<int> children;
    for (size_t i = 0; i < mNodes.size(); ++i) {
        // Passing -1 gives the top-level nodes.
        if (mNodes[i].parent == node)
            children.push_back(static_cast<int>(i));
    }
    return children;
}

void SessionBrowser::SelectNode(int node)
{
    // An out-of-range node selects node 0. Its text is remembered so that later rebuilds keep the
    // choice.
    mSelected = (node >= 0 && node < static_cast<int>(mNodes.size())) ? node : 0;
    mRememberedText = mNodes[static_cast<size_t>(mSelected)].text;
    Fill();
}

void SessionBrowser::SetRememberedNodeText(const QString& text)
{
    mRememberedText = text;
    mSelected = 0;
    for (size_t i = 0; i < mNodes.size(); ++i) {
        // The first node with that text in tree order wins.
        if (mNodes[i].text == text) {
            mSelected = static_cast<int>(i);
            break;
        }
    }
    Fill();
}

void SessionBrowser::Fill()
{
    mListed.clear();
    mHiddenColumn = -1;
    std::array<std::optional<QString>, kSessionFilterCount> filters;
    for (int f = 0; f < kSessionFilterCount; ++f)
        filters[static_cast<size_t>(f)] = FilterValue(static_cast<SessionFilter>(f));
    const SessionTreeNode& node = mNodes[static_cast<size_t>(mSelected)];
    const int count = static_cast<int>(mIndex.rows.size());
    for (int i = 0; i < count; ++i) {
        const SessionIndexRow& row = mIndex.rows[static_cast<size_t>(i)];
        // "Incomplete" lists only incomplete rows. Value and BestLapsOf nodes list filtered rows
        // whose group value equals the node's text. All other nodes list every filtered row.
        switch (node.kind) {
        case SessionNodeKind::Incomplete:
            if (!row.Complete())
                mListed.push_back(i);
            break;
        case SessionNodeKind::Value:
        case SessionNodeKind::BestLapsOf:
            if (PassesFilters(row, filters) && GroupValue(row, node.group) == node.text)
                mListed.push_back(i);
            break;
        default:
            if (PassesFilters(row, filters))
                mListed.push_back(i);
            break;
        }
    }
    if (node.kind == SessionNodeKind::BestLaps || node.kind == SessionNodeKind::BestLapsOf)
        mListed = BestLapPerTrack(mIndex, mListed);
    // A value node hides its group's column, since every listed row shares that value. Year hides
    // none.
    if (node.kind == SessionNodeKind::Value || node.kind == SessionNodeKind::BestLapsOf)
        mHiddenColumn = GroupColumn(node.group);
}

int SessionBrowser::SortKeyColumn(int column)
{
    // The date column sorts by the start column and the best-lap column by its milliseconds
    // column. Every other column sorts by itself.
    if (column == kColDate)
        return kColStart;
    if (column == kColBestLap)
        return kColBestLapMs;
    return column;
}

} // namespace pw
