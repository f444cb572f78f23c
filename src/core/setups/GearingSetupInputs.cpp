/*
 * Builds the two calculator input records from a GearingSetup. The speed calculation gets the
 * stored texts as they are, with enterRatios left for it to resolve, while the power chart gets
 * one resolved ratio per gear. Both take the final drive through FinalDriveFront and
 * FinalDriveRear, so the choice between shaft and sprockets is settled by the setup. Both read the
 * circumference as inches when the distance unit word is miles.
 */
#include "core/setups/GearingSetupInputs.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Units.h"
#include "core/setups/GearingSetup.h"

namespace pw {

namespace {

// The ratio the speed calculation takes: a typed number with "Enter ratios", otherwise the teeth's.
QString EffectiveRatio(bool enterRatios, const QString& typed, const QString& input, const QString& output)
{
    // A typed ratio wins only with Enter ratios on and text that parses as a number; a typed "abc"
    // or an empty field falls back to the teeth even with Enter ratios on.
    if (enterRatios && TryTextToFloat(typed))
        return typed;
    const double ratio = CalcRatio(input, output);
    // A ratio of zero or below, CalcRatio's answer for teeth it cannot use, becomes an empty
    // string rather than a number.
    return ratio > 0.0 ? FormatFullPrecision(ratio) : QString();
}

} // namespace

GearingInputs GearingInputsFrom(const GearingSetup& setup, const QString& distanceUnit)
{
    using Text = GearingSetup::Text;
    GearingInputs in;
    in.front = setup.FinalDriveFront();
    in.rear = setup.FinalDriveRear();
    in.primaryInput = setup.Value(Text::PrimaryInput);
    in.primaryOutput = setup.Value(Text::PrimaryOutput);
    for (int g = 0; g < kGears; ++g) {
        in.gearInput[g] = setup.Gear(g).input;
        in.gearOutput[g] = setup.Gear(g).output;
        // All three texts are passed raw, typed ratio included; here the choice between typed
        // ratio and teeth is left to the speed calculation.
        in.gearRatio[g] = setup.Gear(g).ratio;
    }
    in.enterRatios = setup.EnterRatios();
    in.circumference = setup.Value(Text::Circumference);
    in.circumferenceInInches = IsMilesWord(distanceUnit);
    in.rpm = setup.Value(Text::Rpm);
    in.lowLimit = setup.Value(Text::LowLimit);
    in.speedUnit = SpeedUnitFromWord(setup.Value(Text::SpeedUnit));
    return in;
}

PowerChartInputs PowerChartInputsFrom(const GearingSetup& setup, const QString& distanceUnit, bool metric,
                                      bool showPower)
{
    using Text = GearingSetup::Text;
    PowerChartInputs in;
    in.front = setup.FinalDriveFront();
    in.rear = setup.FinalDriveRear();
    in.circumference = setup.Value(Text::Circumference);
    in.circumferenceInInches = IsMilesWord(distanceUnit);
    in.primaryRatio =
        EffectiveRatio(false, {}, setup.Value(Text::PrimaryInput), setup.Value(Text::PrimaryOutput));
    for (int g = 0; g < kGears; ++g) {
        const GearFields& gear = setup.Gear(g);
        in.gearRatio[g] = EffectiveRatio(setup.EnterRatios(), gear.ratio, gear.input, gear.output);
    }
    in.lowLimit = setup.Value(Text::LowLimit);
    in.rpm = setup.Value(Text::Rpm);
    in.speedUnit = SpeedUnitFromWord(setup.Value(Text::SpeedUnit));
    in.metric = metric;
    in.showPower = showPower;
    return in;
}

} // namespace pw
