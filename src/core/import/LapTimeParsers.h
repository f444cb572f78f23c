// The two time parsers of logger files that do not write the program's own lap-time text: the free
// parser of tab-separated exports and the fixed-width "mm?ss?zzz" of the serial lap timer; and the cell
// text a reader writes for a time it converted itself.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace pw {

struct FreeTime {
    qint64 ms = 0;
    bool terminated = false; // a TAB or CR ended the value
    qsizetype next = 0;      // where the text after the terminator starts (the text's size without one)
};

// Reads one time up to the first TAB or CR: an integer before ":" counts minutes, one before "." or ","
// seconds; the digits before the terminator are the fraction (1 digit tenths, 3 digits thousandths
// rounded half to even to hundredths, any other length hundredths), or whole seconds when no ":", "."
// or "," came before them. Without a terminator the last digits count nothing. Other characters are
// passed over. The result saturates far beyond any lap, so that no text overflows it.
FreeTime ParseFreeTime(QStringView text);

// "mm?ss?zzz": two digits of minutes, any separator, two digits of seconds, any separator, three digits
// of milliseconds. Nothing when a digit is missing.
std::optional<qint32> ParseFixedWidthTime(QStringView text);

// The table cell for a time a reader computed: the shown lap-time form ("" for 0), except that an hour
// or more keeps its milliseconds as minutes ("75:00.250"), so that the cell reads back exactly.
QString LapCellText(qint64 ms);

} // namespace pw
