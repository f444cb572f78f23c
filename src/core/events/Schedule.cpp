/*
 * Keeps the event schedule as a grid whose row 0 holds the column titles, rows 1..EventCount() the
 * events and any rows below as spare, and loads and saves it as "schedule.ini" in the data folder.
 * OpenScheduleFile resets everything and then fills the grid; AddEvent, EditEvent, DeleteEvents
 * and SortByColumn change it and set the unsaved flag; WriteScheduleFile writes the event rows and
 * the sort keys back. Every change that moves rows goes through Resort, and AddEvent and EditEvent
 * then find the changed row again by its cells. A failed read sets mReadFailed, which makes every
 * later write refuse until the next successful read.
 */
#include "core/events/Schedule.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <algorithm>

namespace pw {

namespace {

const QString kSchedule = QStringLiteral("schedule");
const QString kSortSettings = QStringLiteral("sort_settings");
const QString kEventList = QStringLiteral("event_list");
const QString kEventListBegin = QStringLiteral("event_list_begin");
const QString kEventListEnd = QStringLiteral("event_list_end");

// A fresh grid of kDesignRows rows with only the title row filled and no events in use.
CountedGrid NewGrid()
{
    CountedGrid grid(kScheduleColumns, Schedule::kDesignRows, 1);
    grid.SetRow(0, Schedule::Headers());
    return grid;
}

} // namespace

Schedule::Schedule(QString dataFolder) : mDataFolder(std::move(dataFolder)), mGrid(NewGrid()) {}

QString Schedule::FileName()
{
    return QStringLiteral("schedule.ini");
}

QString Schedule::FilePath() const
{
    return QDir(mDataFolder).filePath(FileName());
}

QStringList Schedule::Headers()
{
    return {Tr("Date"), Tr("Track"), Tr("Type"), Tr("Class"), Tr("Name"), Tr("Comments")};
}

QStringList Schedule::TypeChoices()
{
    return {Tr("Free Practice"), Tr("Race"), Tr("Other")};
}

void Schedule::OpenScheduleFile(IMessageSink* sink)
{
    // The reset comes before anything is read, so a read that throws leaves an empty schedule
    // rather than a partly filled one.
    mGrid = NewGrid();
    mSortKeys.clear();
    mScheduleDirty = false;
    mReadFailed = false;
    const QString path = FilePath();
    QStringList lines;
    try {
        TTxtParser r(sink);
        r.OpenFile(path);
        QString sort = r.ReadId(kSchedule, kSortSettings);
        // The file holds ':' between sort items where SortSettings uses ';'; WriteScheduleFile
        // does the reverse replacement, so a written file reads back to the same keys.
        SetSortSettings(sort.replace(QLatin1Char(':'), QLatin1Char(';')));
        for (const QString& line : r.ReadBlock(kSchedule, kEventList, kEventListBegin, kEventListEnd)) {
            if (line.trimmed().isEmpty())
                continue; // a blank line in a hand-edited file is no event
            // Checked before appending, so the line after kMaxEvents lines already held raises the
            // error and no event of the file is taken.
            if (lines.size() >= kMaxEvents)
                throw PwError(Fmt(Tr("The file %s holds more than %d events and is not read."),
                                  {QDir::toNativeSeparators(path), QString::number(kMaxEvents)}));
            lines << line;
        }
        r.CloseFile();
    } catch (const PwError&) {
        mSortKeys.clear();
        mReadFailed = true;
        throw;
    }
    const int count = static_cast<int>(lines.size());
    // Room for the title row, every event and at least one spare row; a grid that is already
    // larger keeps its size.
    if (mGrid.RowCount() < count + 2)
        mGrid.SetRowCount(count + 2);
    for (int i = 0; i < count; ++i)
        mGrid.SetRow(i + 1, FromCommaText(lines[i]));
    mGrid.SetUsedRows(count);
}

void Schedule::WriteScheduleFile(double now)
{
    const QString path = FilePath();
    // What the tab shows is not what the file holds: writing would throw the stored events away.
    if (mReadFailed)
        throw PwError(Fmt(Tr("The schedule %s could not be read and is not replaced."),
                          {QDir::toNativeSeparators(path)}));
    QStringList lines;
    // Only the event rows are written; the title row and the spare rows never reach the file.
    for (int row = 1; row <= EventCount(); ++row)
        lines << ToCommaText(mGrid.Row(row));
    QString sort = SortSettings();
    TTxtParser w;
    w.CreateFile(path, now);
    w.WriteHeader(kSchedule);
    w.WriteId(kSortSettings, sort.replace(QLatin1Char(';'), QLatin1Char(':')));
    w.WriteBlock(kEventList, kEventListBegin, kEventListEnd, lines);
    w.CloseFile();
    // Reached only after CloseFile returns, so a write that throws leaves the schedule marked
    // unsaved.
    mScheduleDirty = false;
}

std::optional<ScheduleEvent> Schedule::EventForEdit(int row) const
{
    if (!IsEventRow(row))
        return std::nullopt;
    const QString dateCell = mGrid.Cell(row, static_cast<int>(ScheduleColumn::Date));
    // An empty date cell means the row holds no event; a non-empty cell that cannot be read is an
    // error for the dialog to show.
    if (dateCell.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<ScheduleEvent> event = ScheduleEvent::FromCells(mGrid.Row(row));
    if (!event)
        throw PwError(Fmt(Tr("'%s' is not a valid date"), {dateCell}));
    return event;
}

std::vector<ScheduleEvent> Schedule::Events(std::vector<int>* unreadableRows) const
{
    std::vector<ScheduleEvent> events;
    for (int row = 1; row <= EventCount(); ++row) {
        if (const std::optional<ScheduleEvent> e = ScheduleEvent::FromCells(mGrid.Row(row)))
            events.push_back(*e);
        else if (unreadableRows)
            unreadableRows->push_back(row);
    }
    return events;
}

int Schedule::RowOf(const QStringList& cells) const
{
    // Used after a re-sort to find where a row went; with identical rows the first match is
    // returned, which holds the same cells.
    for (int row = 1; row <= EventCount(); ++row) {
        if (mGrid.Row(row) == cells)
            return row;
    }
    return -1;
}

void Schedule::Resort()
{
    if (mSortKeys.empty())
        return;
    // SortGridRows takes three keys, so the positions beyond the stored keys get a
    // default-constructed GridSortKey.
    const auto key = [&](size_t i) { return i < mSortKeys.size() ? mSortKeys[i] : GridSortKey{}; };
    SortGridRows(mGrid, key(0), key(1), key(2));
}

int Schedule::AddEvent(const ScheduleEvent& event)
{
    if (!event.HasContent())
        return -1;
    if (EventCount() >= kMaxEvents)
        throw PwError(Fmt(Tr("The schedule is full (%d events)!"), {QString::number(kMaxEvents)}));
    // Keeps one spare row below the events: with 40 rows and 38 events the grid grows to 41, the
    // event goes to row 39 and row 40 stays spare.
    if (EventCount() >= RowCount() - 2)
        mGrid.SetRowCount(RowCount() + 1);
    const QStringList cells = event.Cells();
    mGrid.SetRow(EventCount() + 1, cells);
    mGrid.SetUsedRows(EventCount() + 1);
    mScheduleDirty = true;
    Resort();
    return RowOf(cells);
}

int Schedule::EditEvent(int row, const ScheduleEvent& event)
{
    if (!IsEventRow(row))
        return -1;
    const QStringList cells = event.Cells();
    // An unchanged row is neither marked unsaved nor re-sorted, and the caller gets -1.
    if (mGrid.Row(row) == cells)
        return -1;
    mGrid.SetRow(row, cells);
    mScheduleDirty = true;
    Resort();
    return RowOf(cells);
}

void Schedule::DeleteEvents(int firstRow, int lastRow)
{
    const int before = EventCount();
    DeleteGridRows(mGrid, firstRow, lastRow);
    // The flag is set only when the event count really dropped, so a range that removes nothing
    // leaves the schedule unchanged.
    if (EventCount() != before)
        mScheduleDirty = true;
}

bool Schedule::ConfirmDeleteEvents(int firstRow, int lastRow, IPrompter& prompter)
{
    // A selection that reaches into the spare rows is cut at the last event: rows 3..50 with 10
    // events become rows 3..10 and ask "Delete these sessions?".
    lastRow = std::min(lastRow, EventCount());
    if (!IsEventRow(firstRow) || lastRow < firstRow ||
        mGrid.Cell(firstRow, static_cast<int>(ScheduleColumn::Date)).trimmed().isEmpty())
        return false;
    const QString question = firstRow == lastRow ? Tr("Delete this session?") : Tr("Delete these sessions?");
    if (prompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteEvents(firstRow, lastRow);
    return true;
}

void Schedule::SortByColumn(int column)
{
    if (column < 0 || column >= kScheduleColumns)
        return;
    // Keys u2;d0 and a click on column 0 give u0;u2; a second click on column 0 gives d0;u2.
    if (!mSortKeys.empty() && mSortKeys.front().column == column) {
        mSortKeys.front().descending = !mSortKeys.front().descending;
    } else {
        // The clicked column may already be a later key; it is removed there before going to the
        // front, so no column appears twice.
        std::erase_if(mSortKeys, [&](const GridSortKey& k) { return k.column == column; });
        mSortKeys.insert(mSortKeys.begin(), GridSortKey{column, false});
        if (mSortKeys.size() > static_cast<size_t>(kMaxSortKeys))
            mSortKeys.resize(static_cast<size_t>(kMaxSortKeys));
    }
    Resort();
    // Set even when no row moved, because the sort keys themselves are saved with the file.
    mScheduleDirty = true;
}

QString Schedule::SortSettings() const
{
    QStringList items;
    for (const GridSortKey& k : mSortKeys)
        items << (k.descending ? QStringLiteral("d") : QStringLiteral("u")) + QString::number(k.column);
    return items.join(QLatin1Char(';'));
}

void Schedule::SetSortSettings(const QString& text)
{
    mSortKeys.clear();
    for (const QString& item : text.split(QLatin1Char(';'))) {
        const QString t = item.trimmed();
        // Items such as "" or "u" carry no column and are skipped; "u0;d4;x;u0" gives column 0
        // ascending and column 4 descending, the second "u0" being a duplicate.
        if (t.size() < 2)
            continue;
        const std::optional<int> column = TryTextToInt(t.mid(1));
        if (!column || *column < 0 || *column >= kScheduleColumns ||
            std::any_of(mSortKeys.begin(), mSortKeys.end(),
                        [&](const GridSortKey& k) { return k.column == *column; }))
            continue;
        // Only a leading 'u' means ascending, so "d4" and "z4" both sort column 4 descending.
        mSortKeys.push_back({*column, !t.startsWith(QLatin1Char('u'))});
        if (mSortKeys.size() == static_cast<size_t>(kMaxSortKeys))
            break;
    }
}

int Schedule::FirstComingRow(const QDate& today) const
{
    for (int row = 1; row <= EventCount(); ++row) {
        const auto days = ReadScheduleDates(mGrid.Cell(row, static_cast<int>(ScheduleColumn::Date)));
        // The walk stops at the first date cell that cannot be read instead of passing over it.
        if (!days)
            return -1;
        // Comparing the last day keeps an event of several days that is still running today as the
        // coming one; when that is row 1 there is nothing to scroll to.
        if (days->second >= today)
            return row > 1 ? row : -1;
    }
    return -1;
}

QString Schedule::Caption() const
{
    const QString title = Tr("Scheduled");
    return mScheduleDirty ? MarkCaptionDirty(title) : title;
}

QString Schedule::StoreName()
{
    return Tr("Schedule");
}

} // namespace pw
