/*
 * Holds one fixed description per setup category: display and compose texts, part-setup file
 * prefix, selected-name key, fixed section names and numbered section prefixes. Lookups against
 * that table are answered here. CategoryInfo builds the table once on first use. CanonicalSection
 * maps a section name read from a file to the spelling the category writes, and OwnsSection rests
 * on it. CategoryOfPartSetupFile matches file names against the prefixes.
 */
#include "core/setups/SetupCategories.h"

#include "core/foundation/Translate.h"

namespace pw {

namespace {

QStringList L(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

// CategoryInfo indexes this array by CategoryIndex, not by id, so each entry must sit at its
// category's index. Each file prefix ends in a space, so a part setup reads "zTireSetup <name>".
// The trailing true on Aerodynamics and Weight Distribution sets the field after the numbered
// prefixes; the other entries keep its default.
std::array<SetupCategoryInfo, kSetupCategoryCount> MakeInfos()
{
    using Id = SetupCategoryId;
    return {{
        {Id::Tires,
         PW_TR_NOOP("Tires"),
         PW_TR_NOOP("Tires"),
         QStringLiteral("zTireSetup "),
         QStringLiteral("selected_tire_setup"),
         L({"tires", "front_left_tire", "front_right_tire", "rear_left_tire", "rear_right_tire", "front_tire",
            "rear_tire", "side_tire"}),
         {}},
        {Id::Suspension,
         PW_TR_NOOP("Suspension"),
         PW_TR_NOOP("Suspension"),
         QStringLiteral("zSuspensionSetup "),
         QStringLiteral("selected_suspension_setup"),
         L({"suspension", "suspension_front", "suspension_rear", "front_left_susp", "front_right_susp",
            "rear_left_susp", "rear_right_susp", "front_susp", "rear_susp"}),
         {}},
        {Id::Aerodynamics,
         PW_TR_NOOP("Aerodynamics"),
         PW_TR_NOOP("Aerodynamics"),
         QStringLiteral("zAerodynamicsSetup "),
         QStringLiteral("selected_aerodynamics_setup"),
         L({"aerodynamics"}),
         {},
         true},
        {Id::Engine, PW_TR_NOOP("Engine"), PW_TR_NOOP("Engine"), QStringLiteral("zEngineSetup "),
         QStringLiteral("selected_engine_setup"), L({"engine"}), L({"engine_details_cylinder_"})},
        {Id::Gearing, PW_TR_NOOP("Gearing"), PW_TR_NOOP("Gearing"), QStringLiteral("zGearingSetup "),
         QStringLiteral("selected_gearing_setup"), L({"gearing"}), L({"gear_"})},
        {Id::Jetting, PW_TR_NOOP("Jetting"), PW_TR_NOOP("Jetting"), QStringLiteral("zJettingSetup "),
         QStringLiteral("selected_jetting_setup"), L({"jetting"}), L({"cylinder_"})},
        {Id::WeightDistr,
         PW_TR_NOOP("Weight Distribution"),
         PW_TR_NOOP("Weight distribution"),
         QStringLiteral("zWeightDistrSetup "),
         QStringLiteral("selected_weight_distr_setup"),
         L({"weight_distribution"}),
         {},
         true},
        {Id::General,
         PW_TR_NOOP("General"),
         PW_TR_NOOP("General"),
         QStringLiteral("zGeneralSetup "),
         QStringLiteral("selected_general_setup"),
         L({"general"}),
         {}},
    }};
}

// An empty tail is refused, so a bare prefix such as "gear_" is no numbered section. Only ASCII
// digits count.
bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString SetupCategoryInfo::DisplayName() const
{
    return Tr(displayName);
}

QString SetupCategoryInfo::ComposeLabel() const
{
    return Tr(composeLabel);
}

bool SetupCategoryInfo::OwnsSection(const QString& section) const
{
    return !CanonicalSection(section).isEmpty();
}

// Fixed names are tried first and come back in the table's spelling, e.g. "TIRES" gives "tires". A
// numbered name keeps its digits behind the table's prefix: "GEAR_12" gives "gear_12". "gear_1a"
// and unknown names give an empty text.
QString SetupCategoryInfo::CanonicalSection(const QString& section) const
{
    for (const QString& name : sections) {
        if (section.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    }
    for (const QString& prefix : numberedSections) {
        if (section.startsWith(prefix, Qt::CaseInsensitive) &&
            AllDigits(QStringView(section).mid(prefix.size())))
            return prefix + section.mid(prefix.size());
    }
    return {};
}

const SetupCategoryInfo& CategoryInfo(SetupCategoryId id)
{
    // The function-local static is built once, on the first call.
    static const std::array<SetupCategoryInfo, kSetupCategoryCount> infos = MakeInfos();
    return infos[static_cast<size_t>(CategoryIndex(id))];
}

bool ShowsCategory(SetupCategoryId id, const VehicleType& vehicle)
{
    // Categories without the flag are shown for every vehicle.
    return !CategoryInfo(id).kartAndCarOnly || vehicle.ShowsAerodynamicsAndWeight();
}

std::optional<SetupCategoryId> CategoryOfPartSetupFile(const QString& fileName)
{
    // The first category in kSetupCategoryOrder whose prefix begins the name wins. The name must
    // be a bare file name, since a leading folder would stop any prefix from matching.
    for (const SetupCategoryId id : kSetupCategoryOrder) {
        if (fileName.startsWith(CategoryInfo(id).filePrefix, Qt::CaseInsensitive))
            return id;
    }
    return std::nullopt;
}

} // namespace pw
