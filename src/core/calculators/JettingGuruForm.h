// What the jetting calculator window holds and shows: the selected density, the method, the jet type,
// the reference jets and the suggestions computed from them, with the captions that follow the choice
// between air density (AD) and relative air density (RAD). The window is a view over this form.
#pragma once

#include "core/calculators/JettingGuru.h"

#include <QList>
#include <QString>

namespace pw {

struct Settings;

class JettingGuruForm {
public:
    static constexpr int kRows = 19;
    static constexpr int kColumns = 5; // name, low density, jet size, high density, jet size
    static constexpr int kNameColumn = 0;

    JettingGuruForm();

    // The method, jet type and references of the settings; the form is unchanged afterwards.
    void Load(const Settings& settings);
    void Store(Settings& settings) const;

    // Before the window is shown: the density shown in the session conditions when it is a number, the
    // display choice, fresh suggestions; nothing is unsaved yet.
    void Prepare(const QString& shownDensity, bool useAD);

    bool UseAD() const { return mUseAD; }
    const QString& SelectedValue() const { return mSelected; }
    JettingMethod Method() const { return mMethod; }
    JetType JetKind() const { return mJetType; }
    const JettingReference& Reference(int row) const { return mReferences[row]; }
    const JetSuggestion& Suggestion(int row) const { return mSuggestions[row]; }

    // Each change recomputes the suggestions and marks the settings unsaved when it changed anything.
    void SetSelectedValue(const QString& text);
    void SetMethod(JettingMethod method);
    void SetJetType(JetType jetType);
    // Rows and columns outside the table are ignored; false then or when the cell already held the text.
    bool SetReferenceCell(int row, int column, const QString& text);

    // Suggestions from the current inputs; a selected value that is not a number keeps the shown ones.
    void Recompute();

    // The method, jet type or references changed since the last Load, Prepare or ClearDirty.
    bool Dirty() const { return mDirty; }
    void ClearDirty() { mDirty = false; }

    // "With an AD value of" / "With a RAD value of".
    QString ValueSentence() const;
    // "kg/m³" / "%".
    QString ValueUnit() const;
    // Captions of the reference columns: "Jet name", "Low RAD", "Jet size", "High RAD", "Jet size" (AD
    // in place of RAD when the air density is shown).
    QString ReferenceCaption(int column) const;

private:
    void Changed();

    bool mUseAD = false;
    QString mSelected;
    JettingMethod mMethod = JettingMethod::LinearInterpolation;
    JetType mJetType = JetType::FlowArea;
    QList<JettingReference> mReferences;
    QList<JetSuggestion> mSuggestions;
    bool mDirty = false;
};

} // namespace pw
