// The tree of views beside the tire list: all tires, the tires grouped by compound, position, set,
// dimension and brand, and the tires of the current setup; each entry stands for a filter of the list.
#pragma once

#include "core/tires/TireRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class TireList;

enum class TireNodeKind { AllTires, Group, Value, CurrentSetup };

// What an entry of the tree shows in the list.
struct TireFilter {
    TireNodeKind kind = TireNodeKind::AllTires; // a group shows all tires
    TireField field = TireField::Id;            // of a group or value
    QString value;                              // of a value entry

    // Value entries of compound and position compare the field as stored, the other groups the
    // trimmed field, as their entries were built; always with case. "Current setup" depends on the
    // setup rather than the tire: see MountedTireIndexes.
    bool Matches(const TireRecord& tire) const;
    // The column hidden while the entry is shown: the field of a value entry, else -1.
    int HiddenColumn() const;
};

struct TireTreeNode {
    TireFilter filter;
    QString text;
    int parent = -1; // the group of a value entry
};

class TireTree {
public:
    // `UpdateTireTreeView`: "All tires"; "Group by compound", "Group by position", "Group by set",
    // "Group by dimension", "Group by brand", each only when it has values (one per value, without
    // regard to case, blank values left out, sorted); "Current setup" when a mounted ID names a tire.
    void UpdateTireTreeView(const TireList& list, const QStringList& mountedIds);

    // Entries in tree order, each group followed by its values; an entry's place is its index, which
    // is what the page remembers.
    int NodeCount() const { return static_cast<int>(mNodes.size()); }
    const TireTreeNode& Node(int index) const { return mNodes[static_cast<size_t>(index)]; }
    bool IsValidNode(int index) const { return index >= 0 && index < NodeCount(); }
    std::vector<int> Children(int index) const; // of -1: the top entries

private:
    std::vector<TireTreeNode> mNodes;
};

// The tires mounted in the current setup, in list order: every tire that answers to one of the IDs.
std::vector<int> MountedTireIndexes(const TireList& list, const QStringList& mountedIds);

} // namespace pw
