// The units the window shows values in, the unit lists of the Options dialog, and the order in which a
// change of units reaches the pages. Files always hold metric values; only what is shown follows these
// units, which are one Units value.
#pragma once

#include "core/foundation/Units.h"

#include <QString>
#include <QStringList>

namespace pw {

// The unit lists of the Options dialog. Entries are shown through the catalogue; the dialog keeps the
// index and the units are taken from it, never from the shown text.
enum class UnitList { Pressure, Temperature, System, AirDensity };
QStringList UnitListWords(UnitList list); // as stored; AirDensity: "RAD", "AD"
QStringList UnitListCaptions(UnitList list);
int UnitListIndex(const Units& units, UnitList list);
// The units with entry `index` of the list chosen; a system brings its distance, speed and volume units.
Units ChooseUnitListEntry(const Units& units, UnitList list, int index);

// What confirming a set of units changed.
struct UnitSwitch {
    bool pressure = false;
    bool temperature = false;
    bool system = false;
    bool airDensity = false; // RAD <-> AD
    Units from, to;

    bool DistanceChanged() const { return from.Distance() != to.Distance(); }
    bool VolumeChanged() const { return from.Volume() != to.Volume(); }
    // Pressure, temperature and system are saved at once; RAD or AD waits for the next settings write.
    bool CountsAsChanged() const { return pressure || temperature || system; }
};
UnitSwitch CompareUnits(const Units& before, const Units& after);

// The stores whose shown values a unit change converts.
struct UnsavedStores {
    bool tracks = false;
    bool setup = false;
    bool session = false;
    friend bool operator==(const UnsavedStores&, const UnsavedStores&) = default;
};

// The pages that show values in units. Every call has a "nothing to do" default, so the units work
// before the pages exist and tests fake only what they watch. `units` are the units now in use.
class IUnitPages {
public:
    virtual ~IUnitPages() = default;
    virtual UnsavedStores Unsaved() const { return {}; }
    // Clears the unsaved mark of each store set in `stores`.
    virtual void ClearUnsaved(const UnsavedStores& stores) {}
    // Length captions for the distance unit.
    virtual void SetDistanceUnit(const Units& units) {}
    // Every shown length from one distance unit to the other (ReshowValue).
    virtual void ConvertLengths(const Units& from, const Units& to) {}
    // The lap grids and figures of the driver slots and the detonations figure, in the current unit.
    virtual void RedrawDistances() {}
    // Volume captions for the unit, and the selected track's fuel figures shown from the store in it.
    virtual void SetVolumeUnit(const Units& units) {}
    // Every shown volume from one volume unit to the other (ReshowValue).
    virtual void ConvertVolumes(const Units& from, const Units& to) {}
    // Fuel consumption after the session and the wet-share fuel figure.
    virtual void RecomputeFuelFigures() {}
    // Temperature and pressure captions.
    virtual void SetWeatherUnits(const Units& units) {}
    virtual void SetAirDensityKind(bool useAD) {}
    virtual void RecomputeAirDensity() {}
};

// The main window's units and the order in which a change reaches the pages. A change of units never
// leaves a store marked unsaved that was saved before it; a store that was unsaved stays so.
class UnitsInUse {
public:
    explicit UnitsInUse(IUnitPages* pages = nullptr);
    UnitsInUse(const UnitsInUse&) = delete;
    UnitsInUse& operator=(const UnitsInUse&) = delete;

    const Units& State() const { return mState; }

    // Start-up: the stored units, then volumes converted from litres and distances from metres.
    void Load(const Units& stored);
    // The units confirmed in the Options dialog: pressure, temperature, system (with the conversions
    // of its distance and volume units), then RAD or AD with a new air density.
    UnitSwitch Apply(const Units& chosen);

    // Captions for the current distance unit; shown lengths converted when `old` had another one.
    void ChangeDistanceUnit(const Units& old);
    // Captions and track fuel for the current volume unit; shown volumes converted when `old` had
    // another one; fuel figures recomputed.
    void ChangeVolumeUnit(const Units& old);

private:
    void RestoreSaved(const UnsavedStores& before);

    IUnitPages mNoPages;
    IUnitPages* mPages;
    Units mState;
};

} // namespace pw
