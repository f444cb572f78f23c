#include "core/timing/WindowPlacement.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

namespace pw {

namespace {

qint64 Area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<qint64>(r.width()) * r.height();
}

qint64 Overlap(const QRect& a, const QRect& b)
{
    return Area(a.intersected(b));
}

qint64 OverlapWithAll(const QRect& r, const QList<QRect>& others)
{
    qint64 sum = 0;
    for (const QRect& o : others)
        sum += Overlap(r, o);
    return sum;
}

// The best place for one window on `screen`: the one that covers least of `avoid` and of the windows
// placed before, taken together; on a tie the one that covers the earlier windows least (the later
// slots are the ones least often running), then the rightmost, then the topmost. The candidates are
// the places that touch an edge of the screen, of `avoid` or of a placed window, which is where free
// room begins.
QRect PlaceOne(const QRect& screen, QSize size, const QRect& avoid, const QList<QRect>& placed)
{
    size = size.boundedTo(screen.size());
    QList<int> xs{screen.left(), screen.right() - size.width() + 1};
    QList<int> ys{screen.top(), screen.bottom() - size.height() + 1};
    const auto addEdges = [&](const QRect& o) {
        if (o.isEmpty())
            return;
        xs << o.left() - size.width() << o.right() + 1 << o.left() << o.right() - size.width() + 1;
        ys << o.top() - size.height() << o.bottom() + 1 << o.top() << o.bottom() - size.height() + 1;
    };
    addEdges(avoid);
    for (const QRect& p : placed)
        addEdges(p);

    QRect best(screen.topLeft(), size);
    std::optional<std::tuple<qint64, QList<qint64>, int, int>> bestKey;
    for (const int x : xs) {
        for (const int y : ys) {
            const QRect r(QPoint(x, y), size);
            if (!screen.contains(r))
                continue;
            QList<qint64> covered;
            for (const QRect& p : placed)
                covered << Overlap(r, p);
            const qint64 cost =
                Overlap(r, avoid) + std::accumulate(covered.begin(), covered.end(), qint64{0});
            auto key = std::make_tuple(cost, covered, -x, y);
            if (!bestKey || key < *bestKey) {
                bestKey = std::move(key);
                best = r;
            }
        }
    }
    return best;
}

struct Attempt {
    QList<QRect> places;
    bool clear = true; // nothing covered
};

Attempt PlaceAll(const QRect& screen, const QList<QSize>& sizes, const QRect& avoid)
{
    Attempt a;
    for (const QSize& size : sizes) {
        const QRect r = PlaceOne(screen, size, avoid, a.places);
        a.clear = a.clear && Overlap(r, avoid) == 0 && OverlapWithAll(r, a.places) == 0;
        a.places << r;
    }
    return a;
}

} // namespace

TimingWindowPlaces FirstTimingWindowPlaces(const QRect& screen, const QRect& mainWindow, const QRect& lapArea,
                                           const TimingWindowSizes& sizes)
{
    if (screen.isEmpty()) {
        TimingWindowPlaces out;
        for (QRect& d : out.displays)
            d = QRect(screen.topLeft(), sizes.display);
        out.pitBoard = QRect(screen.topLeft(), sizes.pitBoard);
        return out;
    }
    // Full size first; then a smaller board; then smaller displays, which leaves the board its room;
    // then everything small.
    const QList<QList<QSize>> levels{
        {sizes.display, sizes.display, sizes.display, sizes.display, sizes.pitBoard},
        {sizes.display, sizes.display, sizes.display, sizes.display, sizes.pitBoardMinimum},
        {sizes.displayMinimum, sizes.displayMinimum, sizes.displayMinimum, sizes.displayMinimum,
         sizes.pitBoard},
        {sizes.displayMinimum, sizes.displayMinimum, sizes.displayMinimum, sizes.displayMinimum,
         sizes.pitBoardMinimum}};
    Attempt chosen;
    bool found = false;
    for (const QRect& avoid : {mainWindow, lapArea}) {
        for (const QList<QSize>& level : levels) {
            chosen = PlaceAll(screen, level, avoid);
            if (chosen.clear) {
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    // Otherwise the last attempt stands: the smallest windows where they cover least of the lap lists.
    TimingWindowPlaces out;
    for (size_t i = 0; i < out.displays.size(); ++i)
        out.displays[i] = chosen.places[static_cast<qsizetype>(i)];
    out.pitBoard = chosen.places.back();
    return out;
}

QRect ClampToScreens(const QRect& place, const QList<QRect>& screens, const QSize& minimum)
{
    QList<QRect> usable;
    for (const QRect& s : screens) {
        if (!s.isEmpty())
            usable << s;
    }
    if (usable.isEmpty() || place.isEmpty())
        return place;
    const QRect sized(place.topLeft(), place.size().expandedTo(minimum));
    // Screens do not overlap one another, so a place whose parts all lie on screens is fully visible.
    if (OverlapWithAll(sized, usable) >= Area(sized))
        return sized;

    const QRect* target = nullptr;
    qint64 most = 0;
    for (const QRect& s : usable) {
        if (const qint64 o = Overlap(sized, s); o > most) {
            most = o;
            target = &s;
        }
    }
    if (!target) {
        qint64 nearest = std::numeric_limits<qint64>::max();
        for (const QRect& s : usable) {
            const QPoint d = s.center() - sized.center();
            const qint64 distance = static_cast<qint64>(d.x()) * d.x() + static_cast<qint64>(d.y()) * d.y();
            if (distance < nearest) {
                nearest = distance;
                target = &s;
            }
        }
    }
    const QRect& s = *target;
    const int width = std::min(sized.width(), s.width());
    const int height = std::min(sized.height(), s.height());
    const int left = std::clamp(place.left(), s.left(), s.right() - width + 1);
    const int top = std::clamp(place.top(), s.top(), s.bottom() - height + 1);
    return {left, top, width, height};
}

} // namespace pw
