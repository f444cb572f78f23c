/*
 * Chart helpers: one adds a value axis with whole-number labels and six ticks and attaches it to
 * the given series; the other rounds an axis maximum up to a step.
 */
#include "ui/calculators/ChartAxes.h"

#include <QAbstractSeries>
#include <QChart>
#include <QValueAxis>
#include <cmath>

namespace pw {

QValueAxis* AddValueAxis(QChart* chart, Qt::Alignment side, const QString& title,
                         std::initializer_list<QAbstractSeries*> series)
{
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickCount(6);
    chart->addAxis(axis, side);
    for (QAbstractSeries* s : series)
        s->attachAxis(axis);
    return axis;
}

double RoundedUp(double value, double step, double fallback)
{
    // A non-finite or non-positive value gives the fallback. Otherwise the value goes up to the
    // next multiple of step: 23 with step 5 gives 25, and 20 stays 20.
    if (!std::isfinite(value) || value <= 0.0)
        return fallback;
    return std::ceil(value / step) * step;
}

} // namespace pw
