/*
 * Drives the big time display: a lap clock running from a zero tick, frozen for some ticks after
 * each event, pit-stop timing, and differences to the last time at each split position.
 * FreezeAndReset is called for each event and pushes a snapshot that StepBack restores. ClockTick
 * is called periodically to show the running time, the pit time or, once, the total of a finished
 * lap. Position 0 holds the out lap; positions 1 to splits + 1 hold the segments of a lap.
 */
#include "core/timing/TimeDisplay.h"

#include "core/foundation/LapTimeText.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// Ticks wrap at 2^32; a difference of two ticks is always the forward distance.
qint64 Since(quint32 now, quint32 then)
{
    // Example: now 500 and then 4294967000 give 796.
    return static_cast<qint64>(static_cast<quint32>(now - then));
}

} // namespace

void TimeDisplayState::Reset(quint32 now)
{
    mZeroTimeMs = now;
    std::fill(mLastTimeMs.begin(), mLastTimeMs.end(), 0);
    mPitStopTimeMs = 0;
    mPitstopStartTimeMs = 0;
    mLastTotalLapTimeMs = 0;
    mSplitCount = -1;
    mShowTotalTime = false;
    mTimeText = Tr("Out lap");
    mDiffVisible = false;
    mFuelVisible = false;
    // The freeze keeps "Out lap" on view for the first ticks.
    mFreezeTics = kFreezeTicks;
    mRunning = true;
    mHistory.clear();
}

void TimeDisplayState::ShowDifference(qint64 diff)
{
    mDiffText = Tr("Difference last lap") + QStringLiteral(": ") + FormatLapTime(diff);
    mDiffVisible = true;
}

void TimeDisplayState::FreezeAndReset(quint32 now)
{
    if (mHistory.size() >= kMaxHistory)
        mHistory.erase(mHistory.begin(), mHistory.begin() + kMaxHistory / 10);
    mHistory.push_back({mZeroTimeMs, mLastTimeMs, mSplitCount, mShowTotalTime, mLastTotalLapTimeMs});

    ++mSplitCount;
    // Example with 2 splits: events fill positions 0 (out lap), 1, 2 and 3; at 3 the count returns
    // to 0 and the total is shown; the next event fills position 1.
    const size_t pos = static_cast<size_t>(std::clamp(mSplitCount, 0, mNumOfSplits + 1));
    // With a zero tick of 0 no time is measured, and only the count and the zero advance.
    if (mZeroTimeMs != 0) {
        const qint64 t = Since(now, mZeroTimeMs);
        mTimeText = FormatLapTime(t);
        if (mLastTimeMs[pos] > 0)
            ShowDifference(t - mLastTimeMs[pos]);
        else
            mDiffVisible = false;
        mLastTimeMs[pos] = t;
    }
    if (mSplitCount > mNumOfSplits) {
        mSplitCount = 0;
        // Without splits the lap time is already the total.
        if (mNumOfSplits > 0)
            mShowTotalTime = true;
    }
    mZeroTimeMs = now;
    mFreezeTics = kFreezeTicks;
}

void TimeDisplayState::StepBack(quint32 now)
{
    if (mHistory.empty())
        return;
    const Snapshot& s = mHistory.back();
    mZeroTimeMs = s.zeroTimeMs;
    mLastTimeMs = s.lastTimeMs;
    // The split count may have changed since the snapshot, so the times list and the count are
    // fitted to it.
    mLastTimeMs.resize(static_cast<size_t>(mNumOfSplits + 2), 0);
    mSplitCount = std::min(s.splitCount, mNumOfSplits + 1);
    mShowTotalTime = s.showTotalTime;
    mLastTotalLapTimeMs = s.lastTotalLapTimeMs;
    mHistory.pop_back();
    // No freeze, so the ClockTick below redraws the running time at once.
    mFreezeTics = 0;
    mDiffVisible = false;
    ClockTick(now);
}

void TimeDisplayState::SetNumOfSplits(int n)
{
    mNumOfSplits = std::clamp(n, 0, 3);
    mLastTimeMs.resize(static_cast<size_t>(mNumOfSplits + 2), 0);
    if (mSplitCount > mNumOfSplits)
        mSplitCount = mNumOfSplits;
}

void TimeDisplayState::PitIn(quint32 now)
{
    // 0 means "not in the pits", so a tick of exactly 0 is taken as 1 ms later.
    mPitstopStartTimeMs = now != 0 ? now : 1;
}

qint64 TimeDisplayState::PitOut(quint32 now)
{
    // PitOut without a PitIn returns the accumulated pit time unchanged.
    if (mPitstopStartTimeMs == 0)
        return mPitStopTimeMs;
    const qint64 d = Since(now, mPitstopStartTimeMs);
    mPitStopTimeMs += d;
    mTimeText = Tr("Pit") + QStringLiteral(":") + FormatElapsedTime(d);
    mFreezeTics = kFreezeTicks;
    // The lap clock restarts at pit exit.
    mZeroTimeMs = now;
    mPitstopStartTimeMs = 0;
    return mPitStopTimeMs;
}

void TimeDisplayState::ClockTick(quint32 now)
{
    if (!mRunning)
        return;
    if (mFreezeTics > 0) {
        --mFreezeTics;
        return;
    }
    mDiffVisible = false;
    if (mPitstopStartTimeMs != 0) {
        mTimeText = Tr("Pit") + QStringLiteral(":") + FormatElapsedTime(Since(now, mPitstopStartTimeMs));
    } else if (mShowTotalTime) {
        qint64 total = 0;
        // Index 0, the out lap, is left out of the lap total.
        for (size_t i = 1; i < mLastTimeMs.size(); ++i)
            total += mLastTimeMs[i];
        mTimeText = FormatLapTime(total);
        mFreezeTics = kFreezeTicks;
        if (mLastTotalLapTimeMs > 0)
            ShowDifference(total - mLastTotalLapTimeMs);
        mLastTotalLapTimeMs = total;
        mShowTotalTime = false;
    } else {
        mTimeText = FormatElapsedTime(Since(now, mZeroTimeMs));
    }
}

void TimeDisplayState::SetLapsRemaining(std::optional<qint64> laps)
{
    mFuelVisible = laps.has_value();
    if (laps)
        mFuelText = Tr("Laps remaining") + QStringLiteral(": ") + QString::number(std::max<qint64>(0, *laps));
}

int ScaledFontSize(int originalSize, int originalWidth, int originalHeight, int width, int height)
{
    // Invalid original sizes return the font size unscaled, at least 1. Example: 12 at 800×600
    // drawn at 400×600 gives a factor of 0.5, so 6.
    if (originalWidth <= 0 || originalHeight <= 0 || originalSize <= 0)
        return std::max(1, originalSize);
    const double factor = std::min(static_cast<double>(std::max(width, 0)) / originalWidth,
                                   static_cast<double>(std::max(height, 0)) / originalHeight);
    const double size = std::round(originalSize * factor);
    return static_cast<int>(std::clamp(size, 1.0, 1000.0));
}

} // namespace pw
