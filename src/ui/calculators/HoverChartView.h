// A chart view that tells where the mouse points, in the values of the chart's first series, and shows
// them as "(x, y)" rounded, the way the dyno and power charts read out a point.
#pragma once

#include <QChartView>
#include <QPointF>

namespace pw {

class HoverChartView : public QChartView {
    Q_OBJECT
public:
    explicit HoverChartView(QChart* chart, QWidget* parent = nullptr);

    // "(" + x + ", " + y + ")", both rounded to whole numbers; empty when a figure is not finite.
    static QString PointText(const QPointF& value);

Q_SIGNALS:
    void Hovered(const QPointF& value);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace pw
