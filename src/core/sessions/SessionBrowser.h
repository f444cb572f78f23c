// What the "Completed" page shows over the session index: the four filters (year, driver, engine,
// frame), the tree of views (all sessions, incomplete ones, groups by year, track, driver, event, frame,
// engine and type, best laps per track), the rows the chosen view lists with the column it hides, and
// the commands a selection allows. The page only draws this and passes the user's choices in.
#pragma once

#include "core/sessions/SessionIndex.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pw {

enum class SessionFilter { Year, Driver, Engine, Frame };
inline constexpr int kSessionFilterCount = 4;

enum class SessionNodeKind {
    AllSessions,
    Incomplete,
    Group,     // "Year", "Track", ...: lists every session that passes the filters
    Value,     // a year, track, driver, event, frame, engine or type under its group
    BestLaps,  // best lap per track
    BestLapsOf // the same for one driver
};

enum class SessionGroup { Year, Track, Driver, Event, Frame, Engine, Type };

struct SessionTreeNode {
    SessionNodeKind kind = SessionNodeKind::AllSessions;
    SessionGroup group = SessionGroup::Year; // of a group or value node
    QString text;                            // as shown; a value node shows its value
    int parent = -1;
};

// The rows of the sessions that pass: complete, and equal to every filter not on its "all" entry.
bool PassesFilters(const SessionIndexRow& row,
                   const std::array<std::optional<QString>, kSessionFilterCount>& filters);

// Of the given rows (index positions), the one with the smallest best lap per track, tracks in sorted
// order. Rows without a best lap never replace one that has one; a track none of whose rows has a best
// lap lists its first row; among equal best laps the first row wins.
std::vector<int> BestLapPerTrack(const SessionIndex& index, const std::vector<int>& rows);

struct SessionCommandStates {
    bool open = false;      // also "Open setup only"
    bool remove = false;    // "Delete"
    bool exportAny = false; // both exports
    bool compare = false;
};
SessionCommandStates SessionCommandStatesFor(int selectedCount);

class SessionBrowser {
public:
    SessionBrowser();

    // A new index: the filters are refilled (keeping their choices where the values are still there),
    // the tree is rebuilt and the remembered node selected again.
    void SetIndex(SessionIndex index);
    const SessionIndex& Index() const { return mIndex; }

    // The filter's drop-down entries: its "all" entry ("<All years>", ...), then the values of the
    // complete sessions, sorted. Entry 0 is "all" whatever the values are called.
    const QStringList& FilterEntries(SessionFilter filter) const;
    int FilterChoice(SessionFilter filter) const;
    // Chooses an entry (out of range: "all") and rebuilds the tree.
    void ChooseFilter(SessionFilter filter, int entry);
    // The choice as the settings keep it: the chosen value, or the "all" entry's text.
    QString FilterText(SessionFilter filter) const;
    // Restores a kept choice; a text that is no value of the filter chooses "all". Before the first
    // index the text waits for it.
    void SetFilterText(SessionFilter filter, const QString& text);

    // Nodes in tree order; a group's values follow it.
    const std::vector<SessionTreeNode>& Nodes() const { return mNodes; }
    std::vector<int> Children(int node) const; // of -1: the top nodes
    int SelectedNode() const { return mSelected; }
    // Selects a node and remembers its text; an index outside the tree selects "All sessions".
    void SelectNode(int node);
    // The text of the node last chosen (`sessionlist_last_node`); after each rebuild the first node
    // with that text is selected again, or "All sessions" while there is none.
    const QString& RememberedNodeText() const { return mRememberedText; }
    void SetRememberedNodeText(const QString& text);

    // Index positions of the rows the selected node lists: in index order, best laps by track.
    const std::vector<int>& ListedRows() const { return mListed; }
    // The column the selected node makes redundant (the track of a track's sessions), else -1.
    int HiddenColumn() const { return mHiddenColumn; }

    // The column whose text sorts a column: the stored start for "Date", the milliseconds for
    // "Best lap", else the column itself.
    static int SortKeyColumn(int column);

private:
    std::optional<QString> FilterValue(SessionFilter filter) const;
    void RefillFilters();
    void RebuildTree();
    void Fill();

    SessionIndex mIndex;
    std::array<QStringList, kSessionFilterCount> mFilterEntries;
    // The chosen value of each filter; nothing for "all".
    std::array<std::optional<QString>, kSessionFilterCount> mWanted;
    bool mHasIndex = false;
    std::array<int, kSessionFilterCount> mChoice{};
    std::vector<SessionTreeNode> mNodes;
    int mSelected = 0;
    QString mRememberedText;
    std::vector<int> mListed;
    int mHiddenColumn = -1;
};

} // namespace pw
