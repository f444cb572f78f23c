/*
 * Builds the vehicle page. Engine readings, weight, fuel left and suspension stroke are bound to
 * the shared FieldBindings; alongside them sit a vehicle notes editor, a detonations-per-distance
 * field and a fuel consumption box whose computed figures are read-only. The notes and the
 * detonations figure are not bound, so Load and Store move them to and from the SessionDocument
 * themselves, keeping the figure in its stored per-km form. SetUnits relabels the unit captions
 * and, when the distance unit changes, folds a typed detonations figure back to per km before
 * showing it again. Edits to the laps or to the fuel left raise FuelInputEdited, so the owner can
 * recompute and call ShowConsumption.
 */
#include "ui/sessions/NotesVehiclePage.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "ui/foundation/FieldBindings.h"
#include "ui/sessions/NotesEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace pw {

namespace {

const QString kDetonationsKey = QStringLiteral("detonations_per_km");

} // namespace

NotesVehiclePage::NotesVehiclePage(FieldBindings& bindings, const NotesServices& services, QWidget* parent)
    : QWidget(parent), mBindings(bindings),
      mNotes(new NotesEditor(NotesKind::Vehicle, services.commands, services.dataFolder, this)),
      mDetonationsPerDistance(MakeField(kDetonationsKey, this, kNumberField)),
      mDetonationsCaption(MakeCaption(Tr("Detonations/km"), this)),
      mStrokeGroup(new QGroupBox(Tr("Remaining suspension stroke [mm]"), this)), mFuelUnit(new QLabel(this)),
      mFuelLaps(MakeField(QStringLiteral("FuelLaps"), this, kNumberField)),
      mTotal(MakeField(QStringLiteral("FuelTotal"), this, kNumberField)),
      mPerLap(MakeField(QStringLiteral("FuelPerLap"), this, kNumberField)),
      mDistancePerVolume(MakeField(QStringLiteral("FuelDistancePerVolume"), this, kNumberField)),
      mPerHour(MakeField(QStringLiteral("FuelPerHour"), this, kNumberField)),
      mFuelCalculatorButton(new QPushButton(Tr("Open Fuel Calculator"), this)),
      mRemainingFuelButton(new QPushButton(Tr("Remaining fuel"), this))
{
    bindings.Watch(mNotes);
    // The detonations field is not bound, so its edits are reported to the bindings by hand here.
    // The typed mark tells StoredDetonationsPerKm to convert the shown text instead of keeping the
    // stored one.
    connect(mDetonationsPerDistance, &QLineEdit::textEdited, this, [this] {
        mDetonationsTyped = true;
        mBindings.ReportEdit();
    });

    // Makes a field under the key, binds it and returns it; the width defaults to kNumberField.
    auto bound = [&](const char* key, int width = kNumberField) {
        auto* edit = MakeField(QLatin1String(key), this, width);
        bindings.Bind(QLatin1String(key), edit);
        return edit;
    };
    // Each temperature's unit label is collected so SetUnits can set all of them at once.
    auto withTemperature = [&](const char* key) {
        auto* unit = new QLabel(this);
        mTemperatureUnits << unit;
        return WithUnit(bound(key), unit, this);
    };

    auto* engine = new QGridLayout;
    int r = 0;
    engine->addWidget(MakeCaption(Tr("Tape on radiator"), this), r, 0);
    engine->addWidget(bound("radiator_tape"), r++, 1);
    engine->addWidget(MakeCaption(Tr("Coolant temperature"), this), r, 0);
    engine->addWidget(withTemperature("coolant_temp"), r++, 1);
    engine->addWidget(MakeCaption(Tr("Oil temperature"), this), r, 0);
    engine->addWidget(withTemperature("oil_temp"), r++, 1);
    engine->addWidget(MakeCaption(Tr("Exhaust temperature"), this), r, 0);
    engine->addWidget(withTemperature("exhaust_temp"), r++, 1);
    engine->addWidget(MakeCaption(Tr("Cylinder head temperature"), this), r, 0);
    engine->addWidget(withTemperature("cylinder_head_temp"), r++, 1);
    engine->addWidget(MakeCaption(Tr("Detonations"), this), r, 0);
    engine->addWidget(bound("detonations"), r++, 1);
    engine->addWidget(mDetonationsCaption, r, 0);
    engine->addWidget(mDetonationsPerDistance, r++, 1);
    // Stretch on the row after the last keeps the engine rows at the top.
    engine->setRowStretch(r, 1);

    auto* stroke = new QGridLayout(mStrokeGroup);
    stroke->addWidget(MakeCaption(Tr("Front"), this), 0, 0);
    stroke->addWidget(bound("remaining_stroke_front"), 0, 1);
    stroke->addWidget(MakeCaption(Tr("Rear"), this), 1, 0);
    stroke->addWidget(bound("remaining_stroke_rear"), 1, 1);
    stroke->setColumnStretch(2, 1);

    // Consumption of the session: the laps are typed (slot 1's laps when a session is opened), the
    // figures are computed.
    auto* fuel = new QGroupBox(Tr("Fuel consumption"), this);
    auto* fuelGrid = new QGridLayout(fuel);
    // Two pairs of caption and figure per row keep the page short.
    const std::pair<QLabel*, QLineEdit*> cells[] = {{MakeCaption(Tr("Number of laps"), fuel), mFuelLaps},
                                                    {nullptr, mTotal},
                                                    {nullptr, mPerLap},
                                                    {nullptr, mDistancePerVolume},
                                                    {nullptr, mPerHour}};
    // next counts the captions made for the four read-only figures. They fill
    // mConsumptionCaptions[0..3] in the order total, per lap, distance per volume, per hour, which
    // is the order in which SetUnits writes its texts.
    size_t next = 0;
    int cell = 0;
    for (auto [caption, figure] : cells) {
        // A cell without a caption is a computed figure: it is read-only, takes focus only by
        // click, and gets an empty caption that SetUnits fills.
        if (!caption) {
            figure->setReadOnly(true);
            figure->setFocusPolicy(Qt::ClickFocus);
            caption = mConsumptionCaptions[next++] = MakeCaption(QString(), fuel);
        }
        // Places two cells per row. For example, cell 3 (distance per volume) goes to row 1,
        // columns 2 and 3; the five cells use rows 0 to 2, which leaves row 3 for the buttons.
        fuelGrid->addWidget(caption, cell / 2, (cell % 2) * 2);
        fuelGrid->addWidget(figure, cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    }
    mFuelCalculatorButton->setObjectName(QStringLiteral("OpenFuelCalculatorButton"));
    mRemainingFuelButton->setObjectName(QStringLiteral("RemainingFuelButton"));
    mRemainingFuelButton->setToolTip(Tr("Convert weight of tank to remaining fuel"));
    auto* fuelButtons = new QHBoxLayout;
    fuelButtons->addWidget(mFuelCalculatorButton);
    fuelButtons->addWidget(mRemainingFuelButton);
    fuelGrid->addLayout(fuelButtons, 3, 0, 1, 4);
    fuelGrid->setColumnStretch(1, 1);
    fuelGrid->setColumnStretch(3, 1);
    // The laps field is not bound, so its edits only raise FuelInputEdited.
    connect(mFuelLaps, &QLineEdit::textEdited, this, &NotesVehiclePage::FuelInputEdited);

    auto* data = new QGridLayout;
    data->addWidget(MakeCaption(Tr("Weight after session"), this), 0, 0);
    data->addWidget(bound("weight_after_session"), 0, 1);
    data->addWidget(MakeCaption(Tr("Fuel after session"), this), 1, 0);
    QLineEdit* fuelAfter = bound("fuel_after_session");
    // The fuel left is bound and also raises FuelInputEdited, because the consumption depends on
    // it.
    connect(fuelAfter, &QLineEdit::textEdited, this, &NotesVehiclePage::FuelInputEdited);
    data->addWidget(WithUnit(fuelAfter, mFuelUnit, this), 1, 1);
    data->addWidget(mStrokeGroup, 2, 0, 1, 2);
    data->setRowStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(engine, 1);
    top->addSpacing(8);
    top->addLayout(data, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fuel);
    layout->addWidget(MakeCaption(Tr("Vehicle Notes"), this));
    layout->addWidget(mNotes, 1);
    // All labels exist by now. mUnits is still the default here, so the distance does not change
    // and no detonations conversion happens.
    SetUnits(Units());
}

void NotesVehiclePage::Load(const SessionDocument& doc)
{
    // The notes text is set inside the bindings' Quietly call, keeping the load apart from user
    // edits.
    mBindings.Quietly([&] { mNotes->setPlainText(NotesForEditor(doc.vehicleNotes)); });
    // The stored per-km text is kept as it is and the typed mark is cleared, so storing without an
    // edit writes the same text back.
    mDetonationsPerKm = doc.Field(kDetonationsKey);
    mDetonationsTyped = false;
    ShowDetonations();
}

void NotesVehiclePage::Store(SessionDocument& doc) const
{
    doc.vehicleNotes = NotesForStore(mNotes->toPlainText());
    doc.SetField(kDetonationsKey, StoredDetonationsPerKm());
}

QString NotesVehiclePage::StoredDetonationsPerKm() const
{
    // An untouched figure keeps its stored value: per mile and back would round it.
    if (!mDetonationsTyped)
        return mDetonationsPerKm;
    const QString shown = mDetonationsPerDistance->text().trimmed();
    // With kilometres shown, the typed text is already per km.
    if (!mUnits.Converts(Quantity::Kilometres))
        return shown;
    const auto perMile = TryTextToInt(shown);
    // Text that is not an integer is stored as typed.
    if (!perMile)
        return shown;
    // The typed per-mile count is converted by the units and rounded to the nearest integer.
    return QString::number(std::lround(mUnits.PerKilometreStored(*perMile)));
}

void NotesVehiclePage::ShowDetonations()
{
    const bool perMile = mUnits.Converts(Quantity::Kilometres);
    QString shown = mDetonationsPerKm;
    if (perMile) {
        const auto perKm = TryTextToInt(mDetonationsPerKm);
        // In per-mile mode, a stored figure that is not an integer, or that rounds to 0 or less,
        // shows as an empty field. In per-km mode the stored text is shown unchanged.
        const long count = perKm ? std::lround(mUnits.PerDistanceShown(*perKm)) : 0;
        shown = count > 0 ? QString::number(count) : QString();
    }
    mDetonationsPerDistance->setText(shown);
    mDetonationsCaption->setText(perMile ? Tr("Detonations/mile") : Tr("Detonations/km"));
}

void NotesVehiclePage::ShowConsumption(const FuelConsumption& figures)
{
    mTotal->setText(figures.total);
    mPerLap->setText(figures.perLap);
    mDistancePerVolume->setText(figures.distancePerVolume);
    mPerHour->setText(figures.perHour);
}

void NotesVehiclePage::SetVehicleType(const QString& code)
{
    // The suspension stroke is shown for every code except car and gokart, including unknown
    // codes.
    mStrokeGroup->setVisible(code != QLatin1String("car") && code != QLatin1String("gokart"));
}

void NotesVehiclePage::SetUnits(const Units& units)
{
    for (QLabel* unit : std::as_const(mTemperatureUnits))
        unit->setText(units.TemperatureCaption());
    mFuelUnit->setText(units.VolumeCaption());
    const FuelConsumptionCaptions captions = ConsumptionCaptionsFor(units.Volume());
    const QString texts[] = {captions.total, captions.perLap, captions.distancePerVolume, captions.perHour};
    // The constructor fills all four slots, matching the four texts.
    for (size_t i = 0; i < mConsumptionCaptions.size(); ++i)
        mConsumptionCaptions[i]->setText(texts[i]);
    const bool miles = units.Distance() == DistanceUnit::Miles;
    mStrokeGroup->setTitle(miles ? Tr("Remaining suspension stroke [in.]")
                                 : Tr("Remaining suspension stroke [mm]"));
    // On a distance change, a typed figure is converted to per km with the old units while mUnits
    // still holds them. The result becomes the stored figure, so the next display converts from
    // it.
    if (units.Distance() != mUnits.Distance()) {
        mDetonationsPerKm = StoredDetonationsPerKm();
        mDetonationsTyped = false;
    }
    // mUnits is set after StoredDetonationsPerKm, which needs the old units, and before
    // ShowDetonations, which needs the new ones.
    mUnits = units;
    ShowDetonations();
}

} // namespace pw
