// The "Dyno Data" window: the engine's 42 rpm/power rows, edited in place (rows move by dragging their
// number), beside a chart of power and torque over rpm with the "Best rpms" band and the power peak.
// The chart follows every edit.
#pragma once

#include <QDialog>

class QAreaSeries;
class QChart;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QTableView;
class QValueAxis;

namespace pw {

class DynoTable;
class DynoTableModel;

class DynoBoxDialog : public QDialog {
    Q_OBJECT
public:
    explicit DynoBoxDialog(DynoTable& table, QWidget* parent = nullptr);

    // Shows the window modally; true when the table was edited meanwhile (the caller then marks the
    // setup changed).
    bool Run();

    QChart* Chart() const { return mChart; }
    DynoTableModel* TableModel() const { return mModel; }
    QTableView* TableView() const { return mView; }
    // The mouse's place on the chart as "(rpm, power)".
    QString HoverText() const;

private:
    void PowerChange();
    void RowDragged(int logical, int oldVisual, int newVisual);

    DynoTable& mTable;
    DynoTableModel* mModel = nullptr;
    QTableView* mView = nullptr;
    QChart* mChart = nullptr;
    QLineSeries* mPower = nullptr;
    QLineSeries* mTorque = nullptr;
    QAreaSeries* mBand = nullptr;
    QScatterSeries* mPeak = nullptr;
    QValueAxis* mRpmAxis = nullptr;
    QValueAxis* mPowerAxis = nullptr;
    QValueAxis* mTorqueAxis = nullptr;
    QLabel* mHover = nullptr;
};

} // namespace pw
