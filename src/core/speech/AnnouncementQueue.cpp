/*
 * Keeps a bounded first-in-first-out queue of announcements in which a driver's newest news
 * overwrites that driver's first waiting entry that is not kept, and erases the rest.
 */
#include "core/speech/AnnouncementQueue.h"

#include <algorithm>

namespace pw {

void AnnouncementQueue::Push(Announcement announcement)
{
    // A driver has at most one waiting announcement that is not kept, and it is that driver's latest.
    bool placed = false;
    // Slot 0 is never merged, so test sentences always queue separately.
    if (announcement.slot != 0) {
        for (auto it = mPending.begin(); it != mPending.end();) {
            if (it->slot != announcement.slot || it->keep) {
                ++it;
            } else if (!placed) {
                *it = announcement;
                placed = true;
                ++it;
            } else {
                // Example: waiting [A1 slot 1, B slot 2, A2 slot 1]; pushing A3 for slot 1 leaves
                // [A3, B].
                it = mPending.erase(it);
            }
        }
    }
    if (placed)
        return;
    // On overflow the oldest entry goes even if it is a kept one.
    if (mPending.size() >= kMaxPending)
        mPending.pop_front();
    mPending.push_back(std::move(announcement));
}

std::optional<Announcement> AnnouncementQueue::TakeNext()
{
    if (mPending.empty())
        return std::nullopt;
    Announcement next = std::move(mPending.front());
    mPending.pop_front();
    return next;
}

void AnnouncementQueue::Withdraw(int slot, int fromEvent)
{
    // A fromEvent of 0 removes every waiting entry of the slot.
    std::erase_if(mPending, [&](const Announcement& a) { return a.slot == slot && a.event >= fromEvent; });
}

} // namespace pw
