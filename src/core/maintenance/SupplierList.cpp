/*
 * Keeps the supplier list in memory and in an INI file in the data folder. OpenSuppliers reads the
 * column layout, then the sort, then the list block, splitting each line into the twelve fields
 * and cleaning them; SaveSuppliers writes the same keys back. Adding, editing, deleting and every
 * change of layout or sort sets the dirty flag. Adds and edits also re-sort the list and return
 * the row's new position. mReadFailure ties reading to writing: after a failed read every save
 * throws, until a later open succeeds.
 */
#include "core/maintenance/SupplierList.h"

#include "core/maintenance/ListBlock.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <algorithm>

namespace pw {

namespace {

// The section and key names must match between OpenSuppliers and SaveSuppliers.
const QString kSection = QStringLiteral("suppliers");
const QString kColumnsKey = QStringLiteral("column_states");
const QString kSortKey = QStringLiteral("sort_settings");
const QString kListKey = QStringLiteral("list");
const QString kListBegin = QStringLiteral("list_begin");
const QString kListEnd = QStringLiteral("list_end");

// The titles are in suppliercol order, so a column number indexes them directly.
const std::array<const char*, kSupplierFieldCount>& Titles()
{
    static const std::array<const char*, kSupplierFieldCount> titles{
        PW_TR_NOOP("Company"),  PW_TR_NOOP("Address"),        PW_TR_NOOP("ZIP/Postal code"),
        PW_TR_NOOP("City"),     PW_TR_NOOP("State/Province"), PW_TR_NOOP("Country"),
        PW_TR_NOOP("Phone"),    PW_TR_NOOP("Telefax"),        PW_TR_NOOP("E-Mail"),
        PW_TR_NOOP("Web site"), PW_TR_NOOP("Contact"),        PW_TR_NOOP("Comments")};
    return titles;
}

// Line breaks are removed rather than replaced, so "a\nb" becomes "ab", and the result is then
// trimmed.
QString OneLineTrimmed(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s.trimmed();
}

} // namespace

QString SupplierColumnTitle(int column)
{
    // A column outside 0 to kSupplierFieldCount - 1 gives an empty title, and likewise an empty
    // key below.
    return column >= 0 && column < kSupplierFieldCount ? Tr(Titles()[static_cast<size_t>(column)])
                                                       : QString();
}

QString SupplierColumnKey(int column)
{
    return column >= 0 && column < kSupplierFieldCount
               ? QString::fromLatin1(Titles()[static_cast<size_t>(column)])
               : QString();
}

Supplier CleanSupplier(const Supplier& supplier)
{
    Supplier clean;
    for (size_t i = 0; i < clean.size(); ++i)
        clean[i] = OneLineTrimmed(supplier[i]);
    return clean;
}

SupplierList::SupplierList(QString dataFolder, const IClock& clock)
    : mDataFolder(std::move(dataFolder)), mClock(clock)
{
}

QString SupplierList::FileName()
{
    return QStringLiteral("suppliers.ini");
}

QString SupplierList::FilePath() const
{
    return mDataFolder + QLatin1Char('/') + FileName();
}

void SupplierList::OpenSuppliers(IMessageSink* sink)
{
    // All state is reset first, so a partial or failed read starts from an empty list, all columns
    // shown, no sort and no failure.
    mSuppliers.clear();
    mColumns = ColumnLayout::AllShown(kSupplierFieldCount);
    mSort.clear();
    mReadFailure.clear();
    mSuppliersDirty = false;
    try {
        TTxtParser r(sink);
        r.OpenFile(FilePath());
        // A layout that is missing or has the wrong column count leaves every column shown.
        if (auto layout = ColumnLayoutFromText(r.ReadId(kSection, kColumnsKey), kSupplierFieldCount))
            mColumns = *layout;
        mSort = SortSettingsFromText(r.ReadId(kSection, kSortKey), kSupplierFieldCount);
        for (const QString& line : ReadListBlock(r, kSection, kListKey, kListBegin, kListEnd)) {
            const QStringList items = FromCommaText(line);
            Supplier supplier;
            // Items past the twelfth are ignored, and missing trailing fields stay empty.
            for (int i = 0; i < kSupplierFieldCount && i < items.size(); ++i)
                supplier[static_cast<size_t>(i)] = items[i];
            mSuppliers.push_back(CleanSupplier(supplier));
        }
        r.CloseFile();
    } catch (const PwError& e) {
        // Rows read before the failure are dropped, and the message is kept so SaveSuppliers
        // refuses to replace the file.
        mSuppliers.clear();
        mReadFailure = e.Message();
        throw;
    }
}

void SupplierList::SaveSuppliers()
{
    // The list shown is not what the file holds: writing would throw the stored suppliers away.
    if (!mReadFailure.isEmpty())
        throw PwError(mReadFailure);
    // The data folder is created before the file is written.
    QDir().mkpath(mDataFolder);
    TTxtParser w;
    w.CreateFile(FilePath(), mClock.Now());
    w.WriteHeader(kSection);
    w.WriteId(kColumnsKey, ColumnLayoutToText(mColumns));
    w.WriteId(kSortKey, SortSettingsToText(mSort, QLatin1Char(':')));
    QStringList lines;
    for (const Supplier& s : mSuppliers) {
        // Each field is cleaned again, so every written field is a single trimmed line.
        const Supplier clean = CleanSupplier(s);
        lines << ToCommaText(QStringList(clean.begin(), clean.end()));
    }
    // The list last: the keys above stay readable whatever the rows hold.
    w.WriteBlock(kListKey, kListBegin, kListEnd, lines);
    w.CloseFile();
    // The dirty flag is cleared only after CloseFile returns; an exception leaves it set.
    mSuppliersDirty = false;
}

QStringList SupplierList::CompanyNames() const
{
    QStringList names;
    for (const Supplier& s : mSuppliers)
        names << s[suppliercol::Company];
    return names;
}

// The exact pass runs first. For example, with "NORD" and "Nord" in the list, " Nord " finds
// "Nord" even when "NORD" comes earlier. A blank name gives -1 even when some supplier has a blank
// company.
int SupplierList::IndexOfCompany(const QString& company) const
{
    const QString name = company.trimmed();
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i) {
        if (At(i)[suppliercol::Company] == name)
            return i;
    }
    for (int i = 0; i < Count(); ++i) {
        if (At(i)[suppliercol::Company].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<Supplier> SupplierList::FindByCompany(const QString& company) const
{
    const int index = IndexOfCompany(company);
    return index >= 0 ? std::optional<Supplier>(At(index)) : std::nullopt;
}

// The check runs on the raw input, so a company of only spaces or line breaks is refused.
bool SupplierList::CanConfirm(const Supplier& supplier)
{
    return !OneLineTrimmed(supplier[suppliercol::Company]).isEmpty();
}

bool SupplierList::CanEditRow(int index) const
{
    // The check uses the stored, cleaned company name.
    return IsValidIndex(index) && !At(index)[suppliercol::Company].isEmpty();
}

int SupplierList::AddSupplier(const Supplier& supplier)
{
    if (!CanConfirm(supplier))
        throw PwError(Tr("A supplier needs a company name."));
    mSuppliers.push_back(CleanSupplier(supplier));
    mSuppliersDirty = true;
    // A new supplier is appended at the end. Without a sort it stays last; otherwise SortSuppliers
    // reports where it moved.
    return SortSuppliers(Count() - 1);
}

int SupplierList::EditSupplier(int index, const Supplier& supplier)
{
    // An invalid index changes nothing and returns -1 before the company name is checked.
    if (!IsValidIndex(index))
        return -1;
    if (!CanConfirm(supplier))
        throw PwError(Tr("A supplier needs a company name."));
    mSuppliers[static_cast<size_t>(index)] = CleanSupplier(supplier);
    mSuppliersDirty = true;
    return SortSuppliers(index);
}

void SupplierList::DeleteSuppliers(const std::vector<int>& rows)
{
    std::vector<int> valid;
    for (int r : rows) {
        if (IsValidIndex(r))
            valid.push_back(r);
    }
    // Sorting and removing duplicates, then erasing from the highest index, keeps the lower
    // indexes valid. For example, {3,1,3} becomes {1,3}, so row 3 is erased before row 1.
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    if (valid.empty())
        return;
    for (auto it = valid.rbegin(); it != valid.rend(); ++it)
        mSuppliers.erase(mSuppliers.begin() + *it);
    mSuppliersDirty = true;
}

bool SupplierList::ConfirmDeleteSuppliers(const std::vector<int>& rows, IPrompter& prompter)
{
    // Duplicates are dropped here so the question reads singular for a single distinct row.
    std::vector<int> valid;
    for (int r : rows) {
        if (IsValidIndex(r) && std::find(valid.begin(), valid.end(), r) == valid.end())
            valid.push_back(r);
    }
    if (valid.empty())
        return false;
    const QString question = valid.size() == 1 ? Tr("Delete this supplier?") : Tr("Delete these suppliers?");
    if (prompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteSuppliers(valid);
    return true;
}

void SupplierList::SetColumnLayout(const ColumnLayout& layout)
{
    // A layout with the wrong column count is ignored, and an identical one does not mark the list
    // dirty.
    if (layout.ColumnCount() != kSupplierFieldCount || layout == mColumns)
        return;
    mColumns = layout;
    mSuppliersDirty = true;
}

void SupplierList::SetSortSettings(const SortSettings& sort)
{
    SortSettings valid;
    // Keys with out-of-range columns are dropped before the comparison, so a sort that differs
    // only in those keys changes nothing.
    for (const SortSetting& s : sort) {
        if (s.column >= 0 && s.column < kSupplierFieldCount)
            valid.push_back(s);
    }
    if (valid == mSort)
        return;
    mSort = valid;
    mSuppliersDirty = true;
    SortSuppliers();
}

void SupplierList::SortByColumn(int column)
{
    if (column < 0 || column >= kSupplierFieldCount)
        return;
    SetSortSettings(ClickSortColumn(mSort, column));
}

// With no sort, the order and `follow` are returned unchanged. Otherwise the rows are moved into
// the new order and the index at which `follow` lands is returned. Example: order {2,0,1} and
// follow 0 give 1, while follow -1 is never found and stays -1.
int SupplierList::SortSuppliers(int follow)
{
    if (mSort.empty())
        return follow;
    const std::vector<int> order = SortedRowOrder(Count(), mSort, [this](int row, int column) {
        return mSuppliers[static_cast<size_t>(row)][static_cast<size_t>(column)];
    });
    std::vector<Supplier> sorted;
    sorted.reserve(mSuppliers.size());
    int place = follow;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == follow)
            place = static_cast<int>(i);
        sorted.push_back(std::move(mSuppliers[static_cast<size_t>(order[i])]));
    }
    mSuppliers = std::move(sorted);
    return place;
}

QString SupplierList::Caption() const
{
    const QString caption = Tr("Suppliers");
    return mSuppliersDirty ? MarkCaptionDirty(caption) : caption;
}

QString SupplierList::StoreName()
{
    return Tr("Suppliers");
}

OpenTarget SupplierHomePage(const Supplier& supplier)
{
    // Only a refused address gets the browser message; other results pass through as
    // HomePageTarget gives them.
    OpenTarget t = HomePageTarget(supplier[suppliercol::WebSite]);
    if (t.kind == OpenTarget::Refused)
        t.message = Tr("Unable to start web browser. Make sure you have it properly set-up on your system.");
    return t;
}

OpenTarget SupplierMail(const Supplier& supplier)
{
    return MailTarget(supplier[suppliercol::EMail]);
}

} // namespace pw
