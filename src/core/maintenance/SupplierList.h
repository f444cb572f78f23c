// The supplier list: the address book of the shops the parts come from, kept in "suppliers.ini" in
// the data folder with its column layout and sort, the company names other pages choose from, the
// lookup by company, and what its two link buttons may open.
#pragma once

#include "core/foundation/SafeOpen.h"
#include "core/maintenance/ViewSettings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pw {

class IClock;
class IMessageSink;
class IPrompter;

namespace suppliercol {
enum : int {
    Company = 0,
    Address,
    Zip,
    City,
    State,
    Country,
    Phone,
    Telefax,
    EMail,
    WebSite,
    Contact,
    Comments
};
} // namespace suppliercol

constexpr int kSupplierFieldCount = 12;
using Supplier = std::array<QString, kSupplierFieldCount>;

// The shown (translated) column title: "Company", "Address", ... "Comments".
QString SupplierColumnTitle(int column);
// The untranslated title, for scripts.
QString SupplierColumnKey(int column);
// Every field trimmed and on one line, as the list stores it.
Supplier CleanSupplier(const Supplier& supplier);

class SupplierList {
public:
    SupplierList(QString dataFolder, const IClock& clock);

    static QString FileName(); // "suppliers.ini"
    QString FilePath() const;

    // Loads the file in place of the list and clears the dirty flag; a missing file gives an empty
    // list. A file that cannot be read leaves the list empty, refuses saving (so it is not replaced)
    // and raises PwError.
    void OpenSuppliers(IMessageSink* sink = nullptr);
    // Writes the file atomically and clears the dirty flag; raises PwError on failure (the flag stays).
    void SaveSuppliers();

    int Count() const { return static_cast<int>(mSuppliers.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    const Supplier& At(int index) const { return mSuppliers[static_cast<size_t>(index)]; }
    const std::vector<Supplier>& Suppliers() const { return mSuppliers; }

    // The company names in list order (the choices of a stock part's supplier).
    QStringList CompanyNames() const;
    // The first supplier whose company is the name (trimmed), else the first one equal without regard
    // to case; -1 for none.
    int IndexOfCompany(const QString& company) const;
    std::optional<Supplier> FindByCompany(const QString& company) const;

    // OK of the supplier dialog: the company name, trimmed, is not empty.
    static bool CanConfirm(const Supplier& supplier);
    // "Edit" and "Delete" apply to a row with a company name.
    bool CanEditRow(int index) const;
    // Each raises PwError for a supplier without a company name; the list is re-sorted when a sort is
    // active. Return the supplier's position afterwards.
    int AddSupplier(const Supplier& supplier);
    int EditSupplier(int index, const Supplier& supplier);
    // Removes the rows (invalid and repeated ones ignored). Names kept elsewhere stay as they are.
    void DeleteSuppliers(const std::vector<int>& rows);
    // Asks "Delete this supplier?" or "Delete these suppliers?" and deletes on OK.
    bool ConfirmDeleteSuppliers(const std::vector<int>& rows, IPrompter& prompter);

    const ColumnLayout& Columns() const { return mColumns; }
    const SortSettings& Sort() const { return mSort; }
    // Each marks the list dirty when it changes something; a new sort re-sorts the list.
    void SetColumnLayout(const ColumnLayout& layout);
    void SetSortSettings(const SortSettings& sort);
    // A click on a column title (ClickSortColumn), then the list is sorted.
    void SortByColumn(int column);

    bool IsDirty() const { return mSuppliersDirty; }
    void SetDirty(bool dirty) { mSuppliersDirty = dirty; }
    // The page title "Suppliers", with "*" while dirty.
    QString Caption() const;
    // The name in the unsaved question: "Suppliers".
    static QString StoreName();

private:
    // Sorts by the sort settings; returns where the row at `follow` went.
    int SortSuppliers(int follow = -1);

    QString mDataFolder;
    const IClock& mClock;
    std::vector<Supplier> mSuppliers;
    ColumnLayout mColumns = ColumnLayout::AllShown(kSupplierFieldCount);
    SortSettings mSort;
    QString mReadFailure;
    bool mSuppliersDirty = false;
};

// "Go to home page": the web site field as an http or https address ("http://" added when no scheme
// is given). Anything else is refused with "Unable to start web browser. Make sure you have it
// properly set-up on your system.".
OpenTarget SupplierHomePage(const Supplier& supplier);
// "Write E-mail": the e-mail field as one address with its percent-encoded mailto URL.
OpenTarget SupplierMail(const Supplier& supplier);

} // namespace pw
