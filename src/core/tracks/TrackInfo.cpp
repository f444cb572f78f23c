/*
 * Holds one track record as a key-to-text map with a fixed, ordered key list, and tells which keys
 * store metric lengths or litres. Through that quantity, stored values are converted to shown text
 * and back for the current units. Keys with no quantity pass through unchanged. The unit captions
 * are chosen only by the distance unit.
 */
#include "core/tracks/TrackInfo.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

using namespace Qt::StringLiterals;

namespace pw {

// Reading and writing the tracks file both walk this list, so a key that is not here is neither
// read nor written, and the written order follows this one.
const QStringList& TTrackInfo::Keys()
{
    // Built once on first use and returned by reference, so callers never copy the list.
    static const QStringList keys{u"length"_s,
                                  u"width"_s,
                                  u"main_straight_length"_s,
                                  u"left_turns"_s,
                                  u"right_turns"_s,
                                  u"surface"_s,
                                  u"fuel_consumption_dry_track"_s,
                                  u"fuel_consumption_wet_track"_s,
                                  u"altitude"_s,
                                  u"country"_s,
                                  u"city"_s,
                                  u"organisation"_s,
                                  u"adress"_s,
                                  u"phone"_s,
                                  u"telefax"_s,
                                  u"accounts"_s,
                                  u"contact1"_s,
                                  u"contact1_email"_s,
                                  u"contact2"_s,
                                  u"contact2_email"_s,
                                  u"homepage"_s,
                                  u"picture"_s,
                                  u"movie"_s};
    return keys;
}

bool TTrackInfo::IsLengthKey(const QString& key)
{
    // These four keys hold metres. QuantityOf, TrackUnitCaption and the exponent clean-up on
    // reading all depend on this set.
    return key == QLatin1String("length") || key == QLatin1String("width") ||
           key == QLatin1String("main_straight_length") || key == QLatin1String("altitude");
}

bool TTrackInfo::IsFuelKey(const QString& key)
{
    return key == QLatin1String("fuel_consumption_dry_track") ||
           key == QLatin1String("fuel_consumption_wet_track");
}

void TTrackInfo::SetValue(const QString& key, const QString& value)
{
    // A blank value removes the key instead of storing "", so Value returns empty either way and
    // the defaulted operator== does not see a difference between a missing key and a blank one.
    const QString v = value.trimmed();
    if (v.isEmpty())
        mValues.remove(key);
    else
        mValues.insert(key, v);
}

std::optional<Quantity> TTrackInfo::QuantityOf(const QString& key)
{
    // "length" is tested before IsLengthKey, which also accepts it; only the track length maps to
    // TrackLength, and width, main straight and altitude map to ShortLength.
    if (key == QLatin1String("length"))
        return Quantity::TrackLength;
    if (IsLengthKey(key))
        return Quantity::ShortLength;
    if (IsFuelKey(key))
        return Quantity::Volume;
    return std::nullopt;
}

QString TrackShownValue(const QString& key, const QString& stored, const Units& units)
{
    const auto q = TTrackInfo::QuantityOf(key);
    // Keys with no quantity, such as country or phone, are shown exactly as stored.
    return q ? units.Shown(*q, stored) : stored;
}

QString TrackStoredValue(const QString& key, const QString& shown, const Units& units)
{
    const auto q = TTrackInfo::QuantityOf(key);
    // The reverse of TrackShownValue; text fields come back unchanged.
    return q ? units.Stored(*q, shown) : shown;
}

QString TrackUnitCaption(const QString& key, const Units& units)
{
    // With miles, the track length is captioned in miles and the three shorter lengths in feet;
    // the fuel keys and all other keys get an empty caption.
    const bool miles = units.Distance() == DistanceUnit::Miles;
    if (key == QLatin1String("length"))
        return miles ? Tr("Length [miles]") : Tr("Length [m]");
    if (key == QLatin1String("main_straight_length"))
        return miles ? Tr("Main straight [ft]") : Tr("Main straight [m]");
    if (key == QLatin1String("altitude"))
        return miles ? Tr("Altitude [ft]") : Tr("Altitude [m]");
    if (key == QLatin1String("width"))
        return miles ? Tr("Width [ft]") : Tr("Width [m]");
    return {};
}

} // namespace pw
