// The laps of one driver as a flat sequence of split times, and every question asked about them:
// current lap, lap rows, best, mean and optimal laps, and the comma-separated stored form.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace pw {

class IClock;
class IBeeper;

class TLapTimer {
public:
    // A live timer reads the clock and beeps through the given seams; a timer that only reads stored
    // times may be created without them.
    explicit TLapTimer(IClock* clock = nullptr, IBeeper* beeper = nullptr);

    // The store grows as needed up to this many split times; a live press beyond it is refused.
    static constexpr qint32 kMaxSplitTimes = 100'000;
    // A live event this close (or closer) to the previous one is taken as a double press.
    static constexpr quint32 kMinSplitMs = 3000;

    void ResetSplitCounter();
    void ResetReferenceTime();
    void SetSplitTimesPerLap(int value);
    int SplitTimesPerLap() const { return mNumOfSplitTimes; }

    bool AddSplitTime();
    void UndoLastSplit();
    bool SetSplitTime(qint32 time);
    void ReadCommaSeparatedSplits(const QString& splits);

    qint32 SplitCounter() const { return mSplitCounter; }
    qint32 RecordedCount() const { return mSplitCounter > 0 ? mSplitCounter - 1 : 0; }
    // The i-th recorded time, 1-based as lap rows count them.
    qint32 SplitTime(qint32 index) const { return mSplitTimes[static_cast<size_t>(index - 1)]; }

    int GetCurrentLap() const;
    bool IsLapComplete(int lapNbr) const;
    qint64 GetLapTime(int lapNbr) const;
    QStringList GetLapAsStringList(int lapNbr) const;
    QString GetLapAsStr(int lapNbr, bool html) const;
    QString GetAllSplitsAsStr() const;

    qint64 GetBestLapTimeMSecAndLapNbr(int& lapNbr) const;
    qint64 GetBestLapTimeMSec() const;
    QString GetBestLapTimeAsStr() const;
    QString GetBestLapTimeAsStrAndLapNbr(int& lapNbr) const;
    qint64 GetAverageLapTimeMSec() const;
    QString GetAverageLapTimeAsStr() const;
    qint64 GetOptimalLapTimeMSec() const;
    QString GetOptimalLapTimeAsStr() const;
    // Complete lap totals in lap order (an unfinished last lap is left out).
    std::vector<qint64> CompleteLapTimes() const;

    quint32 GetLastTime() const { return mReferenceTime; }
    int PercentForMean() const { return mPercentForMean; }
    void SetPercentForMean(int percent);

private:
    int TimesPerLap() const { return mNumOfSplitTimes + 1; }
    qint32 FirstIndex(int lapNbr) const;
    qint32 LastIndex(int lapNbr) const;

    IClock* mClock;
    IBeeper* mBeeper;
    qint32 mSplitCounter = 0;
    int mNumOfSplitTimes = 0;
    std::vector<qint32> mSplitTimes; // index 0 holds split time 1
    quint32 mReferenceTime = 0;
    int mPercentForMean = 0;
};

} // namespace pw
