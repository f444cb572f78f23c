// Rows written by older versions of the part status file, brought to today's 34 fields, and the
// comparison of the file's version with the one this program writes.
#pragma once

#include "core/maintenance/PartRow.h"

#include <QString>
#include <vector>

namespace pw {

// The version this program writes into `parts_list_version`.
QString CurrentPartsListVersion(); // "3.0"

// Compares two version texts as numbers, part by part ("2.10" after "2.9", "3.0" equal to "3"); an
// empty text comes before every version. A part that is no number makes the text newer than any
// numbered version, so an unknown form is never taken for an older one. Returns -1, 0 or 1.
int CompareVersions(const QString& a, const QString& b);
// A version this program does not know how to read: newer than the current one.
bool IsNewerPartsVersion(const QString& version);

// Converts the rows of one group written under `version` by the chain of steps from that version on.
// The current version and versions not in the chain leave the rows unchanged.
void ConvertOldGridData(std::vector<PartRow>& rows, const QString& version);

} // namespace pw
