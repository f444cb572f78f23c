// Lap times as text: the shown forms ("s.zzz", "n:ss.zzz", "hh:nn:ss") and the parser of typed times.
#pragma once

#include <QString>
#include <QtGlobal>

namespace pw {

// 0 gives the empty text; negative values get a leading "-". Takes 64 bits because sums may be long.
QString FormatLapTime(qint64 ms);
// The running-clock form without milliseconds; below one second it is empty.
QString FormatElapsedTime(qint64 ms);

// Typed lap time ("1:23.456", "83,4", "1.23.45") to milliseconds. Throws PwError with the designed
// messages on a bad text or a total beyond 32 bits. An empty text gives 0 and *empty = true.
qint32 ParseLapTimeMs(const QString& text, bool* empty = nullptr);
// "Bad format of time! (%s)" for the shown text, for callers that refuse a time by their own limits.
QString BadLapTimeMessage(const QString& shown);
// The same, answered as decimal text ("" for an empty input), as the stored-text callers expect.
QString ParseLapTime(const QString& text);

} // namespace pw
