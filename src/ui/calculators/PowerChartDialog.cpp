/*
 * Draws the power chart window. The constructor sets up a chart with two value axes, a hover
 * readout and a power/force choice in the context menu. UpdatePowerChart and SetShowPower both end
 * in Redraw. Redraw rebuilds every series from PowerChartSeries, three per gear sharing one colour
 * and both axes, then sizes the axes from the largest finite point.
 */
#include "ui/calculators/PowerChartDialog.h"

#include "core/foundation/Units.h"
#include "core/setups/GearingSetup.h"
#include "ui/calculators/ChartAxes.h"
#include "ui/calculators/HoverChartView.h"

#include <QAction>
#include <QActionGroup>
#include <QAreaSeries>
#include <QChart>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

namespace pw {

namespace {

// One colour per gear, told apart also when printed in grey.
const std::array<QColor, kGears> kGearColours = {
    QColor(0xc0, 0x39, 0x2b), QColor(0xe6, 0x7e, 0x22), QColor(0xb7, 0x95, 0x0b), QColor(0x27, 0xae, 0x60),
    QColor(0x29, 0x80, 0xb9), QColor(0x8e, 0x44, 0xad), QColor(0x2c, 0x3e, 0x50)};

} // namespace

PowerChartDialog::PowerChartDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Power Chart"));
    setObjectName(QStringLiteral("PowerChartDialog"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    mChart = new QChart;
    mChart->legend()->setAlignment(Qt::AlignRight);
    mSpeedAxis = new QValueAxis(mChart);
    mValueAxis = new QValueAxis(mChart);
    for (QValueAxis* axis : {mSpeedAxis, mValueAxis}) {
        axis->setLabelFormat(QStringLiteral("%.0f"));
        axis->setTickCount(6);
    }
    mChart->addAxis(mSpeedAxis, Qt::AlignBottom);
    mChart->addAxis(mValueAxis, Qt::AlignLeft);

    auto* view = new HoverChartView(mChart, this);
    view->setObjectName(QStringLiteral("PowerChart"));
    view->setMinimumSize(640, 420);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The action group makes the two choices exclusive, and the actions context menu lists the
    // view's actions.
    auto* display = new QActionGroup(this);
    mShowPowerAction = new QAction(tr("Show Power"), display);
    mShowForceAction = new QAction(tr("Show Driving Force"), display);
    for (QAction* action : {mShowPowerAction, mShowForceAction}) {
        action->setCheckable(true);
        view->addAction(action);
    }
    // Matches the initial mShowPower of false.
    mShowForceAction->setChecked(true);
    connect(mShowPowerAction, &QAction::triggered, this, [this] { SetShowPower(true); });
    connect(mShowForceAction, &QAction::triggered, this, [this] { SetShowPower(false); });

    mHover = new QLabel(this);
    mHover->setTextFormat(Qt::PlainText);
    connect(view, &HoverChartView::Hovered, this,
            [this](const QPointF& value) { mHover->setText(HoverChartView::PointText(value)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addWidget(mHover);
    // Draws the empty chart once, so titles and ranges are set before the first update arrives.
    Redraw();
}

void PowerChartDialog::UpdatePowerChart(const PowerChartInputs& inputs, const DynoCurve& dyno)
{
    mInputs = inputs;
    mDyno = dyno;
    Redraw();
}

void PowerChartDialog::SetShowPower(bool showPower)
{
    mShowPower = showPower;
    (showPower ? mShowPowerAction : mShowForceAction)->setChecked(true);
    Redraw();
}

QString PowerChartDialog::HoverText() const
{
    return mHover->text();
}

void PowerChartDialog::done(int result)
{
    QDialog::done(result);
    // Emitted after the base class has closed the window.
    Q_EMIT Closed();
}

void PowerChartDialog::Redraw()
{
    // Removing all series also deletes them, so nothing from the previous drawing survives; the
    // axes stay.
    mChart->removeAllSeries();
    PowerChartInputs in = mInputs;
    // The window's own choice overrides whatever the inputs carry.
    in.showPower = mShowPower;
    mChart->setTitle(PowerChartTitle(mShowPower));
    mSpeedAxis->setTitleText(tr("Speed (%1)").arg(SpeedUnitWord(in.speedUnit)));
    mValueAxis->setTitleText(PowerChartAxisCaption(mShowPower, in.metric));

    double maxSpeed = 0.0;
    double maxValue = 0.0;
    // Non-finite points do not count toward the axis ranges, and the maxima never drop below 0.
    const auto extend = [&](const QPointF& p) {
        if (std::isfinite(p.x()) && std::isfinite(p.y())) {
            maxSpeed = std::max(maxSpeed, p.x());
            maxValue = std::max(maxValue, p.y());
        }
    };

    for (const GearSeries& gear : PowerChartSeries(in, mDyno)) {
        // Gear numbers start at 1, and the modulo wraps gears above kGears back to the start; for
        // example, with kGears 7, gear 8 takes colour 0.
        const QColor colour = kGearColours[(gear.gear - 1) % kGears];
        // Object names such as "Gear3", "Gear3 Limits" and "Gear3 SweetRange" let each series be
        // found by name.
        const QString name = QStringLiteral("Gear") + QString::number(gear.gear);

        auto* line = new QLineSeries;
        line->setObjectName(name);
        line->setName(GearCaption(gear.gear - 1));
        QPen pen(colour);
        pen.setWidth(2);
        line->setPen(pen);
        line->replace(gear.line);
        std::for_each(gear.line.begin(), gear.line.end(), extend);

        auto* limits = new QScatterSeries;
        limits->setObjectName(name + QStringLiteral(" Limits"));
        limits->setColor(colour);
        limits->setMarkerSize(9);
        limits->replace(gear.limits);
        std::for_each(gear.limits.begin(), gear.limits.end(), extend);

        auto* band = new QAreaSeries;
        band->setObjectName(name + QStringLiteral(" SweetRange"));
        auto* upper = new QLineSeries(band);
        auto* lower = new QLineSeries(band);
        // An empty or inverted band leaves both lines empty, but the area series is still added,
        // so each gear always has its three series.
        if (gear.bandHeight > 0.0 && gear.bandTo > gear.bandFrom) {
            upper->append({{gear.bandFrom, gear.bandHeight}, {gear.bandTo, gear.bandHeight}});
            // The band spans from 0 up to bandHeight between bandFrom and bandTo.
            lower->append({{gear.bandFrom, 0.0}, {gear.bandTo, 0.0}});
        }
        band->setUpperSeries(upper);
        band->setLowerSeries(lower);
        QColor fill = colour;
        // An alpha of 45 out of 255 keeps the band translucent over the lines.
        fill.setAlpha(45);
        band->setColor(fill);
        band->setBorderColor(fill);

        for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{line, band, limits}) {
            // A series must be in the chart before it can be attached to the chart's axes.
            mChart->addSeries(s);
            s->attachAxis(mSpeedAxis);
            s->attachAxis(mValueAxis);
        }
        // One legend entry per gear: the limits and bands share its colour.
        for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{band, limits}) {
            for (QLegendMarker* marker : mChart->legend()->markers(s))
                marker->setVisible(false);
        }
    }
    // Adds 5% headroom on speed and 10% on the value before rounding up; for example, a top speed
    // of 200 passes 210 to RoundedUp, and applyNiceNumbers may widen the range further.
    mSpeedAxis->setRange(0.0, RoundedUp(maxSpeed * 1.05, 10.0, 100.0));
    mValueAxis->setRange(0.0, RoundedUp(maxValue * 1.1, 10.0, 100.0));
    mSpeedAxis->applyNiceNumbers();
    mValueAxis->applyNiceNumbers();
}

} // namespace pw
