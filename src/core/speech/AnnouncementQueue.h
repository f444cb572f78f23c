// The announcements waiting to be said. Speech is slower than a pack crossing the line, so the queue
// keeps up by saying only each driver's latest news: a newer announcement replaces the older waiting
// ones of the same driver, except a best lap or a pit-in, which are never dropped.
#pragma once

#include <QString>
#include <deque>
#include <optional>

namespace pw {

struct Announcement {
    int slot = 0;  // 1..4; 0 for a text of no driver (the voice test)
    int event = 0; // the slot's timing event it tells of, counted as its lap timer counts them
    QString text;
    bool keep = false; // a best lap or a pit-in
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

class AnnouncementQueue {
public:
    // A bound far beyond what four drivers give, so a speaker that never finishes cannot grow the
    // queue without end; past it the oldest announcement goes.
    static constexpr size_t kMaxPending = 64;

    // The new announcement takes the turn of the first waiting one it replaces, or the last turn.
    void Push(Announcement announcement);
    std::optional<Announcement> TakeNext();
    // The slot's events from `fromEvent` on were undone, or (0) its session started again: what
    // waits to be said of them is withdrawn, kept ones too, for they tell of laps that are gone.
    void Withdraw(int slot, int fromEvent);
    void Clear() { mPending.clear(); }

    const std::deque<Announcement>& Pending() const { return mPending; }
    bool IsEmpty() const { return mPending.empty(); }

private:
    std::deque<Announcement> mPending;
};

} // namespace pw
