// The event schedule: a grid of six text columns whose first rows hold the events and whose rows
// below are spare, read from and written to "schedule.ini" in the data folder, with the sort a click
// on a column title sets (kept with the file), the changes of the event dialog, and the unsaved state.
#pragma once

#include "core/events/ScheduleEvent.h"
#include "core/foundation/CountedGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IMessageSink;
class IPrompter;

class Schedule {
public:
    // The grid holds this many rows (the title row included) until the events need more.
    static constexpr int kDesignRows = 40;
    // Bounds a hostile file; far beyond the race weekends of any season.
    static constexpr int kMaxEvents = 100'000;
    // Sort keys a column title click keeps: the one clicked and the two before it.
    static constexpr int kMaxSortKeys = 3;

    explicit Schedule(QString dataFolder = QString());

    static QString FileName(); // "schedule.ini"
    QString FilePath() const;
    // The column titles, translated.
    static QStringList Headers();
    // What the type box offers: "Free Practice", "Race", "Other", translated.
    static QStringList TypeChoices();

    // Reads the file into the grid (a missing file gives no events); the rows are not re-sorted, the
    // stored sort only takes effect at the next sort. The schedule is then unchanged. Raises PwError
    // when the file exists but cannot be read (or holds more than kMaxEvents): the schedule is then
    // empty and saving is refused, so the unread file is never replaced.
    void OpenScheduleFile(IMessageSink* sink = nullptr);
    // Writes the whole file atomically and only then clears the unsaved flag. Raises PwError on
    // failure; the old file and the flag then stay.
    void WriteScheduleFile(double now);

    // Grid rows: row 0 holds the titles, rows 1..EventCount() the events, the rest are spare.
    const CountedGrid& Grid() const { return mGrid; }
    int EventCount() const { return mGrid.UsedRows(); }
    int RowCount() const { return mGrid.RowCount(); }
    bool IsEventRow(int row) const { return row >= 1 && row <= EventCount(); }
    // The event of a row, for the edit dialog. Raises PwError "'%s' is not a valid date" when the date
    // cell cannot be read; nothing for a row that holds no event.
    std::optional<ScheduleEvent> EventForEdit(int row) const;
    // Every event whose date can be read, in row order; `unreadableRows` collects the other rows.
    std::vector<ScheduleEvent> Events(std::vector<int>* unreadableRows = nullptr) const;

    // Appends the event (and re-sorts when a sort is set); an event with nothing but a track and
    // dates is not added. Returns its row, or -1.
    int AddEvent(const ScheduleEvent& event);
    // Rewrites the row when anything differs (and re-sorts when a sort is set). Returns its row, or -1
    // when nothing changed.
    int EditEvent(int row, const ScheduleEvent& event);
    // Removes the event rows first..last; the rows below move up.
    void DeleteEvents(int firstRow, int lastRow);
    // Asks "Delete this session?" for one row or "Delete these sessions?" for several and deletes on
    // OK. Nothing happens when the top row holds no event. Returns whether it deleted.
    bool ConfirmDeleteEvents(int firstRow, int lastRow, IPrompter& prompter);

    // A click on a column title: the column becomes the first sort key (its direction turns when it
    // already was), the keys before it follow. The events are sorted, never the spare rows, and the
    // schedule counts as changed even when no row moved.
    void SortByColumn(int column);
    const std::vector<GridSortKey>& SortKeys() const { return mSortKeys; }
    // The sort as text: "u0;d4" (ascending by column 0, then descending by column 4). Reading skips
    // items shorter than two characters and columns outside the grid; an item that does not start
    // with "u" is descending.
    QString SortSettings() const;
    void SetSortSettings(const QString& text);

    // The row to scroll to when the tab is shown: the first event whose last day is today or later,
    // when that is not the first row. -1 when there is nothing to scroll, also when a date cell on
    // the way cannot be read.
    int FirstComingRow(const QDate& today) const;

    // `mScheduleDirty`: set by every change, cleared by reading and by a write that was committed.
    bool IsDirty() const { return mScheduleDirty; }
    void SetDirty(bool dirty) { mScheduleDirty = dirty; }
    // The tab title "Scheduled", with "*" while unsaved.
    QString Caption() const;
    // The name in the unsaved question: "Schedule".
    static QString StoreName();

private:
    void Resort();
    int RowOf(const QStringList& cells) const;

    QString mDataFolder;
    CountedGrid mGrid;
    std::vector<GridSortKey> mSortKeys;
    bool mScheduleDirty = false;
    bool mReadFailed = false;
};

} // namespace pw
