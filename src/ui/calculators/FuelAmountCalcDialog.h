// The "Fuel Amount Calculator" window: on "Before session" the fuel to put in for a race from the
// track's consumption per lap, the share of wet track, the laps, a reserve and the premix; on "After
// session" the fuel left from the weight of the tank. Created once for the program run, so every input
// stays between openings; five of them are also settings, written when the window closes after a change.
#pragma once

#include "core/calculators/FuelAmountCalc.h"
#include "core/calculators/FuelAmountCalcForm.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace pw {

struct Settings;

enum class FuelCalcPage { BeforeSession = 0, AfterSession = 1 };

class FuelAmountCalcDialog : public QDialog {
    Q_OBJECT
public:
    using Input = FuelAmountCalcForm::Input;

    // Takes the remembered inputs from the settings, so it is made after they were read.
    // `settingsChanged` writes the settings file; it is called after the window stored its values.
    FuelAmountCalcDialog(Settings& settings, std::function<void()> settingsChanged,
                         QWidget* parent = nullptr);

    // Before the window is shown: the session's track with its dry and wet consumption per lap and the
    // volume unit word of the options ("litres", "gallons (US)", ...), then the page to show.
    void Prepare(const QString& trackName, const QString& dryPerLap, const QString& wetPerLap,
                 const QString& volumeUnit);
    void ShowPage(FuelCalcPage page);

    // The figures the timing uses for the laps the fuel allows.
    QString ApproxConsumptionPerLap() const { return mForm.ApproxPerLap(); }
    QString RequiredAfterRace() const { return mForm.Text(Input::RequiredAfterRace); }

    const FuelAmountCalcForm& Form() const { return mForm; }
    QLineEdit* Edit(Input input) const { return mEdits[static_cast<size_t>(input)]; }
    QSlider* WetSlider() const { return mWetSlider; }
    QLineEdit* ApproxField() const { return mApprox; }
    QLineEdit* TotalField() const { return mTotal; }
    QLineEdit* GasolineField() const { return mGasoline; }
    QLineEdit* OilField() const { return mOil; }
    QLineEdit* RemainingField() const { return mRemaining; }
    QLabel* TrackLabel() const { return mTrack; }
    QPushButton* UseTotalButton() const { return mUseTotal; }
    QPushButton* UseRemainingButton() const { return mUseRemaining; }
    QTabWidget* Pages() const { return mPages; }
    // The unit captions beside the fields, for a look at what the window shows.
    QList<QLabel*> UnitLabels() const;

Q_SIGNALS:
    // "Use this" on "Before session": the total goes into the session's amount of fuel at the start.
    void TotalFuelUsed(const QString& total);
    // "Use this" on "After session": the remaining fuel goes into the session's fuel after the session.
    void RemainingFuelUsed(const QString& remaining);

public Q_SLOTS:
    // Closing in any way keeps the remembered inputs.
    void done(int result) override;

private:
    QWidget* BuildBeforeSessionPage();
    QWidget* BuildAfterSessionPage();
    QLineEdit* MakeEdit(Input input, const char* name, QWidget* parent);
    QLabel* MakeUnit(QString FuelUnitCaptions::*caption, QWidget* parent);
    void ShowForm();

    Settings& mSettings;
    std::function<void()> mSettingsChanged;
    FuelAmountCalcForm mForm;
    QTabWidget* mPages;
    std::array<QLineEdit*, FuelAmountCalcForm::kInputs> mEdits{};
    QSlider* mWetSlider = nullptr;
    QLabel* mTrack = nullptr;
    QLineEdit* mApprox = nullptr;
    QLineEdit* mTotal = nullptr;
    QLineEdit* mGasoline = nullptr;
    QLineEdit* mOil = nullptr;
    QLineEdit* mRemaining = nullptr;
    QPushButton* mUseTotal = nullptr;
    QPushButton* mUseRemaining = nullptr;
    // Each unit label with the caption it shows.
    QList<std::pair<QLabel*, QString FuelUnitCaptions::*>> mUnits;
};

} // namespace pw
