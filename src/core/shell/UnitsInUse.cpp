/*
 * Holds the window's units as one Units value and pushes each change of them to an IUnitPages in a
 * fixed order. The Options dialog maps list indices to units through UnitListIndex and
 * ChooseUnitListEntry, which cast between indices and the unit enumerations, so the word arrays
 * must keep the enumerations' order. UnitsInUse records the unsaved marks before each change and
 * afterwards clears those the change itself raised. It passes whole Units values, so each page
 * reads the unit it needs from them.
 */
#include "core/shell/UnitsInUse.h"

#include "core/foundation/Translate.h"

#include <array>

namespace pw {

namespace {

// The list entries in their order, as stored; captions are their translations. The order is the order
// of the unit enumerations.
constexpr std::array<const char*, 3> kPressureWords = {PW_TR_NOOP("mbar"), PW_TR_NOOP("mm Hg"),
                                                       PW_TR_NOOP("in Hg")};
constexpr std::array<const char*, 2> kTemperatureWords = {PW_TR_NOOP("Celsius"), PW_TR_NOOP("Fahrenheit")};
constexpr std::array<const char*, 3> kSystemWords = {PW_TR_NOOP("Metric"), PW_TR_NOOP("US Standard"),
                                                     PW_TR_NOOP("Imperial Standard")};
constexpr std::array<const char*, 2> kAirDensityWords = {PW_TR_NOOP("RAD"), PW_TR_NOOP("AD")};

// The untranslated entries in list order; their positions are the enumeration values.
template <size_t N> QStringList Words(const std::array<const char*, N>& words)
{
    QStringList list;
    for (const char* w : words)
        list << QString::fromLatin1(w);
    return list;
}

// Same order as Words, so a caption's index is the index of its unit.
template <size_t N> QStringList Captions(const std::array<const char*, N>& words)
{
    QStringList list;
    for (const char* w : words)
        list << Tr(w);
    return list;
}

} // namespace

QStringList UnitListWords(UnitList list)
{
    switch (list) {
    case UnitList::Pressure:
        return Words(kPressureWords);
    case UnitList::Temperature:
        return Words(kTemperatureWords);
    case UnitList::System:
        return Words(kSystemWords);
    case UnitList::AirDensity:
        break;
    }
    return Words(kAirDensityWords);
}

QStringList UnitListCaptions(UnitList list)
{
    switch (list) {
    case UnitList::Pressure:
        return Captions(kPressureWords);
    case UnitList::Temperature:
        return Captions(kTemperatureWords);
    case UnitList::System:
        return Captions(kSystemWords);
    case UnitList::AirDensity:
        break;
    }
    return Captions(kAirDensityWords);
}

int UnitListIndex(const Units& units, UnitList list)
{
    switch (list) {
    case UnitList::Pressure:
        return static_cast<int>(units.Pressure());
    case UnitList::Temperature:
        return static_cast<int>(units.Temperature());
    case UnitList::System:
        // System also relies on kSystemWords having the order of UnitSystem; there is no word
        // lookup and no fallback here.
        return static_cast<int>(units.System());
    case UnitList::AirDensity:
        break;
    }
    // AirDensity is 0 for RAD and 1 for AD, the order of kAirDensityWords.
    return units.UsesAirDensity() ? 1 : 0;
}

Units ChooseUnitListEntry(const Units& units, UnitList list, int index)
{
    const int count = static_cast<int>(UnitListWords(list).size());
    // An index outside the list falls back to entry 0: mbar, Celsius, Metric or RAD.
    const int i = index >= 0 && index < count ? index : 0;
    switch (list) {
    case UnitList::Pressure:
        // Each branch returns a changed copy; `units` is a const reference and stays as it is.
        return units.WithPressure(static_cast<PressureUnit>(i));
    case UnitList::Temperature:
        return units.WithTemperature(static_cast<TemperatureUnit>(i));
    case UnitList::System:
        return units.WithSystem(static_cast<UnitSystem>(i));
    case UnitList::AirDensity:
        break;
    }
    // True only for the last entry, AD.
    return units.WithAirDensity(i == count - 1);
}

UnitSwitch CompareUnits(const Units& before, const Units& after)
{
    UnitSwitch s;
    s.pressure = before.Pressure() != after.Pressure();
    s.temperature = before.Temperature() != after.Temperature();
    s.system = before.System() != after.System();
    s.airDensity = before.UsesAirDensity() != after.UsesAirDensity();
    // Both whole values are kept, so DistanceChanged and VolumeChanged compare the units those
    // values give.
    s.from = before;
    s.to = after;
    return s;
}

// Without pages, every call goes to the defaults of mNoPages, which do nothing and report no
// unsaved store.
UnitsInUse::UnitsInUse(IUnitPages* pages) : mPages(pages ? pages : &mNoPages) {}

void UnitsInUse::RestoreSaved(const UnsavedStores& before)
{
    // Only stores that were saved in the snapshot are cleared; a store that was already unsaved
    // keeps its mark.
    mPages->ClearUnsaved({!before.tracks, !before.setup, !before.session});
}

void UnitsInUse::Load(const Units& stored)
{
    mState = stored;
    const UnsavedStores before = mPages->Unsaved();
    mPages->SetWeatherUnits(mState);
    mPages->SetAirDensityKind(mState.UsesAirDensity());
    // Values come from the files in metric units.
    const Units metric = mState.WithSystem(UnitSystem::Metric);
    ChangeVolumeUnit(metric);
    ChangeDistanceUnit(metric);
    RestoreSaved(before);
}

UnitSwitch UnitsInUse::Apply(const Units& chosen)
{
    // Compared against the state before any change, so the result describes the whole
    // confirmation.
    const UnitSwitch change = CompareUnits(mState, chosen);
    const UnsavedStores before = mPages->Unsaved();

    if (change.pressure || change.temperature) {
        mState = mState.WithPressure(chosen.Pressure()).WithTemperature(chosen.Temperature());
        mPages->SetWeatherUnits(mState);
    }
    if (change.system) {
        // `old` keeps the units from before the system switch, so the conversions run from them to
        // the new units in mState.
        const Units old = mState;
        mState = mState.WithSystem(chosen.System());
        if (mState.Distance() != old.Distance())
            ChangeDistanceUnit(old);
        if (mState.Volume() != old.Volume())
            ChangeVolumeUnit(old);
    }
    // The new air density already uses the new weather units, so one computation is enough.
    mState = mState.WithAirDensity(chosen.UsesAirDensity());
    mPages->SetAirDensityKind(mState.UsesAirDensity());
    // The air density kind is set and recomputed on every Apply, even when nothing changed.
    mPages->RecomputeAirDensity();

    RestoreSaved(before);
    return change;
}

void UnitsInUse::ChangeDistanceUnit(const Units& old)
{
    const UnsavedStores before = mPages->Unsaved();
    mPages->SetDistanceUnit(mState);
    // Captions are set in every case; the conversion and the redraw run only when the distance
    // unit differs.
    if (mState.Distance() != old.Distance()) {
        mPages->ConvertLengths(old, mState);
        mPages->RedrawDistances();
    }
    RestoreSaved(before);
}

void UnitsInUse::ChangeVolumeUnit(const Units& old)
{
    const UnsavedStores before = mPages->Unsaved();
    mPages->SetVolumeUnit(mState);
    if (mState.Volume() != old.Volume())
        mPages->ConvertVolumes(old, mState);
    // Fuel figures are recomputed even when the volume unit is the same, so the start-up pass from
    // Load also produces them.
    mPages->RecomputeFuelFigures();
    RestoreSaved(before);
}

} // namespace pw
