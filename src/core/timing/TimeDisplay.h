// The state of one slot's large time display: the running time of the current split, the five-second
// freeze of the just-ended time beside its difference to the previous lap, the lap total after a lap
// with splits, pit mode, and the fuel label. The window only shows these texts and calls ClockTick.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace pw {

class TimeDisplayState {
public:
    static constexpr int kClockIntervalMs = 100;
    static constexpr int kFreezeTicks = 5000 / kClockIntervalMs;

    void Reset(quint32 now);
    void FreezeAndReset(quint32 now);
    // Undo of the slot's last timing event: the state before that event comes back, unfrozen.
    void StepBack(quint32 now);
    void SetNumOfSplits(int n);
    void PitIn(quint32 now);
    // Ends the pit stop and returns the pit time of the session so far.
    qint64 PitOut(quint32 now);
    void Stop() { mRunning = false; }
    void ClockTick(quint32 now);
    void SetLapsRemaining(std::optional<qint64> laps);

    bool Running() const { return mRunning; }
    const QString& TimeText() const { return mTimeText; }
    const QString& DifferenceText() const { return mDiffText; }
    bool DifferenceVisible() const { return mDiffVisible; }
    const QString& FuelText() const { return mFuelText; }
    bool FuelVisible() const { return mFuelVisible; }
    qint64 PitStopTimeMs() const { return mPitStopTimeMs; }
    bool InPit() const { return mPitstopStartTimeMs != 0; }
    int SplitCount() const { return mSplitCount; }
    int FreezeTics() const { return mFreezeTics; }

private:
    struct Snapshot {
        quint32 zeroTimeMs;
        std::vector<qint64> lastTimeMs;
        int splitCount;
        bool showTotalTime;
        qint64 lastTotalLapTimeMs;
    };
    static constexpr size_t kMaxHistory = 100'000;

    void ShowDifference(qint64 diff);

    quint32 mZeroTimeMs = 0;
    std::vector<qint64> mLastTimeMs = std::vector<qint64>(2, 0);
    int mNumOfSplits = 0;
    int mSplitCount = -1;
    int mFreezeTics = 0;
    bool mShowTotalTime = false;
    qint64 mLastTotalLapTimeMs = 0;
    quint32 mPitstopStartTimeMs = 0;
    qint64 mPitStopTimeMs = 0;
    bool mRunning = false;
    std::vector<Snapshot> mHistory;

    QString mTimeText;
    QString mDiffText;
    bool mDiffVisible = false;
    QString mFuelText;
    bool mFuelVisible = false;
};

// Font size of a display scaled with its window: never below 1 point, whatever the window's size.
int ScaledFontSize(int originalSize, int originalWidth, int originalHeight, int width, int height);

} // namespace pw
