// The general setup: frame, brakes, weights, wheel base and tracks, seat and pedal positions, and
// the free-text notes (stored as a notes block, last in the section).
#pragma once

#include "core/setups/FieldListSetup.h"

namespace pw {

class GeneralSetup final : public FieldListSetup {
    Q_OBJECT
public:
    // In the order of the table.
    enum Field {
        kNotes = 0,
        kFrame,
        kFrontBrakes,
        kRearBrakes,
        kSideBrakes,
        kWeightDry,
        kWeightWet,
        kWheelBase,
        kFrontWheelTrack,
        kRearWheelTrack,
        kSeatPosition,
        kPedalPosition,
    };

    explicit GeneralSetup(QObject* parent = nullptr);
};

} // namespace pw
