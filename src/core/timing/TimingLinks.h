// What the four-driver timing controller tells or asks the parts of the program around it: the time
// displays, the pit board, the track, the fuel estimate, the session document and the end-of-session
// offers. Each has a "no value" default, so the controller works before those parts exist.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace pw {

// The large time display of one slot.
class ITimeDisplayLink {
public:
    virtual ~ITimeDisplayLink() = default;
    virtual void ShowForSession(int slot, const QString& caption) {}
    virtual void Reset(int slot) {}
    // A timing event was recorded: freeze the just-ended time beside its difference to the previous lap.
    virtual void FreezeAndReset(int slot) {}
    // The last event was undone: show the times as they were before it.
    virtual void StepBack(int slot) {}
    virtual void StopAndHide(int slot) {}
    // Pit mode: the display shows the running pit time until pit out.
    virtual void PitIn(int slot) {}
    virtual void PitOut(int slot) {}
    virtual void SetNumOfSplits(int splits) {}
    // "Laps remaining" label of slot 1; nullopt hides it.
    virtual void SetLapsRemaining(int slot, std::optional<qint64> laps) {}
};

// The pit board with the gaps between the running drivers.
class IPitBoardLink {
public:
    virtual ~IPitBoardLink() = default;
    virtual bool IsVisible() const { return false; }
    virtual bool EverPlaced() const { return true; }
    virtual void PlaceAtTopCentre() {}
    virtual void ResetAll() {}
    virtual void ShowBoard() {}
    // Names of the running slots for the row and column headings (empty text = slot not running).
    virtual void SetDriverName(int slot, const QString& name) {}
    virtual void TimingEvent(int slot, quint32 tick) {}
    virtual void StepBack(int slot, quint32 tick) {}
};

// The selected track of the tracks database.
class ITrackSource {
public:
    virtual ~ITrackSource() = default;
    // Length in metres as stored (text); empty or non-numeric means unknown.
    virtual QString TrackLengthText() const { return {}; }
    virtual QString DryFuelPerLapText() const { return {}; }
    virtual QString WetFuelPerLapText() const { return {}; }
};

// The fuel calculator and the session's fuel amount.
class IFuelSource {
public:
    virtual ~IFuelSource() = default;
    virtual QString SessionFuelAmountText() const { return {}; }
    virtual QString ApproxConsumptionPerLapText() const { return {}; }
    virtual QString RequiredAfterRaceText() const { return {}; }
    virtual void ClearNumberOfLaps() {}
};

// The session document and the offers made when live timing ends.
class ISessionLink {
public:
    virtual ~ISessionLink() = default;
    virtual void MarkSessionChanged() {}
    virtual bool IsSessionDirty() const { return false; }
    // Saves the session; false when the save did not happen (cancelled or failed).
    virtual bool SaveSession() { return true; }
    virtual void ClearPartStatusUpdateStamp() {}
    virtual void OfferPartStatusUpdate() {}
    virtual void OfferTireHistoryUpdate() {}
    virtual void OpenLapTimeEntry(int slot, bool edit) {}
};

} // namespace pw
