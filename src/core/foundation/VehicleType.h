// The vehicle types: their stored codes, names, and which parts of the pages each type shows.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

enum class VehicleKind { None = -1, Motorcycle = 0, Kart = 1, Car = 2, Sidecar = 4 };

struct VehicleType {
    VehicleKind kind = VehicleKind::None;
    int Code() const { return static_cast<int>(kind); }
    QString CodeText() const;   // "mc", "gokart", "car", "sidecar"; "null" before the first choice
    QString StatusName() const; // "Motorcycle", "Kart", "Car", "Sidecar" (translated)

    // "car", "gokart" and "sidecar" (any case) select those; anything else the motorcycle.
    static VehicleType FromCodeText(const QString& code);

    // What the pages show for this type.
    bool ShowsAerodynamicsAndWeight() const { return kind == VehicleKind::Kart || kind == VehicleKind::Car; }
    bool CarTirePages() const { return ShowsAerodynamicsAndWeight(); }
    bool ShowsSidecarParts() const { return kind == VehicleKind::Sidecar; }
    bool ShowsCarGeneral() const { return ShowsAerodynamicsAndWeight(); }
    bool ShowsWheelTrack() const { return kind == VehicleKind::Car; }
    bool ShowsRemainingStroke() const
    {
        return kind == VehicleKind::Motorcycle || kind == VehicleKind::Sidecar;
    }
    int BikeTireColumns() const { return kind == VehicleKind::Sidecar ? 4 : 3; }
    QStringList TireButtons() const;
};

} // namespace pw
