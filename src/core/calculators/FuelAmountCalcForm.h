// What the fuel calculator window holds for the program run: the inputs of its "Before session" and
// "After session" pages as typed, the figures computed from them, and the five inputs that are also
// remembered in the settings.
#pragma once

#include "core/foundation/Units.h"

#include <QString>
#include <array>

namespace pw {

struct Settings;

class FuelAmountCalcForm {
public:
    enum class Input {
        // "Before session"
        DryPerLap,
        WetPerLap,
        WetPercent, // the per-cent edit beside the track condition slider
        RaceLaps,
        ExtraLaps,
        RequiredAfterRace,
        PremixPercent,
        // "After session"
        FullTank,
        EmptyTank,
        FuelDensity,
    };
    static constexpr int kInputs = 10;

    FuelAmountCalcForm();

    // The remembered inputs of the settings; the form is unchanged afterwards.
    void Load(const Settings& settings);
    // Writes the remembered inputs; true when a value of the settings changed.
    bool Store(Settings& settings) const;

    // Before the window is shown: the session's track with its consumption per lap, the volume unit of
    // the captions; the figures are recomputed.
    void Prepare(const QString& trackName, const QString& dryPerLap, const QString& wetPerLap,
                 VolumeUnit volumeUnit);

    const QString& Text(Input input) const { return mInputs[static_cast<size_t>(input)]; }
    // Every input recomputes the figures. An integer in the per-cent edit moves the slider (0 … 100);
    // other text there is only held.
    void SetText(Input input, const QString& text);
    void SetWetPosition(int position); // clamped to 0 … 100
    int WetPosition() const { return mWetPosition; }

    const QString& TrackName() const { return mTrackName; }
    VolumeUnit Unit() const { return mVolumeUnit; }

    // Figures as shown; empty when there is none.
    const QString& ApproxPerLap() const { return mApproxPerLap; }
    const QString& TotalFuel() const { return mTotal; }
    const QString& Gasoline() const { return mGasoline; }
    const QString& Oil() const { return mOil; }
    const QString& RemainingFuel() const { return mRemaining; }

    void Recompute();

private:
    std::array<QString, kInputs> mInputs;
    int mWetPosition = 100;
    QString mTrackName;
    VolumeUnit mVolumeUnit = VolumeUnit::Litres;
    QString mApproxPerLap;
    QString mTotal;
    QString mGasoline;
    QString mOil;
    QString mRemaining;
};

} // namespace pw
