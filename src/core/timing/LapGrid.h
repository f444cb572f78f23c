// The lap grid of one driver slot as a model: one row of texts per lap (row r holds lap r+1), each cell
// beside the milliseconds it shows, so that an editor never has to parse a shown time back. A view is
// told which single row changed; only a rebuild resets it.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <vector>

namespace pw {

struct LapGridRow {
    QStringList cells;
    QList<qint64> ms; // parallel to cells; 0 where the cell holds no time (the lap number, an empty cell)
};

class LapGrid : public QObject {
    Q_OBJECT
public:
    explicit LapGrid(QObject* parent = nullptr);

    // n split points per lap: "Lap", "Total" and, when n > 0, "Split 1" ... "Split n" and "Finish".
    // Rebuilds the headings and clears the rows.
    void SetSplitCount(int splits);
    int SplitCount() const { return mSplitCount; }
    int ColumnCount() const { return static_cast<int>(mHeadings.size()); }
    const QStringList& Headings() const { return mHeadings; }

    int RowCount() const { return static_cast<int>(mRows.size()); }
    QString Cell(int row, int column) const;
    qint64 CellMs(int row, int column) const;

    // Writes the row of lap lapNbr (1-based), growing the grid when needed.
    void SetLapRow(int lapNbr, LapGridRow row);
    // Replaces every row at once (after undo, a reset, a regrouping or a loaded session).
    void ReplaceRows(std::vector<LapGridRow> rows, int bestLap);
    void Clear() { ReplaceRows({}, 0); }

    // The best lap's row is marked; 0 = none.
    int BestLap() const { return mBestLap; }
    void SetBestLap(int lapNbr);

Q_SIGNALS:
    void RowsInserted(int first, int last);
    // Texts or marking of an existing row changed.
    void RowChanged(int row);
    // A lap row was written by a timing event (a view scrolls it into sight).
    void RowWritten(int row);
    void GridReset();

private:
    int mSplitCount = 0;
    QStringList mHeadings;
    std::vector<LapGridRow> mRows;
    int mBestLap = 0;
};

} // namespace pw
