// A setup grid: a fixed list of item rows (each with its group, caption, file key, unit and the
// remembered-values list of its cell editor) times a fixed number of value columns (cylinders, wheels,
// corners, the columns of a gear's symbol table). Every setup page that edits cells in place shows one.
// The grid always holds every row and column, so rows a page hides and columns beyond the ones in use
// keep their values. Cells hold the values as the file stores them; lengths are shown in the distance
// unit like SetupFieldList's. Cells of one row may be merged across columns (cylinders sharing a
// crankshaft).
#pragma once

#include "core/setups/SetupFieldList.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace pw {

class TTxtParser;

// How many entries the remembered lists of the cell editors keep: ten in the engine detail, jetting and
// motorcycle tire grids, five in the car's tire, wheel angle and damper grids.
inline constexpr int kLongCellLists = 10;
inline constexpr int kShortCellLists = 5;

struct SetupGridRow {
    const char* group = nullptr;    // English source text of the group caption; null or "": none
    const char* caption = nullptr;  // English source text; for FieldUnit rows the caption in metric units
    const char* key = nullptr;      // file key
    const char* listName = nullptr; // remembered-values list of the row's cell editor (stored data: keep
                                    // exact); null: the editor remembers nothing
    FieldUnit unit = FieldUnit::None;
    const char* milesCaption = nullptr;
    bool editable = true; // false: the row is filled by the program only
};

struct SetupGridColumn {
    const char* caption;           // English source text
    const char* section = nullptr; // the section that stores the column, if it has one of its own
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
    // The tables must outlive the grid (they are static). Without a column table the columns have no
    // caption or section of their own (the owner names them: "Cylinder %d", "cylinder_" + N).
    SetupGrid(std::span<const SetupGridRow> rows, int columns, int listLimit);
    SetupGrid(std::span<const SetupGridRow> rows, std::span<const SetupGridColumn> columns, int listLimit);

    int RowCount() const { return static_cast<int>(mRows.size()); }
    int ColumnCount() const { return mColumnCount; }
    const SetupGridRow& RowInfo(int row) const { return mRows[static_cast<size_t>(row)]; }
    QString Group(int row) const;                       // translated; empty for none
    QString Caption(int row, bool miles = false) const; // translated
    QString Key(int row) const;
    QString ListName(int row) const;
    int ListLimit() const { return mListLimit; }
    bool IsEditableRow(int row) const;
    QString ColumnCaption(int column) const; // translated; empty without a column table
    QString ColumnSection(int column) const; // empty without a column table
    // The row of a file key (any case), or -1.
    int FindRow(const QString& key) const;

    // Outside the grid a read gives the empty text and a write does nothing.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QString Shown(int row, int column, bool miles) const;
    // A user's text in the shown unit. A text equal to the shown one keeps the stored value; a merged
    // cell takes the text across its merge. Returns whether any cell changed.
    bool EditCell(int row, int column, const QString& shown, bool miles = false);
    void ClearRow(int row);
    void Clear(); // every cell; the merges stay

    bool IsEmpty() const; // no cell holds more than blanks
    bool ColumnIsEmpty(int column) const;

    // Merges that do not fit the grid or are narrower than two cells are dropped.
    void SetMerges(const std::vector<CellMerge>& merges);
    const std::vector<CellMerge>& Merges() const { return mMerges; }
    std::optional<CellMerge> MergeAt(int row, int column) const;

    // One column from a section: every row's key, a missing one giving the empty text.
    void ReadColumn(TTxtParser& reader, int column, const QString& section);
    // Each column of the column table from its own section.
    void ReadColumns(TTxtParser& reader);
    // One column's values into the section being written: every row in row order, or only the rows
    // of `keys` in that order (keys of no row are skipped).
    void WriteColumn(TTxtParser& writer, int column) const;
    void WriteColumn(TTxtParser& writer, int column, std::span<const char* const> keys) const;

private:
    bool Contains(int row, int column) const;
    QString& At(int row, int column);

    std::span<const SetupGridRow> mRows;
    std::span<const SetupGridColumn> mColumns;
    int mColumnCount;
    int mListLimit;
    std::vector<QString> mCells; // row-major
    std::vector<CellMerge> mMerges;
};

} // namespace pw
