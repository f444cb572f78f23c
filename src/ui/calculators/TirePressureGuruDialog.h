// The "Tire Pressure Guru" window: the pressure for an actual tire temperature on one page, the cold
// and hot reference readings on the other. Created once for the program run; the references are
// settings, written when the window is closed with OK after a change.
#pragma once

#include "core/calculators/TirePressureGuruForm.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace pw {

struct Settings;

class TirePressureGuruDialog : public QDialog {
    Q_OBJECT
public:
    // `settingsChanged` writes the settings file; it is called after the window stored its values.
    TirePressureGuruDialog(Settings& settings, std::function<void()> settingsChanged,
                           QWidget* parent = nullptr);

    // Before the window is shown: nothing is unsaved yet, the suggestion page comes first.
    void Prepare();

    const TirePressureGuruForm& Form() const { return mForm; }
    QLineEdit* Edit(TirePressureGuruForm::Field field) const;
    QLabel* SuggestionLabel() const { return mSuggestion; }
    QTabWidget* Pages() const { return mPages; }

public Q_SLOTS:
    // OK after a change writes the settings; Cancel keeps the references for this run, and the next
    // write of the settings stores them.
    void done(int result) override;

private:
    QWidget* BuildSuggestionPage();
    QWidget* BuildReferencePage();
    QLineEdit* MakeEdit(TirePressureGuruForm::Field field, const char* name, QWidget* parent);
    void ShowSuggestion();

    Settings& mSettings;
    std::function<void()> mSettingsChanged;
    TirePressureGuruForm mForm;
    std::array<QLineEdit*, 5> mEdits{};
    QLabel* mSuggestion = nullptr;
    QTabWidget* mPages;
};

} // namespace pw
