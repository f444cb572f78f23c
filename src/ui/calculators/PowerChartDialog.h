// The "Power Chart" window: for every gear the engine power or the driving force at the wheel over
// road speed, with the points at the low limit and at the rpm of the gearing page and each gear's
// stretch of the "Best rpms" band. It stays on top beside the gearing page, which feeds it.
#pragma once

#include "core/calculators/DynoCurve.h"
#include "core/calculators/PowerChart.h"

#include <QDialog>

class QAction;
class QChart;
class QLabel;
class QValueAxis;

namespace pw {

class PowerChartDialog : public QDialog {
    Q_OBJECT
public:
    explicit PowerChartDialog(QWidget* parent = nullptr);

    // Redraws from the gearing page's fields and the dyno curve; the display choice is the window's.
    void UpdatePowerChart(const PowerChartInputs& inputs, const DynoCurve& dyno);

    // Power, or the driving force (the start).
    bool ShowPower() const { return mShowPower; }
    void SetShowPower(bool showPower);

    QChart* Chart() const { return mChart; }
    QAction* ShowPowerAction() const { return mShowPowerAction; }
    QAction* ShowForceAction() const { return mShowForceAction; }
    QString HoverText() const;

Q_SIGNALS:
    // The window was closed (the page clears its "Show PowerChart" box).
    void Closed();

public Q_SLOTS:
    // Closing the window (its close button or Esc) ends here.
    void done(int result) override;

private:
    void Redraw();

    bool mShowPower = false;
    PowerChartInputs mInputs;
    DynoCurve mDyno;
    QChart* mChart = nullptr;
    QValueAxis* mSpeedAxis = nullptr;
    QValueAxis* mValueAxis = nullptr;
    QAction* mShowPowerAction = nullptr;
    QAction* mShowForceAction = nullptr;
    QLabel* mHover = nullptr;
};

} // namespace pw
