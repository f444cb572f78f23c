// The eight setup categories in their fixed order, with what each owns in a file: its display name,
// the prefix of its part-setup files, its sections and the key that names the part setup it came from.
#pragma once

#include "core/foundation/VehicleType.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pw {

// The order of the enumerators is the order in which all eight are read, written and offered.
enum class SetupCategoryId {
    Tires,
    Suspension,
    Aerodynamics,
    Engine,
    Gearing,
    Jetting,
    WeightDistr,
    General
};

inline constexpr int kSetupCategoryCount = 8;

inline constexpr std::array<SetupCategoryId, kSetupCategoryCount> kSetupCategoryOrder = {
    SetupCategoryId::Tires,       SetupCategoryId::Suspension, SetupCategoryId::Aerodynamics,
    SetupCategoryId::Engine,      SetupCategoryId::Gearing,    SetupCategoryId::Jetting,
    SetupCategoryId::WeightDistr, SetupCategoryId::General};

inline constexpr int CategoryIndex(SetupCategoryId id)
{
    return static_cast<int>(id);
}

struct SetupCategoryInfo {
    SetupCategoryId id;
    const char* displayName;      // English source text, also the part name of the dialogs ("Tires")
    const char* composeLabel;     // label in the compose dialog ("Weight distribution")
    QString filePrefix;           // of part-setup files, with its trailing blank ("zTireSetup ")
    QString selectedNameKey;      // first key of the first section ("selected_tire_setup")
    QStringList sections;         // fixed names; the first holds the selected-name key
    QStringList numberedSections; // prefixes followed by a number: "cylinder_" owns "cylinder_1" ...
    bool kartAndCarOnly = false;  // aerodynamics and weight distribution

    QString DisplayName() const;  // translated
    QString ComposeLabel() const; // translated
    const QString& FirstSection() const { return sections.front(); }
    // Whether the section of that name (any case) belongs to this category.
    bool OwnsSection(const QString& section) const;
    // The section's name as this category writes it: the fixed name, or the numbered prefix in its
    // own spelling followed by the number as read. Empty when the category does not own it.
    QString CanonicalSection(const QString& section) const;
};

const SetupCategoryInfo& CategoryInfo(SetupCategoryId id);

// Whether the vehicle type shows the category's page (and the compose dialog its row).
bool ShowsCategory(SetupCategoryId id, const VehicleType& vehicle);

// The category whose part-setup prefix starts the file name (any case), e.g. "zGearingSetup Spa.set".
std::optional<SetupCategoryId> CategoryOfPartSetupFile(const QString& fileName);

} // namespace pw
