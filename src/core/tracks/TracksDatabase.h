// The tracks database: the list of tracks with their records, read from and written to
// "Tracks/tracks.txt", with add, rename, copy, delete, import and the unsaved state.
#pragma once

#include "core/tracks/TrackInfo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace pw {

class IMessageSink;

struct TrackImportCandidate {
    QString name;
    QString picture;
    QString movie;
};

class TracksDatabase {
public:
    // Bounds a hostile file; far beyond any real collection of circuits.
    static constexpr int kMaxTracks = 10'000;

    // The stored relative path of the file in the data folder.
    static QString FileName(); // "Tracks/tracks.txt"
    // The file of the data folder.
    static QString FilePathIn(const QString& dataFolder);

    // Reads a tracks file. With no exclusions the list is replaced; otherwise the file's tracks that
    // are not excluded (nor already present) are appended. Selects `lastTrack` when listed.
    // A missing file gives an empty list. Raises FileReadError when the file exists but cannot be read.
    void OpenTracks(const QString& path, const QString& lastTrack, const Units& units,
                    const QStringList& exclude = {}, IMessageSink* sink = nullptr);
    // The read at start-up: a file that cannot be read is renamed aside (KeepUnreadableAside), so that a
    // later save never replaces it, and the list starts empty. `today` is a date-time value. Returns the
    // notice that tells the user what happened and where the file is now, or "" when all was read.
    QString OpenTracksAtStartup(const QString& path, const QString& lastTrack, const Units& units,
                                double today, IMessageSink* sink = nullptr);
    // Writes the whole file atomically. Raises PwError on failure; the old file then stays.
    void WriteTracks(const QString& path, const QString& tracksFolder, double now) const;

    const QStringList& Names() const { return mNames; }
    int Count() const { return static_cast<int>(mNames.size()); }
    int IndexOf(const QString& name) const; // exact name, -1 when not listed
    const TTrackInfo& Record(int index) const { return mRecords[static_cast<size_t>(index)]; }
    TTrackInfo& Record(int index) { return mRecords[static_cast<size_t>(index)]; }

    int Selected() const { return mSelected; }
    void Select(int index) { mSelected = (index >= 0 && index < Count()) ? index : -1; }
    QString SelectedName() const { return mSelected >= 0 ? mNames[mSelected] : QString(); }

    // "" when the name is fine, else the message that refuses it. `ignoreIndex` is the track being
    // renamed. Names must be non-empty, unique regardless of letter case, and free of characters that
    // would break the file.
    QString CheckName(const QString& name, int ignoreIndex = -1) const;
    bool IsDuplicate(const QString& name, int ignoreIndex = -1) const;

    // Each returns the index of the affected track; they raise PwError with the refusal message.
    int AddTrack(const QString& name);
    int RenameTrack(int index, const QString& name);
    void DeleteTrack(int index);
    int CopyTrack(int index);

    // The stored length (metres) of the named track, empty when it is not listed.
    QString GetTrackLength(const QString& name) const;

    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    // Import: the names with their picture and movie of another tracks file, sorted by name.
    static std::vector<TrackImportCandidate> ReadImportCandidates(const QString& path, IMessageSink* sink);
    // Appends the chosen tracks of the file and copies their pictures (from the file's folder) into
    // `tracksFolder` and movies (from "Movies" beside the file) into its "Movies" folder. File names
    // from the file are reduced to a single safe name, so nothing lands outside those folders;
    // `overwrite` is asked before an existing file is replaced. Returns the number of tracks added.
    int ImportTracks(const QString& path, const QStringList& chosen, const Units& units,
                     const QString& tracksFolder, const std::function<bool(const QString&)>& overwrite,
                     IMessageSink* sink = nullptr);

private:
    // "" when the name is not empty and holds no character that would break the file.
    static QString NameCharactersProblem(const QString& name);

    QStringList mNames;
    std::vector<TTrackInfo> mRecords;
    int mSelected = -1;
    bool mDirty = false;
};

} // namespace pw
