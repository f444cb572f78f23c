/*
 * Keeps the tick of each timing event for four slots and a matrix of gaps between every pair at
 * the latest timing point both have passed. It also holds the session end as a date-time day
 * value. SetTime appends a tick and updates gaps only against slots with the same count. StepBack
 * recomputes through UpdateGapsOf from the last common index. Gaps are stored in both directions
 * with opposite signs.
 */
#include "core/timing/PitBoard.h"

#include "core/foundation/LapTimeText.h"

#include <cmath>

namespace pw {

namespace {

qint64 TickDiff(quint32 a, quint32 b)
{
    // The difference is read as signed 32-bit, so a wrap gives a small value: a 5, b 4294967291
    // gives 10.
    return static_cast<qint64>(static_cast<qint32>(a - b));
}

QString HhNnSs(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void PitBoardState::ResetAll()
{
    for (auto& t : mTicks)
        t.clear();
    for (auto& row : mGaps)
        row.fill(std::nullopt);
}

void PitBoardState::ResetSlot(int slot)
{
    const size_t a = Index(slot);
    mTicks[a].clear();
    for (size_t r = 0; r < kSlots; ++r) {
        mGaps[r][a].reset();
        mGaps[a][r].reset();
    }
}

void PitBoardState::SetDriverName(int slot, const QString& name)
{
    mNames[Index(slot)] = name;
}

void PitBoardState::SetTime(int slot, quint32 tick)
{
    auto& ticks = mTicks[Index(slot)];
    if (ticks.size() >= kMaxEvents)
        ticks.erase(ticks.begin(), ticks.begin() + kMaxEvents / 10);
    ticks.push_back(tick);
    // Only drivers that have passed the same number of timing points get a new gap.
    const size_t a = Index(slot);
    for (size_t r = 0; r < kSlots; ++r) {
        if (r == a || mTicks[r].size() != ticks.size())
            continue;
        const qint64 d = TickDiff(ticks.back(), mTicks[r].back());
        // Example: slot a at tick 12000 and r at 10000 give Gap(a, r) = 2000 and Gap(r, a) =
        // −2000.
        mGaps[r][a] = -d;
        mGaps[a][r] = d;
    }
}

void PitBoardState::StepBack(int slot)
{
    auto& ticks = mTicks[Index(slot)];
    if (ticks.empty())
        return;
    ticks.pop_back();
    UpdateGapsOf(slot);
}

void PitBoardState::UpdateGapsOf(int slot)
{
    const size_t a = Index(slot);
    for (size_t r = 0; r < kSlots; ++r) {
        if (r == a)
            continue;
        // Example: a has 5 ticks and r has 7, so their 5th ticks are compared; a slot with no
        // ticks gets no gap.
        const size_t common = std::min(mTicks[a].size(), mTicks[r].size());
        if (common == 0) {
            mGaps[r][a].reset();
            mGaps[a][r].reset();
            continue;
        }
        const qint64 d = TickDiff(mTicks[a][common - 1], mTicks[r][common - 1]);
        mGaps[r][a] = -d;
        mGaps[a][r] = d;
    }
}

std::optional<qint64> PitBoardState::Gap(int row, int column) const
{
    if (row == column)
        return std::nullopt;
    return mGaps[Index(row)][Index(column)];
}

QString PitBoardState::GapText(int row, int column) const
{
    const auto g = Gap(row, column);
    return g ? FormatLapTime(*g) : QString();
}

void PitBoardState::SetSessionEnd(int endTimeOfDayMs, double nowValue)
{
    const double day = std::floor(nowValue);
    // Example: now 45000.9 (21:36) with an end of 7 200 000 ms (02:00) gives 45000.083, which lies
    // before now, so the end becomes 45001.083.
    double end = day + static_cast<double>(qBound(0, endTimeOfDayMs, 86'399'999)) / 86'400'000.0;
    // An end earlier in the day than now means tomorrow: a race that runs past midnight.
    if (end + 1e-9 < nowValue)
        end += 1.0;
    mSessionEnd = end;
}

std::optional<int> PitBoardState::SessionEndTimeOfDayMs() const
{
    if (!mSessionEnd)
        return std::nullopt;
    // The modulo keeps a fraction that rounds up to a full day at 0.
    return static_cast<int>(std::llround((*mSessionEnd - std::floor(*mSessionEnd)) * 86'400'000.0)) %
           86'400'000;
}

QString PitBoardState::RemainingTimeText(double nowValue) const
{
    if (!mSessionEnd)
        return {};
    const qint64 ms = std::llround((*mSessionEnd - nowValue) * 86'400'000.0);
    // Once the end has passed, the absolute value shows the time since it.
    return HhNnSs(ms >= 0 ? ms : -ms);
}

} // namespace pw
