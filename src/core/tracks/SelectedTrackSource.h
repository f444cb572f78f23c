// The selected track of the tracks database as the timing figures see it: its stored length (metres)
// and fuel per lap (litres), empty when no track is selected.
#pragma once

#include "core/timing/TimingLinks.h"

namespace pw {

class TracksDatabase;

class SelectedTrackSource final : public ITrackSource {
public:
    explicit SelectedTrackSource(const TracksDatabase& db) : mDb(db) {}
    QString TrackLengthText() const override;
    QString DryFuelPerLapText() const override;
    QString WetFuelPerLapText() const override;

private:
    QString SelectedValue(const QString& key) const;
    const TracksDatabase& mDb;
};

} // namespace pw
