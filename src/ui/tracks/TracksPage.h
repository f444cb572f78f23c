// The "Tracks" page: the track selector, the selected track's record with its map, contact details,
// movie and notes, and the commands that add, rename, delete, copy, save and import tracks. The page
// edits the tracks database it is given and selects through the program's one selected-track source;
// the window that hosts it owns the tab and its caption.
#pragma once

#include "core/tracks/TrackInfo.h"

#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace pw {

class CommandRunner;
class IClock;
class IDialogs;
class IPrompter;
class SelectedTrackSource;
class TracksDatabase;
class TrackContactsPanel;
class TrackMapPanel;
class TrackMoviePanel;
class TrackRecordPanel;

class TracksPage : public QWidget {
    Q_OBJECT
public:
    // The page's own dialogs, replaceable so that tests can answer them. An empty optional means the
    // user cancelled. File and name questions go through the dialogs seam.
    using MovieChooser = std::function<std::optional<QString>(const QString& current)>;
    using ImportSelector =
        std::function<std::optional<QStringList>(const QStringList& names, const QStringList& existing)>;

    TracksPage(TracksDatabase& db, SelectedTrackSource& selection, CommandRunner& commands, IDialogs& dialogs,
               IClock& clock, const QString& dataFolder, const Units& units, QWidget* parent = nullptr);
    ~TracksPage() override;

    // Shows the record again in the new units; the database does not become unsaved by it.
    void SetUnits(const Units& units);
    const Units& ShownUnits() const { return mUnits; }

    // Reads "Tracks/tracks.txt" of the data folder, selecting `lastTrack` when it is listed. A file
    // that cannot be read is reported and leaves an empty list.
    void OpenTracks(const QString& lastTrack);
    // Shows the database as it is now, after it was read or changed by someone else.
    void ReloadFromDatabase();

    QStringList TrackNames() const;
    QString SelectedTrackName() const;
    // The leave check, also run when another page chooses a track: "Unsaved Track changes exists, save
    // now?". Yes saves and goes on only when the save succeeded, No goes on (the edits stay in memory,
    // still unsaved), Cancel stays (false).
    bool TracksTabSheetExit();
    // Stores the page into the selected record and writes the whole file; false when refused or failed.
    bool SaveTracks();

    bool IsDirty() const;
    // "Tracks", with "*" while there are unsaved changes.
    QString Caption() const;
    QString TracksFolder() const;
    QPushButton* SaveButton() const { return mSaveButton; }
    QString TracksFilePath() const;

    void SetMovieChooser(MovieChooser chooser) { mMovieChooser = std::move(chooser); }
    void SetImportSelector(ImportSelector selector) { mImportSelector = std::move(selector); }

    // The commands of the page's buttons.
    void AddTrackButtonClick();
    void EditTrackButtonClick();
    void DeleteTrackButtonClick();
    void CopyTrackButtonClick();
    void SaveTracksButtonClick() { SaveTracks(); }
    void ImportTracksButtonClick();
    void SelectTrackMapButtonClick();
    void SelectMovieButtonClick();
    void ExternalViewerButtonClick();

Q_SIGNALS:
    void DirtyChanged(bool dirty);
    void CaptionChanged(const QString& caption);

private:
    void BuildPage();

    void TrackComboBoxActivated(int index);
    void ShowTrack();
    void ShowMovie(const QString& stored);
    void RebuildSelector();
    // Puts what the user changed on the page into the shown record.
    void CommitShownRecord();
    void MarkDirty();
    void UpdateDirtyState();
    void AfterListChange();
    QString AskTrackName(const QString& title, const QString& label, const QString& initial, int ignoreIndex);
    void ApplyMovie(QString name);
    bool AskOverwrite(const QString& path);
    QString MoviesFolder() const;

    TracksDatabase& mDb;
    SelectedTrackSource& mSelection;
    CommandRunner& mCommands;
    IPrompter& mPrompter;
    IDialogs& mDialogs;
    IClock& mClock;
    QString mDataFolder;
    Units mUnits;

    QComboBox* mTrackBox = nullptr;
    QPushButton* mAddButton = nullptr;
    QPushButton* mRenameButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mCopyButton = nullptr;
    QPushButton* mSaveButton = nullptr;
    QPushButton* mImportButton = nullptr;
    TrackRecordPanel* mRecordPanel = nullptr;
    QTabWidget* mSubPages = nullptr;
    TrackMapPanel* mMapPanel = nullptr;
    TrackContactsPanel* mContactsPanel = nullptr;
    TrackMoviePanel* mMoviePanel = nullptr;

    MovieChooser mMovieChooser;
    ImportSelector mImportSelector;

    // Movie names the user chose here; others came from the file and are confirmed before opening.
    QSet<QString> mChosenMovies;
    bool mShowing = false;
    bool mShownDirty = false;
};

} // namespace pw
