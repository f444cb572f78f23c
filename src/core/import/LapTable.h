// The lap-time table of the import: the driver, the session start, the split count, the pit time and
// rows of lap cells, typed by hand, filled by a logger file reader or from a slot's own splits; and the
// check that turns it into one driver's session. The import dialog is a view over it.
#pragma once

#include "core/import/LoggerReaders.h"

#include <QString>
#include <vector>

namespace pw {

class TLapTimer;

// A driver's session as the table gives it: every split time in lap order.
struct LapImport {
    QString driverName;
    double startTime = 0; // date-time
    double stopTime = 0;  // start + all laps + the pit time
    qint32 pitStopTimeMs = 0;
    int splitCount = 0;
    std::vector<qint32> splits;
};

class LapTable {
public:
    // The dialog shows at least this many rows; the table itself grows as far as a driver's laps go.
    static constexpr int kShownRows = 500;
    static constexpr int kMaxRows = static_cast<int>(kMaxImportRows);
    // A cell beyond a day is taken for a typing error.
    static constexpr qint64 kMaxCellMs = 24LL * 3'600'000;

    QString DriverName() const { return mDriverName; }
    void SetDriverName(const QString& name) { mDriverName = name; }
    double StartTime() const { return mStartTime; }
    void SetStartTime(double start) { mStartTime = start; }
    QString PitTimeText() const { return mPitTimeText; }
    void SetPitTimeText(const QString& text) { mPitTimeText = text; }

    // The split-count choice keeps what was typed; only 0..3 are applied to the columns.
    QString SplitCountText() const { return mSplitCountText; }
    // The split count of a typed text; raises PwError when it is not 0..3.
    static int SplitCountFromText(const QString& text);
    bool SetSplitCountText(const QString& text);
    int SplitCount() const { return mSplitCount; }
    int DataColumns() const { return mSplitCount + 1; }
    // Column 0 "Lap"; then "Lap time" without splits, else "Split %d" ... and "Finish".
    static QString ColumnHeading(int column, int splitCount);

    // Rows are numbered from 1 like the laps; data columns from 1. Column 0 is the lap number.
    int RowCount() const { return static_cast<int>(mRows.size()); }
    int ShownRowCount() const;
    QString Cell(int row, int column) const;
    // False when the row lies beyond kMaxRows or the column is no data column.
    bool SetCell(int row, int column, const QString& text);
    // Empties the data cells of rows first..last (the lap numbers stay).
    void ClearRows(int first, int last);
    // An empty row before `row`; the rows after it move down.
    bool InsertRow(int row);
    // Empties every data cell (before a file is read).
    void ClearLapTimes();
    // "Clear All": the data cells and the pit time.
    void ClearAll();

    // A reader's rows replace the table's, with the split count the file asks for. Returns the
    // reader's message (empty when the file was read whole); the rows read before it stay.
    QString ApplyReaderRows(const ImportRows& read);
    // The splits of a timer, n+1 per row, with its split count: every stored time comes back as one
    // cell, so an edit never turns lap totals into splits.
    void FillFromTimer(const TLapTimer& timer);

    // The OK step: the split count, every cell and the pit time must be valid and a driver named.
    // A row missing times is refused unless it is the last, which is a lap in progress. Raises PwError
    // with the message for the user.
    LapImport Prepare() const;

private:
    void TrimEmptyRows();

    QString mDriverName;
    double mStartTime = 0;
    QString mPitTimeText;
    QString mSplitCountText = QStringLiteral("0");
    int mSplitCount = 0;
    std::vector<LapRow> mRows;
};

} // namespace pw
