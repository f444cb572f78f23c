// The inputs of the tire dialog ("Add/Edit Tire") for adding, editing and cloning a tire: how they are
// preset, the remembered-value lists of its boxes, and what OK checks and stores. Inputs hold the
// shown texts (miles and inches when those are shown); an input the user left as it was preset keeps
// the stored value exactly, so opening and confirming the dialog changes nothing by rounding.
#pragma once

#include "core/tires/TireRecord.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace pw {

class TireList;

enum class TireEditMode { Add, Edit, Clone };

struct TireDateInput {
    QDate date;
    bool ticked = true; // always ticked for the purchase date
    bool operator==(const TireDateInput&) const = default;
};

// A box that offers the texts last entered: its list name and how many entries it keeps.
struct TireRememberedList {
    TireField field;
    QString listName;
    int limit;
};

class TireEditor {
public:
    // New tire: empty inputs, the dates at today with the first-use and manufacture boxes unticked.
    static TireEditor ForAdd(const TireList& list, bool miles, const QDate& today);
    // Preset from the tire at `index`, which must still have the ID the page shows; raises
    // PwError("The ID of this tire cannot be found!") otherwise. Edit takes every field; a date that
    // does not parse stays at today, and a first-use or manufacture date that parses ticks its box.
    static TireEditor ForEdit(const TireList& list, int index, const QString& shownId, bool miles,
                              const QDate& today);
    // Takes position, brand, dimension, compound and circumference new; the rest starts empty.
    static TireEditor ForClone(const TireList& list, int index, const QString& shownId, bool miles,
                               const QDate& today);

    TireEditMode Mode() const { return mMode; }
    bool ShowsCircumferences() const { return mCircumferences; }
    QString MileageUnit() const;       // "km" or "miles"
    QString CircumferenceUnit() const; // "mm" or "in."

    // Text inputs: every field but the three dates.
    QString Text(TireField field) const { return mTexts[static_cast<size_t>(field)]; }
    void SetText(TireField field, const QString& text) { mTexts[static_cast<size_t>(field)] = text; }
    // Date inputs: purchase, first use, manufacture.
    TireDateInput Date(TireField field) const { return mDates[DateSlot(field)]; }
    void SetDate(TireField field, const TireDateInput& input) { mDates[DateSlot(field)] = input; }

    // Leaving "Circumference new" copies it into "Current circumference" unless that holds a number.
    void CircumferenceNewLeft();

    static const std::vector<TireRememberedList>& RememberedLists();

    // OK. Returns "" when the tire was stored (AcceptedIndex() then names it), else the refusal
    // message, the dialog stays open and FocusField() names the input to correct. Raises
    // PwError("The ID of this tire cannot be found!") when the edited tire is gone.
    QString Accept(TireList& list);
    TireField FocusField() const { return mFocus; }
    int AcceptedIndex() const { return mAcceptedIndex; }

private:
    TireEditor(TireEditMode mode, const TireList& list, bool miles, const QDate& today);
    static size_t DateSlot(TireField field);
    void Preset(const TireRecord& tire, const std::vector<TireField>& fields);
    int FindEditedTire(const TireList& list) const;

    TireEditMode mMode;
    bool mMiles;
    bool mCircumferences;
    std::array<QString, kTireFieldCount> mTexts;
    std::array<TireDateInput, 3> mDates;
    // As preset, to tell what the user changed.
    std::array<QString, kTireFieldCount> mPresetTexts;
    std::array<TireDateInput, 3> mPresetDates;
    std::array<QString, kTireFieldCount> mSource; // stored fields the inputs were preset from
    std::array<bool, kTireFieldCount> mFromSource{};
    int mIndex = -1; // the tire edited
    QString mId;     // its ID when the dialog opened
    TireField mFocus = TireField::Id;
    int mAcceptedIndex = -1;
};

} // namespace pw
