/*
 * Stores window places, grid column widths and remembered-value lists in a QSettings object passed
 * by the caller. CoordGroups describes the window geometry once, as key names bound to pointers
 * into a WindowGeometry, and reading and writing both walk that same table, so a value added there
 * is both read and written. Numbers are read through TryTextToInt and checked against fixed
 * ranges. MruList keeps its items in memory and rereads the stored list each time it saves, so
 * entries written by another box sharing the name survive.
 */
#include "core/foundation/RegistryValues.h"

#include "core/foundation/NumberText.h"

#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

namespace {

constexpr char kCoords[] = "Coords/";
constexpr char kColWidths[] = "ColWidths/";
constexpr char kMru[] = "MRU/";

// Screens are far smaller; anything beyond is damage, not a place.
constexpr int kMaxCoordinate = 100'000;
// At most 256 columns are read or written, and a width above 10000 reads as -1.
constexpr int kMaxColumns = 256;
constexpr int kMaxColumnWidth = 10'000;

enum class CoordKind { Position, Size, Flag, Splitter };

// One stored value: value points at an int for positions, sizes and splitters, and flag points at
// the bool for the Flag kind; the other pointer stays null.
struct Coord {
    QString name;
    CoordKind kind;
    int* value = nullptr;
    bool* flag = nullptr;
};

// The values in their stored order, grouped by the window or splitter they place: a window is moved
// only when its whole place was read, and written only when it has a place.
struct CoordGroup {
    std::vector<Coord> values;
    // isSet decides whether WriteWindowGeometry stores the group; wasRead runs once
    // ReadWindowGeometry has applied the whole group.
    std::function<bool()> isSet;
    std::function<void()> wasRead = [] {};
};

// Every pointer and lambda refers into g, so the groups must not outlive it. The order is Form,
// Maximized, Timer1 to Timer4, the pit board, then the three splitters.
std::vector<CoordGroup> CoordGroups(WindowGeometry& g)
{
    auto place = [](const QString& stem, WindowPlace& p) {
        return CoordGroup{{{stem + QStringLiteral("Top"), CoordKind::Position, &p.top},
                           {stem + QStringLiteral("Left"), CoordKind::Position, &p.left},
                           {stem + QStringLiteral("Width"), CoordKind::Size, &p.width},
                           {stem + QStringLiteral("Height"), CoordKind::Size, &p.height}},
                          [&p] { return p.IsSet(); }};
    };
    auto splitter = [](const QString& name, int& value) {
        return CoordGroup{{{name, CoordKind::Splitter, &value}}, [&value] { return value > 0; }};
    };
    std::vector<CoordGroup> groups;
    groups.push_back(place(QStringLiteral("Form"), g.form));
    groups.push_back(
        {{{QStringLiteral("Maximized"), CoordKind::Flag, nullptr, &g.maximized}}, [] { return true; }});
    for (int i = 0; i < 4; ++i)
        groups.push_back(place(QStringLiteral("Timer%1").arg(i + 1), g.timers[static_cast<size_t>(i)]));
    groups.push_back({{{QStringLiteral("PitPanelTop"), CoordKind::Position, &g.pitPanelTop},
                       {QStringLiteral("PitPanelLeft"), CoordKind::Position, &g.pitPanelLeft}},
                      [&g] { return g.pitPanelPlaced || g.pitPanelTop != 0 || g.pitPanelLeft != 0; },
                      [&g] { g.pitPanelPlaced = true; }});
    groups.push_back(splitter(QStringLiteral("TireListTreeWidth"), g.tireListTreeWidth));
    groups.push_back(splitter(QStringLiteral("TireDataPanelHeight"), g.tireDataPanelHeight));
    groups.push_back(splitter(QStringLiteral("CompletedSessionsTreeWidth"), g.completedSessionsTreeWidth));
    return groups;
}

std::optional<int> ReadInt(const QSettings& settings, const QString& key)
{
    const QVariant v = settings.value(key);
    if (!v.isValid())
        return std::nullopt;
    // A missing key gives nothing; any other value must be strict integer text, so "1.5" or "12px"
    // counts as unreadable.
    return TryTextToInt(v.toString());
}

std::optional<bool> ReadBool(const QSettings& settings, const QString& key)
{
    // A missing key gives empty text and so nothing; case and surrounding blanks are ignored.
    const QString v = settings.value(key).toString().trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace

std::unique_ptr<QSettings> OpenRegistry()
{
    return std::make_unique<QSettings>(QStringLiteral("Quorvel"), QStringLiteral("Pacewright"));
}

bool ReadWindowGeometry(QSettings& settings, WindowGeometry& geometry)
{
    bool all = true;
    for (const CoordGroup& group : CoordGroups(geometry)) {
        // Values are only collected here and applied after the whole group proved readable, so a
        // group is never left half-changed.
        std::vector<std::function<void()>> apply;
        bool whole = true;
        for (const Coord& c : group.values) {
            const QString key = QLatin1String(kCoords) + c.name;
            if (c.kind == CoordKind::Flag) {
                const auto v = ReadBool(settings, key);
                if (v)
                    apply.push_back([c, v] { *c.flag = *v; });
                whole = whole && v.has_value();
                continue;
            }
            const auto v = ReadInt(settings, key);
            // Sizes must lie in 1..100000; positions and splitters in -100000..100000.
            const bool readable =
                v && (c.kind == CoordKind::Size ? *v > 0 && *v <= kMaxCoordinate
                                                : *v >= -kMaxCoordinate && *v <= kMaxCoordinate);
            whole = whole && readable;
            // A splitter of 0 or below is readable and keeps the group whole, but it leaves the
            // caller's value. For example, a stored -5 changes nothing and still counts as read.
            if (readable && (c.kind != CoordKind::Splitter || *v > 0))
                apply.push_back([c, v] { *c.value = *v; });
        }
        all = all && whole;
        if (!whole)
            continue; // this one keeps its default; the ones after it may well be stored
        for (const auto& a : apply)
            a();
        group.wasRead();
    }
    return all;
}

void WriteWindowGeometry(QSettings& settings, const WindowGeometry& geometry)
{
    // CoordGroups needs a writable geometry for its pointers, so a copy is walked; the values
    // written are still the caller's.
    WindowGeometry copy = geometry;
    for (const CoordGroup& group : CoordGroups(copy)) {
        if (!group.isSet())
            continue;
        for (const Coord& c : group.values) {
            const QString key = QLatin1String(kCoords) + c.name;
            if (c.kind == CoordKind::Flag)
                settings.setValue(key, *c.flag);
            else
                settings.setValue(key, *c.value);
        }
    }
}

QList<int> ReadColumnWidths(QSettings& settings, const QString& grid)
{
    QList<int> widths;
    const QString group = QLatin1String(kColWidths) + grid + QLatin1Char('/');
    for (int i = 0; i < kMaxColumns; ++i) {
        const QString key = group + QStringLiteral("Col%1").arg(i);
        // The first missing index ends the list, so widths after a gap are not read.
        if (!settings.contains(key))
            break;
        const auto v = ReadInt(settings, key);
        // Unreadable or out-of-range widths become -1, so later columns keep their positions.
        widths.append(v && *v >= 0 && *v <= kMaxColumnWidth ? *v : -1);
    }
    return widths;
}

void WriteColumnWidths(QSettings& settings, const QString& grid, const QList<int>& widths)
{
    const QString group = QLatin1String(kColWidths) + grid;
    // Removing the whole group first drops any stored columns beyond the new count.
    settings.remove(group);
    for (int i = 0; i < std::min<qsizetype>(widths.size(), kMaxColumns); ++i)
        settings.setValue(group + QStringLiteral("/Col%1").arg(i), widths[i]);
}

// A negative limit is clamped to 0, which means no limit.
MruList::MruList(QSettings* settings, const QString& listName, int limit)
    : mSettings(settings), mListName(listName), mLimit(std::max(0, limit))
{
}

void MruList::SetListName(const QString& listName, int limit)
{
    mListName = listName;
    mLimit = std::max(0, limit);
    Load();
}

QString MruList::Group() const
{
    return QLatin1String(kMru) + mListName;
}

int MruList::Capacity() const
{
    // A limit of 0 means the cap of 1000; any other limit is itself capped at 1000.
    return mLimit == 0 ? kMaxEntries : std::min(mLimit, kMaxEntries);
}

QStringList MruList::ReadStored() const
{
    QStringList stored;
    if (!mSettings || mListName.isEmpty())
        return stored;
    // Only keys made of "F" and up to nine digits count; other keys in the group are ignored.
    static const QRegularExpression valueName(QStringLiteral("^F(\\d{1,9})$"));
    std::vector<std::pair<int, QString>> numbered;
    mSettings->beginGroup(Group());
    const QStringList keys = mSettings->childKeys();
    for (const QString& key : keys) {
        const auto m = valueName.match(key);
        if (m.hasMatch())
            numbered.emplace_back(m.captured(1).toInt(), key);
    }
    // Sorted by number, not by key text, so F10 follows F9 rather than F1; the key text only
    // breaks ties such as F01 and F1.
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [number, key] : numbered) {
        if (stored.size() >= kMaxEntries)
            break;
        // Empty stored values are kept here; Load and Save skip them.
        stored.append(mSettings->value(key).toString());
    }
    mSettings->endGroup();
    return stored;
}

void MruList::PutOnTop(const QString& text)
{
    const qsizetype at = mItems.indexOf(text);
    if (at >= 0)
        mItems.move(at, 0);
    else
        mItems.prepend(text);
    // Drops the oldest entries beyond Capacity.
    while (mItems.size() > Capacity())
        mItems.removeLast();
}

void MruList::Load()
{
    mItems.clear();
    const QStringList stored = ReadStored();
    // Adding from the end puts F0 on top last. A text stored twice keeps the place of its lower
    // number, because its later PutOnTop moves it up. Entries beyond the limit fall off the
    // bottom.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it) {
        if (!it->isEmpty())
            PutOnTop(*it);
    }
}

bool MruList::Add(const QString& text)
{
    if (text.isEmpty())
        return false;
    // A known text only moves up in memory; the stored order is rewritten only when a later Save
    // runs.
    if (mItems.contains(text)) {
        PutOnTop(text);
        return false;
    }
    PutOnTop(text);
    Save();
    return true;
}

void MruList::Choose(int index)
{
    // Index 0 is already on top; negative or too-large indexes are ignored.
    if (index > 0 && index < mItems.size())
        mItems.move(index, 0);
}

void MruList::Save()
{
    if (!mSettings || mListName.isEmpty())
        return;
    // Entries stored by a box with a larger limit, which this box never loaded, stay behind ours.
    const QStringList stored = ReadStored();
    QStringList out = mItems;
    // With a limit, the written list may be as long as the stored one, up to 1000. Example: limit
    // 5, 20 stored entries and 5 items give a capacity of 20: our 5 first, then stored entries not
    // among them until there are 20.
    const qsizetype capacity =
        mLimit == 0 ? kMaxEntries
                    : std::max<qsizetype>(Capacity(), std::min<qsizetype>(stored.size(), kMaxEntries));
    for (const QString& s : stored) {
        if (out.size() >= capacity)
            break;
        if (!s.isEmpty() && !out.contains(s))
            out.append(s);
    }
    // The group is cleared before rewriting, so no stale higher numbers stay behind.
    mSettings->remove(Group());
    for (int i = 0; i < out.size(); ++i)
        mSettings->setValue(Group() + QStringLiteral("/F%1").arg(i), out[i]);
}

} // namespace pw
