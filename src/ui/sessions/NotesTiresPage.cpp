/*
 * Builds the tires page as a stacked widget holding a motorcycle form and a car form. Each form
 * binds its fields to the shared FieldBindings under keys made from a tire prefix and a position.
 * BuildTireGroups lays out the temperature grid and the hot-pressure column for both forms and
 * returns each tire's widgets. The motorcycle form keeps its last row of widgets so that
 * SetVehicleType can show or hide the side tire. The constructor calls SetUnits only after both
 * forms exist, because SetUnits dereferences mCircumferenceGroup.
 */
#include "ui/sessions/NotesTiresPage.h"

#include "core/foundation/Translate.h"
#include "ui/foundation/FieldBindings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

QString TemperatureTitle(const QString& unit)
{
    return Tr("Tire Temperatures") + QStringLiteral(" [") + unit + QLatin1Char(']');
}

// caption is untranslated source text; Tr translates it when the caption label is made.
struct TireRow {
    const char* caption;
    const char* prefix; // of the file keys
};

// Builds the temperature and hot-pressure groups of one tire form; returns the widgets of each row.
QList<QList<QWidget*>> BuildTireGroups(QWidget* form, QHBoxLayout* row, FieldBindings& bindings,
                                       const QList<TireRow>& tires, const QStringList& positions,
                                       const QStringList& positionCaptions, QGroupBox*& temperatureGroup)
{
    // The temperature group is created without a title, because SetUnits sets the title together
    // with the unit.
    temperatureGroup = new QGroupBox(form);
    auto* temps = new QGridLayout(temperatureGroup);
    auto* pressureGroup = new QGroupBox(Tr("Tire Pressures"), form);
    auto* pressures = new QGridLayout(pressureGroup);
    for (int c = 0; c < positionCaptions.size(); ++c)
        temps->addWidget(MakeCaption(positionCaptions[c], form), 0, c + 1, Qt::AlignHCenter);
    pressures->addWidget(MakeCaption(Tr("Hot"), form), 0, 1, Qt::AlignHCenter);

    QList<QList<QWidget*>> rows;
    // Each tire's list holds its caption, then one edit per position, then the pressure caption
    // and edit. For example, the motorcycle's side row has 1 + 3 + 2 = 6 widgets.
    for (int r = 0; r < tires.size(); ++r) {
        QList<QWidget*> widgets;
        const QString prefix = QLatin1String(tires[r].prefix);
        auto* caption = MakeCaption(Tr(tires[r].caption), form);
        temps->addWidget(caption, r + 1, 0);
        widgets << caption;
        for (int c = 0; c < positions.size(); ++c) {
            // Keys look like "front_temp_left" or "fl_temp_outer".
            const QString key = prefix + QStringLiteral("_temp_") + positions[c];
            auto* edit = MakeField(key, form, kNarrowField);
            bindings.Bind(key, edit);
            temps->addWidget(edit, r + 1, c + 1);
            widgets << edit;
        }
        auto* pressureCaption = MakeCaption(Tr(tires[r].caption), form);
        pressures->addWidget(pressureCaption, r + 1, 0);
        const QString key = prefix + QStringLiteral("_pressure_hot");
        auto* edit = MakeField(key, form, kNumberField);
        bindings.Bind(key, edit);
        pressures->addWidget(edit, r + 1, 1);
        widgets << pressureCaption << edit;
        rows << widgets;
    }
    // Stretch goes to the row after the last tire, so the tire rows stay packed at the top.
    temps->setRowStretch(tires.size() + 1, 1);
    pressures->setRowStretch(tires.size() + 1, 1);
    // Temperatures take three parts of the width and pressures take two.
    row->addWidget(temperatureGroup, 3);
    row->addWidget(pressureGroup, 2);
    return rows;
}

} // namespace

NotesTiresPage::NotesTiresPage(FieldBindings& bindings, QWidget* parent)
    : QWidget(parent), mForms(new QStackedWidget(this))
{
    mBikeForm = BuildBikeForm(bindings);
    mCarForm = BuildCarForm(bindings);
    mForms->addWidget(mBikeForm);
    mForms->addWidget(mCarForm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mForms);
    SetUnits(Units());
    SetVehicleType(QStringLiteral("mc"));
}

QWidget* NotesTiresPage::BuildBikeForm(FieldBindings& bindings)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("MotorcycleTires"));
    auto* row = new QHBoxLayout;
    QGroupBox* temperatureGroup = nullptr;
    const auto rows = BuildTireGroups(
        form, row, bindings,
        {{PW_TR_NOOP("Front"), "front"}, {PW_TR_NOOP("Rear"), "rear"}, {PW_TR_NOOP("Side"), "side"}},
        {QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right")},
        {Tr("Left"), Tr("Middle"), Tr("Right")}, temperatureGroup);
    mTemperatureGroups << temperatureGroup;
    // The side tire is given last in the list above, so the last row is its row.
    mSideRow = rows.last();
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addStretch(1);
    return form;
}

QWidget* NotesTiresPage::BuildCarForm(FieldBindings& bindings)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("CarTires"));
    auto* row = new QHBoxLayout;
    QGroupBox* temperatureGroup = nullptr;
    const QList<TireRow> corners{{PW_TR_NOOP("FL"), "fl"},
                                 {PW_TR_NOOP("FR"), "fr"},
                                 {PW_TR_NOOP("RL"), "rl"},
                                 {PW_TR_NOOP("RR"), "rr"}};
    // The returned rows are not kept, because the car form has no row to hide.
    BuildTireGroups(form, row, bindings, corners,
                    {QStringLiteral("outer"), QStringLiteral("middle"), QStringLiteral("inner")},
                    {Tr("Outer"), Tr("Middle"), Tr("Inner")}, temperatureGroup);
    mTemperatureGroups << temperatureGroup;

    // Laid out like the car seen from above: left wheels left, front wheels on top.
    mCircumferenceGroup = new QGroupBox(form);
    auto* circ = new QGridLayout(mCircumferenceGroup);
    for (int i = 0; i < corners.size(); ++i) {
        const QString key = QLatin1String(corners[i].prefix) + QStringLiteral("_circumference");
        auto* edit = MakeField(key, form, kNumberField);
        bindings.Bind(key, edit);
        // Maps the index to the grid: i = 0..3 gives (row, column) (0,0), (0,2), (1,0), (1,2).
        // Column c holds the caption and c + 1 holds the edit.
        const int r = i / 2, c = (i % 2) * 2;
        circ->addWidget(MakeCaption(Tr(corners[i].caption), form), r, c);
        circ->addWidget(edit, r, c + 1);
    }
    // Column 4, past the two caption-and-edit pairs, takes the spare width.
    circ->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(mCircumferenceGroup);
    layout->addStretch(1);
    return form;
}

void NotesTiresPage::SetVehicleType(const QString& code)
{
    // Any code other than car or gokart, including an empty one, shows the motorcycle form.
    const bool car = code == QLatin1String("car") || code == QLatin1String("gokart");
    mForms->setCurrentWidget(car ? mCarForm : mBikeForm);
    const bool sidecar = code == QLatin1String("sidecar");
    // The side row lives on the motorcycle form, so its visibility is set even while the car form
    // is shown and holds when the form switches back.
    for (QWidget* w : std::as_const(mSideRow))
        w->setVisible(sidecar);
}

void NotesTiresPage::SetUnits(const Units& units)
{
    for (QGroupBox* g : std::as_const(mTemperatureGroups))
        g->setTitle(TemperatureTitle(units.TemperatureCaption()));
    // Only miles switch the circumference to inches; every other distance unit shows millimetres.
    mCircumferenceGroup->setTitle(units.Distance() == DistanceUnit::Miles ? Tr("Tire Circumference [in.]")
                                                                          : Tr("Tire Circumference [mm]"));
}

QWidget* NotesTiresPage::CurrentForm() const
{
    return mForms->currentWidget();
}

bool NotesTiresPage::SideTireShown() const
{
    // Uses isHidden rather than isVisible, so the answer reflects the sidecar setting even while
    // the page or form is off screen.
    return !mSideRow.isEmpty() && !mSideRow.first()->isHidden();
}

} // namespace pw
