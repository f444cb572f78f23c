/*
 * Declares the general category as a table of field descriptions handed to FieldListSetup, which
 * reads, writes and edits the values. The table has to stay in the order of the
 * GeneralSetup::Field enum so that each enum value names its own row. The notes come first in the
 * table as the only field of kind Notes.
 */
#include "core/setups/GeneralSetup.h"

#include "core/foundation/Translate.h"

namespace pw {

namespace {

constexpr const char* kSection = "general";

// Builds a plain text field of section "general" with no unit. The vehicles mask defaults to every
// vehicle; rows such as side brakes or wheel tracks pass their own bits so they apply only to
// those vehicles.
constexpr SetupFieldInfo Field(const char* key, const char* caption, const char* list,
                               unsigned vehicles = kAllVehicles)
{
    return {kSection,        key,     nullptr, caption, list,    FieldKind::Text,
            FieldUnit::None, nullptr, false,   nullptr, vehicles};
}

// In the order of GeneralSetup::Field.
constexpr SetupFieldInfo kFields[] = {
    {kSection, "notes", nullptr, PW_TR_NOOP("Notes"), nullptr, FieldKind::Notes},
    Field("frame", PW_TR_NOOP("Frame"), "FrameComboBox"),
    Field("front_brakes", PW_TR_NOOP("Front brakes"), "FrontBrakes"),
    Field("rear_brakes", PW_TR_NOOP("Rear brakes"), "RearBrakes"),
    Field("side_brakes", PW_TR_NOOP("Side brakes"), "SideBrakes", kSidecarBit),
    Field("weight_dry", PW_TR_NOOP("Weight dry"), "WeightDry"),
    Field("weight_wet", PW_TR_NOOP("Weight wet"), "WeightWet"),
    Field("wheel_base", PW_TR_NOOP("Wheel base"), "WheelBase"),
    Field("f_wheel_track", PW_TR_NOOP("Front wheel track"), "FrontWheelTrack", kCarBit),
    Field("r_wheel_track", PW_TR_NOOP("Rear wheel track"), "RearWheelTrack", kCarBit),
    Field("chair_position", PW_TR_NOOP("Seat position"), "CarChairPosition", kKartBit | kCarBit),
    Field("pedal_position", PW_TR_NOOP("Pedal position"), "PedalPosition", kKartBit | kCarBit),
};

} // namespace

GeneralSetup::GeneralSetup(QObject* parent) : FieldListSetup(SetupCategoryId::General, kFields, parent) {}

} // namespace pw
