/*
 * Two passes over the rows: the first finds each column's widest cell, growing the width list
 * whenever a longer row appears; the second pads every cell to its column's width and joins the
 * cells with two blanks.
 */
#include "core/foundation/TextColumns.h"

#include <algorithm>

namespace pw {

QString TextColumns(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        widths.resize(std::max(widths.size(), static_cast<size_t>(row.size())), 0);
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<size_t>(i)] = std::max(widths[static_cast<size_t>(i)], row[i].size());
    }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += QStringLiteral("  ");
            line += row[i].leftJustified(widths[static_cast<size_t>(i)]);
        }
        // Padding on the last cell, or on empty trailing cells, would leave trailing blanks, so
        // they are cut here.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    return out;
}

} // namespace pw
