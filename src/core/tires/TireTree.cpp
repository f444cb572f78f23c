/*
 * Builds the tree of views over the tire list and the filters behind its entries.
 * UpdateTireTreeView emits "All tires", then for each field in kGroups a group entry followed by
 * its value entries, then "Current setup"; entries refer to their group by index. Matching and
 * grouping both take field values through GroupValue, so the values of the entries compare in the
 * same form as the tires.
 */
#include "core/tires/TireTree.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/Translate.h"
#include "core/tires/TireList.h"

#include <QSet>
#include <algorithm>

namespace pw {

namespace {

struct GroupSpec {
    const char* caption;
    TireField field;
};

// In the order the tree shows them.
constexpr GroupSpec kGroups[] = {
    {PW_TR_NOOP("Group by compound"), TireField::Compound},
    {PW_TR_NOOP("Group by position"), TireField::Position},
    {PW_TR_NOOP("Group by set"), TireField::Set},
    {PW_TR_NOOP("Group by dimension"), TireField::Dimension},
    {PW_TR_NOOP("Group by brand"), TireField::Brand},
};

// Compound and position are grouped as typed, the others trimmed.
bool GroupsAsStored(TireField field)
{
    return field == TireField::Compound || field == TireField::Position;
}

QString GroupValue(const TireRecord& tire, TireField field)
{
    const QString& value = tire.Field(field);
    return GroupsAsStored(field) ? value : value.trimmed();
}

} // namespace

// Group entries, "All tires" and "Current setup" let every tire through.
bool TireFilter::Matches(const TireRecord& tire) const
{
    if (kind != TireNodeKind::Value)
        return true;
    return GroupValue(tire, field) == value;
}

int TireFilter::HiddenColumn() const
{
    return kind == TireNodeKind::Value ? FieldIndex(field) : -1;
}

void TireTree::UpdateTireTreeView(const TireList& list, const QStringList& mountedIds)
{
    // Entries are rebuilt from nothing, so indexes remembered from an earlier tree may now name
    // other entries.
    mNodes.clear();
    mNodes.push_back({{TireNodeKind::AllTires, TireField::Id, {}}, Tr("All tires"), -1});
    for (const GroupSpec& group : kGroups) {
        QStringList values;
        QSet<QString> seen;
        for (const TireRecord& tire : list.Tires()) {
            const QString value = GroupValue(tire, group.field);
            // The test is on the trimmed value, so compound or position made only of spaces is
            // left out even though kept as typed.
            if (value.trimmed().isEmpty())
                continue;
            // The first spelling met stands for its case-folded value: "Soft" then "soft" gives
            // one entry "Soft", which matches only tires spelled exactly "Soft".
            const QString folded = value.toCaseFolded();
            if (seen.contains(folded))
                continue;
            seen.insert(folded);
            values << value;
        }
        if (values.isEmpty())
            continue;
        std::sort(values.begin(), values.end(),
                  [](const QString& a, const QString& b) { return CompareCellTexts(a, b) < 0; });
        // The group's index is taken before pushing it, so every value entry after it points back
        // to it.
        const int parent = NodeCount();
        mNodes.push_back({{TireNodeKind::Group, group.field, {}}, Tr(group.caption), -1});
        for (const QString& value : std::as_const(values))
            mNodes.push_back({{TireNodeKind::Value, group.field, value}, value, parent});
    }
    // "Current setup" appears only when some mounted ID names a tire of the list.
    if (!MountedTireIndexes(list, mountedIds).empty())
        mNodes.push_back({{TireNodeKind::CurrentSetup, TireField::Id, {}}, Tr("Current setup"), -1});
}

std::vector<int> TireTree::Children(int index) const
{
    std::vector<int> children;
    for (int i = 0; i < NodeCount(); ++i) {
        if (mNodes[static_cast<size_t>(i)].parent == index)
            children.push_back(i);
    }
    return children;
}

// Flags dedupe tires named by several IDs, and the output walks the list, so indexes come in list
// order.
std::vector<int> MountedTireIndexes(const TireList& list, const QStringList& mountedIds)
{
    std::vector<bool> mounted(static_cast<size_t>(list.Count()), false);
    for (const QString& id : mountedIds) {
        for (int index : list.TireIndexes(id))
            mounted[static_cast<size_t>(index)] = true;
    }
    std::vector<int> indexes;
    for (int i = 0; i < list.Count(); ++i) {
        if (mounted[static_cast<size_t>(i)])
            indexes.push_back(i);
    }
    return indexes;
}

} // namespace pw
