/*
 * Holds the import dialog's lap table and checks it. Rows are numbered from 1, and each row's data
 * cells are indexed from column 1. The editing methods drop trailing empty rows, so RowCount ends
 * at the last row with any text. The split count is kept as typed, but mSplitCount changes only
 * when the text is a valid count. ApplyReaderRows and FillFromTimer fill the rows, and Prepare
 * checks the whole table and turns it into a LapImport.
 */
#include "core/import/LapTable.h"

#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"
#include "core/timing/LapTimer.h"

#include <algorithm>

namespace pw {

namespace {

bool RowEmpty(const LapRow& row)
{
    // Cells that hold only white space count as empty.
    return std::all_of(row.begin(), row.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

// A cell's milliseconds, refused like a typing error beyond a day.
qint32 CellMs(const QString& text)
{
    // kMaxCellMs is 86,400,000 ms, one day.
    const qint32 ms = ParseLapTimeMs(text);
    if (ms > LapTable::kMaxCellMs)
        throw PwError(BadLapTimeMessage(text.trimmed()));
    return ms;
}

} // namespace

bool LapTable::SetSplitCountText(const QString& text)
{
    mSplitCountText = text;
    const auto n = TryTextToInt(text);
    // An invalid text is still stored, but mSplitCount keeps its previous value and the caller
    // gets false.
    if (!n || *n < 0 || *n > kMaxImportSplits)
        return false;
    mSplitCount = *n;
    return true;
}

int LapTable::SplitCountFromText(const QString& text)
{
    const auto n = TryTextToInt(text);
    // Prepare reads the typed text through this check, so an invalid count blocks OK even though
    // the columns still show the old count.
    if (!n || *n < 0 || *n > kMaxImportSplits)
        throw PwError(SplitCountMessage());
    return *n;
}

QString LapTable::ColumnHeading(int column, int splitCount)
{
    if (column == 0)
        return Tr("Lap");
    // With 2 splits, the headings are column 1 "Split 1", column 2 "Split 2", column 3 "Finish",
    // and an empty string after that.
    if (splitCount == 0)
        return column == 1 ? Tr("Lap time") : QString();
    if (column <= splitCount)
        return Fmt(Tr("Split %d"), {QString::number(column)});
    return column == splitCount + 1 ? Tr("Finish") : QString();
}

int LapTable::ShownRowCount() const
{
    // One empty row after the data keeps a place to type the next lap.
    return std::min(std::max(kShownRows, RowCount() + 1), kMaxRows);
}

QString LapTable::Cell(int row, int column) const
{
    if (row < 1)
        return {};
    // The lap number is given for any row from 1 up, even past the data.
    if (column == 0)
        return QString::number(row);
    if (row > RowCount() || column < 1 || column > kLapRowColumns)
        return {};
    return mRows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

bool LapTable::SetCell(int row, int column, const QString& text)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kLapRowColumns)
        return false;
    // Empty text typed below the data changes nothing. Other text grows the table with empty rows
    // up to `row`.
    if (row > RowCount()) {
        if (text.isEmpty())
            return true;
        mRows.resize(static_cast<size_t>(row));
    }
    mRows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)] = text;
    // Trimming here means that emptying the last row's cells removes that row.
    TrimEmptyRows();
    return true;
}

void LapTable::ClearRows(int first, int last)
{
    first = std::max(first, 1);
    // last is capped at RowCount, so a range below the data changes nothing.
    last = std::min(last, RowCount());
    for (int r = first; r <= last; ++r)
        mRows[static_cast<size_t>(r - 1)] = LapRow{};
    TrimEmptyRows();
}

bool LapTable::InsertRow(int row)
{
    if (row < 1 || row > RowCount())
        return row >= 1 && row <= kMaxRows; // below the data every row is already empty
    if (RowCount() >= kMaxRows)
        return false; // the last lap would be pushed out of the table
    mRows.insert(mRows.begin() + (row - 1), LapRow{});
    return true;
}

void LapTable::ClearLapTimes()
{
    mRows.clear();
}

void LapTable::ClearAll()
{
    mRows.clear();
    mPitTimeText.clear();
}

QString LapTable::ApplyReaderRows(const ImportRows& read)
{
    mRows = read.rows;
    if (RowCount() > kMaxRows)
        mRows.resize(static_cast<size_t>(kMaxRows)); // readers stop there themselves
    TrimEmptyRows();
    // The file's split count is clamped to 0..kMaxImportSplits, so SetSplitCountText always
    // accepts it.
    SetSplitCountText(QString::number(std::clamp(read.splitCount, 0, kMaxImportSplits)));
    return read.message;
}

void LapTable::FillFromTimer(const TLapTimer& timer)
{
    const int n = std::clamp(timer.SplitTimesPerLap(), 0, kMaxImportSplits);
    SetSplitCountText(QString::number(n));
    mRows.clear();
    const qint32 recorded = timer.RecordedCount();
    mRows.reserve(static_cast<size_t>(recorded / (n + 1) + 1));
    for (qint32 i = 1; i <= recorded; ++i) {
        // Times are numbered from 1, with n+1 to a row. With n = 1, times 1 and 2 fill row 1 and
        // time 3 starts row 2.
        const qint32 position = (i - 1) % (n + 1);
        if (position == 0)
            mRows.emplace_back();
        const qint32 ms = timer.SplitTime(i);
        // A stored zero is a time all the same: an empty cell would shift the splits after it.
        mRows.back()[static_cast<size_t>(position)] = ms == 0 ? QStringLiteral("0.000") : LapCellText(ms);
    }
}

LapImport LapTable::Prepare() const
{
    LapImport result;
    result.splitCount = SplitCountFromText(mSplitCountText);
    const int columns = result.splitCount + 1;

    auto filled = [columns](const LapRow& row) {
        int count = 0;
        for (int c = 0; c < columns; ++c)
            count += row[static_cast<size_t>(c)].trimmed().isEmpty() ? 0 : 1;
        return count;
    };
    int lastRow = 0;
    // lastRow is the last row with text in one of the first `columns` cells. Cells beyond the
    // split count are ignored.
    for (int r = RowCount(); r >= 1 && lastRow == 0; --r)
        lastRow = filled(mRows[static_cast<size_t>(r - 1)]) > 0 ? r : 0;

    qint64 sum = 0;
    for (int r = 1; r <= lastRow; ++r) {
        const LapRow& row = mRows[static_cast<size_t>(r - 1)];
        const int count = filled(row);
        if (count == 0)
            continue;
        // Splits must stand from the left without gaps; only the last row may stop short of the finish.
        bool gap = false;
        // The `count` filled cells must be the leftmost ones. With 3 columns, ["1.0","","2.0"] has
        // count 2 and an empty second cell, so it is a gap.
        for (int c = 0; c < count; ++c)
            gap = gap || row[static_cast<size_t>(c)].trimmed().isEmpty();
        if (gap || (count < columns && r != lastRow))
            throw PwError(
                Fmt(Tr("Row %s is missing split times! Only the last row may hold a lap in progress."),
                    {QString::number(r)}));
        for (int c = 0; c < count; ++c) {
            const qint32 ms = CellMs(row[static_cast<size_t>(c)]);
            result.splits.push_back(ms);
            sum += ms;
        }
        // The total is checked after each row, so it never goes further than one row past
        // TLapTimer::kMaxSplitTimes.
        if (result.splits.size() > static_cast<size_t>(TLapTimer::kMaxSplitTimes))
            throw PwError(TooManyTimesMessage());
    }
    result.pitStopTimeMs = CellMs(mPitTimeText);
    if (mDriverName.trimmed().isEmpty())
        throw PwError(Tr("You must enter a name for the driver!"));
    result.driverName = mDriverName;
    result.startTime = mStartTime;
    // Date-times count days, so the milliseconds are divided by 86,400,000. A sum of 90,000 ms
    // adds about 0.00104 to the start.
    result.stopTime = mStartTime + static_cast<double>(sum + result.pitStopTimeMs) / 86'400'000.0;
    return result;
}

void LapTable::TrimEmptyRows()
{
    while (!mRows.empty() && RowEmpty(mRows.back()))
        mRows.pop_back();
}

} // namespace pw
