// The air density of the session's weather in the session conditions: a group captioned "Air density"
// or "RAD" holding a button with the value, which opens the jetting calculator. It follows the
// temperature, pressure and humidity fields as they are typed.
#pragma once

#include "core/foundation/Units.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace pw {

class IPrompter;

class AirDensityValueWidget : public QGroupBox {
    Q_OBJECT
public:
    // The prompter says "Not a valid value"; null keeps quiet.
    explicit AirDensityValueWidget(IPrompter* prompter, QWidget* parent = nullptr);

    // The unit words as stored in the options ("Celsius", "mm Hg", ...) and the display choice.
    void SetUnits(const QString& temperatureUnit, const QString& pressureUnit, bool useAD);
    void SetWeather(const QString& temperature, const QString& pressure, const QString& humidity);
    // Recomputes on every change of the three fields' texts, typed or loaded.
    void WatchFields(QLineEdit* temperature, QLineEdit* pressure, QLineEdit* humidity);

    // The number on the button ("0.0000" AD, "0.00" RAD); empty when there is none.
    QString ValueText() const;
    QPushButton* Button() const { return mButton; }

Q_SIGNALS:
    void JettingGuruRequested();

private:
    void Recalculate();

    IPrompter* mPrompter;
    QPushButton* mButton;
    QString mTemperature, mPressure, mHumidity;
    TemperatureUnit mTemperatureUnit = TemperatureUnit::Celsius;
    PressureUnit mPressureUnit = PressureUnit::Mbar;
    bool mUseAD = false;
    // The message is said when a field turns unreadable, not again on each key while it stays so.
    bool mInvalidShown = false;
};

} // namespace pw
