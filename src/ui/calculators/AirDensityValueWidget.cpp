/*
 * Shows the air density figure for the typed weather on a button inside a group box captioned for
 * AD or RAD. SetUnits and SetWeather store their inputs and both end in Recalculate, which passes
 * everything to CalcRAD and puts the resulting text on the button. On an error the prompter is
 * asked once; on a valid result the group is enabled or disabled as CalcRAD says.
 */
#include "ui/calculators/AirDensityValueWidget.h"

#include "core/calculators/AirDensity.h"
#include "core/foundation/Seams.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pw {

AirDensityValueWidget::AirDensityValueWidget(IPrompter* prompter, QWidget* parent)
    : QGroupBox(parent), mPrompter(prompter), mButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("AirDensityGroup"));
    mButton->setObjectName(QStringLiteral("AirDensityButton"));
    mButton->setToolTip(tr("Open the Jetting Guru"));
    // The width fits "000.0000" plus padding, so the button keeps its size as the digits change.
    mButton->setMinimumWidth(mButton->fontMetrics().horizontalAdvance(QStringLiteral("000.0000")) + 16);
    connect(mButton, &QPushButton::clicked, this, &AirDensityValueWidget::JettingGuruRequested);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->addWidget(mButton);
    // Starts with Celsius, mbar and RAD, so the button shows something before the options are
    // applied.
    SetUnits(unitword::Celsius(), unitword::Mbar(), false);
}

void AirDensityValueWidget::SetUnits(const QString& temperatureUnit, const QString& pressureUnit, bool useAD)
{
    mTemperatureUnit = TemperatureUnitFromWord(temperatureUnit);
    mPressureUnit = PressureUnitFromWord(pressureUnit);
    mUseAD = useAD;
    setTitle(useAD ? tr("Air density") : tr("RAD"));
    Recalculate();
}

void AirDensityValueWidget::SetWeather(const QString& temperature, const QString& pressure,
                                       const QString& humidity)
{
    mTemperature = temperature;
    mPressure = pressure;
    mHumidity = humidity;
    Recalculate();
}

void AirDensityValueWidget::WatchFields(QLineEdit* temperature, QLineEdit* pressure, QLineEdit* humidity)
{
    // One lambda reads all three fields, so a change in any of them recomputes with the current
    // texts of the others.
    const auto follow = [this, temperature, pressure, humidity] {
        SetWeather(temperature->text(), pressure->text(), humidity->text());
    };
    for (QLineEdit* field : {temperature, pressure, humidity})
        connect(field, &QLineEdit::textChanged, this, follow);
    // Called once right away, so the value matches fields that were already filled.
    follow();
}

QString AirDensityValueWidget::ValueText() const
{
    return mButton->text();
}

void AirDensityValueWidget::Recalculate()
{
    const AirDensityShown shown =
        CalcRAD(mTemperature, mPressure, mHumidity, mTemperatureUnit, mPressureUnit, mUseAD);
    mButton->setText(shown.text);
    if (!shown.error.isEmpty()) {
        // The prompt is asked only when the result turns from valid to invalid, and the flag is
        // set before Ask runs.
        const bool say = !mInvalidShown && mPrompter;
        mInvalidShown = true;
        if (say)
            mPrompter->Ask(PromptKind::Error, shown.error, PromptButtons::Ok);
        // On an error the enabled state is left as it was; it changes only on a valid result.
        return;
    }
    // A valid result re-arms the prompt for the next time a field turns unreadable.
    mInvalidShown = false;
    setEnabled(shown.enabled);
}

} // namespace pw
