// What every report needs besides its document: the folder it goes to, the look and options from the
// settings, the units the pages show, the footer's version text and clock, and the report file names.
// Also the logotype copy that reports show at their top.
#pragma once

#include "core/foundation/Units.h"

#include "core/sessions/SessionDocument.h"

#include <QString>

namespace pw {

class IClock;
class IMessageSink;
class ISessionReportSources;
class THTMLWriter;
struct Settings;

struct ReportContext {
    QString exportsFolder;
    // Where a session's "conditions"/"setup" may point; empty: nowhere.
    QString dataFolder;

    // Look ("html_..." settings); colours are 0x00BBGGRR.
    QString backgroundImage;
    int backgroundColor = 16777215;
    int headerColor = 10066278;
    int contentColor = 13421772;
    int textColor = 0;
    QString fontFamily = QStringLiteral("Arial, Helvetica, sans-serif");
    QString logotype; // full path of the logotype picture, empty for none

    // Session report options.
    bool exportPartSetupNames = false;
    bool pageBreakBeforeLapTimes = false;
    int maxLapsToShow = 10;

    // Units as the pages show them.
    Units units;

    QString currentVehicle = QStringLiteral("mc"); // for sessions that do not name theirs
    int percentForMean = 100;
    QString versionText; // the main window's title, shown in the footer

    const IClock* clock = nullptr;                  // the footer's date; none gives 0
    IMessageSink* sink = nullptr;                   // damaged files and skipped sessions
    const ISessionReportSources* sources = nullptr; // none: every outside figure is unknown

    // A relative logotype path is taken in the data folder; the exports folder defaults to the data
    // folder's.
    static ReportContext FromSettings(const Settings& settings, const QString& dataFolder,
                                      const QString& exportsFolder = QString());

    double Now() const;
    const ISessionReportSources& Sources() const;
    // Colours, font and background of the writer from the settings.
    void ApplyStyle(THTMLWriter& writer) const;
};

// The exports folder of a data folder.
QString ExportsFolderOf(const QString& dataFolder);

// A session's name in reports: its file name without folder and extension; "untitled" for a session
// whose file does not exist.
QString SessionBaseName(const QString& sessionFilePath);
// "session_" + safe name + ".htm", and the page of a track ("" for no track).
QString SessionReportFileName(const QString& baseName);
QString TrackReportFileName(const QString& trackName);

// Creates the exports folder when missing and copies the logotype picture into it, replacing an older
// copy but never copying a file onto itself. Returns the copy's file name when a copy is there
// afterwards, else "". Raises PwError when the folder cannot be made; a failed copy only warns.
QString PrepareExportsFolder(const ReportContext& context);

// Copies a file into the exports folder under a single safe name and returns that name, or "" when
// the source is no file or no copy is there afterwards. An older copy is replaced only when asked (and
// never by the file itself, when the source already lies there); a failed copy leaves the older one.
QString CopyIntoExports(const QString& source, const QString& exportsFolder, bool replace);

// The logotype block when the copy in the report's folder is a picture whose size can be read.
void WriteLogotype(THTMLWriter& writer, const QString& folder, const QString& logoFileName);

} // namespace pw
