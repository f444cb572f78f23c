// The session notes beside the timing slots of the "Active session" page: the conditions of the session
// (event, track, weather, fuel) and the pages "General", "Tires", "Vehicle" and "Pit Stops". Every field
// is bound to its key of the session file. The panel shows the open session, writes every user edit
// into it at once, and shows it again whenever the session says it was loaded.
#pragma once

#include "core/calculators/SessionFuelConsumption.h"
#include "core/foundation/Units.h"
#include "ui/foundation/NotesWidgets.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QTabWidget;

namespace pw {

class AirDensityValueWidget;

class ActiveSession;
class CommandRunner;
class NotesGeneralPage;
class NotesTiresPage;
class NotesVehiclePage;
class PitStopPage;
class FieldBindings;
class SessionDocument;

class SessionNotesPanel : public QWidget {
    Q_OBJECT
public:
    SessionNotesPanel(ActiveSession& session, CommandRunner& commands, QSettings* registry,
                      const QString& dataFolder, QWidget* parent = nullptr);

    ActiveSession& Session() const { return mSession; }

    // Shows the document's fields, notes, linked files and pit stops; not an edit. Pages not shown yet
    // are left out: they show the open session when first shown.
    void LoadFromDocument(const SessionDocument& doc);
    // Field texts as typed (display units), notes with CR LF line ends, the pit-stop list. Pages not
    // shown yet leave the document's fields as they are.
    void StoreToDocument(SessionDocument& doc) const;

    // "mc", "sidecar", "gokart" or "car": the tire form and the remaining stroke group.
    void SetVehicleType(const QString& code);
    QString VehicleCode() const { return mVehicleType; }
    // Captions only: files hold metric values and the document converts them.
    void SetUnits(const Units& units);

    // The track shown in the session's track box; empty when none.
    QString Track() const;
    QComboBox* TrackBox() const { return mTrack; }

    // Any bound field by its file key, as shown.
    QString FieldText(const QString& key);

    // A value the fuel calculator hands over ("Use this"): shown in its field and written into the
    // session as a user edit would be.
    void EnterField(const QString& key, const QString& text);

    // Start folders of the link dialogs ("initial_dir_data_logging", "initial_dir_onboard_video").
    void SetLinkStartFolders(const QString& dataLogging, const QString& onboardVideo);

    QTabWidget* Pages() const { return mPages; }
    NotesGeneralPage* GeneralPage() const { return mGeneral; }
    // The other pages are built when first shown, or at the first call of these.
    NotesTiresPage* TiresPage();
    NotesVehiclePage* VehiclePage();
    PitStopPage* PitStops();
    // The air density of the conditions; its button asks for the jetting calculator.
    AirDensityValueWidget* AirDensity() const { return mAirDensity; }

Q_SIGNALS:
    // A user edit, written into the session already.
    void Edited();
    // The fuel calculator is asked for, on its "After session" page or else its first.
    void FuelCalculatorRequested(bool afterSession);
    // The settings key of the start folder and its new folder.
    void LinkStartFolderChanged(const QString& settingKey, const QString& folder);

private:
    QWidget* BuildConditions(QSettings* registry);
    void BuildPage(QWidget* host);
    // A page built late shows the session as it is now.
    void ShowOnNewPage(const std::function<void()>& build);
    void ShowSession();
    void ShowTrackNames();
    void SelectTrack(const QString& name);
    void WriteIntoSession();
    // The consumption after the session; the message about pit stops outlasting the session only
    // answers what the user typed.
    void ShowFuelConsumption(bool typed);
    // Slot 1's laps, the count the consumption is measured over when a session is opened.
    void ShowFuelLaps();

    ActiveSession& mSession;
    CommandRunner& mCommands;
    NotesServices mServices;
    FieldBindings* mBindings;
    QString mVehicleType = QStringLiteral("mc");
    QComboBox* mTrack = nullptr;
    QList<QLabel*> mTemperatureUnits;
    QLabel* mPressureUnit = nullptr;
    QLabel* mFuelUnit = nullptr;
    AirDensityValueWidget* mAirDensity = nullptr;
    SessionFuelConsumption mFuelConsumption;
    Units mUnits;
    QTabWidget* mPages;
    NotesGeneralPage* mGeneral;
    QWidget* mTiresHost = nullptr;
    NotesTiresPage* mTires = nullptr;
    QWidget* mVehicleHost = nullptr;
    NotesVehiclePage* mVehicle = nullptr;
    QWidget* mPitStopsHost = nullptr;
    PitStopPage* mPitStops = nullptr;
};

} // namespace pw
