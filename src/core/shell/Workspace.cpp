/*
 * Builds the program's non-widget state from the injected clock, beeper, prompter and dialogs, and
 * moves the settings between the settings file and the live session. ReadSettings fills the
 * settings and then pushes timing options, driver names, recent sessions and units into the
 * session. WriteSettings collects the same values back before writing the file. A failed read sets
 * mKeepSettingsFile, and the read-only flag does the same job: either one stops WriteSettings for
 * the rest of the run.
 */
#include "core/shell/Workspace.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pw {

// Members are built in declaration order, and mCommands, mTracks and mSelectedTrack are all
// declared before mSession, so the session is handed objects that already exist.
Workspace::Workspace(IClock& clock, IBeeper& beeper, IPrompter& prompter, IDialogs& dialogs,
                     const QString& dataFolder)
    : mDataFolder(dataFolder), mClock(clock), mDialogs(dialogs), mCommands(prompter),
      mSession(clock, beeper, mCommands, dialogs, mSelectedTrack, dataFolder)
{
}

void Workspace::SetReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    mSession.SetReadOnly(readOnly);
}

void Workspace::SetVehicle(VehicleType type)
{
    // A None kind is replaced by whatever FromCodeText gives for an empty text, so the stored
    // vehicle always has a concrete kind.
    if (type.kind == VehicleKind::None)
        type = VehicleType::FromCodeText(QString());
    mVehicle = type;
    mSettings.mVehicleTypeStr = type.CodeText();
    mSession.SetVehicle(type.CodeText());
}

QString Workspace::SettingsPath() const
{
    return QDir(mDataFolder).filePath(Settings::FileName());
}

QString Workspace::TracksFilePath() const
{
    return TracksDatabase::FilePathIn(mDataFolder);
}

void Workspace::OpenTracks(const QString& lastTrack)
{
    // The lambda captures by reference, and the command runner's sink is passed in, so errors from
    // opening the file reach the command boundary.
    mCommands.Run(
        [&] { mTracks.OpenTracks(TracksFilePath(), lastTrack, CurrentUnits(), {}, &mCommands.Sink()); });
    // This is reached whenever Run returns, including after a failed open, so the track lists
    // redraw from whatever list is now held.
    mSelectedTrack.NotifyListChanged();
}

void Workspace::ReadSettings()
{
    QString unreadable;
    try {
        mSettings.ReadSettings(SettingsPath(), std::floor(mClock.Now()), &mCommands.Sink());
    } catch (const PwError& e) {
        // The user's options stay in the file for a later run; this one uses the defaults.
        mSettings = Settings{};
        // This blocks WriteSettings for the whole run, so the file with the user's options is not
        // replaced by the defaults.
        mKeepSettingsFile = true;
        unreadable = e.Message() + u"\n\n"_s +
                     Tr("Pacewright starts with the default settings and leaves the settings file as it is.");
    }
    // The settings are handed to timing, whether they were read or are the defaults, before any
    // error is raised, so the session always starts configured.
    TimingController& timing = mSession.Timing();
    timing.SetPercentForMean(mSettings.mPercentForMean);
    timing.SetSessionIncludePitLaps(mSettings.mSessionIncludePitLaps);
    timing.SetSelectableDriverNames(mSettings.mSelectableDriverNames);
    // Slots are 1-based and the stored names are 0-based. An empty stored name leaves that slot's
    // current name as it is.
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        const QString& name = mSettings.mSessionLastDrivers[static_cast<size_t>(d - 1)];
        if (!name.isEmpty())
            timing.SetDriverName(d, name);
    }
    mSession.LoadRecent(mSettings.mRecentSessions);
    mSession.SetSmartSaveIntoTrackFolders(mSettings.mSmartSaveUsingTrackFolders);
    mSession.SetUnits(CurrentUnits());
    // The error is raised last, after every value has been handed on.
    if (!unreadable.isEmpty())
        throw PwError(unreadable);
}

void Workspace::WriteSettings(const QString& styleName)
{
    if (mReadOnly || mKeepSettingsFile)
        return;
    const TimingController& timing = mSession.Timing();
    // Every slot's name is written back, including empty ones, which overwrites the names that
    // were read.
    for (int d = 1; d <= TimingController::kSlots; ++d)
        mSettings.mSessionLastDrivers[static_cast<size_t>(d - 1)] = timing.DriverName(d);
    mSettings.mSelectableDriverNames = timing.SelectableDriverNames();
    mSettings.mRecentSessions = mSession.Recent().OldestFirst();
    mSettings.mSessionFileName = mSession.FileName();
    mSettings.mSessionLastTrack = mSession.Track();
    mSettings.mStyleName = styleName;
    mSettings.mVehicleTypeStr = mVehicle.CodeText();
    // Only lap timer 1's percentage is saved, while ReadSettings applied its value through the
    // timing controller.
    mSettings.mPercentForMean = timing.LapTimer(1).PercentForMean();
    mSettings.WriteIniFile(SettingsPath(), mClock.Now());
}

} // namespace pw
