/*
 * Parses up to kRows text rows once, derives the torque of each counted row, and answers all later
 * queries from that stored list. Rows that do not count stay in the list as zeros so that indices
 * keep matching the table. Interpolate and Series take a pointer to the Row member they read, so
 * power and torque share one lookup and one series builder.
 */
#include "core/calculators/DynoCurve.h"

#include "core/foundation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// hp × 5252 / rpm is lbf·ft; 1.356 turns it into Nm.
constexpr double kNmPerLbfFt = 1.356;
constexpr double kHpRpmPerLbfFt = 5252.0;

} // namespace

double TorqueNm(double hp, double rpm)
{
    // For example, 100 hp at 5252 rpm gives 100 × 1.356 × 5252 / 5252 = 135.6 Nm.
    return hp * kNmPerLbfFt * kHpRpmPerLbfFt / rpm;
}

DynoCurve::DynoCurve(const QList<DynoRowText>& rows)
{
    const qsizetype count = std::min<qsizetype>(rows.size(), kRows);
    mRows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        Row row;
        const auto rpm = TryTextToInt(rows[i].rpm);
        const auto power = TryTextToFloat(rows[i].power);
        if (rpm)
            row.rpmText = *rpm;
        // An rpm of 0 or less would divide the torque by zero or turn it round.
        if (rpm && *rpm > 0 && power && *power > 0.0) {
            row.rpm = *rpm;
            row.power = *power;
            row.torque = TorqueNm(*power, *rpm);
            // A non-finite torque, from a huge power, makes the row stop counting while its rpm
            // text value is kept.
            if (!std::isfinite(row.torque))
                row = Row{row.rpmText};
        }
        mRows.append(row);
    }
}

int DynoCurve::RpmAt(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows[row].rpm : 0;
}

double DynoCurve::PowerAt(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows[row].power : 0.0;
}

double DynoCurve::TorqueAt(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows[row].torque : 0.0;
}

int DynoCurve::RpmTextValueAt(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows[row].rpmText : 0;
}

double DynoCurve::Interpolate(qint64 rpm, double Row::*value) const
{
    if (rpm <= 0)
        return 0.0;
    for (const Row& row : mRows) {
        if (row.rpm > 0 && row.rpm == rpm)
            return row.*value;
    }
    const Row* below = nullptr;
    for (const Row& row : mRows) {
        if (row.rpm <= 0)
            continue;
        // Scanning in table order, below is the last counted row under rpm seen so far; the first
        // counted row at or above rpm ends the search.
        if (row.rpm < rpm) {
            below = &row;
            continue;
        }
        if (!below)
            return 0.0;
        // Example: rows at 4000 rpm with 80 hp and 6000 rpm with 120 hp; at 5000 rpm the share is
        // 0.5 and the result is 100 hp.
        const double share =
            static_cast<double>(rpm - below->rpm) / static_cast<double>(row.rpm - below->rpm);
        return below->*value + (row.*value - below->*value) * share;
    }
    // Reached when no counted row lies at or above rpm, that is, beyond the end of the curve.
    return 0.0;
}

double DynoCurve::GetPowerForRpm(qint64 rpm) const
{
    return Interpolate(rpm, &Row::power);
}

double DynoCurve::GetTorqueForRpm(qint64 rpm) const
{
    return Interpolate(rpm, &Row::torque);
}

std::pair<int, double> DynoCurve::GetMaxPowerRpm() const
{
    std::pair<int, double> best{0, 0.0};
    for (const Row& row : mRows) {
        // Strict greater-than keeps the first row on a tie.
        if (row.power > best.second)
            best = {row.rpm, row.power};
    }
    return best;
}

SweetRange DynoCurve::GetSweetRange() const
{
    int powerRpm = 0, torqueRpm = 0;
    double maxPower = 0.0, maxTorque = 0.0;
    for (const Row& row : mRows) {
        if (row.power > maxPower) {
            maxPower = row.power;
            powerRpm = row.rpm;
        }
        if (row.torque > maxTorque) {
            maxTorque = row.torque;
            torqueRpm = row.rpm;
        }
    }
    // The negated tests also give an empty range when no row counts.
    if (!(maxPower > 0.0) || !(maxTorque > 0.0))
        return {};
    return {static_cast<double>(std::min(powerRpm, torqueRpm)),
            static_cast<double>(std::max(powerRpm, torqueRpm)), std::min(maxPower, maxTorque)};
}

QList<QPointF> DynoCurve::Series(double Row::*value) const
{
    QList<QPointF> points{QPointF(0.0, 0.0)};
    for (const Row& row : mRows) {
        if (row.rpm > 0)
            points.append(QPointF(row.rpm, row.*value));
    }
    // The (0, 0) lead is dropped only once two counted rows exist, so a single point still draws a
    // line from the origin.
    if (points.size() > 2)
        points.removeFirst();
    return points;
}

QList<QPointF> DynoCurve::PowerSeries() const
{
    return Series(&Row::power);
}

QList<QPointF> DynoCurve::TorqueSeries() const
{
    return Series(&Row::torque);
}

} // namespace pw
