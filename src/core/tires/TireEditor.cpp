/*
 * Builds and stores the tire dialog's inputs. The factory functions build an editor with today's
 * dates, then Preset copies the stored fields into shown texts and dates and keeps a snapshot of
 * them. Accept compares each input with that snapshot: an unchanged preset input writes back the
 * stored text, and any other input is converted from the shown units and trimmed. Accept then
 * checks the ID and either overwrites the tire it finds again by index and ID, or appends a new
 * one.
 */
#include "core/tires/TireEditor.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/tires/TireList.h"

namespace pw {

namespace {

// Length conversion codes: miles to km and inches to mm.
constexpr int kMilesToKm = 8;
constexpr int kInchesToMm = 4;

// The three date fields live in mDates, not in mTexts, so every loop over fields has to branch on
// this.
bool IsDateField(TireField field)
{
    return field == TireField::DatePurchased || field == TireField::DateFirstUse ||
           field == TireField::DateManufactured;
}

// An invalid date gives empty text, the same as an unticked box.
QString DateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Text that does not parse gives nullopt, and Preset then leaves that input at today.
std::optional<QDate> ParseDate(const QString& text)
{
    double value = 0.0;
    if (!ParseDateText(text, &value))
        return std::nullopt;
    return ValueToDateTime(value).date();
}

// The order of these steps matters. CRLF is first collapsed to LF so it is not doubled later, then
// a lone CR becomes LF, then every LF becomes CRLF: "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n".
QString NormaliseLineBreaks(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

[[noreturn]] void ThrowTireNotFound()
{
    throw PwError(Tr("The ID of this tire cannot be found!"));
}

// The given index is used only while the tire there still has exactly that ID (case-sensitive).
// Otherwise the first tire with the ID wins, and -1 means none.
int FindTire(const TireList& list, int index, const QString& id)
{
    if (list.IsValidIndex(index) && list.Tire(index).Id() == id)
        return index;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Tire(i).Id() == id)
            return i;
    }
    return -1;
}

} // namespace

// Circumference inputs exist only for karts and cars. Only the purchase date starts ticked.
TireEditor::TireEditor(TireEditMode mode, const TireList& list, bool miles, const QDate& today)
    : mMode(mode), mMiles(miles),
      mCircumferences(list.Vehicle() == VehicleKind::Kart || list.Vehicle() == VehicleKind::Car)
{
    mDates = {TireDateInput{today, true}, TireDateInput{today, false}, TireDateInput{today, false}};
    mPresetDates = mDates;
}

TireEditor TireEditor::ForAdd(const TireList& list, bool miles, const QDate& today)
{
    return TireEditor(TireEditMode::Add, list, miles, today);
}

TireEditor TireEditor::ForEdit(const TireList& list, int index, const QString& shownId, bool miles,
                               const QDate& today)
{
    const int found = FindTire(list, index, shownId);
    if (found < 0)
        ThrowTireNotFound();
    TireEditor editor(TireEditMode::Edit, list, miles, today);
    std::vector<TireField> all;
    for (int f = 0; f < kTireFieldCount; ++f)
        all.push_back(static_cast<TireField>(f));
    // Every field is preset. The index and the ID are kept so Accept can find the tire again if
    // the list changed while the dialog was open.
    editor.Preset(list.Tire(found), all);
    editor.mIndex = found;
    editor.mId = list.Tire(found).Id();
    return editor;
}

TireEditor TireEditor::ForClone(const TireList& list, int index, const QString& shownId, bool miles,
                                const QDate& today)
{
    const int found = FindTire(list, index, shownId);
    if (found < 0)
        ThrowTireNotFound();
    TireEditor editor(TireEditMode::Clone, list, miles, today);
    // The ID is not preset and the index stays -1, so Accept appends the clone and checks its new
    // ID.
    editor.Preset(list.Tire(found), {TireField::Position, TireField::Brand, TireField::Dimension,
                                     TireField::Compound, TireField::CircNew});
    return editor;
}

// Anything other than first use or manufacture maps to slot 0, including non-date fields, so
// callers pass only date fields.
size_t TireEditor::DateSlot(TireField field)
{
    switch (field) {
    case TireField::DateFirstUse:
        return 1;
    case TireField::DateManufactured:
        return 2;
    default:
        return 0;
    }
}

void TireEditor::Preset(const TireRecord& tire, const std::vector<TireField>& fields)
{
    for (TireField field : fields) {
        const QString& stored = tire.Field(field);
        const size_t f = static_cast<size_t>(field);
        // The raw stored text is kept so an untouched input is written back byte for byte.
        mSource[f] = stored;
        mFromSource[f] = true;
        if (!IsDateField(field)) {
            mTexts[f] = TireShownValue(field, stored, mMiles);
            continue;
        }
        const std::optional<QDate> date = ParseDate(stored);
        TireDateInput& input = mDates[DateSlot(field)];
        if (date)
            input.date = *date;
        // The purchase box keeps its tick; the other two are ticked only when their date parsed.
        if (field != TireField::DatePurchased)
            input.ticked = date.has_value();
    }
    // The snapshot is taken after all fields, so every input counts as untouched until the user
    // edits it.
    mPresetTexts = mTexts;
    mPresetDates = mDates;
}

QString TireEditor::MileageUnit() const
{
    return mMiles ? Tr("miles") : Tr("km");
}

QString TireEditor::CircumferenceUnit() const
{
    return mMiles ? Tr("in.") : Tr("mm");
}

void TireEditor::CircumferenceNewLeft()
{
    // Only non-numeric text is overwritten: "" or "abc" take the new circumference, while "620"
    // stays.
    if (!IsFloatText(Text(TireField::CircCurr)))
        SetText(TireField::CircCurr, Text(TireField::CircNew));
}

const std::vector<TireRememberedList>& TireEditor::RememberedLists()
{
    // Built once and shared by all editors; each box keeps at most its limit of entries.
    static const std::vector<TireRememberedList> lists{
        {TireField::Position, QStringLiteral("TirePosition"), 5},
        {TireField::Brand, QStringLiteral("TireBrand"), 5},
        {TireField::Dimension, QStringLiteral("TireDimensions"), 5},
        {TireField::Compound, QStringLiteral("TireCompound"), 10},
    };
    return lists;
}

int TireEditor::FindEditedTire(const TireList& list) const
{
    return FindTire(list, mIndex, mId);
}

QString TireEditor::Accept(TireList& list)
{
    int edited = -1;
    // Only an edit needs the tire to still exist; Add and Clone always append.
    if (mMode == TireEditMode::Edit) {
        edited = FindEditedTire(list);
        if (edited < 0)
            ThrowTireNotFound();
    }
    // Fields never preset (all of them when adding) always count as changed and go through
    // conversion.
    const auto untouched = [this](TireField field) {
        const size_t f = static_cast<size_t>(field);
        if (!mFromSource[f])
            return false;
        if (IsDateField(field))
            return mDates[DateSlot(field)] == mPresetDates[DateSlot(field)];
        return mTexts[f] == mPresetTexts[f];
    };

    std::array<QString, kTireFieldCount> fields;
    for (int i = 0; i < kTireFieldCount; ++i) {
        const auto field = static_cast<TireField>(i);
        const size_t f = static_cast<size_t>(i);
        if (untouched(field)) {
            fields[f] = mSource[f];
            continue;
        }
        if (IsDateField(field)) {
            const TireDateInput& input = mDates[DateSlot(field)];
            fields[f] = input.ticked ? DateText(input.date) : QString();
            continue;
        }
        const QString text = mTexts[f];
        if (field == TireField::Notes) {
            fields[f] = NormaliseLineBreaks(text);
        } else if (field == TireField::Mileage && mMiles) {
            fields[f] = ConvertLengthText(kMilesToKm, text.trimmed(), true);
        } else if (IsCircumferenceField(field) && mMiles) {
            // Added tires get two decimals; an edit keeps the full precision of the conversion.
            fields[f] = ConvertLengthText(kInchesToMm, text.trimmed(), mMode == TireEditMode::Edit);
        } else {
            fields[f] = text.trimmed();
        }
    }

    // An unchanged ID skips the check, so an edit still works when duplicate IDs are already
    // stored. The focus is set first, so any refusal below points at the ID.
    if (!untouched(TireField::Id)) {
        const QString& id = fields[FieldIndex(TireField::Id)];
        mFocus = TireField::Id;
        if (const QString problem = TireIdProblem(id); !problem.isEmpty())
            return problem;
        for (int i = 0; i < list.Count(); ++i) {
            // The comparison ignores case and the stored IDs' spaces, and skips the tire being
            // edited, so keeping its own ID is allowed.
            if (i != edited && list.Tire(i).Id().trimmed().compare(id, Qt::CaseInsensitive) == 0)
                return Tr("Tire ID not unique!");
        }
    }

    if (mMode == TireEditMode::Edit) {
        // Only the fields are replaced; the tire's history stays.
        list.SetFields(edited, fields);
        mAcceptedIndex = edited;
    } else {
        TireRecord tire;
        tire.fields = fields;
        mAcceptedIndex = list.AddTire(tire);
    }
    return {};
}

} // namespace pw
