// Moves lap times between the import table and the driver slots of live timing: a prepared table into
// the slot of its driver, and a slot's own splits back into the table for editing.
#pragma once

#include <QString>

namespace pw {

class LapTable;
class TimingController;
struct LapImport;

// The first slot whose driver name equals `driverName`; slot 1 when none does.
int ImportSlotFor(const TimingController& timing, const QString& driverName);

// Puts the laps into their driver's slot as if they had been timed live, and gives the slot the
// driver's name. A new session (anything but "Edit lap times") also clears the stamp of the
// part-status update. Returns the slot; raises PwError when the split count cannot change because
// another driver is being timed.
int TransferLapImport(const LapImport& laps, TimingController& timing, bool newSession);

// "Edit lap times": the table takes the slot's driver, session start, pit time, split count and its
// splits, n+1 to a row.
void FillLapTableFromSlot(LapTable& table, const TimingController& timing, int slot);

} // namespace pw
