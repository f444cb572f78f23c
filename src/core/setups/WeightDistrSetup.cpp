/*
 * Describes the ten stored fields of the weight-distribution setup (ballast, four actual corner
 * weights, four desired percentages and the total) and passes them to FieldListSetup under the
 * weight-distribution category. Each field shares one settings section. The table's order must
 * match WeightDistrSetup::Field, which numbers its entries from kBallast = 0.
 */
#include "core/setups/WeightDistrSetup.h"

#include "core/foundation/Translate.h"

namespace pw {

namespace {

constexpr const char* kSection = "weight_distribution";

// Every entry uses kSection; the group heads a set of captions and is nullptr for the ballast,
// which stands alone; the fifth member is always null.
constexpr SetupFieldInfo Field(const char* key, const char* group, const char* caption)
{
    return {kSection, key, group, caption, nullptr};
}

// In the order of WeightDistrSetup::Field.
constexpr SetupFieldInfo kFields[] = {
    Field("weight_car_ballast", nullptr, PW_TR_NOOP("Ballast (weight and position)")),
    Field("weight_car_fl", PW_TR_NOOP("Actual corner weights"), PW_TR_NOOP("FL")),
    Field("weight_car_fr", PW_TR_NOOP("Actual corner weights"), PW_TR_NOOP("FR")),
    Field("weight_car_rl", PW_TR_NOOP("Actual corner weights"), PW_TR_NOOP("RL")),
    Field("weight_car_rr", PW_TR_NOOP("Actual corner weights"), PW_TR_NOOP("RR")),
    Field("weight_car_fl_percent", PW_TR_NOOP("Desired weight distribution"), PW_TR_NOOP("FL")),
    Field("weight_car_fr_percent", PW_TR_NOOP("Desired weight distribution"), PW_TR_NOOP("FR")),
    Field("weight_car_rl_percent", PW_TR_NOOP("Desired weight distribution"), PW_TR_NOOP("RL")),
    Field("weight_car_rr_percent", PW_TR_NOOP("Desired weight distribution"), PW_TR_NOOP("RR")),
    Field("weight_car_total", PW_TR_NOOP("Desired weight distribution"), PW_TR_NOOP("Total weight")),
};

} // namespace

// The table is handed over whole; its order is what ties each position to a
// WeightDistrSetup::Field value.
WeightDistrSetup::WeightDistrSetup(QObject* parent)
    : FieldListSetup(SetupCategoryId::WeightDistr, kFields, parent)
{
}

} // namespace pw
