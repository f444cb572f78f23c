#include "core/tracks/SelectedTrackSource.h"

#include "core/tracks/TracksDatabase.h"

namespace pw {

QString SelectedTrackSource::SelectedValue(const QString& key) const
{
    const int i = mDb.Selected();
    return i >= 0 && i < mDb.Count() ? mDb.Record(i).Value(key) : QString();
}

QString SelectedTrackSource::TrackLengthText() const
{
    return SelectedValue(QStringLiteral("length"));
}

QString SelectedTrackSource::DryFuelPerLapText() const
{
    return SelectedValue(QStringLiteral("fuel_consumption_dry_track"));
}

QString SelectedTrackSource::WetFuelPerLapText() const
{
    return SelectedValue(QStringLiteral("fuel_consumption_wet_track"));
}

} // namespace pw
