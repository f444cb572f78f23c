// What the tire pressure calculator window holds: the cold and hot reference readings (remembered in
// the settings), the actual tire temperature and the suggested pressure.
#pragma once

#include "core/calculators/TirePressureGuru.h"

#include <QString>
#include <array>

namespace pw {

struct Settings;

class TirePressureGuruForm {
public:
    enum class Field { RefColdTemp, RefColdPressure, RefHotTemp, RefHotPressure, ActualTemp };

    // The references of the settings; the form is unchanged afterwards.
    void Load(const Settings& settings);
    void Store(Settings& settings) const;

    const QString& Text(Field field) const { return mTexts[static_cast<size_t>(field)]; }
    // The actual temperature recomputes the suggestion; a text that gives none (not a number, equal
    // reference temperatures) leaves the shown one, since it is mostly a number half typed. A reference
    // only marks the settings unsaved.
    void SetText(Field field, const QString& text);

    // Shown when the suggestion page comes up: after the references changed, the suggestion is
    // recomputed, and cleared when they give none, so no figure of old references stays on show.
    void ShowSuggestionPage();

    // "0.0"; empty until there is one.
    const QString& Suggestion() const { return mSuggestion; }

    // A reference changed since the last Load or ClearDirty.
    bool Dirty() const { return mDirty; }
    void ClearDirty() { mDirty = false; }

private:
    TirePressureReference Reference() const;

    std::array<QString, 5> mTexts; // by Field
    QString mSuggestion;
    bool mDirty = false;
    bool mReferenceChanged = false; // since the suggestion was last computed
};

} // namespace pw
