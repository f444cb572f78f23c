/*
 * Keeps the main window's units as stored words and turns them into what the pages show.
 * UnitState::FromWords maps any three words to known ones and derives distance, speed and volume
 * from the system through SetBasicUnits. The Options dialog reads and writes the same state by
 * list index through the UnitList functions. ShowStored and the ConvertShown functions turn metric
 * texts into the shown units through conversion codes. UnitSystem holds the current UnitState and
 * pushes each change to an IUnitPages in a fixed order: it records the unsaved marks first and
 * afterwards clears those the change itself raised.
 */
#include "core/shell/UnitSystem.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

#include <algorithm>
#include <array>

namespace pw {

namespace {

// The same factor the air density reads pressures with, so a converted reading gives the same density.
constexpr double kMbarPerInHg = 33.864;
constexpr double kMmPerInch = 25.4;

// The list entries in their order, as stored; captions are their translations.
constexpr std::array<const char*, 3> kPressureWords = {PW_TR_NOOP("mbar"), PW_TR_NOOP("mm Hg"),
                                                       PW_TR_NOOP("in Hg")};
constexpr std::array<const char*, 2> kTemperatureWords = {PW_TR_NOOP("Celsius"), PW_TR_NOOP("Fahrenheit")};
constexpr std::array<const char*, 3> kSystemWords = {PW_TR_NOOP("Metric"), PW_TR_NOOP("US Standard"),
                                                     PW_TR_NOOP("Imperial Standard")};
constexpr std::array<const char*, 2> kAirDensityWords = {PW_TR_NOOP("RAD"), PW_TR_NOOP("AD")};

// The untranslated entries, which are the exact words UnitListIndex and ChooseUnitListEntry look
// up and store.
template <size_t N> QStringList Words(const std::array<const char*, N>& words)
{
    QStringList list;
    for (const char* w : words)
        list << QString::fromLatin1(w);
    return list;
}

// Same order as Words, so an index into the captions picks the matching stored word.
template <size_t N> QStringList Captions(const std::array<const char*, N>& words)
{
    QStringList list;
    for (const char* w : words)
        list << Tr(w);
    return list;
}

// Any word other than the two non-metric systems, the empty word included, becomes Metric, so the
// state never holds an unknown system.
QString SystemWord(const QString& word)
{
    if (word == unitword::UsStandard() || word == unitword::ImperialStandard())
        return word;
    return unitword::Metric();
}

// TemperatureWord and PressureWord turn the parsed enumeration back into its word, so FromWords
// keeps only known words even when the input word is unknown.
QString TemperatureWord(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? unitword::Fahrenheit() : unitword::Celsius();
}

// Mbar, and any value outside the listed cases, falls through to the millibar word.
QString PressureWord(PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::MmHg:
        return unitword::MmHg();
    case PressureUnit::InHg:
        return unitword::InHg();
    case PressureUnit::Mbar:
        break;
    }
    return unitword::Mbar();
}

// Speed is not a length here: ShowStored handles it by the speed unit, and ConvertShownLength
// leaves it unchanged.
bool IsLength(Quantity quantity)
{
    return quantity == Quantity::TrackLength || quantity == Quantity::ShortLength ||
           quantity == Quantity::Millimetres || quantity == Quantity::Kilometres;
}

// A number converted by `convert` and shown with `decimals`; other texts unchanged.
template <typename F> QString ConvertNumberText(const QString& text, int decimals, F convert)
{
    // A text that does not parse, such as an empty field, is returned untouched.
    const auto value = TryTextToFloat(text);
    if (!value)
        return text;
    return FormatFixed(convert(*value), decimals);
}

} // namespace

// Only the exact untranslated words match, so a translated caption passed here gives metric units.
BasicUnits SetBasicUnits(const QString& system)
{
    if (system == unitword::UsStandard())
        return {unitword::Miles(), unitword::Mph(), unitword::UsGallons()};
    if (system == unitword::ImperialStandard())
        return {unitword::Miles(), unitword::Mph(), unitword::ImperialGallons()};
    return {unitword::Metres(), unitword::Kmh(), unitword::Litres()};
}

UnitState UnitState::FromWords(const QString& system, const QString& temperature, const QString& pressure,
                               bool useAD)
{
    UnitState units;
    units.system = SystemWord(system);
    // The basic units come from the normalised system word and not from the caller's distance,
    // speed or volume, so they always agree with the system.
    const BasicUnits basic = SetBasicUnits(units.system);
    units.distance = basic.distance;
    units.speed = basic.speed;
    units.volume = basic.volume;
    units.temperature = TemperatureWord(TemperatureUnitFromWord(temperature));
    units.pressure = PressureWord(PressureUnitFromWord(pressure));
    units.useAD = useAD;
    return units;
}

// Settings hold only the four chosen values; distance, speed and volume are derived again on each
// read.
UnitState UnitState::FromSettings(const Settings& settings)
{
    return FromWords(settings.mSystemUnit, settings.mTemperatureUnit, settings.mPressureUnit,
                     settings.mUseAD);
}

// Only the chosen fields are written; the derived units are not stored, because FromSettings
// rebuilds them.
void UnitState::StoreIn(Settings& settings) const
{
    settings.mSystemUnit = system;
    settings.mTemperatureUnit = temperature;
    settings.mPressureUnit = pressure;
    settings.mUseAD = useAD;
}

// Anything not read as Fahrenheit, an unknown word included, gives "C".
QString TemperatureCaption(const QString& temperatureWord)
{
    return TemperatureUnitFromWord(temperatureWord) == TemperatureUnit::Fahrenheit ? QStringLiteral("F")
                                                                                   : QStringLiteral("C");
}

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

int UnitListIndex(const UnitState& units, UnitList list)
{
    switch (list) {
    case UnitList::Pressure:
        // Pressure and Temperature use the enumeration value as the index, which relies on the
        // enumerators having the order of kPressureWords and kTemperatureWords.
        return static_cast<int>(PressureUnitFromWord(units.pressure));
    case UnitList::Temperature:
        return static_cast<int>(TemperatureUnitFromWord(units.temperature));
    case UnitList::System:
        // indexOf gives -1 for a system word that is not in the list; std::max maps that to entry
        // 0, Metric.
        return std::max<int>(0, static_cast<int>(UnitListWords(list).indexOf(units.system)));
    case UnitList::AirDensity:
        break;
    }
    // AirDensity is 0 for RAD and 1 for AD, the order of kAirDensityWords.
    return units.useAD ? 1 : 0;
}

void ChooseUnitListEntry(UnitState& units, UnitList list, int index)
{
    const QStringList words = UnitListWords(list);
    // An index outside the list, such as -1 from an empty selection, picks the first entry: mbar,
    // Celsius, Metric or RAD.
    const QString word = index >= 0 && index < words.size() ? words[index] : words.first();
    switch (list) {
    case UnitList::Pressure:
        units.pressure = word;
        break;
    case UnitList::Temperature:
        units.temperature = word;
        break;
    case UnitList::System: {
        units.system = word;
        const BasicUnits basic = SetBasicUnits(word);
        units.distance = basic.distance;
        units.speed = basic.speed;
        units.volume = basic.volume;
        break;
    }
    case UnitList::AirDensity:
        // Only the last entry, AD, turns the air density on.
        units.useAD = word == words.last();
        break;
    }
}

// Each length quantity maps to a pair of codes, the first towards miles and the second back to
// metric. Speed shares the Kilometres pair, and any other quantity gives 0.
int LengthConversionCode(Quantity quantity, bool toMiles)
{
    switch (quantity) {
    case Quantity::TrackLength:
        return toMiles ? 1 : 2;
    case Quantity::ShortLength:
        return toMiles ? 5 : 6;
    case Quantity::Millimetres:
        return toMiles ? 3 : 4;
    case Quantity::Kilometres:
    case Quantity::Speed:
        return toMiles ? 7 : 8;
    default:
        return 0;
    }
}

// Codes from litres: 1 to US gallons and 2 to Imperial gallons. Codes to litres: 3 from Imperial
// and 4 from US.
int VolumeConversionCode(const QString& from, const QString& to)
{
    const VolumeUnit a = VolumeUnitFromWord(from);
    const VolumeUnit b = VolumeUnitFromWord(to);
    if (a == b)
        return 0;
    if (a == VolumeUnit::Litres)
        return b == VolumeUnit::UsGallons ? 1 : 2;
    if (b == VolumeUnit::Litres)
        return a == VolumeUnit::ImperialGallons ? 3 : 4;
    // Here neither side is litres and the two differ: Imperial to US gives 5, and US to Imperial
    // gives 6.
    return a == VolumeUnit::ImperialGallons ? 5 : 6;
}

// Length quantities convert only when the distance unit is miles; speed converts only when the
// speed unit is not km/h.
QString ShowStored(Quantity quantity, const QString& stored, const UnitState& units)
{
    if (IsLength(quantity)) {
        if (!IsMilesWord(units.distance))
            return stored;
        return ConvertLengthText(LengthConversionCode(quantity, true), stored, false);
    }
    switch (quantity) {
    case Quantity::Speed:
        if (SpeedUnitFromWord(units.speed) == SpeedUnit::Kmh)
            return stored;
        return ConvertLengthText(LengthConversionCode(quantity, true), stored, false);
    case Quantity::Volume:
        // The code from litres to the shown volume unit is 0 when that unit is litres, so the
        // value then stays as stored.
        if (const int code = VolumeConversionCode(unitword::Litres(), units.volume))
            return ConvertVolumeText(code, stored, false);
        return stored;
    case Quantity::Temperature:
        if (TemperatureUnitFromWord(units.temperature) == TemperatureUnit::Celsius)
            return stored;
        // Example: a stored 20 becomes 20 * 9 / 5 + 32, shown as "68.0".
        return ConvertNumberText(stored, 1, [](double c) { return c * 9.0 / 5.0 + 32.0; });
    case Quantity::Pressure:
        switch (PressureUnitFromWord(units.pressure)) {
        case PressureUnit::MmHg:
            // Millibar goes to inches of mercury and then to millimetres: 1013.25 / 33.864 ≈
            // 29.921, times 25.4 ≈ 759.997, shown as "760.0".
            return ConvertNumberText(stored, 1, [](double mbar) { return mbar / kMbarPerInHg * kMmPerInch; });
        case PressureUnit::InHg:
            // Shown with two decimals: 1013.25 gives "29.92".
            return ConvertNumberText(stored, 2, [](double mbar) { return mbar / kMbarPerInHg; });
        case PressureUnit::Mbar:
            break;
        }
        return stored;
    default:
        return stored;
    }
}

QString ConvertShownLength(Quantity quantity, const QString& shown, const QString& fromDistance,
                           const QString& toDistance)
{
    const bool fromMiles = IsMilesWord(fromDistance);
    const bool toMiles = IsMilesWord(toDistance);
    // The text is returned unchanged when both units are miles or neither is, or when the quantity
    // is not a length; otherwise the direction of the code follows the target unit.
    if (fromMiles == toMiles || !IsLength(quantity))
        return shown;
    return ConvertLengthText(LengthConversionCode(quantity, toMiles), shown, false);
}

// VolumeConversionCode gives 0 for equal units, and the text then comes back as shown.
QString ConvertShownVolume(const QString& shown, const QString& from, const QString& to)
{
    const int code = VolumeConversionCode(from, to);
    return code == 0 ? shown : ConvertVolumeText(code, shown, false);
}

UnitSwitch CompareUnits(const UnitState& before, const UnitState& after)
{
    UnitSwitch s;
    s.pressure = before.pressure != after.pressure;
    s.temperature = before.temperature != after.temperature;
    s.system = before.system != after.system;
    s.airDensity = before.useAD != after.useAD;
    // The target distance and volume come from the system word of `after`, not from its own
    // distance and volume fields, so DistanceChanged and VolumeChanged reflect what the new system
    // implies.
    const BasicUnits basic = SetBasicUnits(after.system);
    s.distanceFrom = before.distance;
    s.distanceTo = basic.distance;
    s.volumeFrom = before.volume;
    s.volumeTo = basic.volume;
    return s;
}

// Without pages, every call goes to the defaults of mNoPages, which do nothing and report no
// unsaved store.
UnitSystem::UnitSystem(IUnitPages* pages) : mPages(pages ? pages : &mNoPages) {}

void UnitSystem::RestoreSaved(const UnsavedStores& before)
{
    // Clears the mark of each store that was saved in the snapshot. With tracks unsaved before,
    // only setup and session are cleared, so marks raised by the conversion disappear and the
    // earlier mark on tracks stays.
    mPages->ClearUnsaved({!before.tracks, !before.setup, !before.session});
}

void UnitSystem::Load(const UnitState& stored)
{
    // The stored words are normalised first, so the pages only ever receive known words.
    mState = UnitState::FromWords(stored.system, stored.temperature, stored.pressure, stored.useAD);
    const UnsavedStores before = mPages->Unsaved();
    mPages->SetWeatherUnits(TemperatureCaption(mState.temperature), mState.pressure);
    mPages->SetAirDensityKind(mState.useAD);
    // Page values arrive from the files in litres and metres, so passing those as the old units
    // converts every shown value into the loaded system. With a metric system nothing is
    // converted, but captions and fuel figures are still set.
    ChangeVolumeUnit(unitword::Litres());
    ChangeDistanceUnit(unitword::Metres());
    RestoreSaved(before);
}

UnitSwitch UnitSystem::Apply(const UnitState& chosen)
{
    const UnitState target =
        UnitState::FromWords(chosen.system, chosen.temperature, chosen.pressure, chosen.useAD);
    // The comparison runs against the state before any field changes, so the returned UnitSwitch
    // describes the whole confirmation.
    const UnitSwitch change = CompareUnits(mState, target);
    const UnsavedStores before = mPages->Unsaved();

    // The weather units are set before the air density is recomputed below.
    if (change.pressure || change.temperature) {
        mState.pressure = target.pressure;
        mState.temperature = target.temperature;
        mPages->SetWeatherUnits(TemperatureCaption(mState.temperature), mState.pressure);
    }
    if (change.system) {
        // The old units are kept before the state changes, because ChangeDistanceUnit and
        // ChangeVolumeUnit convert from them to the new units in mState. Speed is updated without
        // any page call.
        const QString oldDistance = mState.distance;
        const QString oldVolume = mState.volume;
        mState.system = target.system;
        const BasicUnits basic = SetBasicUnits(mState.system);
        mState.distance = basic.distance;
        mState.speed = basic.speed;
        mState.volume = basic.volume;
        if (mState.distance != oldDistance)
            ChangeDistanceUnit(oldDistance);
        if (mState.volume != oldVolume)
            ChangeVolumeUnit(oldVolume);
    }
    // The new air density already uses the new weather units, so one computation is enough.
    mState.useAD = target.useAD;
    mPages->SetAirDensityKind(mState.useAD);
    // The air density kind is set and recomputed on every Apply, even when nothing changed.
    mPages->RecomputeAirDensity();

    // This snapshot was taken before every step, including the nested ChangeDistanceUnit and
    // ChangeVolumeUnit calls, which also restore from their own snapshots.
    RestoreSaved(before);
    return change;
}

void UnitSystem::ChangeDistanceUnit(const QString& oldUnit)
{
    const UnsavedStores before = mPages->Unsaved();
    mPages->SetDistanceUnit(mState.distance);
    // Captions are set in every case; the conversion and the redraw of distance figures run only
    // when the unit really changed.
    if (mState.distance != oldUnit) {
        mPages->ConvertLengths(oldUnit, mState.distance);
        mPages->RedrawDistances();
    }
    RestoreSaved(before);
}

void UnitSystem::ChangeVolumeUnit(const QString& oldUnit)
{
    const UnsavedStores before = mPages->Unsaved();
    mPages->SetVolumeUnit(mState.volume);
    if (mState.volume != oldUnit)
        mPages->ConvertVolumes(oldUnit, mState.volume);
    // Fuel figures are recomputed even when the volume unit is the same, so the start-up pass from
    // Load also produces them.
    mPages->RecomputeFuelFigures();
    RestoreSaved(before);
}

} // namespace pw
