/*
 * Adds wear (hours, mileage, starts and sessions) to part groups and reports the limits that are
 * exceeded. Counters links each counted column to its limit column, its remaining column and its
 * alert heading. UpdatePartStatusGrid walks these counters for every dated row, logs the update
 * and one line per exceeded counter, then recomputes the statuses, re-sorts the group and marks
 * the store dirty. The *WearAmounts functions and PrefillSessionWear turn dialog texts and session
 * times into WearAmounts; ApplySessionWear and ApplyGroupWear apply them and stamp the
 * last-updated time. Each changing entry point calls RequireWritable first, so a read-only store
 * raises before anything is logged.
 */
#include "core/maintenance/PartWear.h"

#include "core/maintenance/PartStatusStore.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QCollator>
#include <algorithm>
#include <cmath>

namespace pw {

namespace {

using namespace partcol;

constexpr qint64 kMsPerDay = 86'400'000;

// Column numbers of one counter: the counted value, its limit, and the remaining value written
// back. integer selects whole-number arithmetic, and heading is the untranslated alert text.
struct Counter {
    int actual;
    int limit;
    int result;
    bool integer;
    const char* heading;
};

// In the order the alerts are shown.
const std::array<Counter, 6>& Counters()
{
    // The position in this array is also the index into exceeded in UpdatePartStatusGrid, so the
    // alerts come out in this order.
    static const std::array<Counter, 6> counters{{
        {Hours, HoursLimit, HoursLeft, false, PW_TR_NOOP("Hour limit exceeded for")},
        {Mileage, MileageLimit, MileageLeft, false, PW_TR_NOOP("Mileage limit exceeded for")},
        {Starts, StartsLimit, StartsLeft, true, PW_TR_NOOP("Starts limit exceeded for")},
        {HoursSinceInspection, InspectionHours, HoursUntilInspection, false,
         PW_TR_NOOP("Inspection hour interval exceeded for")},
        {MileageSinceInspection, InspectionMileage, MileageUntilInspection, false,
         PW_TR_NOOP("Inspection mileage interval exceeded for")},
        {StartsSinceInspection, InspectionStarts, StartsUntilInspection, true,
         PW_TR_NOOP("Inspection starts interval exceeded for")},
    }};
    return counters;
}

// Hour counters take the hours amount and mileage counters take the mileage amount; every other
// counter takes starts.
double Amount(const Counter& c, const WearAmounts& a)
{
    if (c.actual == Hours || c.actual == HoursSinceInspection)
        return a.hours;
    if (c.actual == Mileage || c.actual == MileageSinceInspection)
        return a.mileage;
    return a.starts;
}

// A reset logs only "reset". Otherwise only the nonzero amounts are named; for example, starts 2
// alone gives "updated starts:2".
QString UpdateText(const WearAmounts& a)
{
    if (a.reset)
        return Tr("reset");
    QString text = Tr("updated");
    if (a.hours != 0)
        text += Fmt(Tr(" hours:%s"), {FormatFixed(a.hours, 2)});
    if (a.mileage != 0)
        text += Fmt(Tr(" mileage:%s"), {FormatFixed(a.mileage, 2)});
    if (a.starts != 0)
        text += Fmt(Tr(" starts:%s"), {QString::number(a.starts)});
    if (a.sessions != 0)
        text += Fmt(Tr(" sessions:%s"), {QString::number(a.sessions)});
    return text;
}

// Empty or unparsable text counts as 0.
double NumberOrZero(const QString& text)
{
    return TryTextToFloat(text).value_or(0.0);
}

} // namespace

std::vector<WearAlert> UpdatePartStatusGrid(PartStatusStore& store, int group, const WearAmounts& amounts)
{
    // This check comes before the group check, so a read-only store raises even for an invalid
    // group.
    store.RequireWritable();
    std::vector<WearAlert> alerts;
    if (!store.IsValidGroup(group))
        return alerts;
    PartGroup& g = store.EditGroup(group);
    // The update line is logged before any row changes, so it comes ahead of the alert lines.
    store.PartStatusMemoUpdateGroup(g.name, UpdateText(amounts), amounts.comment);

    // One list per counter, at the same index as in Counters(). The pointers into g.parts stay
    // valid because no row is added or removed before the alerts are built.
    std::array<std::vector<const PartRow*>, 6> exceeded;
    for (PartRow& row : g.parts) {
        // A row without a date is no part: it holds nothing to count.
        if (!IsPartRow(row))
            continue;
        // A reset zeroes every counted value, sets each remaining column back to its limit text
        // and zeroes sessions, so it can raise no alert.
        if (amounts.reset) {
            for (const Counter& c : Counters()) {
                row[static_cast<size_t>(c.actual)] = QStringLiteral("0");
                row[static_cast<size_t>(c.result)] = row[static_cast<size_t>(c.limit)];
            }
            row[Sessions] = QStringLiteral("0");
            continue;
        }
        for (size_t i = 0; i < Counters().size(); ++i) {
            const Counter& c = Counters()[i];
            QString& actual = row[static_cast<size_t>(c.actual)];
            const QString& limit = row[static_cast<size_t>(c.limit)];
            Remaining remaining;
            if (c.integer) {
                // Starts are added as whole numbers; an unparsable count is taken as 0, and the
                // qint64 sum cannot overflow int.
                actual = QString::number(qint64(FieldInt(actual).value_or(0)) + amounts.starts);
                // Without a whole-number limit, the count is still updated, but its remaining
                // column is left as it was and it cannot alarm.
                if (!FieldInt(limit))
                    continue;
                remaining = CalcRemainingInt(actual, limit);
            } else {
                // For example, "10.5" plus 1.25 hours is written back as 11.75 at full precision.
                actual = FormatFullPrecision(NumberOrZero(actual) + Amount(c, amounts));
                if (!IsFloatText(limit))
                    continue;
                remaining = CalcRemainingFloat(actual, limit);
            }
            row[static_cast<size_t>(c.result)] = remaining.text;
            if (remaining.alarm)
                exceeded[i].push_back(&row);
        }
        // Sessions are counted even for a row with no limits set.
        row[Sessions] = QString::number(qint64(FieldInt(row[Sessions]).value_or(0)) + amounts.sessions);
    }

    for (size_t i = 0; i < exceeded.size(); ++i) {
        if (exceeded[i].empty())
            continue;
        WearAlert alert;
        alert.group = g.name;
        alert.heading = Tr(Counters()[i].heading);
        QString names;
        // Collects each part's trimmed name in quotes after a space, e.g. ` "Chain" "Sprocket"`,
        // which follows the heading in the log line.
        for (const PartRow* row : exceeded[i]) {
            names += QStringLiteral(" \"") + (*row)[Name].trimmed() + QLatin1Char('"');
            alert.parts.push_back({(*row)[PartNo].trimmed(), (*row)[Qty].trimmed(), (*row)[Name].trimmed()});
        }
        store.PartStatusMemoUpdateGroup(g.name, alert.heading + QLatin1Char(' ') + names, amounts.comment);
        alerts.push_back(std::move(alert));
    }
    // Statuses and sorting run after every row is updated, so the shown order reflects the new
    // remaining values.
    store.RecomputeStatuses(group);
    store.SortGroup(group);
    store.PartStatusIsDirty();
    return alerts;
}

QStringList EligibleWearGroups(const PartStatusStore& store)
{
    QStringList names;
    for (const PartGroup& g : store.Groups()) {
        if (!g.stock && !g.parts.empty())
            names << g.name;
    }
    // The sort ignores case, and stable_sort keeps names that compare equal in store order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

SessionWearPrefill PrefillSessionWear(const PartStatusStore& store, double start, double stop,
                                      qint64 pitStopMs, const QString& trackLength, int laps,
                                      const Units& units)
{
    SessionWearPrefill p;
    // A non-finite span counts as zero time.
    const double span = std::isfinite(stop - start) ? stop - start : 0.0;
    // Only the fraction of a day is kept, so whole days drop out: a span of 1.25 days gives 21 600
    // 000 ms (6 hours). A negative remainder is wrapped back into one day.
    qint64 ms = std::llround(std::fmod(span, 1.0) * kMsPerDay) % kMsPerDay;
    if (ms < 0)
        ms += kMsPerDay;
    // The pit stop time is subtracted only when it is non-negative and shorter than the session;
    // otherwise it is ignored.
    if (pitStopMs >= 0 && pitStopMs < ms)
        ms -= pitStopMs;
    // Hundredths of an hour, halves to even.
    qint64 hundredths = ms / 36'000;
    const qint64 rest = ms % 36'000;
    if (rest * 2 > 36'000 || (rest * 2 == 36'000 && hundredths % 2 == 1))
        ++hundredths;
    p.hours = QString::number(hundredths / 100);
    // Minutes come from the rounded hundredths, so their resolution is 0.6 minutes.
    p.minutes = FormatFixed((hundredths % 100) / 100.0 * 60.0, 0);

    // Track length times laps; an unparsable length gives 0.
    const double metres = TryTextToFloat(trackLength).value_or(0.0) * laps;
    // The metres setting shows kilometres; any other setting divides by 1609 to give miles.
    const bool km = units.Distance() == DistanceUnit::Metres;
    p.distance = FormatFixed(km ? metres / 1000.0 : metres / 1609.0, 1);
    p.distanceUnit = units.DistanceCaption();
    p.groups = EligibleWearGroups(store);
    return p;
}

WearAmounts SessionWearAmounts(const QString& hours, const QString& minutes, const QString& distance,
                               bool countStarts, const QString& starts, bool countSession,
                               const QString& comment)
{
    WearAmounts a;
    a.hours = NumberOrZero(hours) + NumberOrZero(minutes) / 60.0;
    a.mileage = NumberOrZero(distance);
    a.starts = countStarts ? FieldInt(starts).value_or(0) : 0;
    a.sessions = countSession ? 1 : 0;
    a.comment = SingleLineField(comment).trimmed();
    return a;
}

WearAmounts GroupWearAmounts(const QString& hours, const QString& minutes, const QString& mileage,
                             const QString& starts, const QString& sessions, const QString& comment,
                             bool reset)
{
    WearAmounts a;
    a.hours = NumberOrZero(hours) + NumberOrZero(minutes) / 60.0;
    a.mileage = NumberOrZero(mileage);
    a.starts = FieldInt(starts).value_or(0);
    a.sessions = FieldInt(sessions).value_or(0);
    a.comment = SingleLineField(comment).trimmed();
    a.reset = reset;
    return a;
}

bool ConfirmSessionWear(double partStatusUpdated, double sessionStart, IPrompter& prompter)
{
    // Asks only when the last update was made for this same session start; 0 means the part status
    // was never updated.
    if (partStatusUpdated == 0 || partStatusUpdated != sessionStart)
        return true;
    return prompter.Ask(PromptKind::Question,
                        Tr("Part status has already been updated for this session,\ncontinue anyway?"),
                        PromptButtons::OkCancel) == PromptAnswer::Ok;
}

std::vector<WearAlert> ApplySessionWear(PartStatusStore& store, const QStringList& groups,
                                        const WearAmounts& amounts, double now)
{
    store.RequireWritable();
    WearAmounts add = amounts;
    // Session wear never resets counters, even when the amounts ask for it.
    add.reset = false;
    std::vector<WearAlert> alerts;
    for (const QString& name : groups) {
        const int index = store.GetPartStatusIndexForGroup(name);
        // Unknown names and stock groups are skipped without a message; a name listed twice is
        // applied twice.
        if (index < 0 || store.IsStockGroup(index))
            continue;
        std::vector<WearAlert> found = UpdatePartStatusGrid(store, index, add);
        store.SetLastUpdated(index, now);
        alerts.insert(alerts.end(), found.begin(), found.end());
    }
    return alerts;
}

std::vector<WearAlert> ApplyGroupWear(PartStatusStore& store, int group, const WearAmounts& amounts,
                                      double now)
{
    store.RequireWritable();
    if (!store.IsValidGroup(group))
        return {};
    // Unlike session wear, group wear may reset; an invalid index returns no alerts and leaves the
    // store unchanged.
    std::vector<WearAlert> alerts = UpdatePartStatusGrid(store, group, amounts);
    store.SetLastUpdated(group, now);
    return alerts;
}

} // namespace pw
