/*
 * Turns column layouts and sort settings into text and back, and orders rows by sort keys. A
 * layout is written as "count#widths#order#shown" with comma-separated items. Reading checks the
 * count and falls back, item by item, to the all-shown defaults. Sort keys are written as 'u' or
 * 'd' followed by a column number. ClickSortColumn derives a new key list from a click on a column
 * title.
 */
#include "core/maintenance/ViewSettings.h"

#include "core/foundation/CountedGrid.h"
#include "core/foundation/NumberText.h"

#include <algorithm>
#include <numeric>

namespace pw {

ColumnLayout ColumnLayout::AllShown(int columns)
{
    ColumnLayout layout;
    const auto n = static_cast<size_t>(std::max(columns, 0));
    layout.widths.assign(n, kDefaultColumnWidth);
    layout.order.resize(n);
    std::iota(layout.order.begin(), layout.order.end(), 0);
    layout.shown.assign(n, true);
    return layout;
}

QString ColumnLayoutToText(const ColumnLayout& layout)
{
    QStringList widths, order, shown;
    for (int w : layout.widths)
        widths << QString::number(w);
    for (int c : layout.order)
        order << QString::number(c);
    for (bool s : layout.shown)
        shown << (s ? QStringLiteral("1") : QStringLiteral("0"));
    // Example: three columns with widths 80, 100 and 60, default order and all shown give
    // "3#80,100,60#0,1,2#1,1,1".
    return QString::number(layout.ColumnCount()) + QLatin1Char('#') + widths.join(QLatin1Char(',')) +
           QLatin1Char('#') + order.join(QLatin1Char(',')) + QLatin1Char('#') + shown.join(QLatin1Char(','));
}

std::optional<ColumnLayout> ColumnLayoutFromText(const QString& text, int columns)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('#'));
    // A wrong part count, or a count other than `columns`, yields nullopt so the caller keeps its
    // own default.
    if (parts.size() != 4 || TryTextToInt(parts[0]) != columns || columns <= 0)
        return std::nullopt;
    ColumnLayout layout = ColumnLayout::AllShown(columns);
    const auto items = [](const QString& list) {
        return list.trimmed().isEmpty() ? QStringList() : list.split(QLatin1Char(','));
    };

    const QStringList widths = items(parts[1]);
    // Widths that cannot be read or fall outside 0 to kMaxColumnWidth keep the default, as do
    // columns beyond the items given.
    for (int c = 0; c < columns && c < widths.size(); ++c) {
        const std::optional<int> w = TryTextToInt(widths[c]);
        if (w && *w >= 0 && *w <= kMaxColumnWidth)
            layout.widths[static_cast<size_t>(c)] = *w;
    }

    // The order must name every column once; anything else keeps the columns in their own order.
    const QStringList order = items(parts[2]);
    if (order.size() == columns) {
        std::vector<int> read;
        std::vector<bool> seen(static_cast<size_t>(columns), false);
        for (const QString& item : order) {
            const std::optional<int> c = TryTextToInt(item);
            if (!c || *c < 0 || *c >= columns || seen[static_cast<size_t>(*c)])
                break;
            seen[static_cast<size_t>(*c)] = true;
            read.push_back(*c);
        }
        if (static_cast<int>(read.size()) == columns)
            layout.order = std::move(read);
    }

    const QStringList shown = items(parts[3]);
    for (int c = 0; c < columns && c < shown.size(); ++c)
        layout.shown[static_cast<size_t>(c)] = shown[c].trimmed() != QLatin1String("0");
    return layout;
}

QString SortSettingsToText(const SortSettings& settings, QChar separator)
{
    QStringList items;
    for (const SortSetting& s : settings)
        items << (s.ascending ? QLatin1Char('u') : QLatin1Char('d')) + QString::number(s.column);
    return items.join(separator);
}

SortSettings SortSettingsFromText(const QString& text, int columns)
{
    SortSettings settings;
    QString t = text;
    // Both ':' and ';' separate keys. For example, "u0:d3" gives column 0 ascending and then
    // column 3 descending. Any first letter other than 'u' means descending, and malformed items
    // are skipped.
    t.replace(QLatin1Char(':'), QLatin1Char(';'));
    for (const QString& raw : t.split(QLatin1Char(';'))) {
        const QString item = raw.trimmed();
        if (item.size() < 2)
            continue;
        const std::optional<int> column = TryTextToInt(item.mid(1));
        if (!column || *column < 0 || *column >= columns)
            continue;
        settings.push_back({*column, item.front() == QLatin1Char('u')});
    }
    return settings;
}

int CompareSortCells(const QString& a, const QString& b, bool descending)
{
    const bool aEmpty = a.trimmed().isEmpty();
    const bool bEmpty = b.trimmed().isEmpty();
    // Blank cells go after filled ones whatever the direction, because descending is not applied
    // to them; two blank cells compare equal.
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty ? 0 : (aEmpty ? 1 : -1);
    return CompareCellTexts(a, b, descending);
}

std::vector<int> SortedRowOrder(int rowCount, const SortSettings& settings,
                                const std::function<QString(int row, int column)>& cell)
{
    std::vector<int> order(static_cast<size_t>(std::max(rowCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (settings.empty())
        return order;
    // The first key whose comparison is nonzero decides. stable_sort keeps rows that tie on every
    // key in their previous order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortSetting& s : settings) {
            const int c = CompareSortCells(cell(a, s.column), cell(b, s.column), !s.ascending);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    return order;
}

SortSettings ClickSortColumn(const SortSettings& settings, int column, int maxKeys)
{
    SortSettings result;
    // Clicking the first key flips its direction; any other column becomes the first key,
    // ascending. The earlier keys follow, up to maxKeys in all. Example: from {2 asc, 0 desc},
    // clicking 2 gives {2 desc, 0 desc} and clicking 0 gives {0 asc, 2 asc}.
    const bool reverse = !settings.empty() && settings.front().column == column;
    result.push_back({column, reverse ? !settings.front().ascending : true});
    for (const SortSetting& s : settings) {
        if (static_cast<int>(result.size()) >= maxKeys)
            break;
        if (s.column != column)
            result.push_back(s);
    }
    return result;
}

} // namespace pw
