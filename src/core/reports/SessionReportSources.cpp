/*
 * Looks up a track's length in the database, giving empty text for an empty name.
 */
#include "core/reports/SessionReportSources.h"

#include "core/tracks/TracksDatabase.h"

namespace pw {

QString TracksReportSources::TrackLengthText(const QString& trackName) const
{
    return trackName.isEmpty() ? QString() : mTracks.GetTrackLength(trackName);
}

} // namespace pw
