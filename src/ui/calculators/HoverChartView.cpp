/*
 * On every mouse move inside the plot area, converts the pointer position to chart values, emits
 * them through Hovered and shows them rounded in a tooltip.
 */
#include "ui/calculators/HoverChartView.h"

#include "core/calculators/CalcNumbers.h"

#include <QAbstractSeries>
#include <QChart>
#include <QMouseEvent>
#include <QToolTip>

namespace pw {

HoverChartView::HoverChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    // Without mouse tracking, move events arrive only while a button is held.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
}

QString HoverChartView::PointText(const QPointF& value)
{
    const auto x = RoundHalfEven(value.x());
    const auto y = RoundHalfEven(value.y());
    if (!x || !y)
        return {};
    return QStringLiteral("(%1, %2)").arg(*x).arg(*y);
}

void HoverChartView::mouseMoveEvent(QMouseEvent* event)
{
    // The base handling runs first, so the view keeps its default mouse behaviour.
    QChartView::mouseMoveEvent(event);
    QChart* c = chart();
    if (!c || c->series().isEmpty())
        return;
    // Maps the widget position to the scene, then to the chart's own coordinates, where the plot
    // area is measured.
    const QPointF inChart = c->mapFromScene(mapToScene(event->position().toPoint()));
    if (!c->plotArea().contains(inChart))
        return;
    // Values are read on the axes of the first series; the emptiness check above makes constFirst
    // valid.
    const QPointF value = c->mapToValue(inChart, c->series().constFirst());
    Q_EMIT Hovered(value);
    QToolTip::showText(event->globalPosition().toPoint(), PointText(value), this);
}

} // namespace pw
