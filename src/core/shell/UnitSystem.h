// The unit system: the stored unit words, the distance, speed and volume units a system implies, the
// unit lists of the Options dialog, how stored metric values are shown, and the order in which a change
// of units reaches the pages. Files always hold metric values; only what is shown follows these units.
#pragma once

#include "core/calculators/CalcUnits.h"

#include <QString>
#include <QStringList>

namespace pw {

struct Settings;

// The system words beside the unit words of CalcUnits.h; stored and compared untranslated.
namespace unitword {
inline QString UsStandard()
{
    return QStringLiteral("US Standard");
}
inline QString ImperialStandard()
{
    return QStringLiteral("Imperial Standard");
}
} // namespace unitword

struct BasicUnits {
    QString distance; // "metres" or "miles"
    QString speed;    // "km/h" or "mph"
    QString volume;   // "litres", "gallons (US)", "gallons (Imperial)"
};
// "US Standard" and "Imperial Standard" give miles, mph and their gallons; any other word is metric.
BasicUnits SetBasicUnits(const QString& system);

// The units of the main window as stored words. Only known words are held, so every page can compare
// them exactly.
struct UnitState {
    QString system = unitword::Metric();
    QString distance = unitword::Metres();
    QString speed = unitword::Kmh();
    QString volume = unitword::Litres();
    QString temperature = unitword::Celsius();
    QString pressure = unitword::Mbar();
    bool useAD = false; // air density in kg/m³ instead of the relative air density in %

    // Unknown or empty words fall back the way the calculators read them: Celsius, millibar, metric.
    static UnitState FromWords(const QString& system, const QString& temperature, const QString& pressure,
                               bool useAD);
    static UnitState FromSettings(const Settings& settings);
    void StoreIn(Settings& settings) const;

    friend bool operator==(const UnitState&, const UnitState&) = default;
};

// "C" or "F", the caption after temperatures.
QString TemperatureCaption(const QString& temperatureWord);

// The unit lists of the Options dialog. Entries are shown through the catalogue; the dialog keeps the
// index and the stored word is taken from it, never from the shown text.
enum class UnitList { Pressure, Temperature, System, AirDensity };
QStringList UnitListWords(UnitList list); // as stored; AirDensity: "RAD", "AD"
QStringList UnitListCaptions(UnitList list);
int UnitListIndex(const UnitState& units, UnitList list);
// Takes the entry `index` of the list into `units`; a system change also sets its basic units.
void ChooseUnitListEntry(UnitState& units, UnitList list, int index);

// What a stored metric value is, for showing it.
enum class Quantity {
    TrackLength, // metres, shown in miles
    ShortLength, // metres of a track's straight, width and altitude, shown in feet
    Millimetres, // circumferences, strokes and sags, shown in inches
    Kilometres,  // mileages, shown in miles
    Speed,       // km/h, shown in mph
    Volume,      // litres, shown in either gallon
    Temperature, // °C, shown in °F
    Pressure,    // mbar (hPa), shown in mm Hg or in Hg
};
// A stored value as shown in `units`, with the fixed display pattern of its conversion; shown as stored
// where the unit is metric, and a text that is no number stays as it is.
QString ShowStored(Quantity quantity, const QString& stored, const UnitState& units);

// The conversion codes of ConvertLengthText for a length quantity, towards miles or back to metres.
int LengthConversionCode(Quantity quantity, bool toMiles);
// The ConvertVolumeText code from one volume unit to another; 0 for equal units.
int VolumeConversionCode(const QString& from, const QString& to);
// A shown value after its unit changed; the fixed pattern of the code, a text that is no number stays.
// Converting the shown, rounded value back and forth can move it: pages that store what they show keep
// the value they read for a field that nobody edited.
QString ConvertShownLength(Quantity quantity, const QString& shown, const QString& fromDistance,
                           const QString& toDistance);
QString ConvertShownVolume(const QString& shown, const QString& from, const QString& to);

// What confirming a set of units changed.
struct UnitSwitch {
    bool pressure = false;
    bool temperature = false;
    bool system = false;
    bool airDensity = false; // RAD <-> AD
    QString distanceFrom, distanceTo;
    QString volumeFrom, volumeTo;

    bool DistanceChanged() const { return distanceFrom != distanceTo; }
    bool VolumeChanged() const { return volumeFrom != volumeTo; }
    // Pressure, temperature and system are saved at once; RAD or AD waits for the next settings write.
    bool CountsAsChanged() const { return pressure || temperature || system; }
};
UnitSwitch CompareUnits(const UnitState& before, const UnitState& after);

// The stores whose shown values a unit change converts.
struct UnsavedStores {
    bool tracks = false;
    bool setup = false;
    bool session = false;
    friend bool operator==(const UnsavedStores&, const UnsavedStores&) = default;
};

// The pages that show values in units. Every call has a "nothing to do" default, so the unit system
// works before the pages exist and tests fake only what they watch.
class IUnitPages {
public:
    virtual ~IUnitPages() = default;
    virtual UnsavedStores Unsaved() const { return {}; }
    // Clears the unsaved mark of each store set in `stores`.
    virtual void ClearUnsaved(const UnsavedStores& stores) {}
    // Length captions for the unit.
    virtual void SetDistanceUnit(const QString& unit) {}
    // Every shown length from one unit to the other (ConvertShownLength).
    virtual void ConvertLengths(const QString& from, const QString& to) {}
    // The lap grids and figures of the driver slots and the detonations figure, in the current unit.
    virtual void RedrawDistances() {}
    // Volume captions for the unit, and the selected track's fuel figures shown from the store in it.
    virtual void SetVolumeUnit(const QString& unit) {}
    // Every shown volume from one unit to the other (ConvertShownVolume).
    virtual void ConvertVolumes(const QString& from, const QString& to) {}
    // Fuel consumption after the session and the wet-share fuel figure.
    virtual void RecomputeFuelFigures() {}
    virtual void SetWeatherUnits(const QString& temperatureCaption, const QString& pressureUnit) {}
    virtual void SetAirDensityKind(bool useAD) {}
    virtual void RecomputeAirDensity() {}
};

// The main window's units and the order in which a change reaches the pages. A change of units never
// leaves a store marked unsaved that was saved before it; a store that was unsaved stays so.
class UnitSystem {
public:
    explicit UnitSystem(IUnitPages* pages = nullptr);
    UnitSystem(const UnitSystem&) = delete;
    UnitSystem& operator=(const UnitSystem&) = delete;

    const UnitState& State() const { return mState; }

    // Start-up: the stored units, then volumes converted from litres and distances from metres.
    void Load(const UnitState& stored);
    // The units confirmed in the Options dialog: pressure, temperature, system (with the conversions
    // of its distance and volume units), then RAD or AD with a new air density.
    UnitSwitch Apply(const UnitState& chosen);

    // Captions for the current distance unit; shown lengths converted when `oldUnit` differs.
    void ChangeDistanceUnit(const QString& oldUnit);
    // Captions and track fuel for the current volume unit; shown volumes converted when `oldUnit`
    // differs; fuel figures recomputed.
    void ChangeVolumeUnit(const QString& oldUnit);

private:
    void RestoreSaved(const UnsavedStores& before);

    IUnitPages mNoPages;
    IUnitPages* mPages;
    UnitState mState;
};

} // namespace pw
