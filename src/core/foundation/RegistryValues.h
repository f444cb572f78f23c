// Values kept per user outside the data folder (QSettings, organisation "Quorvel", application
// "Pacewright"): the places of the main window, the time displays and the pit board ("Coords"), the
// column widths of grids ("ColWidths/<grid>") and the remembered-value lists of input boxes
// ("MRU/<list>"). The QSettings object is always passed in, so tests can use a temporary INI file.
// Failures of this store are ignored: it only remembers comfort values.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QSettings;

namespace pw {

// The program's own store: QSettings("Quorvel", "Pacewright") in the platform's native format.
std::unique_ptr<QSettings> OpenRegistry();

struct WindowPlace {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    // A window that was never shown has no size, and so no place worth keeping.
    bool IsSet() const { return width > 0 && height > 0; }
};

struct WindowGeometry {
    WindowPlace form; // the restored (not maximised) place
    bool maximized = false;
    std::array<WindowPlace, 4> timers; // the four time displays
    int pitPanelTop = 0;
    int pitPanelLeft = 0;
    // Set when the pit board's place was read or given; (0, 0) alone is a place too.
    bool pitPanelPlaced = false;
    // Splitter positions; 0 = keep the page's own.
    int tireListTreeWidth = 0;
    int tireDataPanelHeight = 0;
    int completedSessionsTreeWidth = 0;
};

// Applies the stored values over `geometry`. A window's place is applied whole or not at all: a window
// with a missing or unreadable value (sizes must be positive) keeps the caller's default, and the
// windows after it are still read, since a window never shown has nothing stored. Splitter values are
// applied only when greater than 0. Returns whether all were read.
bool ReadWindowGeometry(QSettings& settings, WindowGeometry& geometry);
// Writes the places that are set (a window with a size, the pit board when placed or not at (0, 0),
// splitters above 0) and the maximised flag; the stored values of the others are left as they are.
void WriteWindowGeometry(QSettings& settings, const WindowGeometry& geometry);

// Column widths of one grid ("PitStopInfo", "CompletedSessions", "Maintenance0", ...). An unreadable
// width reads as -1: leave that column as it is.
QList<int> ReadColumnWidths(QSettings& settings, const QString& grid);
void WriteColumnWidths(QSettings& settings, const QString& grid, const QList<int>& widths);

// One remembered-value list: the texts last entered in an input box, most recent first, stored as
// "F0", "F1", ... A list name may be shared by boxes of different limits; saving never drops stored
// entries beyond this box's limit that it did not load, so a small box does not cut a larger box's list.
class MruList {
public:
    static constexpr int kMaxEntries = 1000; // also for "no limit", against endless stored lists

    // A null settings object keeps the list in memory only. Does not load.
    MruList(QSettings* settings = nullptr, const QString& listName = QString(), int limit = 5);

    // Switches to another list (limit 0 = no limit) and loads it.
    void SetListName(const QString& listName, int limit);
    const QString& ListName() const { return mListName; }
    int Limit() const { return mLimit; }
    const QStringList& Items() const { return mItems; }

    // Reads the stored list, adding from the oldest to the most recent so that "F0" ends on top.
    void Load();
    // An empty text is ignored; a known text moves to the top unsaved; a new one goes on top, the list
    // is cut to its limit and saved. Returns whether the list was saved.
    bool Add(const QString& text);
    // The user picked an entry: it moves to the top without saving.
    void Choose(int index);
    // Rewrites the stored list from "F0" on.
    void Save();

private:
    QString Group() const;
    QStringList ReadStored() const;
    int Capacity() const;
    void PutOnTop(const QString& text);

    QSettings* mSettings;
    QString mListName;
    int mLimit;
    QStringList mItems;
};

} // namespace pw
