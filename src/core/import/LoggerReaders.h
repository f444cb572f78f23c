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

struct ImportRows {
    std::vector<LapRow> rows;
    int splitCount = 0; // the split count the table takes on; some files set their own
    QString message;    // empty when the file was read; otherwise what went wrong, rows before it stay
};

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

// The file sources of the import, in the order the source choice lists them.
enum class ImportSource { Aim, AimLight, Alfano, Pi, Motec, TwoD, BulletDvr, Starlane };

struct ImportSourceInfo {
    ImportSource source;
    const char* caption;      // the source choice's entry, e.g. "AIMSports (file)"
    const char* chooserTitle; // the file chooser's title
    const char* commandName;  // `pacewright import --from NAME`
    int filterIndex;          // 1-based entry of the chooser's filter that is preselected
};

const std::vector<ImportSourceInfo>& ImportSources();
std::optional<ImportSource> ImportSourceFromCommandName(const QString& name);
// The command names joined by "|", for usage texts.
QString ImportSourceCommandNames();

// The file chooser's entries as (name, patterns): the common list, or the 2D list of "hed" files.
QList<QPair<QString, QString>> ImportChooserFilter(ImportSource source);

// Runs the reader of the source.
ImportRows ReadLoggerFile(ImportSource source, QByteArrayView bytes, int splitCount, const QString& fileName);

// The bytes of a logger file, at most kMaxImportFileBytes. Raises PwError "Failed reading file %s!"
// when the file cannot be read or is larger.
QByteArray ReadLoggerFileBytes(const QString& path);

} // namespace pw
