// The tracks report: the index page "tracks.htm" with the tracks grouped by first letter, and one page
// per track with its figures, its organisation's contacts, its map and its notes.
#pragma once

#include <QSize>
#include <QString>

namespace pw {

class TracksDatabase;
struct ReportContext;

// The choices of the "Export Tracks" dialog.
struct TracksExportOptions {
    bool movieLinks = true;       // "Create links to track movies"
    bool copyMovies = false;      // "Copy track movies to Exports folder" (only with links)
    bool controlImageSize = true; // "Control display size of track images"
    QString maxWidth =
        QStringLiteral("1000"); // pixels as typed; anything but a positive whole number is 1000
    QString maxHeight = QStringLiteral("1000");
    bool fitImages =
        false; // "Fit images in this rectangle" instead of "Restrict display size of track images"
};

// Fits a picture size into a box: scaled down to the box when larger (and with enlarging also up to it
// when smaller), keeping its proportions; rounding halves to even.
QSize ProportionalScale(int maxWidth, int maxHeight, bool allowEnlarging, QSize size);

// Writes "tracks.htm" and one page per track into the exports folder, copying the map pictures (and,
// when asked, the movies) there; returns the index's path. The pictures and movies are found from the
// data folder. Raises PwError "You first have to add some tracks!" without tracks, and PwError when a
// page cannot be written; failed copies are not reported.
QString ExportTracks(const TracksDatabase& tracks, const TracksExportOptions& options,
                     const ReportContext& context, const QString& dataFolder);

} // namespace pw
