// The engine types of the engine page, stored as their index, and the predicates every other page
// uses to decide which fields and rows an engine of that type has.
#pragma once

#include <QStringList>

namespace pw {

inline constexpr int kNoEngineType = -1;
inline constexpr int kEngineTypeCount = 4;

// "2-stroke", "4-stroke", "2-stroke fuel injection", "4-stroke fuel injection" (translated), in index order.
QStringList EngineTypeItems();
// The crankshaft counts offered: "1" to "4".
QStringList CrankshaftCountItems();

inline constexpr bool IsTwoStroke(int engineType)
{
    return engineType == 0 || engineType == 2;
}
inline constexpr bool isFourStroke(int engineType)
{
    return engineType == 1 || engineType == 3;
}
inline constexpr bool IsTwoStrokeCarb(int engineType)
{
    return engineType == 0;
}
inline constexpr bool isFourStrokeCarb(int engineType)
{
    return engineType == 1;
}
inline constexpr bool IsTwoStrokeFI(int engineType)
{
    return engineType == 2;
}
inline constexpr bool isFourStrokeFI(int engineType)
{
    return engineType == 3;
}

} // namespace pw
