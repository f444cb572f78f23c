// The engine's dyno curve: the rpm/power rows of the dyno table, the torque derived from them, power
// and torque at any rpm by linear interpolation, the maximum power, the "Best rpms" band and the
// series the dyno chart draws. Power is in hp, torque in Nm.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace pw {

struct DynoRowText {
    QString rpm;
    QString power;
};

// The band between the rpm of maximum power and the rpm of maximum torque, from 0 up to the smaller
// of the two maxima; all 0 when either maximum is not above 0.
struct SweetRange {
    double lowRpm = 0.0;
    double highRpm = 0.0;
    double height = 0.0;
    bool operator==(const SweetRange&) const = default;
};

// Torque in Nm of a power in hp at an rpm above 0.
double TorqueNm(double hp, double rpm);

class DynoCurve {
public:
    static constexpr int kRows = 42;

    DynoCurve() = default;
    // Rows beyond kRows are ignored. A row counts when its rpm is a whole number above 0 and its power
    // a number above 0; other rows hold 0 and are skipped everywhere.
    explicit DynoCurve(const QList<DynoRowText>& rows);

    int RowCount() const { return static_cast<int>(mRows.size()); }
    // Per table row (from 0): the stored rpm, power and torque, 0 for rows that do not count.
    int RpmAt(int row) const;
    double PowerAt(int row) const;
    double TorqueAt(int row) const;
    // The rpm of a row whose rpm text is a whole number, whether or not its power counts; 0 otherwise.
    int RpmTextValueAt(int row) const;

    // The power of a counted row at that very rpm; otherwise linear interpolation between the last
    // counted row below the rpm and the first one above it, in table order; 0 outside the curve or
    // when no counted row below comes before the first one above.
    double GetPowerForRpm(qint64 rpm) const;
    double GetTorqueForRpm(qint64 rpm) const;
    // The rpm and power of the largest power (the first row wins on ties); {0, 0} without points.
    std::pair<int, double> GetMaxPowerRpm() const;
    SweetRange GetSweetRange() const;

    // The dyno chart's lines: (rpm, power) and (rpm, torque) of the counted rows, led by (0, 0) unless
    // there are two points or more.
    QList<QPointF> PowerSeries() const;
    QList<QPointF> TorqueSeries() const;

private:
    struct Row {
        int rpmText = 0; // the rpm text's value when it is a whole number
        int rpm = 0;     // 0 when the row does not count
        double power = 0.0;
        double torque = 0.0;
    };
    double Interpolate(qint64 rpm, double Row::*value) const;
    QList<QPointF> Series(double Row::*value) const;

    QList<Row> mRows;
};

} // namespace pw
