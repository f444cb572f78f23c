/*
 * Builds the gear ratio table. It checks the four range texts, pairs every front with every rear,
 * sorts the pairs by rear/front ratio and formats each row's ratio and gear speeds. Bad ranges
 * leave the status Unchanged and the rows empty. Ranges beyond the bounds give Refused with a
 * message. Otherwise the table is Filled. The speeds come from the GearRatioCopies that
 * CalcNewSpeeds produces.
 */
#include "core/calculators/GearRatioTable.h"

#include "core/calculators/CalcNumbers.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

namespace {

// Keeps the unformatted ratio, so the sort compares numbers and not the rounded texts.
struct Pair {
    int front;
    int rear;
    double ratio;
};

} // namespace

GearRatioTable UpdateRatioGrid(const SprocketRange& range, const GearRatioCopies& copies,
                               const QString& startFront, const QString& startRear)
{
    GearRatioTable table;
    const auto fa = TryTextToInt(range.frontMin);
    const auto fb = TryTextToInt(range.frontMax);
    const auto ra = TryTextToInt(range.rearMin);
    const auto rb = TryTextToInt(range.rearMax);
    // A bound that is not a number, is 0 or less, or is inverted returns the empty table with
    // status Unchanged.
    if (!fa || !fb || !ra || !rb || *fa <= 0 || *fb <= 0 || *ra <= 0 || *rb <= 0 || *fb < *fa || *rb < *ra)
        return table;
    // The ranges come from setup files and are refilled on every keystroke: bound them.
    if (*fb > kMaxSprocketTeeth || *rb > kMaxSprocketTeeth) {
        table.status = GearRatioTable::Status::Refused;
        table.message = Fmt(Tr("Sprockets can have 1 to %d teeth."), {QString::number(kMaxSprocketTeeth)});
        return table;
    }
    // For example, fronts 1 … 100 and rears 1 … 200 give 20,000 pairs, more than
    // kMaxGearRatioRows, so the table is refused.
    const qint64 count = qint64(*fb - *fa + 1) * qint64(*rb - *ra + 1);
    if (count > kMaxGearRatioRows) {
        table.status = GearRatioTable::Status::Refused;
        table.message = Fmt(Tr("The sprocket ranges give %d combinations; the table shows at most %d."),
                            {QString::number(count), QString::number(kMaxGearRatioRows)});
        return table;
    }

    std::vector<Pair> pairs;
    pairs.reserve(static_cast<size_t>(count));
    for (int f = *fa; f <= *fb; ++f) {
        // The ratio is rear over front: 15 front and 45 rear give 3.0.
        for (int r = *ra; r <= *rb; ++r)
            pairs.push_back({f, r, static_cast<double>(r) / f});
    }
    // Equal ratios keep the order of the fill, so the table does not reshuffle between keystrokes.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.ratio < b.ratio; });

    const auto wantFront = TryTextToInt(startFront);
    const auto wantRear = TryTextToInt(startRear);
    table.status = GearRatioTable::Status::Filled;
    table.rows.reserve(static_cast<qsizetype>(pairs.size()));
    for (const Pair& p : pairs) {
        GearRatioRow row;
        row.front = p.front;
        row.rear = p.rear;
        row.ratio = FormatRounded(p.ratio, 3);
        // preMagic is the speed at an overall ratio of 1, so dividing by the final-drive and gear
        // ratios gives the road speed. For example, 300 / 3 / 2.5 gives "40.00".
        if (copies.preMagic > 0.0) {
            for (int g = 0; g < kGears; ++g) {
                if (copies.ratios[g] > 0.0)
                    row.gearSpeeds[g] = FormatRounded(copies.preMagic / p.ratio / copies.ratios[g], 2);
            }
        }
        // Each front/rear pair occurs once, so at most one row matches. The row count taken before
        // the append is that row's index.
        if (wantFront && wantRear && p.front == *wantFront && p.rear == *wantRear)
            table.selectedRow = static_cast<int>(table.rows.size());
        table.rows.append(row);
    }
    return table;
}

} // namespace pw
