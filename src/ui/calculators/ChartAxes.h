// Axis helpers shared by the dyno and power charts.
#pragma once

#include <Qt>
#include <initializer_list>

class QAbstractSeries;
class QChart;
class QString;
class QValueAxis;

namespace pw {

// A value axis with its title on the given side, attached to the series.
QValueAxis* AddValueAxis(QChart* chart, Qt::Alignment side, const QString& title,
                         std::initializer_list<QAbstractSeries*> series);

// The value rounded up to a whole step; `fallback` when the value is not above 0 or not finite, so
// that an empty chart still has a sensible scale.
double RoundedUp(double value, double step, double fallback);

} // namespace pw
