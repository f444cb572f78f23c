/*
 * Keeps the fuel calculator's typed inputs in an array indexed by Input and refreshes the derived
 * figures after each change through the free functions of FuelAmountCalc. Load and Store copy five
 * of the inputs to and from Settings fields by walking one table of member pointers. Prepare sets
 * the track's consumption before the window is shown. Recompute runs its steps in a fixed order:
 * the approximate consumption per lap first, then the total from it, then the premix from that
 * total.
 */
#include "core/calculators/FuelAmountCalcForm.h"

#include "core/calculators/FuelAmountCalc.h"
#include "core/foundation/Settings.h"

#include <algorithm>

namespace pw {

namespace {

using Input = FuelAmountCalcForm::Input;

// Turns an input into its slot in mInputs; this relies on the enum values running 0 … kInputs − 1.
size_t At(Input input)
{
    return static_cast<size_t>(input);
}

// The inputs remembered in the settings, each with its field there.
struct Remembered {
    Input input;
    QString Settings::*field;
};
// Load and Store both walk this table, so a new entry is all it takes to remember another input,
// given a QString field in Settings for it.
constexpr Remembered kRemembered[] = {
    {Input::ExtraLaps, &Settings::mFuelCalcExtraLaps},
    {Input::RequiredAfterRace, &Settings::mFuelCalcAmountRequired},
    {Input::PremixPercent, &Settings::mFuelCalcPremixPercent},
    {Input::EmptyTank, &Settings::mFuelCalcWeightEmptyTank},
    {Input::FuelDensity, &Settings::mFuelCalcFuelDensity},
};

} // namespace

FuelAmountCalcForm::FuelAmountCalcForm()
{
    // The per-cent edit starts out showing the slider's starting position of 100.
    mInputs[At(Input::WetPercent)] = QString::number(mWetPosition);
}

void FuelAmountCalcForm::Load(const Settings& settings)
{
    // An empty value keeps the calculator's own.
    for (const Remembered& r : kRemembered) {
        if (!(settings.*r.field).isEmpty())
            mInputs[At(r.input)] = settings.*r.field;
    }
    Recompute();
}

bool FuelAmountCalcForm::Store(Settings& settings) const
{
    bool changed = false;
    for (const Remembered& r : kRemembered) {
        QString& value = settings.*r.field;
        // Only a differing value is written, so unchanged fields leave the result false and the
        // caller can skip saving.
        if (value != Text(r.input)) {
            value = Text(r.input);
            changed = true;
        }
    }
    return changed;
}

void FuelAmountCalcForm::Prepare(const QString& trackName, const QString& dryPerLap, const QString& wetPerLap,
                                 VolumeUnit volumeUnit)
{
    mTrackName = trackName;
    mInputs[At(Input::DryPerLap)] = dryPerLap;
    mInputs[At(Input::WetPerLap)] = wetPerLap;
    mVolumeUnit = volumeUnit;
    Recompute();
}

void FuelAmountCalcForm::SetText(Input input, const QString& text)
{
    mInputs[At(input)] = text;
    // Every input except the per-cent edit recomputes at once.
    if (input != Input::WetPercent) {
        Recompute();
        return;
    }
    // Anything else is left alone while it is typed: an emptied edit must not jump back at once.
    if (const auto position = WetTrackPositionFromText(text))
        SetWetPosition(*position);
}

void FuelAmountCalcForm::SetWetPosition(int position)
{
    // For example, 150 becomes 100 and −5 becomes 0.
    mWetPosition = std::clamp(position, 0, 100);
    Recompute();
}

void FuelAmountCalcForm::Recompute()
{
    mApproxPerLap = ApproxConsumptionText(Text(Input::DryPerLap), Text(Input::WetPerLap), mWetPosition);
    // The edit is rewritten from the slider only when a consumption could be formed. For example,
    // "150" typed in the edit moves the slider to 100, and the edit then reads "100".
    if (!mApproxPerLap.isEmpty())
        mInputs[At(Input::WetPercent)] = QString::number(mWetPosition);
    // Without a consumption or a reserve the last total stays on show.
    if (const auto total = TotalFuelText(Text(Input::RaceLaps), Text(Input::ExtraLaps),
                                         Text(Input::RequiredAfterRace), mApproxPerLap))
        mTotal = *total;
    // The premix follows the total on show, which may be the previous total when TotalFuelText
    // gave nullopt.
    const PremixTexts premix = PremixFor(mTotal, Text(Input::PremixPercent));
    mGasoline = premix.gasoline;
    mOil = premix.oil;
    mRemaining = RemainingFuelText(Text(Input::FullTank), Text(Input::EmptyTank), Text(Input::FuelDensity));
}

} // namespace pw
