/*
 * Computes weight-distribution figures either from corner weights or from desired shares and a
 * total, and renders them. Both ways fill the four corners first and then hand off to
 * SidesAndShares, which sums corners into front, rear, left, right and cross, and turns weights
 * into shares of the total. Every figure passes through Figure, so overflowing or non-finite
 * arithmetic leaves a part empty instead of showing nonsense. The text helpers format those
 * optionals for the page, JSON and the terminal.
 */
#include "core/calculators/WeightDistribution.h"

#include "core/calculators/CalcNumbers.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <QJsonValue>
#include <QLocale>
#include <cmath>

namespace pw {

namespace {

// A part's fixed data: the caption source text, the JSON key and the reference share its
// percentage is compared with.
struct PartInfo {
    const char* caption;
    const char* key;
    double reference;
};

// In the order of WeightPart.
constexpr PartInfo kPartInfos[kWeightPartCount] = {
    {PW_TR_NOOP("FL"), "fl", 25.0},
    {PW_TR_NOOP("FR"), "fr", 25.0},
    {PW_TR_NOOP("RL"), "rl", 25.0},
    {PW_TR_NOOP("RR"), "rr", 25.0},
    {PW_TR_NOOP("Front"), "front", 50.0},
    {PW_TR_NOOP("Rear"), "rear", 50.0},
    {PW_TR_NOOP("Left"), "left", 50.0},
    {PW_TR_NOOP("Right"), "right", 50.0},
    {PW_TR_NOOP("Cross weight"), "cross", 50.0},
};

const PartInfo& InfoOf(WeightPart part)
{
    // The enum value is the index, so kPartInfos must follow the order of WeightPart.
    return kPartInfos[static_cast<size_t>(part)];
}

// A figure worth showing: finite, not absurdly large, without binary noise (47.000000000000001 is 47,
// so it compares equal to a reference and rounds as a mechanic would).
std::optional<double> Figure(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestCalcFigure)
        return std::nullopt;
    return Denoise(value);
}

// Fills the side and cross weights from the corner weights, and every share of `total` when it is above 0.
void SidesAndShares(WeightFigures& f, const std::optional<double>& total, bool cornerSharesGiven)
{
    const auto weight = [&](WeightPart part) { return f.Part(part).weight; };
    // A side is missing when either of its corners is missing.
    const auto sum = [&](WeightPart a, WeightPart b) -> std::optional<double> {
        if (!weight(a) || !weight(b))
            return std::nullopt;
        return Figure(*weight(a) + *weight(b));
    };
    f.Part(WeightPart::Front).weight = sum(WeightPart::FL, WeightPart::FR);
    f.Part(WeightPart::Rear).weight = sum(WeightPart::RL, WeightPart::RR);
    f.Part(WeightPart::Left).weight = sum(WeightPart::FL, WeightPart::RL);
    f.Part(WeightPart::Right).weight = sum(WeightPart::FR, WeightPart::RR);
    // Cross weight is the front-right plus rear-left diagonal. Corners 40, 35, 45, 40 give front
    // 75, rear 85, left 85, right 75 and cross 80 out of 160, so front is 46.875 % and cross
    // exactly 50 %.
    f.Part(WeightPart::Cross).weight = sum(WeightPart::FR, WeightPart::RL);

    // A share of nothing, or of a negative weight, means nothing: left out rather than shown as nan%.
    const bool shares = total && *total > 0.0;
    for (const WeightPart part : kWeightParts) {
        WeightFigure& figure = f.Part(part);
        const bool corner = part == WeightPart::FL || part == WeightPart::FR || part == WeightPart::RL ||
                            part == WeightPart::RR;
        // Without a usable total every percent is cleared, entered corner shares included.
        if (!shares) {
            figure.percent.reset();
        } else if (!(corner && cornerSharesGiven)) {
            figure.percent = figure.weight ? Figure(*figure.weight * 100.0 / *total) : std::nullopt;
        }
    }
}

QString CliNumber(const std::optional<double>& value)
{
    // A missing value prints as "-" so the columns stay aligned.
    if (!value)
        return QStringLiteral("-");
    QString text = FormatRounded(*value, 1);
    // The terminal's figures are read by scripts too: "." whatever the locale.
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return text;
}

QJsonValue JsonNumber(const std::optional<double>& value)
{
    // A missing value becomes JSON null rather than being left out.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

const char* WeightPartCaption(WeightPart part)
{
    return InfoOf(part).caption;
}

QString WeightPartKey(WeightPart part)
{
    return QString::fromLatin1(InfoOf(part).key);
}

double WeightPartReference(WeightPart part)
{
    return InfoOf(part).reference;
}

WeightFigures WeightsFromCorners(double fl, double fr, double rl, double rr)
{
    WeightFigures f;
    f.Part(WeightPart::FL).weight = Figure(fl);
    f.Part(WeightPart::FR).weight = Figure(fr);
    f.Part(WeightPart::RL).weight = Figure(rl);
    f.Part(WeightPart::RR).weight = Figure(rr);
    f.total = Figure(fl + fr + rl + rr);
    // Every share here is derived, since no corner share was entered.
    SidesAndShares(f, f.total, false);
    return f;
}

WeightFigures WeightsFromShares(double fl, double fr, double rl, double rr, std::optional<double> total)
{
    WeightFigures f;
    // The sum of the shares is kept whether or not a total follows, for the sum warning.
    f.percentSum = Figure(fl + fr + rl + rr);
    if (!total)
        return f;
    f.total = Figure(*total);
    if (!f.total)
        return f;
    const double t = *f.total;
    const double shares[] = {fl, fr, rl, rr};
    const WeightPart corners[] = {WeightPart::FL, WeightPart::FR, WeightPart::RL, WeightPart::RR};
    for (int i = 0; i < 4; ++i) {
        WeightFigure& corner = f.Part(corners[i]);
        // Shares 30, 30, 25, 25 with a total of 100 give corners of 30, 30, 25 and 25, and a front
        // of 60, which is 60 %.
        corner.weight = Figure(shares[i] * t / 100.0);
        corner.percent = Figure(shares[i]);
    }
    SidesAndShares(f, f.total, true);
    return f;
}

std::optional<WeightFigures> CalculateWeights(const QString& fl, const QString& fr, const QString& rl,
                                              const QString& rr)
{
    const auto a = TryTextToFloat(fl), b = TryTextToFloat(fr), c = TryTextToFloat(rl), d = TryTextToFloat(rr);
    if (!a || !b || !c || !d)
        return std::nullopt;
    return WeightsFromCorners(*a, *b, *c, *d);
}

std::optional<WeightFigures> CalculateWeightsReversed(const QString& fl, const QString& fr, const QString& rl,
                                                      const QString& rr, const QString& total)
{
    const auto a = TryTextToFloat(fl), b = TryTextToFloat(fr), c = TryTextToFloat(rl), d = TryTextToFloat(rr);
    if (!a || !b || !c || !d)
        return std::nullopt;
    return WeightsFromShares(*a, *b, *c, *d, TryTextToFloat(total));
}

std::optional<Comparison> CompareShare(const std::optional<double>& percent, double reference)
{
    if (!percent)
        return std::nullopt;
    // The comparisons are exact: 25.04 counts as Above even though it shows as 25.0.
    if (*percent > reference)
        return Comparison::Above;
    if (*percent < reference)
        return Comparison::Below;
    return Comparison::Equal;
}

std::optional<Comparison> PercentSumWarning(const std::optional<double>& sum)
{
    const auto comparison = CompareShare(sum, 100.0);
    // A missing sum also gives no warning, since CompareShare returns nullopt for it.
    if (comparison == Comparison::Equal)
        return std::nullopt;
    return comparison;
}

QString WeightText(const std::optional<double>& weight)
{
    return weight ? FormatRounded(*weight, 1) : QString();
}

QString PercentText(const std::optional<double>& percent)
{
    if (!percent)
        return {};
    const QString number = FormatRounded(*percent, 1);
    // A number that formats to nothing gets no % sign.
    return number.isEmpty() ? QString() : number + QLatin1Char('%');
}

QJsonObject WeightFiguresJson(const WeightFigures& f)
{
    QJsonObject object;
    for (const WeightPart part : kWeightParts) {
        const WeightFigure& figure = f.Part(part);
        object.insert(WeightPartKey(part),
                      QJsonObject{{QStringLiteral("weight"), JsonNumber(figure.weight)},
                                  {QStringLiteral("percent"), JsonNumber(figure.percent)}});
    }
    object.insert(QStringLiteral("total"), JsonNumber(f.total));
    object.insert(QStringLiteral("percent_sum"), JsonNumber(f.percentSum));
    return object;
}

QString WeightFiguresText(const WeightFigures& f)
{
    // Negative widths left-align the caption column; the figure columns are right-aligned to
    // widths of 10 and 8.
    QString out = QStringLiteral("%1  %2  %3\n")
                      .arg(QString(), -12)
                      .arg(QStringLiteral("Weight"), 10)
                      .arg(QStringLiteral("Percent"), 8);
    for (const WeightPart part : kWeightParts) {
        const WeightFigure& figure = f.Part(part);
        // The % sign is added outside CliNumber, so a missing percent shows as a bare "-".
        const QString percent = figure.percent ? CliNumber(figure.percent) + QLatin1Char('%') : CliNumber({});
        // The captions are the untranslated source texts, matching the English headings.
        out += QStringLiteral("%1  %2  %3\n")
                   .arg(QString::fromLatin1(WeightPartCaption(part)), -12)
                   .arg(CliNumber(figure.weight), 10)
                   .arg(percent, 8);
    }
    out += QStringLiteral("%1  %2\n").arg(QStringLiteral("Total"), -12).arg(CliNumber(f.total), 10);
    // The Sum line appears only when shares were entered.
    if (f.percentSum)
        out += QStringLiteral("%1  %2  %3\n")
                   .arg(QStringLiteral("Sum"), -12)
                   .arg(QString(), 10)
                   .arg(CliNumber(f.percentSum) + QLatin1Char('%'), 8);
    return out;
}

} // namespace pw
