// The pit board's state: the gaps between the running drivers at their last common timing point, and
// the countdown to the end of the session.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

namespace pw {

class PitBoardState {
public:
    static constexpr int kSlots = 4;

    PitBoardState() { ResetAll(); }

    // An accepted timing event of a slot (1..4) at the given tick.
    void SetTime(int slot, quint32 tick);
    // The slot's last event was undone: its gaps go back to their last common point with the others.
    void StepBack(int slot);
    // "Reset all": times, counts and gaps cleared; the names stay.
    void ResetAll();
    // The slot starts a new session: its events of the last one and every gap to it are cleared, so
    // the board never shows a gap from before the restart.
    void ResetSlot(int slot);

    void SetDriverName(int slot, const QString& name);
    const QString& DriverName(int slot) const { return mNames[Index(slot)]; }
    // Gap of driver `row` to driver `column`: positive when `row` crossed later. nullopt = no gap.
    std::optional<qint64> Gap(int row, int column) const;
    QString GapText(int row, int column) const;
    int DriverClicks(int slot) const { return static_cast<int>(mTicks[Index(slot)].size()); }

    // The countdown: the end is a time of day; it is taken as its next occurrence from `nowValue`
    // (a date-time double), so an end after midnight counts forward.
    void SetSessionEnd(int endTimeOfDayMs, double nowValue);
    std::optional<int> SessionEndTimeOfDayMs() const;
    // "hh:nn:ss" to the end, or the time since the end once it has passed (no sign).
    QString RemainingTimeText(double nowValue) const;

private:
    static size_t Index(int slot) { return static_cast<size_t>(qBound(1, slot, kSlots) - 1); }
    void UpdateGapsOf(int slot);
    static constexpr size_t kMaxEvents = 100'000;

    std::array<std::vector<quint32>, kSlots> mTicks; // event ticks since the last reset, per slot
    std::array<std::array<std::optional<qint64>, kSlots>, kSlots> mGaps;
    std::array<QString, kSlots> mNames;
    std::optional<double> mSessionEnd;
};

} // namespace pw
