/*
 * Validates a zip archive before anything is unpacked. CheckedEntryName turns each stored name
 * into a relative path or rejects it, the attribute helpers reject links, special files and
 * folders that claim data, and FirstClash finds names that cannot exist side by side as files.
 * CheckArchive runs all of these over every entry first. It can then read each file's data through
 * a ProgressMeter so its CRC is compared, and raises ArchiveRefused through Refuse on the first
 * fault. A cancel from the progress returns nothing rather than raising.
 */
#include "core/backup/ArchiveCheck.h"

#include "core/backup/ZipSupport.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QSet>
#include <limits>
#include <zip.h>

namespace pw {

namespace {

// Zip external attributes hold a Unix mode in their upper 16 bits; only these type bits of it are
// compared.
constexpr quint32 kUnixTypeMask = 0170000;
constexpr quint32 kUnixRegular = 0100000;
constexpr quint32 kUnixFolder = 0040000;
// Bits of the DOS attributes, tested in the low half of the external attributes as they stand.
constexpr quint32 kDosFolder = 0x10;
constexpr quint32 kDosReparsePoint = 0x400; // links and junctions of Windows

bool IsDrivePrefix(const QString& name)
{
    // True for an ASCII letter followed by a colon, such as "C:x" or "c:"; a non-ASCII letter
    // before the colon does not count.
    return name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].unicode() < 128 && name[0].isLetter();
}

bool UnixMaker(quint8 system)
{
    return system == ZIP_OPSYS_UNIX || system == ZIP_OPSYS_OS_X;
}

bool DosMaker(quint8 system)
{
    return system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS || system == ZIP_OPSYS_VFAT;
}

bool IsLinkOrSpecial(const ZipEntryInfo& info)
{
    if (UnixMaker(info.system)) {
        // A type of zero counts as ordinary, so Unix-made entries that store no mode still pass.
        const quint32 type = (info.attributes >> 16) & kUnixTypeMask;
        return type != 0 && type != kUnixRegular && type != kUnixFolder;
    }
    // Entries from any other maker are never taken as links, since their attributes are not read.
    return DosMaker(info.system) && (info.attributes & kDosReparsePoint) != 0;
}

bool MarkedAsFolder(const ZipEntryInfo& info)
{
    if (UnixMaker(info.system))
        return ((info.attributes >> 16) & kUnixTypeMask) == kUnixFolder;
    return DosMaker(info.system) && (info.attributes & kDosFolder) != 0;
}

// Names go into a message box: a control character must not break the line or the dialog.
QString Shown(const QString& name)
{
    QString shown = name;
    // Each control character becomes '?', so "a\nb" is shown as "a?b" and the length stays the
    // same.
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return shown;
}

[[noreturn]] void Refuse(const QString& archivePath, const QString& reason)
{
    throw ArchiveRefused(ArchiveRefusedMessage(archivePath, reason));
}

} // namespace

std::optional<QString> CheckedEntryName(const QString& storedName, bool* folder)
{
    QString name = storedName;
    // Backslashes count as separators, so "..\x" is refused below just like "../x".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool isFolder = name.endsWith(QLatin1Char('/'));
    if (isFolder)
        name.chop(1);
    // The trailing slash goes first, so "/" alone becomes empty and is refused, while "//x" still
    // starts with "/".
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || IsDrivePrefix(name))
        return std::nullopt;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    // Splitting "a//b" gives an empty part, so doubled slashes are refused as well as "." and ".."
    // steps.
    for (const QStringView part : QStringView(name).split(QLatin1Char('/')))
        if (part.isEmpty() || part == u"." || part == u"..")
            return std::nullopt;
    // The folder flag is written only for an accepted name.
    if (folder)
        *folder = isFolder;
    return name;
}

QString FirstClash(const QStringList& names)
{
    // Each name is recorded as a file and each of its leading paths as a folder; a name found in
    // both sets clashes.
    QSet<QString> files, folders;
    files.reserve(names.size());
    for (const QString& name : names) {
        if (files.contains(name))
            return name;
        files.insert(name);
        // Walks every slash after position 0, so "a/b/c" adds "a" and "a/b".
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0;
             slash = name.indexOf(QLatin1Char('/'), slash + 1))
            folders.insert(name.left(slash));
    }
    // This pass runs once every folder is known, so a file listed before the entry that needs it
    // as a folder is still found: ["a", "a/b"] gives "a".
    for (const QString& name : names)
        if (folders.contains(name))
            return name;
    return {};
}

QString ArchiveRefusedMessage(const QString& archivePath, const QString& reason)
{
    return Fmt(Tr("The archive %s cannot be used: %s"), {QDir::toNativeSeparators(archivePath), reason});
}

std::optional<ArchiveContents> CheckArchive(const QString& archivePath, bool readData,
                                            IBackupProgress* progress)
{
    ZipReader zip;
    QString reason;
    if (!zip.Open(archivePath, &reason))
        Refuse(archivePath, Fmt(Tr("it is not a readable zip archive: %s"), {reason}));
    const qint64 count = zip.Count();
    // The count is capped before the loop, so a huge directory is refused without reading a single
    // entry.
    if (count > kMaxArchiveEntries)
        Refuse(archivePath, Fmt(Tr("it holds more than %d entries"), {QString::number(kMaxArchiveEntries)}));

    // Every name and kind first, so that a hostile entry is refused before any data is read.
    ArchiveContents contents;
    for (qint64 i = 0; i < count; ++i) {
        ZipEntryInfo info;
        if (!zip.Info(i, &info, &reason))
            Refuse(archivePath, Fmt(Tr("it is not a readable zip archive: %s"), {reason}));
        bool folder = false;
        const std::optional<QString> name = CheckedEntryName(info.name, &folder);
        if (!name)
            Refuse(archivePath, Fmt(Tr("the entry \"%s\" has a name that could lead outside the data folder"),
                                    {Shown(info.name)}));
        if (IsLinkOrSpecial(info))
            Refuse(archivePath, Fmt(Tr("the entry \"%s\" is a link or a special file"), {Shown(*name)}));
        // A name ending in "/" or attributes marking a folder make the entry a folder; a folder
        // claiming data is refused as inconsistent.
        if (folder || MarkedAsFolder(info)) {
            if (info.size != 0)
                Refuse(archivePath,
                       Fmt(Tr("the entry \"%s\" cannot be read: %s"), {*name, ZipErrorText(ZIP_ER_INCONS)}));
            continue; // folders are made for the files in them
        }
        if (info.encrypted)
            Refuse(archivePath,
                   Fmt(Tr("the entry \"%s\" cannot be read: %s"), {*name, ZipErrorText(ZIP_ER_ENCRNOTSUPP)}));
        // The second argument 0 asks libzip whether it can decompress this method, not compress
        // it.
        if (!zip_compression_method_supported(info.method, 0))
            Refuse(archivePath,
                   Fmt(Tr("the entry \"%s\" cannot be read: %s"), {*name, ZipErrorText(ZIP_ER_COMPNOTSUPP)}));
        // Only files above the floor face the ratio: 2097152 bytes packed into 5120 gives 409,
        // above 200, so the entry is refused. A packed size of 0 counts as 1 so the division is
        // defined.
        if (info.size > kPackingRatioFloor &&
            info.size / std::max<qint64>(info.packedSize, 1) > kMaxPackingRatio)
            Refuse(archivePath, Fmt(Tr("the entry \"%s\" unpacks to far more than it holds"), {*name}));
        // The index is kept so the data pass and a restore can read the same entry again.
        contents.files.push_back({*name, i, info.size, info.crc});
        // Saturates: an archive that claims more than any disk holds fails the free-space check.
        contents.totalBytes = info.size > std::numeric_limits<qint64>::max() - contents.totalBytes
                                  ? std::numeric_limits<qint64>::max()
                                  : contents.totalBytes + info.size;
    }
    QStringList names;
    names.reserve(static_cast<qsizetype>(contents.files.size()));
    for (const ArchiveFile& f : contents.files)
        names << f.name;
    // Clashes are tested after the loop, since the two names involved can lie far apart in the
    // archive.
    if (const QString clash = FirstClash(names); !clash.isEmpty())
        Refuse(archivePath, Fmt(Tr("the entry \"%s\" clashes with another entry"), {clash}));
    if (!readData)
        return contents;

    ProgressMeter meter(progress, BackupStage::Checking, contents.totalBytes);
    for (const ArchiveFile& f : contents.files) {
        // A false answer from Begin, Advance or End, or Cancelled after the read, becomes a cancel
        // and not a refusal.
        if (!meter.Begin(f.name, f.size))
            return std::nullopt;
        const bool read = zip.Read(
            f.index, f.size, [&meter](const char*, qint64 n) { return meter.Advance(n); }, &reason);
        // Cancel is tested before the read result, so a read the user stopped is not reported as a
        // damaged entry.
        if (meter.Cancelled())
            return std::nullopt;
        if (!read)
            Refuse(archivePath, Fmt(Tr("the entry \"%s\" cannot be read: %s"), {f.name, reason}));
        if (!meter.End())
            return std::nullopt;
    }
    return contents;
}

} // namespace pw
