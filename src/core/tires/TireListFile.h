// The tire list file of one vehicle type: section "tires" with the version and one comma-text row per
// tire, then one "tire_id=<ID>" section per tire with history. Older files without a version get their
// history lines converted to the nine items of today's lines.
#pragma once

#include "core/foundation/VehicleType.h"
#include "core/tires/TireRecord.h"

#include <QString>
#include <vector>

namespace pw {

class IMessageSink;

// "tirelist_mc.ini", "tirelist_kart.ini", "tirelist_car.ini", "tirelist_mc_sidecar.ini"; "" for a
// type without a tire list.
QString TireListFileName(VehicleKind kind);

// A missing file gives no tires. Raises PwError when the file exists but cannot be read; damaged key
// lines go to the sink (may be null).
std::vector<TireRecord> ReadTireListFile(const QString& path, IMessageSink* sink);

// Writes the whole file through a temporary file, so a failure (PwError) leaves the old one intact.
void WriteTireListFile(const QString& path, const std::vector<TireRecord>& tires, double now);

} // namespace pw
