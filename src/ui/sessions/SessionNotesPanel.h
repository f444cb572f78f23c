// The session notes beside the timing slots of the "Active session" page: the conditions of the session
// (event, track, weather, fuel) and the pages "General", "Tires", "Vehicle" and "Pit Stops". Every field
// is bound to its key of the session file; the panel loads from and stores into a session document.
#pragma once

#include "core/foundation/Units.h"
#include "core/timing/PitStopPlan.h"
#include "ui/sessions/NotesWidgets.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QTabWidget;

namespace pw {

class NotesGeneralPage;
class NotesTiresPage;
class NotesVehiclePage;
class PitStopPage;
class FieldBindings;
class SessionDocument;

class SessionNotesPanel : public QWidget {
    Q_OBJECT
public:
    SessionNotesPanel(IPrompter& prompter, QSettings* registry, const QString& dataFolder,
                      QWidget* parent = nullptr);

    // Shows the document's fields, notes, linked files and pit stops; not an edit.
    void LoadFromDocument(const SessionDocument& doc);
    // Field texts as typed (display units), notes with CR LF line ends, the pit-stop list.
    void StoreToDocument(SessionDocument& doc) const;

    // "mc", "sidecar", "gokart" or "car": the tire form and the remaining stroke group.
    void SetVehicleType(const QString& code);
    QString VehicleCode() const { return mVehicleType; }
    // Captions only: files hold metric values and the document converts them.
    void SetUnits(const Units& units);

    // The tracks of the tracks database; `selected` is chosen when listed, otherwise none is.
    void SetTrackNames(const QStringList& names, const QString& selected);
    void SelectTrack(const QString& name);
    QString Track() const;
    QComboBox* TrackBox() const { return mTrack; }

    // Any bound field by its file key; setting is a program change (no Edited()).
    QString FieldText(const QString& key) const;
    void SetFieldText(const QString& key, const QString& text);

    // "Clear notes": asks "Clear all session notes?" and clears on Yes. Returns whether it cleared.
    bool AskClearNotes();
    // Empties every notes field and the pit-stop list, then loads both notes templates.
    void ClearNotes();

    // Start folders of the link dialogs ("initial_dir_data_logging", "initial_dir_onboard_video").
    void SetLinkStartFolders(const QString& dataLogging, const QString& onboardVideo);
    // Slot 1's current lap, for the pit-stop recalculation.
    void SetCurrentLapSource(std::function<int()> currentLap);

    QTabWidget* Pages() const { return mPages; }
    NotesGeneralPage* GeneralPage() const { return mGeneral; }
    NotesTiresPage* TiresPage() const { return mTires; }
    NotesVehiclePage* VehiclePage() const { return mVehicle; }
    PitStopPage* PitStops() const { return mPitStops; }

Q_SIGNALS:
    void Edited();
    void TrackChosen(const QString& name);
    // The settings key of the start folder and its new folder.
    void LinkStartFolderChanged(const QString& settingKey, const QString& folder);

private:
    QWidget* BuildConditions(QSettings* registry);

    NotesServices mServices;
    FieldBindings* mBindings;
    PitStopPlan mPitStopPlan;
    QString mVehicleType = QStringLiteral("mc");
    QComboBox* mTrack = nullptr;
    QList<QLabel*> mTemperatureUnits;
    QLabel* mPressureUnit = nullptr;
    QLabel* mFuelUnit = nullptr;
    QTabWidget* mPages;
    NotesGeneralPage* mGeneral;
    NotesTiresPage* mTires;
    NotesVehiclePage* mVehicle;
    PitStopPage* mPitStops;
};

} // namespace pw
