/*
 * Moves a checked lap table into one of the TimingController's slots and copies a slot back into a
 * table. ImportSlotFor chooses the slot by driver name. TransferLapImport loads the laps and then
 * names the slot. FillLapTableFromSlot does the reverse, filling the table from a slot's name,
 * start, pit time and splits.
 */
#include "core/import/LapTransfer.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/import/LapTable.h"
#include "core/import/LapTimeParsers.h"
#include "core/timing/TimingController.h"

namespace pw {

int ImportSlotFor(const TimingController& timing, const QString& driverName)
{
    // The name must match exactly, and the lowest matching slot wins; with no match, slot 1 is
    // used.
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        if (timing.DriverName(d) == driverName)
            return d;
    }
    return 1;
}

int TransferLapImport(const LapImport& laps, TimingController& timing, bool newSession)
{
    const int slot = ImportSlotFor(timing, laps.driverName);
    // A false result from LoadSlotSession becomes the PwError shown to the user.
    if (!timing.LoadSlotSession(slot, laps.splitCount, laps.startTime, laps.stopTime, laps.pitStopTimeMs,
                                laps.splits, newSession))
        throw PwError(Tr("The number of split times cannot change while a driver is being timed!"));
    // Laps typed for a name no slot has go to slot 1 under that name.
    timing.SetDriverName(slot, laps.driverName);
    return slot;
}

void FillLapTableFromSlot(LapTable& table, const TimingController& timing, int slot)
{
    table.SetDriverName(timing.DriverName(slot));
    table.SetStartTime(timing.SessionStartTime(slot));
    // A pit time of 0 gives an empty cell.
    table.SetPitTimeText(LapCellText(timing.TotalPitStopTimeMs(slot)));
    table.FillFromTimer(timing.LapTimer(slot));
}

} // namespace pw
