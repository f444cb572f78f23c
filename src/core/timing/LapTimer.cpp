/*
 * Records one driver's laps as a single flat list of split times and derives lap rows and
 * statistics from it. Each lap takes TimesPerLap (splits + 1) consecutive entries. Once the first
 * event has set the reference tick, mSplitCounter runs one ahead of the number of stored times, so
 * RecordedCount is counter − 1. Live events arrive through AddSplitTime and the clock. Stored
 * sessions enter through SetSplitTime or ReadCommaSeparatedSplits and leave through
 * GetAllSplitsAsStr.
 */
#include "core/timing/LapTimer.h"

#include "core/foundation/LapTimeText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pw {

namespace {

// Round-half-to-even of num / den for non-negative num and positive den.
qint64 DivideHalfEven(qint64 num, qint64 den)
{
    // Examples: 5/2 gives q 2 and r2 2 == den with q even, so 2; 7/2 gives q 3, odd, so 4; 7/3
    // gives r2 2 < 3, so 2.
    const qint64 q = num / den;
    const qint64 r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && (q % 2) != 0))
        return q + 1;
    return q;
}

} // namespace

TLapTimer::TLapTimer(IClock* clock, IBeeper* beeper) : mClock(clock), mBeeper(beeper) {}

void TLapTimer::ResetSplitCounter()
{
    mSplitCounter = 0;
    mReferenceTime = 0;
    mSplitTimes.clear();
}

void TLapTimer::ResetReferenceTime()
{
    if (mClock)
        mReferenceTime = mClock->TickMs();
}

void TLapTimer::SetSplitTimesPerLap(int value)
{
    mNumOfSplitTimes = std::clamp(value, 0, 3);
}

bool TLapTimer::AddSplitTime()
{
    if (!mClock)
        return false;
    const quint32 tick = mClock->TickMs();
    // The first event only starts the clock: it stores no time, so a counter of 1 still means zero
    // recorded times.
    if (mSplitCounter == 0) {
        mReferenceTime = tick;
        mSplitCounter = 1;
        return true;
    }
    // Unsigned subtraction survives a tick wrap: reference 4294967000 and tick 704 give 1000.
    const quint32 diff = tick - mReferenceTime; // wraps like the system tick
    const bool tooSoon = diff <= kMinSplitMs;
    // A distance above the qint32 maximum cannot be stored in the qint32 list.
    const bool tooLong = diff > static_cast<quint32>(std::numeric_limits<qint32>::max());
    // A refused event leaves the reference unchanged, so the next press is measured from the last
    // accepted one.
    if (tooSoon || tooLong || RecordedCount() >= kMaxSplitTimes) {
        if (mBeeper)
            mBeeper->Beep();
        return false;
    }
    mSplitTimes.push_back(static_cast<qint32>(diff));
    mReferenceTime = tick;
    ++mSplitCounter;
    return true;
}

void TLapTimer::UndoLastSplit()
{
    if (mSplitCounter <= 0)
        return;
    --mSplitCounter;
    // Example: after a stored 12000 and a reference of 50000, undo sets the reference back to
    // 38000. Undoing the starting event (1 to 0) removes no time.
    if (mSplitCounter >= 1 && !mSplitTimes.empty()) {
        // The next split is measured from the event before the undone one; the running lap goes on.
        mReferenceTime -= static_cast<quint32>(mSplitTimes.back());
        mSplitTimes.pop_back();
    }
}

bool TLapTimer::SetSplitTime(qint32 time)
{
    if (RecordedCount() >= kMaxSplitTimes)
        return false;
    // Stored times have no starting event, so the counter is first lifted to 1 to keep counter =
    // recorded + 1.
    if (mSplitCounter <= 0)
        mSplitCounter = 1;
    mSplitTimes.push_back(time);
    ++mSplitCounter;
    return true;
}

void TLapTimer::ReadCommaSeparatedSplits(const QString& splits)
{
    const auto fields = QStringView(splits).split(QLatin1Char(','));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QStringView field = fields[i];
        // A trailing "," (or an empty text) adds nothing; an empty field inside the list is an error.
        if (i == fields.size() - 1 && field.isEmpty())
            break;
        bool ok = false;
        const int value = field.trimmed().toInt(&ok, 10);
        if (!ok)
            throw PwError(Fmt(Tr("'%s' is not a valid integer value"), {field.toString()}));
        if (!SetSplitTime(value))
            return; // the store is full: the rest cannot be kept
    }
}

int TLapTimer::GetCurrentLap() const
{
    // Example with two splits (per 3) and 7 recorded times: 7/3 = 2, remainder 1, so lap 3 is
    // running.
    if (mSplitCounter < 2)
        return 0;
    const qint32 r = RecordedCount();
    const int per = TimesPerLap();
    return r / per + (r % per != 0 ? 1 : 0);
}

qint32 TLapTimer::FirstIndex(int lapNbr) const
{
    // With 2 splits, lap 1 uses indexes 1..3 and lap 2 uses 4..6; LastIndex clips the range to the
    // recorded count for an unfinished lap.
    return static_cast<qint32>(static_cast<qint64>(lapNbr) * TimesPerLap() - mNumOfSplitTimes);
}

qint32 TLapTimer::LastIndex(int lapNbr) const
{
    return std::min<qint64>(static_cast<qint64>(FirstIndex(lapNbr)) + mNumOfSplitTimes, RecordedCount());
}

bool TLapTimer::IsLapComplete(int lapNbr) const
{
    if (lapNbr < 1 || FirstIndex(lapNbr) > RecordedCount())
        return false;
    // Example with 2 splits and 5 times: lap 2 ends at min(6, 5) = 5, and 5 % 3 ≠ 0, so the lap is
    // incomplete.
    return LastIndex(lapNbr) % TimesPerLap() == 0;
}

qint64 TLapTimer::GetLapTime(int lapNbr) const
{
    if (lapNbr < 1)
        return 0;
    if (mNumOfSplitTimes > 0 && !IsLapComplete(lapNbr))
        return -1;
    qint64 sum = 0;
    for (qint32 i = FirstIndex(lapNbr); i <= LastIndex(lapNbr); ++i)
        sum += SplitTime(i);
    return sum;
}

QStringList TLapTimer::GetLapAsStringList(int lapNbr) const
{
    QStringList items{QString::number(lapNbr)};
    if (lapNbr < 1)
        return items;
    // A complete lap with 2 splits yields five items: number, total, two splits and the finish, in
    // the same order as the grid headings.
    if (mNumOfSplitTimes > 0 && IsLapComplete(lapNbr))
        items << FormatLapTime(GetLapTime(lapNbr));
    for (qint32 i = FirstIndex(lapNbr); i <= LastIndex(lapNbr); ++i)
        items << FormatLapTime(SplitTime(i));
    return items;
}

QString TLapTimer::GetLapAsStr(int lapNbr, bool html) const
{
    if (mSplitCounter <= 1 || lapNbr < 1)
        return {};
    const QString sep = html ? QStringLiteral("&nbsp;&nbsp;&nbsp;")
                             : (mNumOfSplitTimes < 3 ? QStringLiteral("\t") : QStringLiteral("   "));
    QString text = QStringLiteral("Lap ") + QString::number(lapNbr);
    for (qint32 i = FirstIndex(lapNbr); i <= LastIndex(lapNbr); ++i)
        text += sep + FormatLapTime(SplitTime(i));
    // Unlike the string list, the text puts the lap total after the splits.
    if (mNumOfSplitTimes > 0 && IsLapComplete(lapNbr))
        text += sep + QStringLiteral(" : ") + FormatLapTime(GetLapTime(lapNbr));
    return text;
}

QString TLapTimer::GetAllSplitsAsStr() const
{
    QString text;
    text.reserve(mSplitTimes.size() * 7);
    for (size_t i = 0; i < mSplitTimes.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(mSplitTimes[i]);
    }
    return text;
}

std::vector<qint64> TLapTimer::CompleteLapTimes() const
{
    std::vector<qint64> laps;
    const qint32 r = RecordedCount();
    const int per = TimesPerLap();
    laps.reserve(static_cast<size_t>(r / per));
    qint64 sum = 0;
    // Example with per 2 and times 30, 31, 32, 33, 34: laps 61 and 65; the lone 34 is left out.
    for (qint32 i = 1; i <= r; ++i) {
        sum += SplitTime(i);
        if (i % per == 0) {
            laps.push_back(sum);
            sum = 0;
        }
    }
    return laps;
}

qint64 TLapTimer::GetBestLapTimeMSecAndLapNbr(int& lapNbr) const
{
    lapNbr = 0;
    qint64 best = 0;
    const std::vector<qint64> laps = CompleteLapTimes();
    for (size_t i = 0; i < laps.size(); ++i) {
        // No complete lap leaves the lap number 0 and the time 0.
        if (lapNbr == 0 || laps[i] < best) { // strict: ties keep the earliest lap
            best = laps[i];
            lapNbr = static_cast<int>(i) + 1;
        }
    }
    return best;
}

qint64 TLapTimer::GetBestLapTimeMSec() const
{
    int lap = 0;
    return GetBestLapTimeMSecAndLapNbr(lap);
}

QString TLapTimer::GetBestLapTimeAsStr() const
{
    return FormatLapTime(GetBestLapTimeMSec());
}

QString TLapTimer::GetBestLapTimeAsStrAndLapNbr(int& lapNbr) const
{
    return FormatLapTime(GetBestLapTimeMSecAndLapNbr(lapNbr));
}

qint64 TLapTimer::GetAverageLapTimeMSec() const
{
    std::vector<qint64> laps = CompleteLapTimes();
    if (laps.empty())
        return 0;
    std::sort(laps.begin(), laps.end());
    // Laps are sorted fastest first, and only the fastest share is averaged. Example: 7 laps at
    // 50% gives 3.5, rounded half-even to 4. The clamp keeps at least one lap even at 0%.
    qint64 count = DivideHalfEven(static_cast<qint64>(laps.size()) * mPercentForMean, 100);
    count = std::clamp<qint64>(count, 1, static_cast<qint64>(laps.size()));
    qint64 sum = 0;
    for (qint64 i = 0; i < count; ++i)
        sum += laps[static_cast<size_t>(i)];
    // Mirroring keeps the rounding symmetric: a sum of −7 over 2 gives −4, just as 7 over 2 gives
    // 4.
    if (sum < 0) // only stored times can be negative; keep the rounding symmetric
        return -DivideHalfEven(-sum, count);
    return DivideHalfEven(sum, count);
}

QString TLapTimer::GetAverageLapTimeAsStr() const
{
    return FormatLapTime(GetAverageLapTimeMSec());
}

qint64 TLapTimer::GetOptimalLapTimeMSec() const
{
    const qint32 r = RecordedCount();
    const int per = TimesPerLap();
    // Without one full lap of times there is no optimum; otherwise each split position takes its
    // best over every recorded time at that position, an unfinished lap included.
    if (r < per)
        return 0;
    qint64 sum = 0;
    for (int p = 1; p <= per; ++p) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (qint32 i = p; i <= r; i += per)
            best = std::min<qint64>(best, SplitTime(i));
        sum += best;
    }
    return sum;
}

QString TLapTimer::GetOptimalLapTimeAsStr() const
{
    return FormatLapTime(GetOptimalLapTimeMSec());
}

void TLapTimer::SetPercentForMean(int percent)
{
    mPercentForMean = std::clamp(percent, 0, 100);
}

} // namespace pw
