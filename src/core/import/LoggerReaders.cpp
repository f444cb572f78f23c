/*
 * Holds the table of import sources and the glue around the readers. Each source row carries a
 * caption, a chooser title, a command name and a preselected filter; the rows are split into an
 * offered list and a pending list. Command names and usage texts use only the offered list, while
 * ImportSourceInfoOf searches both. A source is dispatched to its reader, files are read within
 * size limits, sources are detected from a file's first bytes, venues are matched to track names
 * and an out lap can be dropped. Reading and detection raise PwError with the failed-reading
 * message, whereas readers report failure inside the returned rows.
 */
#include "core/import/LoggerReaders.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/import/CsvRecords.h"
#include "core/import/ReaderSupport.h"
#include "core/import/T200Download.h"

#include <QFile>
#include <QFileInfo>

namespace pw {

// Built once on the first call. filterIndex counts from 1 into ImportChooserFilter's list: Pi's 2
// preselects "txt files (tab separated)", Motec's 3 "csv files (comma separated)", and Aim's 1
// "Excel files".
const std::vector<ImportSourceInfo>& ImportSources()
{
    static const std::vector<ImportSourceInfo> sources = {
        {ImportSource::Aim, PW_TR_NOOP("AIMSports (file)"), PW_TR_NOOP("Import laptimes from AIM (file)"),
         "aim", 1},
        {ImportSource::AimLight, PW_TR_NOOP("AIM Light Analyzer (file)"),
         PW_TR_NOOP("Import laptimes from AIM Light Analyzer (file)"), "aim-light", 1},
        {ImportSource::Alfano, PW_TR_NOOP("Alfano (file)"), PW_TR_NOOP("Import laptimes from Alfano (file)"),
         "alfano", 1},
        {ImportSource::Pi, PW_TR_NOOP("PI (textfile)"), PW_TR_NOOP("Import laptimes from PI (textfile)"),
         "pi", 2},
        {ImportSource::Motec, PW_TR_NOOP("Motec (file)"), PW_TR_NOOP("Import laptimes from Motec (file)"),
         "motec", 3},
        {ImportSource::TwoD, PW_TR_NOOP("2D (file)"), PW_TR_NOOP("Import laptimes from 2D (textfile)"), "2d",
         1},
        {ImportSource::BulletDvr, PW_TR_NOOP("Bullet DVR (file)"),
         PW_TR_NOOP("Import laptimes from Bullet DVR (textfile)"), "bullet", 2},
        {ImportSource::Starlane, PW_TR_NOOP("Starlane Digirace (file)"),
         PW_TR_NOOP("Import laptimes from Starlane Digirace (file)"), "starlane", 3},
    };
    return sources;
}

const std::vector<ImportSourceInfo>& PendingImportSources()
{
    // The T200 row's filter index 1 is the only entry its chooser has, the captured text files.
    static const std::vector<ImportSourceInfo> sources = {
        {ImportSource::AimCsv, PW_TR_NOOP("AiM Race Studio (CSV file)"),
         PW_TR_NOOP("Import laptimes from AiM Race Studio (CSV file)"), "aim-csv", 3},
        {ImportSource::MotecCsv, PW_TR_NOOP("MoTeC i2 (CSV file)"),
         PW_TR_NOOP("Import laptimes from MoTeC i2 (CSV file)"), "motec-csv", 3},
        {ImportSource::AlfanoAda, PW_TR_NOOP("Alfano ADA (CSV file)"),
         PW_TR_NOOP("Import laptimes from Alfano ADA (CSV file)"), "alfano-ada", 3},
        {ImportSource::T200File, PW_TR_NOOP("T200 Timer (file)"), PW_TR_NOOP("Import laptimes from file"),
         "t200", 1},
    };
    return sources;
}

// The offered list is searched first, then the pending one; the first row with the source wins.
const ImportSourceInfo& ImportSourceInfoOf(ImportSource source)
{
    for (const auto* list : {&ImportSources(), &PendingImportSources()}) {
        for (const ImportSourceInfo& info : *list) {
            if (info.source == source)
                return info;
        }
    }
    return ImportSources().front(); // every source has a row; this is never reached
}

// Matching ignores letter case but looks only at offered sources, so "AIM" finds Aim while
// "aim-csv" or "t200" give nothing.
std::optional<ImportSource> ImportSourceFromCommandName(const QString& name)
{
    for (const ImportSourceInfo& info : ImportSources()) {
        if (name.compare(QLatin1String(info.commandName), Qt::CaseInsensitive) == 0)
            return info.source;
    }
    return std::nullopt;
}

// For the offered list this gives "aim|aim-light|alfano|pi|motec|2d|bullet|starlane".
QString ImportSourceCommandNames()
{
    QStringList names;
    for (const ImportSourceInfo& info : ImportSources())
        names << QLatin1String(info.commandName);
    return names.join(QLatin1Char('|'));
}

// 2D offers its hed files and all files, the T200 capture only txt files with no all-files entry,
// and every other source the common list of four.
QList<QPair<QString, QString>> ImportChooserFilter(ImportSource source)
{
    const QPair<QString, QString> all{Tr("All files"), QStringLiteral("*.*")};
    if (source == ImportSource::TwoD)
        return {{Tr("hed files"), QStringLiteral("*.hed")}, all};
    if (source == ImportSource::T200File)
        return {{Tr("Files captured from Hyperterminal"), QStringLiteral("*.txt")}};
    return {{Tr("Excel files"), QStringLiteral("*.xls")},
            {Tr("txt files (tab separated)"), QStringLiteral("*.txt")},
            {Tr("csv files (comma separated)"), QStringLiteral("*.csv")},
            all};
}

// Each enumerator has its own reader; the source only chooses which one reads the bytes.
ImportRows ReadLoggerFile(ImportSource source, QByteArrayView bytes, int splitCount, const QString& fileName)
{
    switch (source) {
    case ImportSource::Aim:
        return ReadAimFile(bytes, splitCount, fileName);
    case ImportSource::AimLight:
        return ReadAimLightFile(bytes, splitCount, fileName);
    case ImportSource::Alfano:
        return ReadAlfanoFile(bytes, splitCount, fileName);
    case ImportSource::Pi:
        return ReadPiFile(bytes, splitCount, fileName);
    case ImportSource::Motec:
        return ReadMotecFile(bytes, splitCount, fileName);
    case ImportSource::TwoD:
        return Read2DFile(bytes, splitCount, fileName);
    case ImportSource::BulletDvr:
        return ReadBulletDvrFile(bytes, splitCount, fileName);
    case ImportSource::Starlane:
        return ReadStarlaneFile(bytes, splitCount, fileName);
    case ImportSource::AimCsv:
        return ReadAimCsvFile(bytes, splitCount, fileName);
    case ImportSource::MotecCsv:
        return ReadMotecCsvFile(bytes, splitCount, fileName);
    case ImportSource::AlfanoAda:
        return ReadAlfanoAdaFile(bytes, splitCount, fileName);
    case ImportSource::T200File:
        return ReadT200File(bytes, splitCount, fileName);
    }
    return {};
}

// The name in the error is the absolute path, while the file is opened by the path as given.
QByteArray ReadLoggerFileBytes(const QString& path)
{
    const QString fullName = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PwError(FailedReadingMessage(fullName));
    // One byte more than allowed tells a file at the limit from a larger one (or an endless device).
    QByteArray bytes = file.read(kMaxImportFileBytes + 1);
    // With the limit at 16 MiB, a file of exactly 16 MiB is returned whole, while one byte more
    // raises the error.
    if (bytes.size() > kMaxImportFileBytes || file.error() != QFileDevice::NoError)
        throw PwError(FailedReadingMessage(fullName));
    return bytes;
}

// Only AiM and MoTeC CSV keep their laps in the header; Alfano ADA's laps are in its lap lines, so
// it is read whole.
QByteArray ReadLoggerFileBytes(const QString& path, ImportSource source)
{
    if (source != ImportSource::AimCsv && source != ImportSource::MotecCsv)
        return ReadLoggerFileBytes(path);

    const QString fullName = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PwError(FailedReadingMessage(fullName));
    // Headers are a few KiB; the samples after them may run to hundreds of MiB and are never read.
    constexpr qint64 kFirstPiece = 8 * 1024;
    constexpr qint64 kLargestPiece = 256 * 1024;
    // The finder keeps every byte fed to it, and Feed returns the header's end as an offset into
    // those bytes, or a negative value while the end is not yet seen.
    CsvHeaderEndFinder finder(',');
    // Pieces grow 8, 16, 32, 64, 128 and 256 KiB, then stay at 256 KiB, so small headers cost one
    // small read.
    for (qint64 piece = kFirstPiece;; piece = std::min(piece * 2, kLargestPiece)) {
        const QByteArray bytes = file.read(piece);
        if (file.error() != QFileDevice::NoError)
            throw PwError(FailedReadingMessage(fullName));
        if (bytes.isEmpty())
            return finder.Bytes(); // the file ends inside its header; the reader says so
        const qsizetype end = finder.Feed(bytes);
        if (end >= 0)
            return finder.Bytes().first(end);
        // The limit is checked after each piece, so the bytes held can pass kMaxExportHeaderBytes
        // by up to one piece before the error is raised.
        if (finder.Bytes().size() > kMaxExportHeaderBytes)
            throw PwError(FailedReadingMessage(fullName));
    }
}

std::optional<ImportSource> DetectImportSource(QByteArrayView head)
{
    // At most kDetectBytes are looked at, and a byte order mark is skipped so that it cannot hide
    // the first field.
    head = WithoutByteOrderMark(head.first(std::min(head.size(), kDetectBytes)));
    CsvRecord record;
    // A first record of exactly two fields named "Format" decides alone: a known format text picks
    // AiM or MoTeC CSV, and any other text gives nothing without looking at further lines.
    if (ReadCsvRecord(head, 0, ',', true, &record, 2) >= 0 && record.fields.size() == 2 &&
        record.fields[0].trimmed().compare("Format", Qt::CaseInsensitive) == 0) {
        const QByteArray format = record.fields[1].trimmed();
        if (format.compare("AiM CSV File", Qt::CaseInsensitive) == 0)
            return ImportSource::AimCsv;
        if (format.compare("MoTeC CSV File", Qt::CaseInsensitive) == 0)
            return ImportSource::MotecCsv;
        return std::nullopt;
    }

    const QString text = ImportText(head);
    LineScanner lines(text);
    QStringView first;
    QStringView second;
    if (!lines.Next(first))
        return std::nullopt;
    // The T200 capture is recognized only by a first line equal to its legend, with letter case
    // counting.
    if (first == QLatin1String(kT200Legend))
        return ImportSource::T200File;
    // Alfano: the "Excel" export starts with its column names, the summary has them on its second line.
    if (first.startsWith(QLatin1String("Lap;Time Lap;"), Qt::CaseInsensitive))
        return ImportSource::AlfanoAda;
    // The summary's column names are looked for on the second line only, comma-separated; the
    // "Excel" form is checked on the first line with semicolons.
    if (lines.Next(second) && second.startsWith(QLatin1String("lap,time lap,"), Qt::CaseInsensitive))
        return ImportSource::AlfanoAda;
    return std::nullopt;
}

std::optional<ImportSource> DetectLoggerFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PwError(FailedReadingMessage(QFileInfo(path).absoluteFilePath()));
    // Only the first kDetectBytes are read, and a shorter file gives all it has.
    const QByteArray head = file.read(kDetectBytes);
    if (file.error() != QFileDevice::NoError)
        throw PwError(FailedReadingMessage(QFileInfo(path).absoluteFilePath()));
    return DetectImportSource(head);
}

// The database's own spelling is returned, so the venue " spa " matches "Spa " and gives "Spa ".
QString MatchTrackName(const QStringList& trackNames, const QString& venue)
{
    const QString wanted = venue.trimmed();
    if (wanted.isEmpty())
        return {};
    for (const QString& name : trackNames) {
        if (name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

void DropOutLap(ImportRows& read)
{
    // The flag is cleared with the row, so a second call removes nothing more.
    if (!read.firstIsOutLap || read.rows.empty())
        return;
    read.rows.erase(read.rows.begin());
    read.firstIsOutLap = false;
}

} // namespace pw
