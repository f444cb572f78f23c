/*
 * Turns the gearing page's texts into ratios and a base speed s, the road speed at the entered rpm
 * with a gear ratio of 1. It then fills the seven rows with the helper of the chosen mode.
 * PartRatio produces the primary and gear ratios and also tells the page which ratio fields to
 * rewrite. Without a primary and a final ratio above 0, only the ratios are returned. The helpers
 * share s, the rpm n and the low limit. The optimal-shift mode calls GetRpmForEqualPower, which
 * climbs the dyno curve from the power peak.
 */
#include "core/calculators/GearingCalc.h"

#include "core/calculators/CalcNumbers.h"
#include "core/calculators/DynoCurve.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <cmath>

namespace pw {

namespace {

constexpr double kKmPerMile = 1.609;
constexpr double kMmPerInch = 25.4;
constexpr qint64 kEqualPowerStep = 100;
// A hostile dyno table (an rpm of two billion) must not keep the page busy on every keystroke: the
// search gives up a million rpm above the power peak.
constexpr int kMaxEqualPowerSteps = 10'000;

double NumberOrZero(const QString& text)
{
    return TryTextToFloat(text).value_or(0.0);
}

// NaN, infinity and values of 0 or less become 0, which every later check treats as missing.
double Positive(double v)
{
    return std::isfinite(v) && v > 0.0 ? v : 0.0;
}

// The ratio of the primary drive or a gear: the typed ratio with "Enter ratios" on, otherwise the
// teeth's ratio, which the ratio field then shows.
double PartRatio(bool enterRatios, const QString& ratioText, const QString& input, const QString& output,
                 std::optional<QString>& field)
{
    // With "Enter ratios" on but a ratio text that is not a number, the teeth are used instead.
    // reset() leaves the typed field alone, while the teeth's ratio rewrites or clears it.
    if (enterRatios) {
        if (const auto typed = TryTextToFloat(ratioText)) {
            field.reset();
            return Positive(*typed);
        }
    }
    const double ratio = CalcRatio(input, output);
    field = ratio > 0.0 ? FormatRounded(ratio, 3) : QString();
    return ratio;
}

class SpeedFormatter {
public:
    explicit SpeedFormatter(SpeedUnit unit) : mUnit(SpeedUnitWord(unit)) {}

    QString Speed(double v) const
    {
        const QString number = FormatRounded(v, 2);
        // When rounding gives no text, no unit is appended and the cell stays empty.
        return number.isEmpty() ? QString() : number + QLatin1Char(' ') + mUnit;
    }

private:
    QString mUnit;
};

QString RpmText(std::optional<qint64> rpm)
{
    return rpm ? QString::number(*rpm) : QString();
}

void CalcNormalSpeeds(const std::array<double, kGears>& g, double s, double n, double low,
                      const SpeedFormatter& speedText, std::array<SpeedRow, kGears>& rows)
{
    for (int i = 0; i < kGears; ++i) {
        if (g[i] <= 0.0)
            continue;
        SpeedRow& row = rows[i];
        if (s > 0.0)
            row.speed = speedText.Speed(s / g[i]);
        // First gear has no lower gear to shift up from, so it gets only a speed.
        if (i == 0 || g[i - 1] <= 0.0 || n <= 0.0)
            continue;
        const double x = n * g[i] / g[i - 1]; // the rpm right after shifting up at rpm n
        const auto rpm = RoundHalfEven(x);
        const auto delta = RoundHalfEven(n - x);
        if (!rpm || !delta)
            continue;
        row.rpm = RpmText(rpm);
        row.delta = RpmText(delta);
        // For example, n 12000 with ratios 2.0 then 1.5 gives x 9000 and delta 3000; a low limit
        // of 9500 highlights the row.
        row.highlighted = low > 0.0 && low > x;
    }
}

void CalcRevLimitSpeeds(const std::array<double, kGears>& g, double s, double n, double low,
                        const SpeedFormatter& speedText, std::array<SpeedRow, kGears>& rows)
{
    if (n <= 0.0)
        return;
    // Row i describes the shift from gear i to gear i + 1, so the last gear's row stays empty.
    for (int i = 0; i + 1 < kGears; ++i) {
        if (g[i] <= 0.0 || g[i + 1] <= 0.0)
            continue;
        // For example, a low limit of 9000 with ratios 2.0 then 1.5 gives x 12000 and delta 3000.
        // The row is highlighted when x is above the rpm limit n.
        const double x = low * g[i] / g[i + 1]; // from this rpm an upshift lands on the low limit
        const auto rpm = RoundHalfEven(x);
        const auto delta = RoundHalfEven(x - low);
        if (!rpm || !delta)
            continue;
        SpeedRow& row = rows[i];
        // s / n is the speed per rpm at ratio 1, so this is the speed in gear i at rpm x.
        if (s > 0.0)
            row.speed = speedText.Speed(s / n * x / g[i]);
        row.rpm = RpmText(rpm);
        row.delta = RpmText(delta);
        row.highlighted = x > n;
    }
}

void CalcOptimalRpm(const std::array<double, kGears>& g, double s, double n, const DynoCurve& dyno,
                    const SpeedFormatter& speedText, std::array<SpeedRow, kGears>& rows)
{
    if (n <= 0.0 || s <= 0.0)
        return;
    // k is the road speed per engine rpm at a gear ratio of 1.
    const double k = s / n;
    for (int i = 0; i + 1 < kGears; ++i) {
        if (g[i] <= 0.0 || g[i + 1] <= 0.0)
            continue;
        const qint64 x = GetRpmForEqualPower(g[i + 1], g[i], k, dyno);
        if (x <= 0)
            continue;
        // The rpm in the next gear right after shifting at x; the delta is the drop from x.
        const auto after = RoundHalfEven(g[i + 1] * static_cast<double>(x) / g[i]);
        if (!after)
            continue;
        SpeedRow& row = rows[i];
        row.speed = speedText.Speed(k * static_cast<double>(x) / g[i]);
        row.rpm = QString::number(x);
        row.delta = QString::number(x - *after);
        row.highlighted = static_cast<double>(x) > n;
    }
}

void CalcRpmForFixSpeed(const std::array<double, kGears>& g, double s, double n, double low, double v,
                        const SpeedFormatter& speedText, std::array<SpeedRow, kGears>& rows)
{
    // A fix speed of 0 fills no rows.
    if (n <= 0.0 || s <= 0.0 || v == 0.0)
        return;
    const double k = s / n;
    for (int i = 0; i < kGears; ++i) {
        if (g[i] <= 0.0)
            continue;
        // For example, k 0.02 km/h per rpm, ratio 2 and 60 km/h give 6000 rpm.
        const double x = g[i] * v / k;
        const auto rpm = RoundHalfEven(x);
        const QString speed = speedText.Speed(v);
        if (!rpm || speed.isEmpty())
            continue;
        SpeedRow& row = rows[i];
        row.speed = speed;
        row.rpm = RpmText(rpm);
        // Highlighted outside the band from the low limit to the rpm limit; the low limit counts
        // only when above 0.
        row.highlighted = (low > 0.0 && x < low) || x > n;
    }
}

} // namespace

double CalcRatio(const QString& input, const QString& output)
{
    const auto in = TryTextToInt(input);
    const auto out = TryTextToInt(output);
    // For example, input 15 and output 45 give 3.0; a missing or non-positive count gives 0, which
    // callers read as "no ratio".
    if (!in || !out || *in <= 0 || *out <= 0)
        return 0.0;
    return static_cast<double>(*out) / static_cast<double>(*in);
}

GearingResult CalcNewSpeeds(const GearingInputs& in, const DynoCurve& dyno)
{
    GearingResult result;
    const double primary = PartRatio(in.enterRatios, in.primaryRatio, in.primaryInput, in.primaryOutput,
                                     result.primaryRatioField);
    std::array<double, kGears> gears{};
    for (int i = 0; i < kGears; ++i)
        gears[i] = PartRatio(in.enterRatios, in.gearRatio[i], in.gearInput[i], in.gearOutput[i],
                             result.gearRatioFields[i]);

    const double front = NumberOrZero(in.front);
    // Positive turns an overflowing or NaN quotient into 0, so it counts as no final ratio.
    const double finalRatio = front > 0.0 ? Positive(NumberOrZero(in.rear) / front) : 0.0;
    if (finalRatio > 0.0)
        result.finalRatio = FormatRounded(finalRatio, 3);
    if (primary <= 0.0 || finalRatio <= 0.0)
        return result;

    double circumference = NumberOrZero(in.circumference);
    if (in.circumferenceInInches)
        circumference *= kMmPerInch;
    const double rpm = NumberOrZero(in.rpm);
    // rpm / primary / final is the wheel rpm; times the circumference in mm / 1,000,000 gives km
    // per minute, times 60 km/h. For example, 12000 / 2 / 3 = 2000 with 2000 mm gives 240 km/h.
    double s = rpm / primary / finalRatio * circumference / 1000000.0 * 60.0; // speed at rpm with ratio 1
    if (in.speedUnit == SpeedUnit::Mph)
        s /= kKmPerMile;
    // A circumference that is not a number gives s = 0, which is still finite: the copies are set
    // with preMagic 0 and the table then shows no speeds.
    if (!std::isfinite(s))
        return result;
    // Multiplying back by the final ratio leaves the speed for a gear-box and final-drive ratio of
    // 1, which the ratio table divides by each sprocket pair.
    result.ratioWindow = GearRatioCopies{gears, s * finalRatio};

    const SpeedFormatter speedText(in.speedUnit);
    const double low = NumberOrZero(in.lowLimit);
    switch (in.mode) {
    case CalcMode::Normal:
        CalcNormalSpeeds(gears, s, rpm, low, speedText, result.rows);
        break;
    case CalcMode::FindRevLimit:
        CalcRevLimitSpeeds(gears, s, rpm, low, speedText, result.rows);
        break;
    case CalcMode::OptimalShiftRpm:
        CalcOptimalRpm(gears, s, rpm, dyno, speedText, result.rows);
        break;
    case CalcMode::FixSpeed:
        CalcRpmForFixSpeed(gears, s, rpm, low, NumberOrZero(in.fixSpeed), speedText, result.rows);
        break;
    }
    return result;
}

qint64 GetRpmForEqualPower(double high, double low, double k, const DynoCurve& dyno)
{
    const auto [peakRpm, peakPower] = dyno.GetMaxPowerRpm();
    // The negated comparisons also turn away NaN.
    if (!(peakPower > 0.0) || !(high > 0.0) || !(low > 0.0) || !(k > 0.0))
        return 0;
    // Both gears' power at the same road speed: the lower gear at r, the higher one at r2.
    qint64 r = peakRpm;
    double p1 = 0.0, p2 = 0.0, sA = 0.0;
    for (int step = 0;; ++step) {
        if (step > kMaxEqualPowerSteps)
            return 0;
        p1 = dyno.GetPowerForRpm(r);
        // sA is the lower gear's road speed at r, and r2 is the rpm the higher gear needs for that
        // speed.
        sA = static_cast<double>(r) * k / low;
        const auto r2 = RoundHalfEven(sA * high / k);
        if (!r2)
            return 0;
        p2 = dyno.GetPowerForRpm(*r2);
        // The search stops at the first r where the higher gear gives at least the lower gear's
        // power.
        if (p1 <= p2)
            break;
        r += kEqualPowerStep;
    }
    if (p1 == p2)
        return r;
    // The curves crossed within the last step: intersect the two straight lines over road speed.
    const double p3 = dyno.GetPowerForRpm(r - kEqualPowerStep);
    const double sB = k * static_cast<double>(r - kEqualPowerStep) / low;
    const auto r4 = RoundHalfEven(high * sB / k);
    if (!r4)
        return 0;
    const double p4 = dyno.GetPowerForRpm(*r4);
    // The lower gear's power runs from p3 at sB to p1 at sA and the higher gear's from p4 to p2;
    // sX is where these lines cross. A divisor of 0 means parallel lines.
    const double divisor = p3 + (p2 - p4) - p1;
    if (divisor == 0.0)
        return 0;
    const double sX = (sB * (p2 - p1) + sA * (p3 - p4)) / divisor;
    // The crossing speed is turned back into the lower gear's rpm.
    return RoundHalfEven(low * sX / k).value_or(0);
}

QStringList CalcModeNames()
{
    // Listed in the order of the CalcMode values 0 … 3.
    return {Tr("Normal"), Tr("Find rev limit"), Tr("Optimal shift rpm"), Tr("Fix speed")};
}

QString CalcModeExplanation(CalcMode mode)
{
    switch (mode) {
    case CalcMode::Normal:
        return Tr("The middle column contains the rpm you get when shifting up one gear.\n"
                  "If this value is below the low limit it will be colored red.");
    case CalcMode::FindRevLimit:
        return Tr(
            "The middle column contains the rpm you have to reach to get at Low Limit on the next higher "
            "gear.\nIf this value is above the rpm limit it will be colored red.");
    case CalcMode::OptimalShiftRpm:
        return Tr("The middle column contains the optimal rpm prior to a shift based on your dyno curve.\n"
                  "Shift there to keep maximum power.\nRpm value is colored red if it is off the limits.");
    case CalcMode::FixSpeed:
        return Tr("Enter a fix speed and see the rpm needed for each gear to reach that speed.\n"
                  "Rpm's above upper limit and below lower limit have bold font.");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString RpmColumnCaption(CalcMode mode)
{
    return mode == CalcMode::FixSpeed ? Tr("Rpm") : Tr("Rpm at shifts");
}

} // namespace pw
