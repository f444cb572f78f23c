// The files a track links to (map picture, movie): where a stored name lies, and how a file the user
// chose elsewhere is copied into the tracks folders without ever replacing the tracks file itself.
#pragma once

#include <QString>
#include <functional>

namespace pw {

// The absolute path of a stored picture or movie name: "\" and "/" both separate, a relative name lies
// in the data folder (".\Tracks\map.png"). Web addresses and the empty text come back unchanged.
QString ResolveTrackFile(const QString& dataFolder, const QString& stored);

// True when the file lies directly in the folder (not below it), both taken with links resolved.
bool IsDirectlyInFolder(const QString& folder, const QString& file);

enum class TrackFileCopy { Copied, Declined, Failed };

struct TrackFileCopyResult {
    TrackFileCopy outcome = TrackFileCopy::Failed;
    QString path; // the copy, when Copied
};

// Copies `source` into `folder` (created when missing) under a sanitised form of its file name.
// `overwrite` is asked, with the target path, before an existing file is replaced; a "no" gives
// Declined, as does a name that would replace the tracks file or a folder. A source that already is
// the target counts as Copied.
TrackFileCopyResult CopyTrackFileInto(const QString& source, const QString& folder,
                                       const std::function<bool(const QString&)>& overwrite);

} // namespace pw
