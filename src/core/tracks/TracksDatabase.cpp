/*
 * Reads and writes the tracks file: a general section with the version, a tracks section listing
 * track1..trackN, and one section per track, named after it, holding its keys and a notes block.
 * Names and records live in two parallel containers, index for index. mSelected points into them
 * or is -1, and mDirty marks unsaved changes. OpenTracks does the full read and, through its
 * exclusion list, the append that ImportTracks needs; ImportTracks then copies the linked pictures
 * and movies. Add, rename and copy check names through CheckName and raise PwError with the
 * refusal; add, copy and delete also move the selection.
 */
#include "core/tracks/TracksDatabase.h"

#include "core/tracks/TrackFiles.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PathSafety.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// Section names used by both reading and writing.
const QString kGeneral = QStringLiteral("general");
const QString kTracks = QStringLiteral("tracks");

QStringList ReadTrackNames(TTxtParser& r)
{
    QStringList names;
    // The keys are one-based, matching what WriteTracks writes, and reading stops at kMaxTracks
    // however long the file is.
    for (int i = 1; i <= TracksDatabase::kMaxTracks; ++i) {
        const QString name = r.ReadId(kTracks, QStringLiteral("track%1").arg(i));
        if (name.isEmpty())
            break; // the list has no gaps: the first missing key ends it
        names << name;
    }
    return names;
}

void SortByName(QStringList& names)
{
    // A case-insensitive collation under a stable sort keeps names that compare equal in their
    // file order; the list is held sorted, not in the file's order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

// Numbers an earlier version wrote in exponent form ("6.1e+02") read as plain decimals, so that no
// page shows the exponent and the next save stores the plain form.
QString StoredNumberText(const QString& key, const QString& stored)
{
    // Only metre and litre keys whose text has an 'e' are touched; a text that does not read as a
    // number is kept as stored.
    if (!(TTrackInfo::IsLengthKey(key) || TTrackInfo::IsFuelKey(key)) ||
        !stored.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return stored;
    const std::optional<double> value = TryTextToFloat(stored);
    return value ? FormatFullPrecision(*value) : stored;
}

QString FileNamePart(const QString& stored)
{
    // Takes the last part with either separator: ".\Tracks\map.png" gives "map.png", and a bare
    // "map.png" stays as it is.
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.section(QLatin1Char('/'), -1);
}

} // namespace

QString TracksDatabase::FileName()
{
    return QStringLiteral("Tracks/tracks.txt");
}

QString TracksDatabase::FilePathIn(const QString& dataFolder)
{
    // For example, data folder "D:/pw" gives "D:/pw/Tracks/tracks.txt".
    return QDir::cleanPath(dataFolder + QLatin1Char('/') + FileName());
}

void TracksDatabase::OpenTracks(const QString& path, const QString& lastTrack, const Units& units,
                                const QStringList& exclude, IMessageSink* sink)
{
    TTxtParser r(sink);
    r.OpenFile(path);
    // A file without general/version is of the older form; the width conversion below applies only
    // to such files.
    const bool older = r.ReadId(kGeneral, QStringLiteral("version")).isEmpty();
    QStringList names = ReadTrackNames(r);
    SortByName(names);

    if (exclude.isEmpty()) {
        mNames.clear();
        mRecords.clear();
    }
    // Sets, not list scans: a large file or import must not cost a pass over the list per name.
    const QSet<QString> excluded(exclude.cbegin(), exclude.cend());
    // The names already held, case-folded, so a file track that differs from a listed one only in
    // letter case is skipped.
    QSet<QString> known;
    for (const QString& n : std::as_const(mNames))
        known.insert(n.toCaseFolded());
    for (const QString& name : names) {
        // A name is skipped when it is excluded by exact name, already known regardless of case,
        // holds a character that would break the file, or would go past kMaxTracks. Each accepted
        // name goes into known, so a second spelling of it later in the same file is skipped too.
        if (excluded.contains(name) || known.contains(name.trimmed().toCaseFolded()) ||
            !NameCharactersProblem(name).isEmpty() || Count() >= kMaxTracks)
            continue;
        known.insert(name.trimmed().toCaseFolded());
        // Every key in Keys is read; empty values are dropped by SetValue, so the record holds
        // only keys with text.
        TTrackInfo record;
        for (const QString& key : TTrackInfo::Keys())
            record.SetValue(key, StoredNumberText(key, r.ReadId(name, key)));
        // Older files held widths in feet when distances were shown in miles.
        if (older && units.Distance() == DistanceUnit::Miles)
            record.SetValue(QStringLiteral("width"),
                            ReshowValue(Quantity::ShortLength, record.Value(QStringLiteral("width")), units,
                                        units.WithSystem(UnitSystem::Metric)));
        // The lines between notes_begin and notes_end are joined with CR LF, the form the notes
        // field holds.
        record.notes = r.ReadBlock(name, QStringLiteral("notes"), QStringLiteral("notes_begin"),
                                   QStringLiteral("notes_end"))
                           .join(QStringLiteral("\r\n"));
        // The name and the record are appended together, which keeps the two containers
        // index-aligned.
        mNames << name;
        mRecords.push_back(record);
    }
    r.CloseFile();
    // The selection is found by exact name and is -1 for an empty or unlisted lastTrack. Reading
    // always clears the dirty flag, even when appending; ImportTracks puts it back afterwards.
    mSelected = IndexOf(lastTrack);
    mDirty = false;
}

QString TracksDatabase::OpenTracksAtStartup(const QString& path, const QString& lastTrack, const Units& units,
                                            double today, IMessageSink* sink)
{
    // Only FileReadError is handled here; any other exception reaches the caller.
    try {
        OpenTracks(path, lastTrack, units, {}, sink);
        return {};
    } catch (const FileReadError& e) {
        // Whatever the failed read left is dropped, so the program continues with an empty, clean
        // list and no selection.
        mNames.clear();
        mRecords.clear();
        mSelected = -1;
        mDirty = false;
        QString reason;
        // If the file was renamed aside, the notice names its new place; otherwise it gives the
        // reason KeepUnreadableAside wrote.
        if (const std::optional<QString> kept = KeepUnreadableAside(path, today, &reason))
            return Fmt(
                Tr("%s\nThe file has been kept as %s, and the program starts with an empty tracks list."),
                {e.Message(), QDir::toNativeSeparators(*kept)});
        return Fmt(
            Tr("%s\nThe file could not be kept aside (%s); the program starts with an empty tracks list."),
            {e.Message(), reason});
    }
}

void TracksDatabase::WriteTracks(const QString& path, const QString& tracksFolder, double now) const
{
    // The file's folder is created first, so the first save into a fresh data folder can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    TTxtParser w;
    w.CreateFile(path, now);
    w.WriteHeader(kGeneral);
    // Writing a version marks the file as the newer form, so the next read does not convert widths
    // a second time.
    w.WriteId(QStringLiteral("version"), QStringLiteral("1.0"));
    w.WriteHeader(kTracks);
    // Names are listed one-based and without gaps, in list order, because ReadTrackNames stops at
    // the first missing key.
    for (int i = 0; i < Count(); ++i)
        w.WriteId(QStringLiteral("track%1").arg(i + 1), mNames[i]);
    for (int i = 0; i < Count(); ++i) {
        const TTrackInfo& record = mRecords[static_cast<size_t>(i)];
        w.WriteHeader(mNames[i]);
        for (const QString& key : TTrackInfo::Keys()) {
            QString value = record.Value(key);
            // A picture whose file name exists in tracksFolder is stored as ".\Tracks\<name>",
            // relative to the data folder; for example "D:/pw/Tracks/map.png" becomes
            // ".\Tracks\map.png". Any other picture value is written unchanged.
            if (key == QLatin1String("picture") && !value.isEmpty()) {
                const QString name = FileNamePart(value);
                if (QFileInfo(tracksFolder + QLatin1Char('/') + name).isFile())
                    value = QStringLiteral(".\\Tracks\\") + name;
            }
            w.WriteId(key, value);
        }
        // Blank notes write no block at all; otherwise the notes are split at '\n' into the
        // block's lines.
        if (!record.notes.trimmed().isEmpty()) {
            w.WriteBlock(QStringLiteral("notes"), QStringLiteral("notes_begin"), QStringLiteral("notes_end"),
                         NotesForEditor(record.notes).split(QLatin1Char('\n')));
        }
    }
    w.CloseFile();
}

int TracksDatabase::IndexOf(const QString& name) const
{
    // The match is exact and case-sensitive, unlike IsDuplicate.
    return mNames.indexOf(name);
}

bool TracksDatabase::IsDuplicate(const QString& name, int ignoreIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        // Only the candidate is trimmed before a case-insensitive compare; ignoreIndex lets a
        // rename change only the letter case of its own name.
        if (i != ignoreIndex && mNames[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TracksDatabase::NameCharactersProblem(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Tr("Enter name of track");
    for (QChar c : n) {
        // '[', ']', ';' and control characters, which include line breaks, are refused because
        // names become section headers and values in the file.
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char(';') ||
            c.category() == QChar::Other_Control)
            return Tr("A track name cannot contain \"[\", \"]\", \";\" or line breaks!");
    }
    return {};
}

QString TracksDatabase::CheckName(const QString& name, int ignoreIndex) const
{
    const QString n = name.trimmed();
    // Checks run in order: bad characters, then duplicates, then a full list. The full check
    // applies only when adding (ignoreIndex < 0), because a rename does not grow the list.
    if (const QString problem = NameCharactersProblem(n); !problem.isEmpty())
        return problem;
    if (IsDuplicate(n, ignoreIndex))
        return Fmt(Tr("Track %s already exists! Try again?"), {n});
    if (ignoreIndex < 0 && Count() >= kMaxTracks)
        return Fmt(Tr("The tracks database is full (%d tracks)!"), {QString::number(kMaxTracks)});
    return {};
}

int TracksDatabase::AddTrack(const QString& name)
{
    const QString problem = CheckName(name);
    if (!problem.isEmpty())
        throw PwError(problem);
    // The trimmed name is stored with a new empty record, and the selection moves to that new last
    // entry.
    mNames << name.trimmed();
    mRecords.emplace_back();
    mSelected = Count() - 1;
    mDirty = true;
    return mSelected;
}

int TracksDatabase::RenameTrack(int index, const QString& name)
{
    // An index out of range returns -1 without raising.
    if (index < 0 || index >= Count())
        return -1;
    const QString problem = CheckName(name, index);
    if (!problem.isEmpty())
        throw PwError(problem);
    mNames[index] = name.trimmed();
    mDirty = true;
    return index;
}

void TracksDatabase::DeleteTrack(int index)
{
    if (index < 0 || index >= Count())
        return;
    mNames.removeAt(index);
    mRecords.erase(mRecords.begin() + index);
    // After a delete the first track is selected whichever one was selected before, or none when
    // the list is now empty.
    mSelected = Count() > 0 ? 0 : -1;
    mDirty = true;
}

int TracksDatabase::CopyTrack(int index)
{
    if (index < 0 || index >= Count())
        return -1;
    // Checked before the name is built, so a full list raises at once.
    if (Count() >= kMaxTracks)
        throw PwError(Fmt(Tr("The tracks database is full (%d tracks)!"), {QString::number(kMaxTracks)}));
    QString name = mNames[index];
    // The prefix is repeated until no name matches regardless of case: copying "Spa" while "Copy
    // of Spa" exists gives "Copy of Copy of Spa".
    do {
        name = Tr("Copy of") + QLatin1Char(' ') + name;
    } while (IsDuplicate(name));
    // The record is copied by value, so later edits of the copy leave the original alone.
    const TTrackInfo copy = mRecords[static_cast<size_t>(index)];
    mNames << name;
    mRecords.push_back(copy);
    mSelected = Count() - 1;
    mDirty = true;
    return mSelected;
}

QString TracksDatabase::GetTrackLength(const QString& name) const
{
    const int i = IndexOf(name);
    // A name that is not listed gives empty, the same as a listed track with no stored length.
    return i >= 0 ? mRecords[static_cast<size_t>(i)].Value(QStringLiteral("length")) : QString();
}

std::vector<TrackImportCandidate> TracksDatabase::ReadImportCandidates(const QString& path,
                                                                       IMessageSink* sink)
{
    // Only names, pictures and movies are read, sorted the same way OpenTracks sorts them; the
    // list is not changed.
    TTxtParser r(sink);
    r.OpenFile(path);
    QStringList names = ReadTrackNames(r);
    SortByName(names);
    std::vector<TrackImportCandidate> list;
    for (const QString& name : names)
        list.push_back(
            {name, r.ReadId(name, QStringLiteral("picture")), r.ReadId(name, QStringLiteral("movie"))});
    return list;
}

int TracksDatabase::ImportTracks(const QString& path, const QStringList& chosen, const Units& units,
                                 const QString& tracksFolder,
                                 const std::function<bool(const QString&)>& overwrite, IMessageSink* sink)
{
    const auto candidates = ReadImportCandidates(path, sink);
    // Excluding every present name and every candidate that was not chosen leaves OpenTracks to
    // append only the chosen tracks that are not already listed.
    QStringList exclude = mNames;
    for (const auto& c : candidates) {
        if (!chosen.contains(c.name))
            exclude << c.name;
    }
    if (exclude.isEmpty())
        exclude << QString(); // an empty list would replace the whole database
    // The tracks OpenTracks appends start at index before; the selection is kept because
    // OpenTracks, given no lastTrack, resets it to -1.
    const int before = Count();
    const int selected = mSelected;
    const bool wasDirty = mDirty; // reading clears the flag, but the unsaved changes are still there
    OpenTracks(path, QString(), units, exclude, sink);

    const QString sourceFolder = QFileInfo(path).absolutePath();
    const QString movies = tracksFolder + QStringLiteral("/Movies");
    for (int i = before; i < Count(); ++i) {
        TTrackInfo& record = mRecords[static_cast<size_t>(i)];
        const QString picture = SanitizePathComponent(FileNamePart(record.Value(QStringLiteral("picture"))));
        if (!record.Value(QStringLiteral("picture")).isEmpty()) {
            CopyTrackFileInto(sourceFolder + QLatin1Char('/') + picture, tracksFolder, overwrite);
            record.SetValue(QStringLiteral("picture"),
                            QDir::cleanPath(tracksFolder + QLatin1Char('/') + picture));
        }
        const QString movieStored = record.Value(QStringLiteral("movie"));
        // Movies given as web addresses stay as they are; a local movie is taken from the Movies
        // folder beside the imported file.
        if (!movieStored.isEmpty() && !movieStored.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
            const QString movie = SanitizePathComponent(FileNamePart(movieStored));
            CopyTrackFileInto(sourceFolder + QStringLiteral("/Movies/") + movie, movies, overwrite);
            record.SetValue(QStringLiteral("movie"), QDir::cleanPath(movies + QLatin1Char('/') + movie));
        }
    }
    // The earlier selection comes back; if there was none, the first track is selected when any
    // exist.
    mSelected = selected >= 0 ? selected : (Count() > 0 ? 0 : -1);
    // The database is dirty when tracks were added or when it had unsaved changes before the
    // import.
    mDirty = Count() > before || wasDirty;
    return Count() - before;
}

} // namespace pw
