// The laps a lap-time chart draws: per session or driver, lap number against lap time, with the best
// lap marked. Pure data, so that the charts, their tests and any export share one source.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace pw {

class SessionDocument;
class TLapTimer;

struct LapPoint {
    int lap = 0; // 1-based
    qint64 ms = 0;
    friend bool operator==(const LapPoint&, const LapPoint&) = default;
};

struct LapSeries {
    QString name;               // the line's legend: a file name or a driver's name
    std::vector<LapPoint> laps; // the complete laps in lap order; a running last lap is left out
    int bestLap = 0;            // the lap number of the best lap (the first of equal ones); 0 for none
    qint64 BestMs() const;      // 0 for none
};

// The complete laps of a timer.
LapSeries LapSeriesOf(const TLapTimer& timer, const QString& name);
// One series per driver slot with at least one complete lap, in slot order; a slot without a name is
// called "Driver %d".
std::vector<LapSeries> DriverLapSeries(const SessionDocument& doc);

} // namespace pw
