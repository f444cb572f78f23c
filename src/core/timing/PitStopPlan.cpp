/*
 * Holds pit-stop entries as texts, ordered by lap: numeric laps ascending first, then entries
 * whose lap is not a number, with ties kept in input order. Add, Replace and SetEntries re-sort
 * after every change, and lines convert through comma text. ReCalcPitStops keeps the entries up to
 * a chosen lap and then appends fuel stops, worked out from the tank figures, until the laps to
 * run are covered.
 */
#include "core/timing/PitStopPlan.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

std::optional<int> LapOf(const PitStopEntry& e)
{
    return TryTextToInt(e.lap);
}

PitStopEntry Trimmed(const PitStopEntry& e)
{
    return {e.lap.trimmed(), e.fuel.trimmed(), e.tires.trimmed(), e.other.trimmed()};
}

} // namespace

void PitStopPlan::SetEntries(std::vector<PitStopEntry> entries)
{
    mEntries = std::move(entries);
    SortByLap();
}

void PitStopPlan::SortByLap()
{
    std::stable_sort(mEntries.begin(), mEntries.end(), [](const PitStopEntry& a, const PitStopEntry& b) {
        const auto la = LapOf(a), lb = LapOf(b);
        if (la && lb)
            return *la < *lb;
        // Two non-numeric laps compare equal, so they keep their order.
        return la.has_value() && !lb.has_value(); // numbers before texts
    });
}

int PitStopPlan::Add(const PitStopEntry& entry)
{
    mEntries.push_back(Trimmed(entry));
    // A copy is taken because the sort moves the element.
    const PitStopEntry added = mEntries.back();
    SortByLap();
    // The last of the equal entries is the one just added (the sort is stable).
    for (int i = static_cast<int>(mEntries.size()) - 1; i >= 0; --i) {
        if (mEntries[static_cast<size_t>(i)] == added)
            return i;
    }
    return 0;
}

int PitStopPlan::Replace(int row, const PitStopEntry& entry)
{
    if (row < 0 || row >= static_cast<int>(mEntries.size()))
        return -1;
    // The entry is removed and added again, so a changed lap moves it to its sorted row, which is
    // returned.
    mEntries.erase(mEntries.begin() + row);
    return Add(entry);
}

void PitStopPlan::Remove(int row)
{
    if (row >= 0 && row < static_cast<int>(mEntries.size()))
        mEntries.erase(mEntries.begin() + row);
}

QStringList PitStopPlan::ToLines() const
{
    QStringList lines;
    for (const auto& e : mEntries)
        lines << ToCommaText({e.lap, e.fuel, e.tires, e.other});
    return lines;
}

void PitStopPlan::FromLines(const QStringList& lines)
{
    std::vector<PitStopEntry> entries;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = FromCommaText(line);
        auto at = [&f](int i) { return i < f.size() ? f[i].trimmed() : QString(); };
        entries.push_back({at(0), at(1), at(2), at(3)});
        if (entries.size() >= static_cast<size_t>(kMaxLaps))
            break;
    }
    SetEntries(std::move(entries));
}

PitStopPlan::RecalcResult PitStopPlan::ReCalcPitStops(int fromLap, const PitStopInputs& in)
{
    const auto lapsToRun = TryTextToInt(in.lapsToRun);
    const auto capacity = TryTextToFloat(in.tankCapacity);
    const auto consumption = TryTextToFloat(in.consumptionPerLap);
    const auto least = TryTextToFloat(in.leastAmount);
    // Unreadable inputs or a negative lap return changed false with no message, and the list stays
    // untouched.
    if (fromLap < 0 || !lapsToRun || !capacity || !consumption || !least)
        return {};
    // Inputs that would make the planning loop run forever or without bound end here, untouched.
    if (*consumption <= 0)
        return {false, Tr("The fuel consumption per lap must be greater than 0!")};
    const double usable = *capacity - *least;
    if (usable <= 0)
        return {false, Tr("The fuel tank capacity must be greater than the least amount in tank!")};
    const double lapsPerTank = usable / *consumption;
    // Example: capacity 100, least 5, consumption 3 give usable 95 and 31.67 laps per tank,
    // rounded to 32.
    const double lapsPerTankRounded = std::nearbyint(lapsPerTank);
    if (lapsPerTankRounded < 1)
        return {false, Tr("A full tank must last at least one lap!")};
    if (*lapsToRun < 0 || *lapsToRun > kMaxLaps || fromLap > kMaxLaps)
        return {false, Fmt(Tr("The number of laps must be between 0 and %d!"), {QString::number(kMaxLaps)})};

    const int decimals = in.volumeInLitres ? 2 : 3;

    size_t keep = 0;
    qint64 lastFill = -1;
    if (fromLap > 0) {
        // Only the leading run of numeric entries at or before fromLap is kept; lastFill is the
        // lap of the last kept entry that has fuel.
        for (size_t i = 0; i < mEntries.size(); ++i) {
            const auto lap = LapOf(mEntries[i]);
            if (!lap || *lap > fromLap)
                break;
            keep = i + 1;
            if (!mEntries[i].fuel.isEmpty())
                lastFill = *lap;
        }
    }
    mEntries.resize(keep);

    qint64 remaining = *lapsToRun;
    // Example: 100 laps with the last fill at lap 20 and 32 laps per tank leave 48 laps to plan.
    if (lastFill >= 0)
        remaining -= lastFill + static_cast<qint64>(lapsPerTankRounded);
    while (remaining > 0) {
        PitStopEntry e;
        const bool atStart = lastFill < 0;
        // Example for 100 laps from the start: stops at laps 0, 32, 64 and 96; remaining falls
        // 100, 68, 36, 4 and then 0.
        lastFill =
            atStart ? 0 : static_cast<qint64>(std::nearbyint(static_cast<double>(lastFill) + lapsPerTank));
        e.lap = QString::number(lastFill);
        if (lapsPerTank > static_cast<double>(remaining)) {
            // The last stop fills only a share: 4 laps give 95 × 4 / 31.67 = 12.00; a stop at the
            // start adds the least amount as well.
            double amount = usable * static_cast<double>(remaining) / lapsPerTank;
            if (atStart)
                amount += *least;
            e.fuel = FormatFixed(amount, decimals);
            remaining = 0;
        } else {
            // At the start a fill-up shows the full capacity as typed; later stops show only the
            // usable amount.
            const QString full = atStart ? in.tankCapacity.trimmed() : FormatFixed(usable, decimals);
            e.fuel = Tr("Fill up") + QStringLiteral(" (") + full + QLatin1Char(')');
            remaining -= static_cast<qint64>(lapsPerTankRounded);
        }
        mEntries.push_back(e);
    }
    return {true, {}};
}

} // namespace pw
