// The aerodynamics setup of karts and cars: front wing, splitter, rear upper and lower wings and the
// diffuser, each a text as typed.
#pragma once

#include "core/setups/FieldListSetup.h"

namespace pw {

class AerodynamicsSetup final : public FieldListSetup {
    Q_OBJECT
public:
    explicit AerodynamicsSetup(QObject* parent = nullptr);
};

} // namespace pw
