#include "core/maintenance/OrderStatusStore.h"

#include "core/maintenance/ListBlock.h"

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

const QString kSection = QStringLiteral("order_status");
const QString kVersionKey = QStringLiteral("version");
const QString kSelectedKey = QStringLiteral("last_selected_node");
const QString kListKey = QStringLiteral("list");
const QString kListBegin = QStringLiteral("list_begin");
const QString kListEnd = QStringLiteral("list_end");

} // namespace

OrderStatusStore::OrderStatusStore(QString dataFolder, const IClock& clock)
    : mDataFolder(std::move(dataFolder)), mClock(clock)
{
}

QString OrderStatusStore::FileName()
{
    return QStringLiteral("orderstatus.ini");
}

QString OrderStatusStore::FilePath() const
{
    return QDir(mDataFolder).filePath(FileName());
}

void OrderStatusStore::OpenOrderStatusFile(IMessageSink* sink)
{
    // Reset first, so a throwing read leaves an empty list with a zero ID counter and a 0
    // selection.
    mLines.clear();
    mOrderStatusMaxId = 0;
    mSelectedNodeIndex = 0;
    mReadFailed = false;
    mOrderStatusDirty = false;
    const QString path = FilePath();
    std::vector<OrderLine> lines;
    int selected = 0;
    try {
        TTxtParser r(sink);
        r.OpenFile(path);
        const QString version = r.ReadId(kSection, kVersionKey);
        // A negative or non-numeric stored selection becomes 0.
        selected = std::max(0, TryTextToInt(r.ReadId(kSection, kSelectedKey)).value_or(0));
        const QStringList rows = ReadListBlock(r, kSection, kListKey, kListBegin, kListEnd);
        // The size limit is checked before any row is converted.
        if (rows.size() > kMaxLines)
            throw PwError(Fmt(Tr("The file %s holds more than %d order lines and is not read."),
                              {QDir::toNativeSeparators(path), QString::number(kMaxLines)}));
        lines.reserve(static_cast<size_t>(rows.size()));
        for (const QString& row : rows)
            lines.push_back(OrderLineFromText(row, version));
        r.CloseFile();
    } catch (const PwError&) {
        // Set before rethrowing, so the empty list shown can never overwrite the file.
        mReadFailed = true;
        throw;
    }
    // Lines are committed only after the whole read succeeded.
    mLines = std::move(lines);
    for (OrderLine& line : mLines)
        line[ordercol::Id] = QString::number(++mOrderStatusMaxId);
    mSelectedNodeIndex = selected;
}

void OrderStatusStore::WriteOrderStatusFile()
{
    const QString path = FilePath();
    // The list shown is not what the file holds: writing would throw the stored orders away.
    if (mReadFailed)
        throw PwError(Fmt(Tr("The order list %s could not be read and is not replaced."),
                          {QDir::toNativeSeparators(path)}));
    // Creates the data folder when it does not exist yet.
    QDir().mkpath(mDataFolder);
    QStringList rows;
    rows.reserve(Count());
    for (const OrderLine& line : mLines)
        rows << OrderLineToText(line);
    TTxtParser w;
    w.CreateFile(path, mClock.Now());
    w.WriteHeader(kSection);
    w.WriteId(kVersionKey, CurrentOrderLineVersion());
    w.WriteId(kSelectedKey, QString::number(mSelectedNodeIndex));
    // The list last: the keys above stay readable whatever the lines hold.
    w.WriteBlock(kListKey, kListBegin, kListEnd, rows);
    w.CloseFile();
    // Reached only when no write step threw, so a failed save keeps the unsaved flag.
    mOrderStatusDirty = false;
}

int OrderStatusStore::IndexOfId(int id) const
{
    // IDs start at 1, so 0 or a negative ID never matches. Lookup is a linear scan.
    if (id <= 0)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        if (OrderLineId(At(i)) == id)
            return i;
    }
    return -1;
}

int OrderStatusStore::AddLine(const OrderLine& line)
{
    if (Count() >= kMaxLines)
        throw PwError(Fmt(Tr("The order list is full (%d lines)!"), {QString::number(kMaxLines)}));
    OrderLine added = line;
    // The ID comes from the incremented counter, replacing the incoming line's ID.
    added[ordercol::Id] = QString::number(++mOrderStatusMaxId);
    mLines.push_back(std::move(added));
    mOrderStatusDirty = true;
    return mOrderStatusMaxId;
}

bool OrderStatusStore::SetLine(int id, const OrderLine& line)
{
    const int index = IndexOfId(id);
    if (index < 0)
        return false;
    OrderLine changed = line;
    // The ID is forced first, so the comparison below sees only field changes. An identical line
    // leaves the unsaved flag as it was.
    changed[ordercol::Id] = QString::number(id);
    OrderLine& stored = mLines[static_cast<size_t>(index)];
    if (stored != changed) {
        stored = std::move(changed);
        mOrderStatusDirty = true;
    }
    return true;
}

void OrderStatusStore::DeleteLines(const std::vector<int>& ids)
{
    // remove_if keeps the order of the remaining lines. Duplicate or unknown IDs remove nothing
    // extra.
    const auto removed = std::remove_if(mLines.begin(), mLines.end(), [&](const OrderLine& line) {
        return std::find(ids.begin(), ids.end(), OrderLineId(line)) != ids.end();
    });
    // When nothing matched, the unsaved flag is not touched.
    if (removed == mLines.end())
        return;
    mLines.erase(removed, mLines.end());
    mOrderStatusDirty = true;
}

bool OrderStatusStore::ConfirmDeleteLines(const std::vector<int>& ids, IPrompter& prompter)
{
    std::vector<int> known;
    // Only distinct, existing IDs count. For example, {3, 3, 99} with 99 unknown leaves one ID and
    // asks "Delete this order item?".
    for (const int id : ids) {
        if (IndexOfId(id) >= 0 && std::find(known.begin(), known.end(), id) == known.end())
            known.push_back(id);
    }
    if (known.empty())
        return false;
    const QString question =
        known.size() == 1 ? Tr("Delete this order item?") : Tr("Delete these order items?");
    if (prompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteLines(known);
    return true;
}

QString OrderStatusStore::Caption() const
{
    const QString title = Tr("Order status");
    return mOrderStatusDirty ? MarkCaptionDirty(title) : title;
}

QString OrderStatusStore::StoreName()
{
    return Tr("Order Status");
}

} // namespace pw
