// Counting wear on the parts: a session's running time, distance, starts and one session added to the
// parts of chosen groups when timing ends, or any amounts (or a reset) for one group. The shared
// routine adds the amounts, logs them and collects the parts past a limit, category by category.
#pragma once

#include "core/foundation/Units.h"
#include "core/maintenance/PartRow.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IPrompter;
class PartStatusStore;

struct WearAmounts {
    double hours = 0;
    double mileage = 0; // in the distance unit the parts were counted in
    int starts = 0;
    int sessions = 0;
    QString comment;
    bool reset = false; // counters to 0 instead of adding
};

// The parts past one limit after an update, for the alert dialog "Part status alert".
struct WearAlert {
    QString group;
    QString heading; // "Hour limit exceeded for", ...
    struct Part {
        QString partNo;
        QString qty;
        QString name;
    };
    std::vector<Part> parts;
};

// `UpdatePartStatusGrid`: adds the amounts to (or resets) every part of the group, logs the update and
// each limit passed, recomputes the statuses and re-sorts when a sort is active. Returns the alerts in
// the order hours, mileage, starts, inspection hours, inspection mileage, inspection starts. A part is
// listed whenever its remaining value is below 0 afterwards, also when it already was. Raises PwError
// when the store is read-only.
std::vector<WearAlert> UpdatePartStatusGrid(PartStatusStore& store, int group, const WearAmounts& amounts);

// What the session update dialog shows first.
struct SessionWearPrefill {
    QString hours;        // whole hours of the running time without pit stops
    QString minutes;      // the rest in minutes, no decimals
    QString distance;     // one decimal
    QString distanceUnit; // "km" or "miles"
    QStringList groups;   // the groups that can be updated, by name
};
// The running time is the time of day of stop - start (24 hours and more wrap around) less the pit
// stops when they are shorter, in hundredths of an hour (halves to even). The distance is the track
// length (metres, no number counts 0) times driver 1's laps, in km or miles as the units show
// distances. The groups are the normal groups with parts, sorted by name.
SessionWearPrefill PrefillSessionWear(const PartStatusStore& store, double start, double stop,
                                      qint64 pitStopMs, const QString& trackLength, int laps,
                                      const Units& units);
// The normal groups holding at least one part, sorted by name.
QStringList EligibleWearGroups(const PartStatusStore& store);

// The amounts of the session dialog's inputs: hours plus minutes / 60, the distance, the starts when
// ticked and an integer, one session when ticked. Inputs that are no numbers count 0.
WearAmounts SessionWearAmounts(const QString& hours, const QString& minutes, const QString& distance,
                               bool countStarts, const QString& starts, bool countSession,
                               const QString& comment);
// The amounts of the group dialog's inputs ("Update group").
WearAmounts GroupWearAmounts(const QString& hours, const QString& minutes, const QString& mileage,
                             const QString& starts, const QString& sessions, const QString& comment,
                             bool reset);

// "Part status has already been updated for this session,\ncontinue anyway?" when the session was
// counted before (`partStatusUpdated` equals its start time). Returns whether to go on.
bool ConfirmSessionWear(double partStatusUpdated, double sessionStart, IPrompter& prompter);

// Updates each named group that still exists (and is no stock group) and stamps it with `now` as last
// updated. Returns the alerts of all groups in order. Raises PwError when the store is read-only.
std::vector<WearAlert> ApplySessionWear(PartStatusStore& store, const QStringList& groups,
                                        const WearAmounts& amounts, double now);
// "Update group" on one group, stamped with `now`.
std::vector<WearAlert> ApplyGroupWear(PartStatusStore& store, int group, const WearAmounts& amounts,
                                      double now);

} // namespace pw
