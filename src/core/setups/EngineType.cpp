/*
 * Builds the engine page's combo-box items: translated engine type names in index order, and the
 * crankshaft counts.
 */
#include "core/setups/EngineType.h"

#include "core/foundation/Translate.h"

namespace pw {

QStringList EngineTypeItems()
{
    return {Tr("2-stroke"), Tr("4-stroke"), Tr("2-stroke fuel injection"), Tr("4-stroke fuel injection")};
}

QStringList CrankshaftCountItems()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
}

} // namespace pw
