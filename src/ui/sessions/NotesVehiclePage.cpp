#include "ui/sessions/NotesVehiclePage.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "core/shell/CommandRunner.h"
#include "ui/sessions/FieldBindings.h"
#include "ui/sessions/NotesEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
      mStrokeGroup(new QGroupBox(Tr("Remaining suspension stroke [mm]"), this)), mFuelUnit(new QLabel(this))
{
    bindings.Watch(mNotes);
    connect(mDetonationsPerDistance, &QLineEdit::textEdited, this, [this] {
        mDetonationsTyped = true;
        mBindings.ReportEdit();
    });

    auto bound = [&](const char* key, int width = kNumberField) {
        auto* edit = MakeField(QLatin1String(key), this, width);
        bindings.Bind(QLatin1String(key), edit);
        return edit;
    };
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
    engine->setRowStretch(r, 1);

    auto* stroke = new QGridLayout(mStrokeGroup);
    stroke->addWidget(MakeCaption(Tr("Front"), this), 0, 0);
    stroke->addWidget(bound("remaining_stroke_front"), 0, 1);
    stroke->addWidget(MakeCaption(Tr("Rear"), this), 1, 0);
    stroke->addWidget(bound("remaining_stroke_rear"), 1, 1);
    stroke->setColumnStretch(2, 1);

    auto* data = new QGridLayout;
    data->addWidget(MakeCaption(Tr("Weight after session"), this), 0, 0);
    data->addWidget(bound("weight_after_session"), 0, 1);
    data->addWidget(MakeCaption(Tr("Fuel after session"), this), 1, 0);
    data->addWidget(WithUnit(bound("fuel_after_session"), mFuelUnit, this), 1, 1);
    data->addWidget(mStrokeGroup, 2, 0, 1, 2);
    data->setRowStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(engine, 1);
    top->addSpacing(8);
    top->addLayout(data, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeCaption(Tr("Vehicle Notes"), this));
    layout->addWidget(mNotes, 1);
    SetUnits(Units());
}

void NotesVehiclePage::Load(const SessionDocument& doc)
{
    mBindings.Quietly([&] { mNotes->setPlainText(NotesForEditor(doc.vehicleNotes)); });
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
    if (!mUnits.Converts(Quantity::Kilometres))
        return shown;
    const auto perMile = TryTextToInt(shown);
    if (!perMile)
        return shown;
    return QString::number(std::lround(mUnits.PerKilometreStored(*perMile)));
}

void NotesVehiclePage::ShowDetonations()
{
    const bool perMile = mUnits.Converts(Quantity::Kilometres);
    QString shown = mDetonationsPerKm;
    if (perMile) {
        const auto perKm = TryTextToInt(mDetonationsPerKm);
        const long count = perKm ? std::lround(mUnits.PerDistanceShown(*perKm)) : 0;
        shown = count > 0 ? QString::number(count) : QString();
    }
    mDetonationsPerDistance->setText(shown);
    mDetonationsCaption->setText(perMile ? Tr("Detonations/mile") : Tr("Detonations/km"));
}

void NotesVehiclePage::SetVehicleType(const QString& code)
{
    mStrokeGroup->setVisible(code != QLatin1String("car") && code != QLatin1String("gokart"));
}

void NotesVehiclePage::SetUnits(const Units& units)
{
    for (QLabel* unit : std::as_const(mTemperatureUnits))
        unit->setText(units.TemperatureCaption());
    mFuelUnit->setText(units.VolumeCaption());
    const bool miles = units.Distance() == DistanceUnit::Miles;
    mStrokeGroup->setTitle(miles ? Tr("Remaining suspension stroke [in.]")
                                 : Tr("Remaining suspension stroke [mm]"));
    if (units.Distance() != mUnits.Distance()) {
        mDetonationsPerKm = StoredDetonationsPerKm();
        mDetonationsTyped = false;
    }
    mUnits = units;
    ShowDetonations();
}

} // namespace pw
