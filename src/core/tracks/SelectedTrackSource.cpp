/*
 * Wraps the selected track of a TracksDatabase and announces changes of it. mTold is the last name
 * announced, so SelectionChanged fires only when the selected name really changes, whichever call
 * caused it. Choose asks the leave check before switching; Select switches without it;
 * NotifyListChanged announces a new list, then any selection change it caused.
 */
#include "core/tracks/SelectedTrackSource.h"

#include "core/tracks/TracksDatabase.h"

namespace pw {

SelectedTrackSource::SelectedTrackSource(TracksDatabase& db, QObject* parent)
    : QObject(parent), mDb(db), mTold(db.SelectedName())
{
}

QStringList SelectedTrackSource::Names() const
{
    return mDb.Names();
}

QString SelectedTrackSource::Name() const
{
    return mDb.SelectedName();
}

// An unknown name gives false and the already selected one gives true, both without asking the
// leave check; a refusal from the check keeps the old track.
bool SelectedTrackSource::Choose(const QString& name)
{
    const int index = mDb.IndexOf(name);
    if (index < 0)
        return false;
    if (index == mDb.Selected())
        return true;
    if (mLeaveCheck && !mLeaveCheck())
        return false;
    mDb.Select(index);
    TellSelection();
    return true;
}

void SelectedTrackSource::Select(int index)
{
    mDb.Select(index);
    TellSelection();
}

void SelectedTrackSource::NotifyListChanged()
{
    Q_EMIT ListChanged();
    TellSelection();
}

void SelectedTrackSource::TellSelection()
{
    const QString name = mDb.SelectedName();
    if (name == mTold)
        return;
    mTold = name;
    Q_EMIT SelectionChanged(name);
}

QString SelectedTrackSource::SelectedValue(const QString& key) const
{
    const int i = mDb.Selected();
    // With no valid selection, every value reads as empty.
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
