/*
 * Forwards each tire data lookup and write unchanged to the wrapped tire list, which applies its
 * own ID matching.
 */
#include "core/setups/TireListTireData.h"

#include "core/tires/TireList.h"

namespace pw {

std::optional<QString> TireListTireData::GetTireData(const QString& id, TireField field) const
{
    return mList.GetTireData(id, field);
}

bool TireListTireData::SetTireData(const QString& id, TireField field, const QString& value)
{
    return mList.SetTireData(id, field, value);
}

} // namespace pw
