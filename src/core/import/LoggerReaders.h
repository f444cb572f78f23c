// The readers of lap-time files written by data loggers and lap timers. Each is a pure function from
// the file's bytes (decoded as UTF-8 when valid, else Windows-1252) and the table's split count to the
// rows of the lap table, or a message with the rows read before the failure.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pw {

// The data columns of one table row: "Split 1" ... and "Finish", or the one "Lap time" column.
inline constexpr int kMaxImportSplits = 3;
inline constexpr int kLapRowColumns = kMaxImportSplits + 1;
using LapRow = std::array<QString, kLapRowColumns>;

// What an export's header says beside the laps; empty where the file does not say it.
struct ImportSessionInfo {
    std::optional<double> start; // the recording's start as a date-time
    QString driver;
    QString venue; // as the logger names the track
    QString vehicle;
};

struct ImportRows {
    std::vector<LapRow> rows;
    int splitCount = 0; // the split count the table takes on; some files set their own
    QString message;    // empty when the file was read; otherwise what went wrong, rows before it stay
    ImportSessionInfo info;
    // Row 1 runs from the start of the recording to the first beacon; the loggers list it as lap 1.
    bool firstIsOutLap = false;
    // What the racer should hear about a file that was read ("1 partial lap left out").
    QStringList notes;
};

// Removes row 1 when it is an out lap.
void DropOutLap(ImportRows& read);

// A reader never keeps more rows than one driver can hold, nor reads a file beyond this size.
inline constexpr qsizetype kMaxImportRows = 100'000;
inline constexpr qint64 kMaxImportFileBytes = 16 * 1024 * 1024;

// `fileName` is the file's full name, used only in "Failed reading file %s!".
ImportRows ReadAimFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadAimLightFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadAlfanoFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadPiFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadMotecFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows Read2DFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadBulletDvrFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadStarlaneFile(QByteArrayView bytes, int splitCount, const QString& fileName);
// The exports of today's loggers' analysis software; the laps come from the header (AiM, MoTeC) or from
// the lap lines (Alfano's summary and "Excel" exports), with what the header says of the session.
ImportRows ReadAimCsvFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadMotecCsvFile(QByteArrayView bytes, int splitCount, const QString& fileName);
ImportRows ReadAlfanoAdaFile(QByteArrayView bytes, int splitCount, const QString& fileName);
// A lap timer download captured to a file by a terminal program.
ImportRows ReadT200File(QByteArrayView bytes, int splitCount, const QString& fileName);

// The file sources of the import; ImportSources() gives the order the source choice lists them in.
enum class ImportSource {
    Aim,
    AimLight,
    Alfano,
    Pi,
    Motec,
    TwoD,
    BulletDvr,
    Starlane,
    AimCsv,
    MotecCsv,
    AlfanoAda,
    T200File
};

struct ImportSourceInfo {
    ImportSource source;
    const char* caption;      // the source choice's entry, e.g. "AIMSports (file)"
    const char* chooserTitle; // the file chooser's title
    const char* commandName;  // `pacewright import --from NAME`
    int filterIndex;          // 1-based entry of the chooser's filter that is preselected
};

const std::vector<ImportSourceInfo>& ImportSources();
// The sources the source choice and `--from` do not offer yet: today's logger exports and the lap
// timer's captured file. Each joins the offered list as one row.
const std::vector<ImportSourceInfo>& PendingImportSources();
// The row of any source, offered or not.
const ImportSourceInfo& ImportSourceInfoOf(ImportSource source);
std::optional<ImportSource> ImportSourceFromCommandName(const QString& name);
// The command names joined by "|", for usage texts.
QString ImportSourceCommandNames();

// The file chooser's entries as (name, patterns): the common list, the 2D list of "hed" files, or the
// captured files of the lap timer.
QList<QPair<QString, QString>> ImportChooserFilter(ImportSource source);

// Runs the reader of the source.
ImportRows ReadLoggerFile(ImportSource source, QByteArrayView bytes, int splitCount, const QString& fileName);

// The bytes of a logger file, at most kMaxImportFileBytes. Raises PwError "Failed reading file %s!"
// when the file cannot be read or is larger.
QByteArray ReadLoggerFileBytes(const QString& path);
// The bytes the source's reader needs. Exports whose laps sit in the header are read in pieces up to
// the header's end, so an export of any size costs about its header; the header is bounded by
// kMaxExportHeaderBytes. The other sources are read whole as above.
QByteArray ReadLoggerFileBytes(const QString& path, ImportSource source);
inline constexpr qint64 kMaxExportHeaderBytes = 1024 * 1024;

// The source whose files start like these bytes (the first kDetectBytes of a file are enough), or
// nothing. Only layouts with a mark of their own are told apart: today's logger exports and the lap
// timer's captured file.
std::optional<ImportSource> DetectImportSource(QByteArrayView head);
inline constexpr qsizetype kDetectBytes = 8192;
// The same for a file; raises PwError "Failed reading file %s!" when it cannot be read.
std::optional<ImportSource> DetectLoggerFile(const QString& path);

// The track of the tracks database that the export's venue names (letter case and outer blanks aside),
// or "" when none does.
QString MatchTrackName(const QStringList& trackNames, const QString& venue);

} // namespace pw
