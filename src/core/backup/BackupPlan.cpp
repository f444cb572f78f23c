/*
 * Builds the ordered list of files a backup packs and maps archive entries back onto the data
 * folder's layout. PlanBackup walks fixed folders and top-level masks through AddFolder and
 * AddTopFiles. Both pass each name through Add, which drops any name CheckedEntryName refuses, and
 * the logotype picture comes last under LogotypeEntryName. PlacedName works the other way for a
 * restore: it accepts only entries that fit the same layout and respells their first folder, and
 * IsMovieName and IsExportName recognise its results.
 */
#include "core/backup/BackupPlan.h"

#include "core/backup/ArchiveCheck.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/PathSafety.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// The program's spelling of its folders; PlacedName matches them regardless of case and returns
// this spelling.
const QString kSessions = u"Sessions"_s;
const QString kSetups = u"Setups"_s;
const QString kTracks = u"Tracks"_s;
const QString kMovies = u"Movies"_s;
const QString kExports = u"Exports"_s;

// The pictures the logotype may be, as its chooser offers them.
bool IsPictureName(const QString& name)
{
    static const QSet<QString> pictures{u"gif"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s,
                                        u"ico"_s, u"emf"_s, u"wmf"_s,  u"png"_s};
    // Only the last suffix counts, lowercased: "logo.PNG" is a picture, and "logo.png.txt" is not.
    return pictures.contains(QFileInfo(name).suffix().toLower());
}

// Deflating these again costs time and wins nothing.
bool IsPackedKind(const QString& name)
{
    static const QSet<QString> packed{u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s, u"mp4"_s, u"m4v"_s,  u"mov"_s,
                                      u"avi"_s, u"mkv"_s,  u"wmv"_s, u"asf"_s, u"mpg"_s, u"mpeg"_s, u"webm"_s,
                                      u"zip"_s, u"7z"_s,   u"gz"_s,  u"bz2"_s, u"xz"_s,  u"rar"_s};
    return packed.contains(QFileInfo(name).suffix().toLower());
}

// The files of one folder of the data folder, sub-folders included when asked, in name order.
// Names a restore would refuse (a control character, a drive at the start) stay out of the archive, so
// that one odd file made outside the program cannot make the whole backup useless.
void Add(std::vector<BackupItem>& items, QStringList* skipped, const QString& name, const QString& path,
         bool store)
{
    // This is the same check an archive entry must pass, so every planned name can also be
    // restored.
    if (!CheckedEntryName(name)) {
        if (skipped)
            *skipped << name;
        return;
    }
    items.push_back({name, path, QFileInfo(path).size(), store});
}

void AddFolder(std::vector<BackupItem>& items, QStringList* skipped, const QString& dataFolder,
               const QString& relative, bool recursive, bool storeAll)
{
    const QString folder = dataFolder + QLatin1Char('/') + relative;
    // A missing folder adds nothing rather than failing.
    if (!QFileInfo(folder).isDir())
        return;
    QStringList names;
    // Only files are listed, hidden ones included; folders appear only as parts of a file's
    // relative path.
    QDirIterator it(folder, QDir::Files | QDir::Hidden,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        // Strips the folder and its slash: for folder "D/Sessions" and file "D/Sessions/a/b.ses"
        // this gives "a/b.ses".
        names << it.filePath().mid(folder.size() + 1);
    }
    // Sorting makes the archive order independent of the order the file system lists files in.
    names.sort();
    for (const QString& name : names) {
        // With storeAll set, as for movies, every file is stored unpacked whatever its suffix.
        Add(items, skipped, relative + QLatin1Char('/') + name, folder + QLatin1Char('/') + name,
            storeAll || IsPackedKind(name));
    }
}

void AddTopFiles(std::vector<BackupItem>& items, QStringList* skipped, const QString& dataFolder,
                 const QString& mask)
{
    const QDir top(dataFolder);
    // QDir matches the mask and sorts the names, so the top files also come in name order.
    for (const QString& name : top.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name))
        Add(items, skipped, name, top.filePath(name), IsPackedKind(name));
}

} // namespace

std::vector<BackupItem> PlanBackup(const QString& dataFolder, const BackupOptions& options,
                                   QStringList* skipped)
{
    std::vector<BackupItem> items;
    AddFolder(items, skipped, dataFolder, kSessions, true, false);
    AddFolder(items, skipped, dataFolder, kSetups, true, false);
    AddTopFiles(items, skipped, dataFolder, u"*.ini"_s);
    AddTopFiles(items, skipped, dataFolder, u"*.txt"_s);
    AddFolder(items, skipped, dataFolder, kTracks, false, false);
    if (options.withMovies)
        AddFolder(items, skipped, dataFolder, kTracks + QLatin1Char('/') + kMovies, false, true);
    if (options.withExports)
        AddFolder(items, skipped, dataFolder, kExports, false, false);

    // An empty name means no logotype is packed, even when the setting holds a path.
    const QString logo = LogotypeEntryName(options.logoFileName);
    if (!logo.isEmpty()) {
        // Being a picture, its name never meets one of the top files above.
        const QFileInfo source(ResolveDataPath(dataFolder, options.logoFileName));
        // The picture is packed only when the resolved path is an existing file, and its absolute
        // path is the source.
        if (source.isFile())
            items.push_back({logo, source.absoluteFilePath(), source.size(), IsPackedKind(logo)});
    }
    return items;
}

QString LogotypeEntryName(const QString& logoFileName)
{
    // Only the part after the last slash or backslash is kept, so "C:\Pics\logo.png" gives
    // "logo.png".
    QString path = logoFileName.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = path.section(QLatin1Char('/'), -1);
    // The name must come back from SanitizePathComponent unchanged and be a picture; otherwise ""
    // is returned.
    if (name.isEmpty() || SanitizePathComponent(name) != name || !IsPictureName(name))
        return {};
    return name;
}

std::optional<QString> PlacedName(const QString& entryName, const QString& logotypeEntry)
{
    const QStringList parts = entryName.split(QLatin1Char('/'));
    const auto is = [](const QString& part, const QString& folder) {
        return part.compare(folder, Qt::CaseInsensitive) == 0;
    };
    // A top-level entry is placed only as an .ini or .txt file or as the logotype entry, and the
    // logotype must match exactly, case included.
    if (parts.size() == 1) {
        const QString& name = parts.front();
        if (name.endsWith(u".ini"_s, Qt::CaseInsensitive) || name.endsWith(u".txt"_s, Qt::CaseInsensitive) ||
            (!logotypeEntry.isEmpty() && name == logotypeEntry))
            return name;
        return std::nullopt;
    }
    // The path after the first part, joined again; only that first part is respelled.
    const QString rest = QStringList(parts.mid(1)).join(QLatin1Char('/'));
    if (is(parts[0], kSessions))
        return kSessions + QLatin1Char('/') + rest;
    if (is(parts[0], kSetups))
        return kSetups + QLatin1Char('/') + rest;
    if (is(parts[0], kTracks)) {
        // "Tracks/Movies" itself is the movies folder, never a file.
        if (parts.size() == 2 && !is(parts[1], kMovies))
            return kTracks + QLatin1Char('/') + parts[1];
        // Only one level inside "Tracks" and one inside "Tracks/Movies" are placed, matching a
        // plan that takes no sub-folders of these.
        if (parts.size() == 3 && is(parts[1], kMovies))
            return kTracks + QLatin1Char('/') + kMovies + QLatin1Char('/') + parts[2];
        return std::nullopt;
    }
    // "Exports" takes no sub-folders either.
    if (is(parts[0], kExports) && parts.size() == 2)
        return kExports + QLatin1Char('/') + parts[1];
    return std::nullopt;
}

bool IsMovieName(const QString& placedName)
{
    // The test is case-sensitive, so it holds for names in the spelling PlacedName returns.
    return placedName.startsWith(kTracks + QLatin1Char('/') + kMovies + QLatin1Char('/'));
}

bool IsExportName(const QString& placedName)
{
    return placedName.startsWith(kExports + QLatin1Char('/'));
}

} // namespace pw
