// The tire list as the tire setup reads and writes it: mileage and current circumference of the
// mounted tires by their IDs, and the tire set a saved tire part setup gives them. Lookups follow the
// list's own ID rule (exact, then trimmed, then without regard to case), and a value written marks the
// list changed, so that it is saved with the list.
#pragma once

#include "core/setups/TireSetup.h"

namespace pw {

class TireList;

class TireListTireData final : public ITireData {
public:
    // The list must outlive the adapter; it may load another vehicle type's file meanwhile.
    explicit TireListTireData(TireList& list) : mList(list) {}

    std::optional<QString> GetTireData(const QString& id, TireField field) const override;
    bool SetTireData(const QString& id, TireField field, const QString& value) override;

private:
    TireList& mList;
};

} // namespace pw
