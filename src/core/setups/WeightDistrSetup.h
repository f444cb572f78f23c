// The weight-distribution setup of karts and cars: the ballast, the actual corner weights and the
// desired distribution in per cent with its total weight. The figures computed from them are shown,
// never stored.
#pragma once

#include "core/setups/FieldListSetup.h"

namespace pw {

class WeightDistrSetup final : public FieldListSetup {
    Q_OBJECT
public:
    // In the order of the table.
    enum Field {
        kBallast = 0,
        kWeightFL,
        kWeightFR,
        kWeightRL,
        kWeightRR,
        kPercentFL,
        kPercentFR,
        kPercentRL,
        kPercentRR,
        kTotalWeight,
    };

    explicit WeightDistrSetup(QObject* parent = nullptr);
};

} // namespace pw
