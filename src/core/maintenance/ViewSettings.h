// The view settings that the part status groups and the supplier list keep in their files: the column
// layout (widths, display order, visibility) and the sort columns, with their text forms, and the row
// order they give (numbers by value, other texts by the locale, empty cells always last).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

// Widths are pixels; a width read outside this range falls back to the default.
constexpr int kMaxColumnWidth = 10'000;
constexpr int kDefaultColumnWidth = 64;

struct ColumnLayout {
    std::vector<int> widths; // by column number
    std::vector<int> order;  // column numbers in display order
    std::vector<bool> shown; // by column number

    // Every column shown, in its own order, with the default width.
    static ColumnLayout AllShown(int columns);
    int ColumnCount() const { return static_cast<int>(widths.size()); }
    friend bool operator==(const ColumnLayout&, const ColumnLayout&) = default;
};

// "<count>#<widths>#<order>#<visibility>", each list separated by ",": "3#64,80,64#0,2,1#1,0,1".
QString ColumnLayoutToText(const ColumnLayout& layout);
// Nothing when the text is not a layout of `columns` columns. Damaged items fall back item by item: a
// width that is not an integer in 0..kMaxColumnWidth takes the default, an order that does not name
// each column once keeps the columns in their own order, and a visibility other than "0" (or a missing
// one) shows the column, so a damaged layout never hides data.
std::optional<ColumnLayout> ColumnLayoutFromText(const QString& text, int columns);

struct SortSetting {
    int column = -1;
    bool ascending = true;
    friend bool operator==(const SortSetting&, const SortSetting&) = default;
};
using SortSettings = std::vector<SortSetting>;

// "u4:d2" with ":" as the file keeps it (";" would end the value); ";" for the in-memory form.
QString SortSettingsToText(const SortSettings& settings, QChar separator = QLatin1Char(':'));
// Reads items separated by ":" or ";". Items shorter than two characters are skipped, an item not
// starting with "u" is descending, and an item whose column is not an integer in 0..columns-1 is
// skipped.
SortSettings SortSettingsFromText(const QString& text, int columns);

// Orders two cells of a sort column: empty (blank) cells last in either direction, the others by
// CompareCellTexts. Returns -1, 0 or 1.
int CompareSortCells(const QString& a, const QString& b, bool descending);

// The row order the sort settings give, as row numbers; rows equal in every sort column keep their
// order. `cell(row, column)` gives a cell's text.
std::vector<int> SortedRowOrder(int rowCount, const SortSettings& settings,
                                const std::function<QString(int row, int column)>& cell);

// A click on a column title: that column becomes the first sort column, ascending; a click on the
// first sort column again reverses it. The other columns follow in their order, at most `maxKeys` in
// all.
SortSettings ClickSortColumn(const SortSettings& settings, int column, int maxKeys = 3);

} // namespace pw
