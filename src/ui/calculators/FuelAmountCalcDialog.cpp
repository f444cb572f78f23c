/*
 * Builds the two-page fuel calculator over a FuelAmountCalcForm that holds every input and
 * computes the results. Each typed edit or slider move writes into the form and then calls
 * ShowForm, which copies every input back, every result into its read-only field and the unit
 * captions for the form's volume unit. The edits are indexed by Input in mEdits and the unit
 * labels are kept with a pointer to their caption, so ShowForm can refresh them all without
 * knowing the layout. Closing in any way passes through done, which stores the form into the
 * settings and calls the callback only when Store returns true.
 */
#include "ui/calculators/FuelAmountCalcDialog.h"

#include "core/foundation/Settings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// One fixed width for all input and result fields, so the columns line up across groups.
constexpr int kFieldWidth = 80;

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* ResultField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    // Click focus only keeps Tab moving between the editable fields while a result can still be
    // selected and copied.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setFixedWidth(kFieldWidth);
    return field;
}

// A field with its unit caption beside it, as one cell of a form.
QWidget* WithUnit(QWidget* field, QLabel* unit, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    // A null unit gives a field with no caption.
    if (unit)
        row->addWidget(unit);
    row->addStretch(1);
    return cell;
}

// Leaves the cursor where it is in the field being typed in.
void SetTextWhenDifferent(QLineEdit* edit, const QString& text)
{
    // setText would move the cursor to the end; skipping identical text lets ShowForm run on every
    // keystroke without disturbing typing.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

FuelAmountCalcDialog::FuelAmountCalcDialog(Settings& settings, std::function<void()> settingsChanged,
                                           QWidget* parent)
    : QDialog(parent), mSettings(settings), mSettingsChanged(std::move(settingsChanged)),
      mPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FuelAmountCalcDlg"));
    setWindowTitle(tr("Fuel Amount Calculator"));
    // Loaded before the pages are built, so the slider's first value comes from the stored
    // settings.
    mForm.Load(settings);

    // Tab order must match FuelCalcPage's values, since ShowPage uses the enum as the tab index.
    mPages->addTab(BuildBeforeSessionPage(), tr("Before session"));
    mPages->addTab(BuildAfterSessionPage(), tr("After session"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close rejects, yet done still stores the inputs.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages, 1);
    layout->addWidget(buttons);
    ShowForm();
}

QLineEdit* FuelAmountCalcDialog::MakeEdit(Input input, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(kFieldWidth);
    // textEdited fires only on user typing, not on setText, so the ShowForm call here does not
    // start a loop.
    connect(edit, &QLineEdit::textEdited, this, [this, input](const QString& text) {
        mForm.SetText(input, text);
        ShowForm();
    });
    // Each Input is meant to get one edit; ShowForm reads every slot, so an Input never made here
    // would leave a null pointer there.
    mEdits[static_cast<size_t>(input)] = edit;
    return edit;
}

QLabel* FuelAmountCalcDialog::MakeUnit(QString FuelUnitCaptions::*caption, QWidget* parent)
{
    auto* label = PlainLabel(QString(), parent);
    // The caption text is filled later by ShowForm, from the captions for the current unit.
    mUnits.append({label, caption});
    return label;
}

QWidget* FuelAmountCalcDialog::BuildBeforeSessionPage()
{
    auto* page = new QWidget(mPages);
    mTrack = PlainLabel(QString(), page);
    mTrack->setObjectName(QStringLiteral("TrackNameLabel"));
    QFont bold = mTrack->font();
    bold.setBold(true);
    mTrack->setFont(bold);

    auto* consumption = new QGroupBox(tr("Fuel consumption/lap"), page);
    auto* consumptionForm = new QFormLayout(consumption);
    consumptionForm->addRow(tr("Dry track"),
                            WithUnit(MakeEdit(Input::DryPerLap, "DryTrackEdit", consumption),
                                     MakeUnit(&FuelUnitCaptions::volumePerLap, consumption), consumption));
    consumptionForm->addRow(tr("Wet track"),
                            WithUnit(MakeEdit(Input::WetPerLap, "WetTrackEdit", consumption),
                                     MakeUnit(&FuelUnitCaptions::volumePerLap, consumption), consumption));

    auto* condition = new QGroupBox(tr("Track condition"), page);
    mWetSlider = new QSlider(Qt::Horizontal, condition);
    mWetSlider->setObjectName(QStringLiteral("WetTrackSlider"));
    mWetSlider->setRange(0, 100);
    mWetSlider->setTickInterval(25);
    mWetSlider->setTickPosition(QSlider::TicksBelow);
    // Set before the valueChanged connection, so this first value does not write back into the
    // form.
    mWetSlider->setValue(mForm.WetPosition());
    // valueChanged also fires on programmatic setValue, which is why ShowForm blocks the slider's
    // signals while it updates it.
    connect(mWetSlider, &QSlider::valueChanged, this, [this](int position) {
        mForm.SetWetPosition(position);
        ShowForm();
    });
    mApprox = ResultField("ApproxConsumptionEdit", condition);
    auto* conditionGrid = new QGridLayout(condition);
    conditionGrid->addWidget(PlainLabel(tr("Dry"), condition), 0, 0);
    conditionGrid->addWidget(mWetSlider, 0, 1);
    conditionGrid->addWidget(PlainLabel(tr("Wet"), condition), 0, 2);
    // The percent edit sits under the slider and is another Input, so both are kept in step
    // through the form and ShowForm.
    conditionGrid->addWidget(WithUnit(MakeEdit(Input::WetPercent, "WetPercentEdit", condition),
                                      PlainLabel(QStringLiteral("%"), condition), condition),
                             1, 1);
    conditionGrid->addWidget(PlainLabel(tr("Approx."), condition), 2, 0);
    conditionGrid->addWidget(
        WithUnit(mApprox, MakeUnit(&FuelUnitCaptions::volumePerLap, condition), condition), 2, 1, 1, 2);
    conditionGrid->setColumnStretch(1, 1);

    auto* basic = new QGroupBox(tr("Basic data"), page);
    auto* basicForm = new QFormLayout(basic);
    basicForm->addRow(tr("Number of race laps"), MakeEdit(Input::RaceLaps, "RaceLapsEdit", basic));
    basicForm->addRow(tr("Number of extra laps (in, out,..)"),
                      MakeEdit(Input::ExtraLaps, "ExtraLapsEdit", basic));
    basicForm->addRow(tr("Required amount fuel after race"),
                      WithUnit(MakeEdit(Input::RequiredAfterRace, "RequiredAfterRaceEdit", basic),
                               MakeUnit(&FuelUnitCaptions::volume, basic), basic));

    auto* premix = new QGroupBox(tr("Premix"), page);
    auto* premixForm = new QFormLayout(premix);
    mGasoline = ResultField("GasolineEdit", premix);
    mOil = ResultField("OilEdit", premix);
    premixForm->addRow(tr("Ratio [%]"), MakeEdit(Input::PremixPercent, "PremixRatioEdit", premix));
    premixForm->addRow(tr("Gasoline"),
                       WithUnit(mGasoline, MakeUnit(&FuelUnitCaptions::volume, premix), premix));
    premixForm->addRow(tr("Oil"), WithUnit(mOil, MakeUnit(&FuelUnitCaptions::volume, premix), premix));

    mTotal = ResultField("TotalFuelEdit", page);
    QFont totalFont = mTotal->font();
    totalFont.setBold(true);
    mTotal->setFont(totalFont);
    auto* total = new QHBoxLayout;
    total->addWidget(PlainLabel(tr("Total fuel needed"), page));
    total->addWidget(WithUnit(mTotal, MakeUnit(&FuelUnitCaptions::volume, page), page), 1);

    auto* note =
        PlainLabel(tr("Note!\nThis is the total amount of fuel needed. If your fuel tank cannot store this "
                      "much fuel go to the Pit Stop tab at the session notes to plan your fueling "
                      "strategy."),
                   page);
    note->setWordWrap(true);

    mUseTotal = new QPushButton(tr("Use this"), page);
    mUseTotal->setObjectName(QStringLiteral("UseTotalButton"));
    // Emits the total as shown text, then accept, which runs done and stores the inputs.
    connect(mUseTotal, &QPushButton::clicked, this, [this] {
        Q_EMIT TotalFuelUsed(mForm.TotalFuel());
        accept();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(consumption, 1);
    top->addWidget(condition, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(basic, 1);
    middle->addWidget(premix, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(total, 1);
    bottom->addWidget(mUseTotal);

    auto* layout = new QVBoxLayout(page);
    auto* track = new QHBoxLayout;
    track->addWidget(PlainLabel(tr("Track"), page));
    track->addWidget(mTrack, 1);
    layout->addLayout(track);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget* FuelAmountCalcDialog::BuildAfterSessionPage()
{
    auto* page = new QWidget(mPages);
    auto* full = new QFormLayout;
    full->addRow(tr("Weight of tank including fuel"),
                 WithUnit(MakeEdit(Input::FullTank, "FullTankEdit", page),
                          MakeUnit(&FuelUnitCaptions::weight, page), page));

    auto* basic = new QGroupBox(tr("Basic data"), page);
    auto* basicForm = new QFormLayout(basic);
    basicForm->addRow(tr("Weight of empty tank"),
                      WithUnit(MakeEdit(Input::EmptyTank, "EmptyTankEdit", basic),
                               MakeUnit(&FuelUnitCaptions::weight, basic), basic));
    basicForm->addRow(tr("Fuel density"), WithUnit(MakeEdit(Input::FuelDensity, "FuelDensityEdit", basic),
                                                   MakeUnit(&FuelUnitCaptions::density, basic), basic));

    mRemaining = ResultField("RemainingFuelEdit", page);
    QFont bold = mRemaining->font();
    bold.setBold(true);
    mRemaining->setFont(bold);
    auto* remaining = new QFormLayout;
    remaining->addRow(tr("Remaining fuel"),
                      WithUnit(mRemaining, MakeUnit(&FuelUnitCaptions::volume, page), page));

    mUseRemaining = new QPushButton(tr("Use this"), page);
    mUseRemaining->setObjectName(QStringLiteral("UseRemainingButton"));
    // Same path as the total button: signal first, then accept and store.
    connect(mUseRemaining, &QPushButton::clicked, this, [this] {
        Q_EMIT RemainingFuelUsed(mForm.RemainingFuel());
        accept();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(remaining, 1);
    bottom->addWidget(mUseRemaining);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(full);
    layout->addWidget(basic);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return page;
}

QList<QLabel*> FuelAmountCalcDialog::UnitLabels() const
{
    QList<QLabel*> labels;
    for (const auto& unit : mUnits)
        labels << unit.first;
    return labels;
}

void FuelAmountCalcDialog::Prepare(const QString& trackName, const QString& dryPerLap,
                                   const QString& wetPerLap, const QString& volumeUnit)
{
    // The unit word is converted before the form sees it; ShowForm then switches every caption to
    // that unit.
    mForm.Prepare(trackName, dryPerLap, wetPerLap, VolumeUnitFromWord(volumeUnit));
    ShowForm();
}

void FuelAmountCalcDialog::ShowPage(FuelCalcPage page)
{
    mPages->setCurrentIndex(static_cast<int>(page));
}

void FuelAmountCalcDialog::ShowForm()
{
    // Precondition: every Input below kInputs has an edit made by MakeEdit.
    for (int i = 0; i < FuelAmountCalcForm::kInputs; ++i) {
        const auto input = static_cast<Input>(i);
        SetTextWhenDifferent(Edit(input), mForm.Text(input));
    }
    {
        // Keeps the slider's valueChanged handler from feeding the same value back into the form.
        const QSignalBlocker quiet(mWetSlider);
        mWetSlider->setValue(mForm.WetPosition());
    }
    mTrack->setText(mForm.TrackName());
    mApprox->setText(mForm.ApproxPerLap());
    mTotal->setText(mForm.TotalFuel());
    mGasoline->setText(mForm.Gasoline());
    mOil->setText(mForm.Oil());
    mRemaining->setText(mForm.RemainingFuel());
    // Each label shows the caption its member pointer selects, so the volume, weight and density
    // labels change together with the unit.
    const FuelUnitCaptions captions = FuelCaptionsFor(mForm.Unit());
    for (const auto& [label, caption] : std::as_const(mUnits))
        label->setText(captions.*caption);
}

void FuelAmountCalcDialog::done(int result)
{
    // Store returns a flag, and the settings file is written only when it is true and a callback
    // was given.
    if (mForm.Store(mSettings) && mSettingsChanged)
        mSettingsChanged();
    QDialog::done(result);
}

} // namespace pw
