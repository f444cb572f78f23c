/*
 * Keeps the jetting window's inputs and suggestions together. Load takes the saved method, jet
 * type and reference rows, and Prepare adds the density shown in the session and the AD/RAD
 * choice. Every setter goes through Changed, which marks the form dirty and recomputes. Store
 * writes the three saved inputs back.
 */
#include "core/calculators/JettingGuruForm.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

#include <type_traits>

namespace pw {

// These asserts let the reference list be copied to and from the settings table as it is.
static_assert(JettingGuruForm::kRows == Settings::kJettingRows);
static_assert(std::is_same_v<JettingReference, Settings::JettingRow>);

// Both lists start with kRows entries, so Reference and Suggestion can be read before Load.
JettingGuruForm::JettingGuruForm() : mReferences(kRows), mSuggestions(kRows) {}

void JettingGuruForm::Load(const Settings& settings)
{
    // Any stored value other than 1 falls back to the first choice.
    mMethod = settings.mJettingMethod == 1 ? JettingMethod::FourthRoot : JettingMethod::LinearInterpolation;
    mJetType = settings.mJettingJetTypeIndex == 1 ? JetType::Diameter : JetType::FlowArea;
    // The table is cut to kRows and padded with empty rows, so a settings table of any length
    // gives exactly 19 rows.
    mReferences = settings.mJettingRefTable.mid(0, kRows);
    mReferences.resize(kRows);
    Recompute();
    mDirty = false;
}

void JettingGuruForm::Store(Settings& settings) const
{
    settings.mJettingMethod = static_cast<int>(mMethod);
    settings.mJettingJetTypeIndex = static_cast<int>(mJetType);
    settings.mJettingRefTable = mReferences;
}

void JettingGuruForm::Prepare(const QString& shownDensity, bool useAD)
{
    mUseAD = useAD;
    // A shown density that is not a number leaves the previous selection.
    if (IsFloatText(shownDensity))
        mSelected = shownDensity.trimmed();
    Recompute();
    mDirty = false;
}

void JettingGuruForm::SetSelectedValue(const QString& text)
{
    // An unchanged value neither marks the form dirty nor recomputes.
    if (text == mSelected)
        return;
    mSelected = text;
    Changed();
}

void JettingGuruForm::SetMethod(JettingMethod method)
{
    if (method == mMethod)
        return;
    mMethod = method;
    Changed();
}

void JettingGuruForm::SetJetType(JetType jetType)
{
    if (jetType == mJetType)
        return;
    mJetType = jetType;
    Changed();
}

bool JettingGuruForm::SetReferenceCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return false;
    QString& cell = mReferences[row][static_cast<size_t>(column)];
    if (cell == text)
        return false;
    cell = text;
    Changed();
    return true;
}

void JettingGuruForm::Recompute()
{
    if (auto suggestions = SuggestJets(mReferences, mSelected, mMethod, mJetType))
        mSuggestions = std::move(*suggestions);
}

void JettingGuruForm::Changed()
{
    mDirty = true;
    Recompute();
}

QString JettingGuruForm::ValueSentence() const
{
    return mUseAD ? Tr("With an AD value of") : Tr("With a RAD value of");
}

QString JettingGuruForm::ValueUnit() const
{
    return mUseAD ? QStringLiteral("kg/m³") : QStringLiteral("%");
}

QString JettingGuruForm::ReferenceCaption(int column) const
{
    switch (column) {
    case 0:
        return Tr("Jet name");
    case 1:
        return mUseAD ? Tr("Low AD") : Tr("Low RAD");
    case 3:
        return mUseAD ? Tr("High AD") : Tr("High RAD");
    case 2:
    case 4:
        return Tr("Jet size");
    default:
        return {};
    }
}

} // namespace pw
