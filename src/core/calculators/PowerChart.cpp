/*
 * Builds the power chart's gear series from the gearing fields and the dyno curve. SpeedPerRpm
 * turns the sprockets, primary ratio and tire circumference into road speed per engine rpm, and
 * each gear ratio divides that figure. Every dyno row then becomes a point at that speed, carrying
 * either power or, through DrivingForce, the force at the wheel.
 */
#include "core/calculators/PowerChart.h"

#include "core/calculators/CalcNumbers.h"
#include "core/calculators/DynoCurve.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <cmath>

namespace pw {

namespace {

constexpr double kKwPerHp = 0.746;
constexpr double kKmPerMile = 1.609;
constexpr double kLbfPerNewton = 0.224809;
constexpr double kMmPerInch = 25.4;

// Text that is not a number, zero and negative values all become 0, which callers treat as
// missing.
double PositiveNumber(const QString& text)
{
    const double v = TryTextToFloat(text).value_or(0.0);
    return v > 0.0 ? v : 0.0;
}

} // namespace

double DrivingForce(double hp, double speed, SpeedUnit speedUnit, bool metric)
{
    if (speed == 0.0)
        return 0.0;
    const double kmh = speedUnit == SpeedUnit::Mph ? speed * kKmPerMile : speed;
    // kW × 3600 / (km/h) is newtons.
    double force = hp * kKwPerHp * 3600.0 / kmh;
    if (!metric)
        force *= kLbfPerNewton;
    return std::isfinite(force) ? force : 0.0;
}

double SpeedPerRpm(const PowerChartInputs& in)
{
    const double front = PositiveNumber(in.front);
    const double rear = PositiveNumber(in.rear);
    const double primary = PositiveNumber(in.primaryRatio);
    double circumference = PositiveNumber(in.circumference);
    if (in.circumferenceInInches)
        circumference *= kMmPerInch;
    if (front == 0.0 || rear == 0.0 || primary == 0.0 || circumference == 0.0)
        return 0.0;
    // Circumference 1000 mm, sprockets 10/80 and primary 2 give 62.5 mm per engine turn, which is
    // 0.00375 km/h per rpm, so 37.5 km/h at 10000 rpm.
    double k = circumference * (1.0 / primary / (rear / front)) / 1000000.0 * 60.0;
    if (in.speedUnit == SpeedUnit::Mph)
        k /= kKmPerMile;
    return std::isfinite(k) ? k : 0.0;
}

QList<GearSeries> PowerChartSeries(const PowerChartInputs& in, const DynoCurve& dyno)
{
    QList<GearSeries> series;
    const double k = SpeedPerRpm(in);
    if (!(k > 0.0))
        return series;
    const auto value = [&](double speed, double power) {
        return in.showPower ? power : DrivingForce(power, speed, in.speedUnit, in.metric);
    };
    const SweetRange band = dyno.GetSweetRange();
    const auto low = TryTextToFloat(in.lowLimit);
    const auto rpm = TryTextToFloat(in.rpm);

    for (int g = 0; g < kGears; ++g) {
        const double ratio = PositiveNumber(in.gearRatio[g]);
        if (ratio == 0.0)
            continue;
        const double kn = k / ratio;
        GearSeries s;
        // The gear number stays g + 1 even when earlier gears are skipped.
        s.gear = g + 1;
        for (int row = 0; row < dyno.RowCount(); ++row) {
            const int r = dyno.RpmTextValueAt(row);
            const double p = dyno.GetPowerForRpm(r);
            // Rows whose power is 0 or less draw no point.
            if (p > 0.0)
                s.line.append(QPointF(kn * r, value(kn * r, p)));
        }
        for (const auto& limit : {low, rpm}) {
            if (!limit)
                continue;
            const auto rounded = RoundHalfEven(*limit);
            if (!rounded)
                continue;
            // A limit that cannot be rounded is skipped; the speed uses the typed rpm, while the
            // power is looked up at the rounded rpm.
            const double speed = kn * *limit;
            s.limits.append(QPointF(speed, value(speed, dyno.GetPowerForRpm(*rounded))));
        }
        s.bandFrom = kn * band.lowRpm;
        s.bandTo = kn * band.highRpm;
        // Each gear's band a step higher, so that overlapping bands stay apart.
        s.bandHeight = s.gear * band.height / 6.0;
        series.append(s);
    }
    return series;
}

QString PowerChartAxisCaption(bool showPower, bool metric)
{
    if (showPower)
        return Tr("Power (bhp)");
    return metric ? Tr("Driving force (N)") : Tr("Driving force (lbf)");
}

QString PowerChartTitle(bool showPower)
{
    return showPower ? Tr("Graph of engine power on all gears") : Tr("Graph of driving force on all gears");
}

} // namespace pw
