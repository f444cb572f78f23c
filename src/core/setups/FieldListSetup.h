// A setup category that is one list of plain fields in its one section (aerodynamics, weight
// distribution, general): every field is read and written whatever the vehicle, and the page shows
// those the vehicle uses.
#pragma once

#include "core/setups/SetupCategory.h"
#include "core/setups/SetupFieldList.h"

namespace pw {

class FieldListSetup : public SetupCategory {
    Q_OBJECT
public:
    SetupFieldList& Fields() { return mFields; }
    const SetupFieldList& Fields() const { return mFields; }

protected:
    FieldListSetup(SetupCategoryId id, std::span<const SetupFieldInfo> table, QObject* parent);

    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    SetupFieldList mFields;
};

} // namespace pw
