/*
 * Holds the five texts by Field and computes the suggestion late. Reference edits only set
 * mReferenceChanged, and ShowSuggestionPage recomputes when the page comes up, while the actual
 * temperature recomputes at once. Only the four references reach the settings.
 */
#include "core/calculators/TirePressureGuruForm.h"

#include "core/foundation/Settings.h"

namespace pw {

namespace {

// Fields index mTexts in their declaration order.
size_t At(TirePressureGuruForm::Field field)
{
    return static_cast<size_t>(field);
}

} // namespace

void TirePressureGuruForm::Load(const Settings& settings)
{
    mTexts[At(Field::RefColdTemp)] = settings.mTirePressureRefColdTemp;
    mTexts[At(Field::RefColdPressure)] = settings.mTirePressureRefColdPressure;
    mTexts[At(Field::RefHotTemp)] = settings.mTirePressureRefHotTemp;
    mTexts[At(Field::RefHotPressure)] = settings.mTirePressureRefHotPressure;
    // Makes the first ShowSuggestionPage after loading compute a suggestion.
    mReferenceChanged = true;
    mDirty = false;
}

void TirePressureGuruForm::Store(Settings& settings) const
{
    settings.mTirePressureRefColdTemp = Text(Field::RefColdTemp);
    settings.mTirePressureRefColdPressure = Text(Field::RefColdPressure);
    settings.mTirePressureRefHotTemp = Text(Field::RefHotTemp);
    settings.mTirePressureRefHotPressure = Text(Field::RefHotPressure);
}

TirePressureReference TirePressureGuruForm::Reference() const
{
    return {Text(Field::RefColdTemp), Text(Field::RefColdPressure), Text(Field::RefHotTemp),
            Text(Field::RefHotPressure)};
}

void TirePressureGuruForm::SetText(Field field, const QString& text)
{
    if (Text(field) == text)
        return;
    mTexts[At(field)] = text;
    // The actual temperature is left out of the dirty flag because it is not stored.
    if (field != Field::ActualTemp) {
        mDirty = true;
        mReferenceChanged = true;
        return;
    }
    if (const auto pressure = ColdTirePressureText(Reference(), text)) {
        mSuggestion = *pressure;
        // A fresh suggestion from the current references leaves nothing pending for
        // ShowSuggestionPage.
        mReferenceChanged = false;
    }
}

void TirePressureGuruForm::ShowSuggestionPage()
{
    if (!mReferenceChanged)
        return;
    mSuggestion = ColdTirePressureText(Reference(), Text(Field::ActualTemp)).value_or(QString());
    mReferenceChanged = false;
}

} // namespace pw
