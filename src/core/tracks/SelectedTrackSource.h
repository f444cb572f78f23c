// The one place that knows which track is selected: the tracks page, the session's track box and the
// timing figures all watch it, and every change of the selection goes through it. For the timing
// figures it is the selected track's stored length (metres) and fuel per lap (litres).
#pragma once

#include "core/timing/TimingLinks.h"

#include <QObject>
#include <functional>

namespace pw {

class TracksDatabase;

class SelectedTrackSource final : public QObject, public ITrackSource {
    Q_OBJECT
public:
    explicit SelectedTrackSource(TracksDatabase& db, QObject* parent = nullptr);

    const TracksDatabase& Database() const { return mDb; }
    QStringList Names() const;
    // Empty when no track is selected.
    QString Name() const;

    // The page that edits the selected track settles its unsaved edits here before another track is
    // chosen elsewhere; false keeps the selection.
    void SetLeaveCheck(std::function<bool()> check) { mLeaveCheck = std::move(check); }
    // Selects the named track for another page (the session): the leave check runs first. False when
    // it was refused or the name is not listed; the selection then stays.
    bool Choose(const QString& name);
    // Selects by position for the tracks page, which has settled its own edits; -1 selects none.
    void Select(int index);
    // The tracks page changed the list (read, add, rename, delete, copy, import).
    void NotifyListChanged();

    // ITrackSource
    QString TrackLengthText() const override;
    QString DryFuelPerLapText() const override;
    QString WetFuelPerLapText() const override;

Q_SIGNALS:
    // Every change of the selected track, renaming it included; empty when none is selected.
    void SelectionChanged(const QString& name);
    // The names or their order changed.
    void ListChanged();

private:
    QString SelectedValue(const QString& key) const;
    void TellSelection();

    TracksDatabase& mDb;
    std::function<bool()> mLeaveCheck;
    QString mTold; // the selection last told, so that a change is told once
};

} // namespace pw
