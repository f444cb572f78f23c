/*
 * Implements the plain field list. Values sit in a vector parallel to the static table, index for
 * index. Read fills every field from its table section: plain keys through ReadId, and List and
 * Notes kinds as marked text blocks. WriteSection writes one section back. Edit turns a user's
 * shown text into stored metric text only when it really differs. The free functions map vehicle
 * kinds to table bits and convert lengths between their stored and shown forms.
 */
#include "core/setups/SetupFieldList.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/SetupTextBlock.h"

namespace pw {

namespace {

// Checked compares case-sensitively with this word, so any other text, including an empty one,
// reads as unchecked.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

bool IsBlock(FieldKind kind)
{
    return kind == FieldKind::List || kind == FieldKind::Notes;
}

// Notes fields get the notes markers, and every other kind gets the list markers, so callers only
// pass block kinds.
TextBlockMarkers MarkersOf(FieldKind kind)
{
    if (kind == FieldKind::Notes)
        return {QStringLiteral("notes_begin"), QStringLiteral("notes_end")};
    return {QStringLiteral("list_begin"), QStringLiteral("list_end")};
}

} // namespace

// The result is tested against SetupFieldInfo::vehicles. VehicleKind::None gives 0, which matches
// no field, not even one marked kAllVehicles.
unsigned VehicleBitOf(const VehicleType& vehicle)
{
    switch (vehicle.kind) {
    case VehicleKind::Motorcycle:
        return kMotorcycleBit;
    case VehicleKind::Kart:
        return kKartBit;
    case VehicleKind::Car:
        return kCarBit;
    case VehicleKind::Sidecar:
        return kSidecarBit;
    case VehicleKind::None:
        break;
    }
    return 0;
}

QString ShownLength(FieldUnit unit, const QString& stored, bool miles)
{
    // Metric display and unitless fields pass the stored text through unchanged.
    if (!miles || unit == FieldUnit::None)
        return stored;
    return ConvertLengthText(unit == FieldUnit::Millimetres ? 3 : 7, stored, false);
}

QString StoredLength(FieldUnit unit, const QString& shown, bool miles)
{
    if (!miles || unit == FieldUnit::None)
        return shown;
    return ConvertLengthText(unit == FieldUnit::Millimetres ? 4 : 8, shown, true);
}

SetupFieldList::SetupFieldList(std::span<const SetupFieldInfo> table) : mTable(table), mValues(table.size())
{
}

QString SetupFieldList::Caption(int field, bool miles) const
{
    const SetupFieldInfo& info = Info(field);
    // The miles caption is used only when miles is on and the table gives one; otherwise the
    // metric caption is used.
    const char* caption = miles && info.milesCaption ? info.milesCaption : info.caption;
    // A null or empty caption gives an empty text rather than a translation of nothing.
    return caption && *caption ? Tr(caption) : QString();
}

QString SetupFieldList::Group(int field) const
{
    const char* group = Info(field).group;
    return group && *group ? Tr(group) : QString();
}

// Linear search in table order; the first match wins. Section and key both compare without case,
// so "Front" finds a field of section "front".
int SetupFieldList::Find(const QString& section, const QString& key) const
{
    for (int i = 0; i < Count(); ++i) {
        const SetupFieldInfo& info = Info(i);
        if (key.compare(QLatin1String(info.key), Qt::CaseInsensitive) == 0 &&
            section.compare(QLatin1String(info.section), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString SetupFieldList::Value(int field) const
{
    // An index outside the list reads as empty rather than failing.
    return field >= 0 && field < Count() ? mValues[static_cast<size_t>(field)] : QString();
}

void SetupFieldList::SetValue(int field, const QString& value)
{
    if (field >= 0 && field < Count())
        mValues[static_cast<size_t>(field)] = value;
}

QString SetupFieldList::Shown(int field, bool miles) const
{
    if (field < 0 || field >= Count())
        return {};
    return ShownLength(Info(field).unit, Value(field), miles);
}

bool SetupFieldList::Edit(int field, const QString& shown, bool miles)
{
    if (field < 0 || field >= Count())
        return false;
    const SetupFieldInfo& info = Info(field);
    // Editors hand back LF line ends; the store keeps CR LF.
    const QString text = IsBlock(info.kind) ? NotesForStore(shown) : shown;
    // The first test is against the shown form. A length shown in inches to three decimals and
    // handed back untouched stops here, so rounding never overwrites the stored full-precision
    // value.
    if (text == Shown(field, miles))
        return false;
    const QString stored = StoredLength(info.unit, text, miles);
    QString& value = mValues[static_cast<size_t>(field)];
    // Converting back can reproduce the stored text exactly; that also counts as no change.
    if (stored == value)
        return false;
    value = stored;
    return true;
}

bool SetupFieldList::Checked(int field) const
{
    return Value(field) == kTrue;
}

bool SetupFieldList::SetChecked(int field, bool on)
{
    // Nothing is written when the index is out of range or the state already matches. An empty
    // value counts as unchecked, so SetChecked(field, false) leaves it empty instead of writing
    // "false".
    if (field < 0 || field >= Count() || Checked(field) == on)
        return false;
    mValues[static_cast<size_t>(field)] = on ? kTrue : kFalse;
    return true;
}

void SetupFieldList::Clear()
{
    for (QString& v : mValues)
        v.clear();
}

// Overwrites every value, so a key absent from the file empties its field instead of keeping the
// earlier value.
void SetupFieldList::Read(TTxtParser& reader)
{
    for (int i = 0; i < Count(); ++i) {
        const SetupFieldInfo& info = Info(i);
        const QString section = QLatin1String(info.section);
        const QString key = QLatin1String(info.key);
        mValues[static_cast<size_t>(i)] = IsBlock(info.kind)
                                              ? ReadTextBlock(reader, section, key, MarkersOf(info.kind))
                                              : reader.ReadId(section, key);
    }
}

void SetupFieldList::WriteSection(TTxtParser& writer, const QString& section) const
{
    for (const bool blocks : {false, true}) {
        for (int i = 0; i < Count(); ++i) {
            const SetupFieldInfo& info = Info(i);
            // Unlike Find, this compares the section with case, so the caller must pass the
            // table's own spelling.
            if (IsBlock(info.kind) != blocks || section.compare(QLatin1String(info.section)) != 0)
                continue;
            const QString key = QLatin1String(info.key);
            if (blocks)
                WriteTextBlock(writer, key, MarkersOf(info.kind), Value(i));
            else
                writer.WriteId(key, Value(i));
        }
    }
}

bool SetupFieldList::SectionHasValues(const QString& section) const
{
    // Uses the same case-sensitive section test as WriteSection; a value made only of blanks
    // counts as empty.
    return AnyText(
        [&](const SetupFieldInfo& info) { return section.compare(QLatin1String(info.section)) == 0; });
}

QStringList SetupFieldList::Sections() const
{
    QStringList sections;
    for (const SetupFieldInfo& info : mTable) {
        const QString s = QLatin1String(info.section);
        // Keeps the order in which sections first appear; contains compares with case, so two
        // spellings of one section would both be listed.
        if (!sections.contains(s))
            sections << s;
    }
    return sections;
}

} // namespace pw
