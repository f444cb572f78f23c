// The order list: the lines of what was ordered and what arrived, kept in "orderstatus.ini" in the data
// folder with the tree entry last selected, the running line IDs that edits and deletes find lines by,
// and the unsaved state.
#pragma once

#include "core/maintenance/OrderLine.h"

#include <QString>
#include <vector>

namespace pw {

class IClock;
class IMessageSink;
class IPrompter;

class OrderStatusStore {
public:
    // Bounds a hostile file; far beyond any real order list.
    static constexpr int kMaxLines = 100'000;

    OrderStatusStore(QString dataFolder, const IClock& clock);

    static QString FileName(); // "orderstatus.ini"
    QString FilePath() const;

    // Loads the file in place of the list: lines of older versions are converted, every line gets its
    // ID 1, 2, 3... in file order (stored IDs are replaced), and the list is unchanged afterwards. A
    // missing file gives an empty list. A file that cannot be read (or holds more than kMaxLines lines)
    // leaves the list empty, refuses saving so that it is never replaced, and raises PwError.
    void OpenOrderStatusFile(IMessageSink* sink = nullptr);
    // Writes the file atomically and only then clears the unsaved flag. Raises PwError on failure; the
    // old file and the flag then stay.
    void WriteOrderStatusFile();

    int Count() const { return static_cast<int>(mLines.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    const OrderLine& At(int index) const { return mLines[static_cast<size_t>(index)]; }
    const std::vector<OrderLine>& Lines() const { return mLines; }
    // The position of the line with that ID, -1 when there is none.
    int IndexOfId(int id) const;
    // `mOrderStatusMaxId`: the highest ID given so far.
    int MaxId() const { return mOrderStatusMaxId; }

    // Appends a line with the next ID (whatever its ID field held) and returns that ID. Raises PwError
    // when the list is full.
    int AddLine(const OrderLine& line);
    // Replaces the fields of the line with that ID; the ID stays. Returns whether the line exists.
    bool SetLine(int id, const OrderLine& line);
    // Removes the lines with those IDs (unknown IDs ignored).
    void DeleteLines(const std::vector<int>& ids);
    // Asks "Delete this order item?" or "Delete these order items?" and deletes on OK. Returns whether
    // it did.
    bool ConfirmDeleteLines(const std::vector<int>& ids, IPrompter& prompter);

    // `mSelectedOrderStatusNodeIndex`: the tree entry last selected, kept in the file. Choosing an
    // entry is no change of the list.
    int SelectedNodeIndex() const { return mSelectedNodeIndex; }
    void SetSelectedNodeIndex(int index) { mSelectedNodeIndex = index < 0 ? 0 : index; }

    // `mOrderStatusDirty`: set by every change of the lines, cleared by loading and by a committed save.
    bool IsDirty() const { return mOrderStatusDirty; }
    void SetDirty(bool dirty) { mOrderStatusDirty = dirty; }
    // The page title "Order status", with "*" while unsaved.
    QString Caption() const;
    // The name in the unsaved question: "Order Status".
    static QString StoreName();

private:
    QString mDataFolder;
    const IClock& mClock;
    std::vector<OrderLine> mLines;
    int mOrderStatusMaxId = 0;
    int mSelectedNodeIndex = 0;
    bool mReadFailed = false;
    bool mOrderStatusDirty = false;
};

} // namespace pw
