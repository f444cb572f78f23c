// The plain fields of a setup category: a static table names each field's section, key, group,
// caption and remembered-values list, and the list holds the values as the file stores them. Lengths
// are stored metric; only their shown form follows the distance unit, so a value nobody edits is
// written back exactly as it was read, whatever unit the page shows.
#pragma once

#include "core/foundation/VehicleType.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace pw {

class TTxtParser;

// A stored length and how it is shown with the distance unit "miles" (fixed three decimals).
enum class FieldUnit {
    None,
    Millimetres, // shown in inches
    Kilometres,  // shown in miles
};

enum class FieldKind {
    Text,
    Check, // "true" / "false"
    List,  // multi-line, a "list_begin" / "list_end" block (shim stacks)
    Notes, // multi-line, a "notes_begin" / "notes_end" block
};

// Which vehicle types show a field (bits of VehicleBit).
enum VehicleBit : unsigned {
    kMotorcycleBit = 1u,
    kKartBit = 2u,
    kCarBit = 4u,
    kSidecarBit = 8u,
    kAllVehicles = 15u,
};
unsigned VehicleBitOf(const VehicleType& vehicle);

struct SetupFieldInfo {
    const char* section;
    const char* key;
    const char* group;    // English source text of the group caption
    const char* caption;  // English source text; for FieldUnit fields the caption in metric units
    const char* listName; // remembered-values list of the field's box (stored name: keep exact), or null
    FieldKind kind = FieldKind::Text;
    FieldUnit unit = FieldUnit::None;
    const char* milesCaption = nullptr; // the caption with "miles" (units in inches or miles)
    bool besidePrevious = false;        // shown in a second column beside the field before it
    const char* columnHead = nullptr;   // of fields shown in pairs: the head of the field's column
    unsigned vehicles = kAllVehicles;   // the types whose page shows the field
};

// The shown text of a stored length, and the stored text of a typed one (full precision).
QString ShownLength(FieldUnit unit, const QString& stored, bool miles);
QString StoredLength(FieldUnit unit, const QString& shown, bool miles);

class SetupFieldList {
public:
    // `table` must outlive the list (the tables are static).
    explicit SetupFieldList(std::span<const SetupFieldInfo> table);

    int Count() const { return static_cast<int>(mTable.size()); }
    const SetupFieldInfo& Info(int field) const { return mTable[static_cast<size_t>(field)]; }
    QString Caption(int field, bool miles) const; // translated; empty for a field without caption
    QString Group(int field) const;               // translated
    // The field of that key in that section (any case), or -1.
    int Find(const QString& section, const QString& key) const;

    // The stored value; outside the list a read gives the empty text and a write does nothing.
    QString Value(int field) const;
    void SetValue(int field, const QString& value);
    // What the page shows, and a user's text in the shown unit. A text equal to the shown one keeps the
    // stored value untouched. Returns whether the stored value changed.
    QString Shown(int field, bool miles) const;
    bool Edit(int field, const QString& shown, bool miles);
    bool Checked(int field) const;
    bool SetChecked(int field, bool on);

    // Whether any of the fields passing `which` holds more than blanks.
    template <class Pred> bool AnyText(Pred which) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (which(Info(i)) && !mValues[static_cast<size_t>(i)].trimmed().isEmpty())
                return true;
        }
        return false;
    }
    bool AnyText() const
    {
        return AnyText([](const SetupFieldInfo&) { return true; });
    }
    void Clear();

    // Every field of the table from its section: a missing key gives the empty value.
    void Read(TTxtParser& reader);
    // The fields of `section` in table order, blocks after every plain key, so that no reader of any
    // age can lose a key behind a block.
    void WriteSection(TTxtParser& writer, const QString& section) const;
    // Whether WriteSection would write anything.
    bool SectionHasValues(const QString& section) const;
    // The sections of the table in their first order.
    QStringList Sections() const;

private:
    std::span<const SetupFieldInfo> mTable;
    std::vector<QString> mValues;
};

} // namespace pw
