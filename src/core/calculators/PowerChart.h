// The power chart's data: for every gear, the engine power or the driving force at the wheel over road
// speed, the points at the low limit and at the rpm of the gearing page, and the "Best rpms" band.
#pragma once

#include "core/calculators/GearingCalc.h"
#include "core/foundation/Units.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <array>

namespace pw {

class DynoCurve;

// Driving force at the wheel from power p (hp) at speed v in the speed unit: newtons, or pounds-force
// outside the metric system; 0 at standstill.
double DrivingForce(double hp, double speed, SpeedUnit speedUnit, bool metric);

// The gearing page's fields the chart reads: the ratio fields as shown (computed or typed).
struct PowerChartInputs {
    QString front;
    QString rear;
    QString circumference; // millimetres, or inches with circumferenceInInches
    bool circumferenceInInches = false;
    QString primaryRatio;
    std::array<QString, kGears> gearRatio;
    QString lowLimit;
    QString rpm;
    SpeedUnit speedUnit = SpeedUnit::Kmh;
    bool metric = true;
    bool showPower = false; // power; otherwise the driving force
};

struct GearSeries {
    int gear = 0;          // 1 … 7
    QList<QPointF> line;   // (speed, power or force)
    QList<QPointF> limits; // at the low limit and at the rpm
    double bandFrom = 0.0; // speeds of the "Best rpms" band in this gear
    double bandTo = 0.0;
    double bandHeight = 0.0;
};

// Speed per rpm at a gear ratio of 1, in the speed unit; 0 when the drive cannot be told (a sprocket,
// primary ratio or circumference that is not a number above 0).
double SpeedPerRpm(const PowerChartInputs& in);

// One series per gear whose ratio is a number above 0; empty when SpeedPerRpm is 0.
QList<GearSeries> PowerChartSeries(const PowerChartInputs& in, const DynoCurve& dyno);

// Captions of the chart for the display choice and unit system.
QString PowerChartAxisCaption(bool showPower, bool metric);
QString PowerChartTitle(bool showPower);

} // namespace pw
