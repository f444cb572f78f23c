// What a backup holds: the sessions and setups with all their sub-folders, the stores and lists at the
// top of the data folder, the tracks file with its pictures, optionally the track movies and the
// exports, and the logotype picture the settings name, as one top-level entry. The planner lists those
// files in archive order; a restore uses the same layout to decide which entries of an archive belong
// in the data folder, so the two cannot drift apart.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pw {

struct BackupOptions {
    bool withMovies = false;  // "Tracks/Movies", often large
    bool withExports = false; // "Exports", which can always be written again
    QString logoFileName;     // the logotype setting: a full path, or relative to the data folder
};

struct BackupItem {
    QString name;       // entry name: relative to the data folder, "/" between folders
    QString sourcePath; // the file packed
    qint64 size = 0;
    bool store = false; // already compressed (movies, pictures): packed as it is
};

// The files of the data folder a backup takes, in archive order: "Sessions" and "Setups" with every
// sub-folder, "*.ini" and "*.txt" at the top, the files of "Tracks", then those of "Tracks/Movies" and
// "Exports" when asked, and the logotype picture last. Within each part, names in order. Folders
// that are links are not followed (a link could lead into itself); files that are links are packed as
// the file they lead to. A file whose name a restore would refuse (a control character, a drive at the
// start) is left out and named in `skipped`.
std::vector<BackupItem> PlanBackup(const QString& dataFolder, const BackupOptions& options,
                                   QStringList* skipped = nullptr);

// The logotype's entry in an archive: the picture's own file name, or "" when the setting names no
// picture that could be carried (an empty setting, or a name that is not one plain file name).
QString LogotypeEntryName(const QString& logoFileName);

// Where a checked entry name (relative, "/" between folders, see ArchiveCheck) goes in the data
// folder, in the program's own spelling of its folders ("sessions/x.ses" goes to "Sessions/x.ses");
// nothing when the entry lies outside the layout above. `logotypeEntry` is the archive's logotype
// entry name, "" when it carries none.
std::optional<QString> PlacedName(const QString& entryName, const QString& logotypeEntry);

// True for the parts of the layout that only some backups carry.
bool IsMovieName(const QString& placedName);
bool IsExportName(const QString& placedName);

} // namespace pw
