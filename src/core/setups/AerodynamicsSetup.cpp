/*
 * Describes the aerodynamics setup as a fixed table of fields, which is handed to FieldListSetup
 * together with the category id. Each entry gives a key in the "aerodynamics" section, a group
 * ("Front" or "Rear"), a caption and a list name. The two "Other" fields pass nullptr as their
 * list name.
 */
#include "core/setups/AerodynamicsSetup.h"

#include "core/foundation/Translate.h"

namespace pw {

namespace {

// All fields of this category live in one section, so Field fills it in and the table lists only
// what differs.
constexpr const char* kSection = "aerodynamics";

// Example: Field("rear_diffuser", ...) yields {"aerodynamics", "rear_diffuser", group, caption,
// list}.
constexpr SetupFieldInfo Field(const char* key, const char* group, const char* caption, const char* list)
{
    return {kSection, key, group, caption, list};
}

// The entries are passed to FieldListSetup in this order. Each group's fields are kept together,
// with its "Other" field last.
constexpr SetupFieldInfo kFields[] = {
    Field("front_wing_type", PW_TR_NOOP("Front"), PW_TR_NOOP("Wing type"), "AeroFrontWingtype"),
    Field("front_wing_setting", PW_TR_NOOP("Front"), PW_TR_NOOP("Main wing setting"),
          "AeroFrontMainWingSetting"),
    Field("front_flap_setting", PW_TR_NOOP("Front"), PW_TR_NOOP("Front flap setting"),
          "AeroFrontFlapSetting"),
    Field("front_splitter", PW_TR_NOOP("Front"), PW_TR_NOOP("Splitter"), "AeroFrontSplitter"),
    Field("front_other", PW_TR_NOOP("Front"), PW_TR_NOOP("Other"), nullptr),
    Field("rear_upper_wing_type", PW_TR_NOOP("Rear"), PW_TR_NOOP("Upper wing type"), "AeroRearUpperWingType"),
    Field("rear_upper_wing_setting", PW_TR_NOOP("Rear"), PW_TR_NOOP("Upper main wing setting"),
          "AeroRearUpperMainWingSetting"),
    Field("rear_upper_flap_setting", PW_TR_NOOP("Rear"), PW_TR_NOOP("Upper rear flap setting"),
          "AeroRearUpperFlapSetting"),
    Field("rear_lower_wing_type", PW_TR_NOOP("Rear"), PW_TR_NOOP("Lower wing type"), "AeroRearLowerWingType"),
    Field("rear_lower_wing_setting", PW_TR_NOOP("Rear"), PW_TR_NOOP("Lower main wing setting"),
          "AeroRearLowerMainWingSetting"),
    Field("rear_lower_flap_setting", PW_TR_NOOP("Rear"), PW_TR_NOOP("Lower rear flap setting"),
          "AeroRearLowerFlapSetting"),
    Field("rear_diffuser", PW_TR_NOOP("Rear"), PW_TR_NOOP("Diffuser"), "AeroRearDiffuser"),
    Field("rear_other", PW_TR_NOOP("Rear"), PW_TR_NOOP("Other"), nullptr),
};

} // namespace

// The table has static storage, so it outlives every instance that refers to it.
AerodynamicsSetup::AerodynamicsSetup(QObject* parent)
    : FieldListSetup(SetupCategoryId::Aerodynamics, kFields, parent)
{
}

} // namespace pw
