/*
 * Maps each vehicle kind to its stored code text, its translated status name and its tire button
 * labels, and reads a stored code text back into a kind.
 */
#include "core/foundation/VehicleType.h"

#include "core/foundation/Translate.h"

namespace pw {

QString VehicleType::CodeText() const
{
    switch (kind) {
    case VehicleKind::Motorcycle:
        return QStringLiteral("mc");
    case VehicleKind::Kart:
        return QStringLiteral("gokart");
    case VehicleKind::Car:
        return QStringLiteral("car");
    case VehicleKind::Sidecar:
        return QStringLiteral("sidecar");
    case VehicleKind::None:
        break;
    }
    // None, or any value outside the enum, falls through to "null".
    return QStringLiteral("null");
}

QString VehicleType::StatusName() const
{
    switch (kind) {
    case VehicleKind::Motorcycle:
        return Tr("Motorcycle");
    case VehicleKind::Kart:
        return Tr("Kart");
    case VehicleKind::Car:
        return Tr("Car");
    case VehicleKind::Sidecar:
        return Tr("Sidecar");
    case VehicleKind::None:
        break;
    }
    // None, or any value outside the enum, gives an empty name.
    return {};
}

VehicleType VehicleType::FromCodeText(const QString& code)
{
    const QString c = code.trimmed().toLower();
    if (c == QLatin1String("car"))
        return {VehicleKind::Car};
    if (c == QLatin1String("gokart"))
        return {VehicleKind::Kart};
    if (c == QLatin1String("sidecar"))
        return {VehicleKind::Sidecar};
    // "mc", "null" and unknown text all read as Motorcycle, so FromCodeText(CodeText()) turns None
    // into Motorcycle.
    return {VehicleKind::Motorcycle};
}

QStringList VehicleType::TireButtons() const
{
    switch (kind) {
    case VehicleKind::Sidecar:
        return {Tr("Front"), Tr("Rear"), Tr("Side")};
    case VehicleKind::Kart:
    case VehicleKind::Car:
        return {QStringLiteral("FL"), QStringLiteral("FR"), QStringLiteral("RL"), QStringLiteral("RR")};
    // Motorcycle, None and any other kind get the two bike buttons.
    default:
        return {Tr("Front"), Tr("Rear")};
    }
}

} // namespace pw
