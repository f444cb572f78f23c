// The suspension setup. Its layout follows the vehicle type: motorcycles and sidecars have a fork and
// a rear shock with shim stacks (sidecars add the side wheel), karts front and rear axle geometry, cars
// four corners of wheel angles and dampers plus an optional front monoshock, roll bars and ride
// heights. Only the vehicle's own layout is read and written; files of an earlier, flat layout are
// read when the current layout holds nothing, and are always written in the current layout.
#pragma once

#include "core/setups/SetupCategory.h"
#include "core/setups/SetupFieldList.h"
#include "core/setups/SetupValueGrid.h"

namespace pw {

class SuspensionSetup final : public SetupCategory {
    Q_OBJECT
public:
    enum class Layout { Bike, Kart, Car };
    static Layout LayoutOf(const VehicleType& vehicle);

    // The car's plain fields, in the order of their table.
    enum CarField {
        kFrontMonoshock = 0, // "f_mono_enabled"
        kFrontBrakeBias,
        kCarOther,
        kSymmetricEditing, // "car_susp_symmetric"
        kFrontRollBar,
        kFrontRideHeight,
        kRearRollBar,
        kRearRideHeight,
    };
    enum class CarGrid { WheelAngles, Dampers };
    // Damper column of the front monoshock; the corners follow as in the angle grid, shifted by one.
    static constexpr int kMonoshockColumn = 0;

    explicit SuspensionSetup(QObject* parent = nullptr);

    // Fork, shock and side wheel (motorcycle and sidecar).
    SetupFieldList& Bike() { return mBike; }
    const SetupFieldList& Bike() const { return mBike; }
    SetupFieldList& Kart() { return mKart; }
    const SetupFieldList& Kart() const { return mKart; }
    SetupFieldList& Car() { return mCar; }
    const SetupFieldList& Car() const { return mCar; }
    // Columns FL, FR, RL, RR; rows camber, caster, bump steer, toe-in, toe-out.
    SetupValueGrid& WheelAngles() { return mAngles; }
    const SetupValueGrid& WheelAngles() const { return mAngles; }
    // Columns Front (monoshock), FL, FR, RL, RR; rows spring, preload, bump and rebound slow and fast.
    SetupValueGrid& Dampers() { return mDampers; }
    const SetupValueGrid& Dampers() const { return mDampers; }
    SetupValueGrid& Grid(CarGrid which) { return which == CarGrid::WheelAngles ? mAngles : mDampers; }

    bool FrontMonoshock() const { return mCar.Checked(kFrontMonoshock); }
    bool SymmetricEditing() const { return mCar.Checked(kSymmetricEditing); }
    // With the monoshock the damper grid shows "Front" instead of "FL" and "FR".
    bool DamperColumnShown(int column) const;
    // The corner across the same axle (FL and FR, RL and RR), or -1: the monoshock has none.
    static int MirrorColumn(CarGrid grid, int column);
    // A user's edit of a car grid cell; with symmetric editing the mirror corner takes the same text.
    // Returns whether any cell changed (the caller marks the category changed).
    bool EditCarCell(CarGrid grid, int row, int column, const QString& text);

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    void ReadBike(TTxtParser& reader);
    void ReadKart(TTxtParser& reader);
    void ReadCar(TTxtParser& reader);
    void WriteCar(TTxtParser& writer) const;

    SetupFieldList mBike;
    SetupFieldList mKart;
    SetupFieldList mCar;
    SetupValueGrid mAngles;
    SetupValueGrid mDampers;
};

} // namespace pw
