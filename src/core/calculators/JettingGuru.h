// The jetting calculator's suggestions: from reference jets that were right at known air densities, the
// jet size for the selected density, by linear interpolation or by the fourth root of the density ratio,
// for jets sized by flow (area) or by diameter.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pw {

enum class JettingMethod { LinearInterpolation = 0, FourthRoot = 1 };
enum class JetType { FlowArea = 0, Diameter = 1 };

// One reference row as typed: name, low density, jet size, high density, jet size (the layout of the
// "jetting_guru" settings rows).
using JettingReference = std::array<QString, 5>;

struct JetSuggestion {
    QString name;
    QString size; // "0"; both texts are empty when the row gives no suggestion
    bool operator==(const JetSuggestion&) const = default;
};

// Densities below 10 are air densities in kg/m³, others relative densities in per cent: both are
// brought to per cent, so references typed while the other kind was shown still compare like with like.
double DensityAsRad(double density);

// The suggested jet size of one reference row; nullopt when the row lacks a number the method needs,
// its two densities are equal (interpolation) or its density is not above 0 (fourth root).
std::optional<double> SuggestJetSize(const JettingReference& reference, double selectedDensity,
                                     JettingMethod method, JetType jetType);

// One suggestion per reference row; nullopt when the selected value is not a number (the shown
// suggestions then stay as they are).
std::optional<QList<JetSuggestion>> SuggestJets(const QList<JettingReference>& references,
                                                const QString& selectedDensity, JettingMethod method,
                                                JetType jetType);

} // namespace pw
