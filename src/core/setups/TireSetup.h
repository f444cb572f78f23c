// The tires on the vehicle: one column per wheel, in the four-wheel grid of karts and cars or the
// two-wheel grid of motorcycles (sidecars add the side wheel). Mileage is stored in kilometres and
// circumference in millimetres, shown in miles and inches with the distance unit "miles". After a tire
// part setup is loaded, mileage and circumference are reconciled with the tire list.
#pragma once

#include "core/setups/SetupCategory.h"
#include "core/setups/SetupValueGrid.h"

#include <optional>

namespace pw {

class IPrompter;

// The fields of the tire list the tire setup reads or writes.
enum class TireDataField {
    Mileage,              // km
    Set,                  // the tire set a tire belongs to
    CurrentCircumference, // "Circ. curr", mm
};

// The tire list as the tire setup sees it: one field of the tire with a given ID. Without a tire list
// every lookup answers "no tire".
class ITireData {
public:
    virtual ~ITireData() = default;
    // The field of the tire with that ID (trimmed), or no value when no tire has the ID.
    virtual std::optional<QString> GetTireData(const QString& id, TireDataField field) const = 0;
    // Whether a tire with that ID took the value.
    virtual bool SetTireData(const QString& id, TireDataField field, const QString& value) = 0;
};

class TireSetup final : public SetupCategory {
    Q_OBJECT
public:
    // Rows of the four-wheel grid; the two-wheel grid has the same rows without the circumference.
    enum FourWheelRow {
        kId = 0,
        kPressureCold,
        kCompound,
        kBrand,
        kDimensions,
        kMileage,
        kCircumference,
        kRotation,
        kWheel
    };
    enum TwoWheelRow {
        kBikeId = 0,
        kBikePressureCold,
        kBikeCompound,
        kBikeBrand,
        kBikeDimensions,
        kBikeMileage,
        kBikeRotation,
        kBikeWheel
    };

    explicit TireSetup(QObject* parent = nullptr);

    // Columns "Front left", "Front right", "Rear left", "Rear right".
    SetupValueGrid& FourWheels() { return mFour; }
    const SetupValueGrid& FourWheels() const { return mFour; }
    // Columns "Front", "Rear", "Side".
    SetupValueGrid& TwoWheels() { return mTwo; }
    const SetupValueGrid& TwoWheels() const { return mTwo; }
    // The grid the vehicle uses, and how many of its columns.
    static bool UsesFourWheelGrid(const VehicleType& vehicle) { return vehicle.CarTirePages(); }
    static int WheelCount(const VehicleType& vehicle);
    SetupValueGrid& GridOf(const VehicleType& vehicle) { return UsesFourWheelGrid(vehicle) ? mFour : mTwo; }
    const SetupValueGrid& GridOf(const VehicleType& vehicle) const
    {
        return UsesFourWheelGrid(vehicle) ? mFour : mTwo;
    }

    // Whether the user may type into the row: the four-wheel grid's mileage and circumference come
    // from the tire list only.
    static bool IsEditableRow(bool fourWheels, int row);
    // A user's edit of a cell in the shown unit. In the two-wheel grid cold pressure and mileage must
    // be numbers: raises PwError "Bad format, it must be a floating point value!" and keeps the value.
    // Returns whether the stored value changed (the caller marks the category changed).
    bool EditCell(bool fourWheels, int row, int column, const QString& shown, bool miles);

    // The IDs of the mounted tires of the vehicle's wheels, in column order (empty IDs left out).
    QStringList MountedTireIds(const VehicleType& vehicle) const;

    // The tire list to reconcile with (may be null: nothing to reconcile).
    void SetTireList(ITireData* tires) { mTires = tires; }
    ITireData* TireList() const { return mTires; }
    // Compares the mileage (and for karts and cars the current circumference) of every mounted tire
    // with the tire list, in the shown unit; when any differs asks whether to take the list's values
    // and on OK takes them as the list stores them and marks the category changed. Returns whether
    // values were taken.
    bool HandleLoadedTireSetup(const VehicleType& vehicle, bool miles, IPrompter& prompter);

    void AfterPartSetupLoaded(const SetupReadContext& context) override;
    // The saved part setup's name becomes the tire set of every mounted tire.
    void AfterPartSetupSaved(const QString& name, const SetupWriteContext& context) override;

Q_SIGNALS:
    // A cold pressure changed by an edit: the session's tire temperature figures follow it.
    void ColdPressureChanged();

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    void ReadFlatLayout(TTxtParser& reader);

    SetupValueGrid mFour;
    SetupValueGrid mTwo;
    ITireData* mTires = nullptr;
};

} // namespace pw
