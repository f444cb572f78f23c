// A setup grid: a fixed list of item rows (each with its group, caption, file key and the remembered-
// values list of its cell editor) times a fixed number of value columns (cylinders, wheels, gears).
// The grid always holds every row and column, so rows a page hides and columns beyond the ones in use
// keep their values. Cells of one row may be merged across columns (cylinders sharing a crankshaft).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace pw {

struct SetupGridRow {
    const char* group;    // English source text of the group caption
    const char* caption;  // English source text of the item caption
    const char* key;      // file key
    const char* listName; // remembered-values list of the row's cell editor (stored data: keep exact)
};

// Cells [column, column + width) of one row show one value.
struct CellMerge {
    int row = 0;
    int column = 0;
    int width = 0;
    friend bool operator==(const CellMerge&, const CellMerge&) = default;
};

class SetupGrid {
public:
    // `rows` must outlive the grid (the tables are static).
    SetupGrid(std::span<const SetupGridRow> rows, int columns);

    int RowCount() const { return static_cast<int>(mRows.size()); }
    int ColumnCount() const { return mColumns; }
    const SetupGridRow& RowInfo(int row) const { return mRows[static_cast<size_t>(row)]; }
    QString Group(int row) const;   // translated
    QString Caption(int row) const; // translated
    QString Key(int row) const;
    QString ListName(int row) const;

    // Outside the grid a read gives the empty text and a write does nothing.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // A user's edit: a merged cell takes the text across its merge. Returns whether any cell changed.
    bool EditCell(int row, int column, const QString& text);
    void ClearRow(int row);
    void Clear(); // every cell; the merges stay

    // Merges that do not fit the grid or are narrower than two cells are dropped.
    void SetMerges(const std::vector<CellMerge>& merges);
    const std::vector<CellMerge>& Merges() const { return mMerges; }
    std::optional<CellMerge> MergeAt(int row, int column) const;

private:
    bool Contains(int row, int column) const;
    QString& At(int row, int column);

    std::span<const SetupGridRow> mRows;
    int mColumns;
    std::vector<QString> mCells; // row-major
    std::vector<CellMerge> mMerges;
};

} // namespace pw
