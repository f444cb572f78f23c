// Plain-text tables for the command line: rows of cells in columns as wide as their longest text.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

// Each row on its own line ended by "\n", its cells separated by two blanks and padded to the widest
// cell of their column; no line ends in blanks. Rows may differ in length.
QString TextColumns(const std::vector<QStringList>& rows);

} // namespace pw
