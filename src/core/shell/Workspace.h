// Everything the program holds while it runs, without a widget: the settings, the vehicle type, the
// tracks database with its selected track, and the open session with live timing, beside the command
// boundary. Start-up fills it; the main window shows it and runs its commands on it.
#pragma once

#include "core/foundation/CommandRunner.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Units.h"
#include "core/foundation/VehicleType.h"
#include "core/sessions/ActiveSession.h"
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TracksDatabase.h"

#include <QString>

namespace pw {

class IBeeper;
class IClock;
class IDialogs;
class IPrompter;

class Workspace {
public:
    Workspace(IClock& clock, IBeeper& beeper, IPrompter& prompter, IDialogs& dialogs,
              const QString& dataFolder);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const QString& DataFolder() const { return mDataFolder; }
    IClock& Clock() { return mClock; }
    IDialogs& Dialogs() { return mDialogs; }
    CommandRunner& Commands() { return mCommands; }
    Settings& AppSettings() { return mSettings; }
    const Settings& AppSettings() const { return mSettings; }
    TracksDatabase& Tracks() { return mTracks; }
    SelectedTrackSource& SelectedTrack() { return mSelectedTrack; }
    ActiveSession& Session() { return mSession; }
    const ActiveSession& Session() const { return mSession; }

    // The data folder cannot be written: nothing is saved into it, the settings file included.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return mReadOnly; }

    VehicleType Vehicle() const { return mVehicle; }
    // The type whose files are opened and written; "None" reads as the motorcycle.
    void SetVehicle(VehicleType type);
    // The units of the settings; the session shows its fields in them.
    Units CurrentUnits() const { return Units::FromSettings(mSettings); }

    QString SettingsPath() const;
    QString TracksFilePath() const;
    // Reads the tracks file of the data folder, selecting `lastTrack` when it is listed, and tells the
    // track lists of the new list. A file that cannot be read is reported at the command boundary and
    // leaves the list empty.
    void OpenTracks(const QString& lastTrack);
    // Reads the settings file over the defaults and hands the session and live timing their part.
    // Damaged lines go to the command boundary. A file that cannot be read leaves the defaults in use
    // and is never written over in this run; PwError then tells the user so, once the defaults are
    // handed on.
    void ReadSettings();
    // Collects what the session and live timing hold into the settings and writes the whole file;
    // raises PwError when it cannot be written (the old file stays). `styleName` is the active style.
    // Does nothing while read-only or when the file could not be read.
    void WriteSettings(const QString& styleName);

private:
    QString mDataFolder;
    IClock& mClock;
    IDialogs& mDialogs;
    CommandRunner mCommands;
    Settings mSettings;
    VehicleType mVehicle;
    bool mReadOnly = false;
    bool mKeepSettingsFile = false;
    TracksDatabase mTracks;
    SelectedTrackSource mSelectedTrack{mTracks};
    ActiveSession mSession;
};

} // namespace pw
