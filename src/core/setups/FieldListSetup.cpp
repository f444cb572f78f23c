/*
 * Hands each category hook to the one SetupFieldList: reading fills it, clearing empties it, and
 * writing puts every field under the category's first section.
 */
#include "core/setups/FieldListSetup.h"

namespace pw {

FieldListSetup::FieldListSetup(SetupCategoryId id, std::span<const SetupFieldInfo> table, QObject* parent)
    : SetupCategory(id, parent), mFields(table)
{
}

bool FieldListSetup::ReadValues(TTxtParser& reader, const SetupReadContext&)
{
    mFields.Read(reader);
    return true;
}

void FieldListSetup::WriteValues(TTxtParser& writer, const SetupWriteContext&) const
{
    mFields.WriteSection(writer, Info().FirstSection());
}

void FieldListSetup::ClearValues()
{
    mFields.Clear();
}

} // namespace pw
