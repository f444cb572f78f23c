/*
 * Turns reference jet rows into suggested jet sizes for one selected density. SuggestJets parses
 * the selected text once and asks SuggestJetSize for each row. That function picks the
 * interpolation or the fourth-root rule, and both rules first bring every density to per cent
 * through DensityAsRad. A row that lacks a number, gives a size that is not finite or formats to
 * nothing gets an empty suggestion, but it keeps its place in the list.
 */
#include "core/calculators/JettingGuru.h"

#include "core/calculators/AirDensity.h"
#include "core/calculators/CalcNumbers.h"
#include "core/foundation/NumberText.h"

#include <cmath>

namespace pw {

namespace {

// No real air is denser than 10 kg/m³ or thinner than 10 % of standard air.
constexpr double kAdRadBoundary = 10.0;

// Indexes into a JettingReference row, in the column order of the reference table.
enum Column { kName = 0, kLowDensity = 1, kLowJet = 2, kHighDensity = 3, kHighJet = 4 };

std::optional<double> Interpolate(const JettingReference& ref, double x, JetType jetType)
{
    const auto x1 = TryTextToFloat(ref[kLowDensity]);
    const auto j1 = TryTextToFloat(ref[kLowJet]);
    const auto x2 = TryTextToFloat(ref[kHighDensity]);
    const auto j2 = TryTextToFloat(ref[kHighJet]);
    if (!x1 || !j1 || !x2 || !j2)
        return std::nullopt;
    const double low = DensityAsRad(*x1);
    const double high = DensityAsRad(*x2);
    if (low == high)
        return std::nullopt;
    // Jets sized by diameter pass a flow that grows with the square of the size.
    const bool diameter = jetType == JetType::Diameter;
    // Interpolation runs on flow, so diameters are squared first and the root is taken at the end:
    // between 10 at 90 % and 12 at 110 %, a density of 100 % gives the root of 100 + 10 × 2.2 =
    // 122, about 11.05.
    const double y1 = diameter ? *j1 * *j1 : *j1;
    const double y2 = diameter ? *j2 * *j2 : *j2;
    const double slope = (y2 - y1) / (high - low);
    double y = y1 + (DensityAsRad(x) - low) * slope;
    // Beyond the references the line can fall below 0; it is held at 0 so the square root stays
    // defined.
    if (y < 0.0)
        y = 0.0;
    return diameter ? std::sqrt(y) : y;
}

std::optional<double> FourthRoot(const JettingReference& ref, double x, JetType jetType)
{
    const auto x1 = TryTextToFloat(ref[kLowDensity]);
    const auto j1 = TryTextToFloat(ref[kLowJet]);
    if (!x1 || !j1)
        return std::nullopt;
    const double ratio = DensityAsRad(x) / DensityAsRad(*x1);
    // Written as a negated test so that a NaN ratio is turned away too.
    if (!(ratio > 0.0))
        return std::nullopt;
    // The flow follows the fourth root of the density ratio; a diameter the square root of the flow.
    const double f = std::pow(ratio, 0.25);
    // A flow jet of 100 at 100 % gives 100 × 0.81^0.25 ≈ 94.87 at 81 %.
    if (jetType == JetType::FlowArea)
        return *j1 * f;
    const double d = std::sqrt(*j1) * f;
    return d * d;
}

} // namespace

double DensityAsRad(double density)
{
    return density < kAdRadBoundary ? RadFromAd(density) : density;
}

std::optional<double> SuggestJetSize(const JettingReference& reference, double selectedDensity,
                                     JettingMethod method, JetType jetType)
{
    const auto size = method == JettingMethod::FourthRoot ? FourthRoot(reference, selectedDensity, jetType)
                                                          : Interpolate(reference, selectedDensity, jetType);
    // An infinite or NaN size from either method counts as no suggestion.
    if (!size || !std::isfinite(*size))
        return std::nullopt;
    return size;
}

std::optional<QList<JetSuggestion>> SuggestJets(const QList<JettingReference>& references,
                                                const QString& selectedDensity, JettingMethod method,
                                                JetType jetType)
{
    const auto x = TryTextToFloat(selectedDensity);
    if (!x)
        return std::nullopt;
    QList<JetSuggestion> suggestions;
    suggestions.reserve(references.size());
    for (const JettingReference& ref : references) {
        JetSuggestion s;
        if (const auto size = SuggestJetSize(ref, *x, method, jetType)) {
            s.size = FormatRounded(*size, 0);
            // The name is shown only beside a size, so a row without a suggestion leaves both
            // texts empty.
            if (!s.size.isEmpty())
                s.name = ref[kName];
        }
        suggestions.append(s);
    }
    return suggestions;
}

} // namespace pw
