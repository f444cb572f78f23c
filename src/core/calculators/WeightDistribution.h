// The weight distribution of a kart or car, both ways: four corner weights give the total, the front,
// rear, left and right weights, the cross weight and every share in per cent; a desired distribution in
// per cent and a total weight give the corner weights. Nothing here is stored: the inputs belong to
// the weight-distribution setup, the figures are computed whenever they are shown.
#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

namespace pw {

// "Calculation mode is based on", in the order of its items.
enum class WeightMode { ActualWeights = 0, DesiredDistribution = 1 };

// The parts of the vehicle a figure is given for, in the order they are listed.
enum class WeightPart { FL, FR, RL, RR, Front, Rear, Left, Right, Cross };
inline constexpr int kWeightPartCount = 9;
inline constexpr std::array<WeightPart, kWeightPartCount> kWeightParts = {
    WeightPart::FL,   WeightPart::FR,   WeightPart::RL,    WeightPart::RR,   WeightPart::Front,
    WeightPart::Rear, WeightPart::Left, WeightPart::Right, WeightPart::Cross};

// A figure that cannot be computed (a missing input, a share of a total of 0 or less, anything not
// finite) has no value: it is shown empty and uncoloured, never as "nan%".
struct WeightFigure {
    std::optional<double> weight;
    std::optional<double> percent;
};

struct WeightFigures {
    std::array<WeightFigure, kWeightPartCount> parts;
    std::optional<double> total;
    // The sum of the entered percentages (desired distribution only).
    std::optional<double> percentSum;

    const WeightFigure& Part(WeightPart part) const { return parts[static_cast<size_t>(part)]; }
    WeightFigure& Part(WeightPart part) { return parts[static_cast<size_t>(part)]; }
};

// The English source text of a part's caption ("FL", "Front", "Cross weight"), its JSON key ("fl",
// "front", "cross") and the share it is compared with (25 for a corner, 50 otherwise).
const char* WeightPartCaption(WeightPart part);
QString WeightPartKey(WeightPart part);
double WeightPartReference(WeightPart part);

// From the actual corner weights: the total is their sum, every share a share of it. With a total of 0
// or less the weights stay and every share is left out.
WeightFigures WeightsFromCorners(double fl, double fr, double rl, double rr);
// From the desired shares: their sum always; with a total, the corner weights (share × total / 100) and
// the side and cross figures as from the corners. The corner shares are the entered ones. With a total
// of 0 or less the weights stay and every share is left out.
WeightFigures WeightsFromShares(double fl, double fr, double rl, double rr, std::optional<double> total);

// The page's computations from the typed texts: nothing (every figure cleared) when one of the four
// corner weights, or one of the four shares, is not a number. A total that is not a number leaves the
// desired distribution with its sum alone.
std::optional<WeightFigures> CalculateWeights(const QString& fl, const QString& fr, const QString& rl,
                                              const QString& rr);
std::optional<WeightFigures> CalculateWeightsReversed(const QString& fl, const QString& fr, const QString& rl,
                                                      const QString& rr, const QString& total);

// How a share compares with its reference, on the unrounded value: shown red above, blue below.
enum class Comparison { Below, Equal, Above };
std::optional<Comparison> CompareShare(const std::optional<double>& percent, double reference);
// The warning about the entered shares: shown blue below 100, red above, hidden at exactly 100.
std::optional<Comparison> PercentSumWarning(const std::optional<double>& sum);

// The shown forms: "0.0" and "0.0%" with the locale's decimal separator; empty without a value.
QString WeightText(const std::optional<double>& weight);
QString PercentText(const std::optional<double>& percent);

// The figures as one JSON object: "fl", "fr", "rl", "rr", "front", "rear", "left", "right", "cross",
// each {"weight", "percent"}, then "total" and "percent_sum"; numbers as JSON numbers (at most 15
// significant digits), null where there is no value.
QJsonObject WeightFiguresJson(const WeightFigures& figures);
// The figures as plain lines for a terminal, one part a line, "." as decimal separator.
QString WeightFiguresText(const WeightFigures& figures);

} // namespace pw
