/*
 * Binds a category's field list to a SetupFieldBinder and groups its editors into boxes through
 * SetupFieldGroups, optionally filtered by an include predicate. Each derived page places the
 * boxes its category needs and calls ShowValues at the end of its constructor. ShowValues first
 * picks the rows the current vehicle type uses, then fills in the values.
 */
#include "ui/setups/FieldListSetupPage.h"

#include "core/setups/FieldListSetup.h"
#include "core/setups/GeneralSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/setups/SetupFieldBinder.h"
#include "ui/setups/SetupFieldGroups.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pw {

FieldListSetupPage::FieldListSetupPage(SetupStore& store, SetupCategoryId id, QSettings* mruSettings,
                                       QWidget* parent,
                                       const std::function<bool(const SetupFieldInfo&)>& include)
    : SetupSubPage(store, id, mruSettings, parent),
      mBinder(
          new SetupFieldBinder(store, id, store.CategoryAs<FieldListSetup>(id)->Fields(), mruSettings, this)),
      mGroups(new SetupFieldGroups(*mBinder, this, include))
{
}

void FieldListSetupPage::ShowValues()
{
    const unsigned bit = VehicleBitOf(Store().Environment().vehicle);
    // A vehicle with no bit falls back to the motorcycle rows.
    mGroups->ShowFor(bit != 0 ? bit : unsigned(kMotorcycleBit));
    mBinder->ShowValues();
}

void FieldListSetupPage::CommitEdits()
{
    mBinder->CommitEdits();
}

AerodynamicsSetupPage::AerodynamicsSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent)
    : FieldListSetupPage(store, SetupCategoryId::Aerodynamics, mruSettings, parent)
{
    auto* layout = new QHBoxLayout(this);
    // Every box gets equal stretch, top-aligned; the trailing stretch takes what is left.
    for (QGroupBox* box : Groups().Boxes())
        layout->addWidget(box, 1, Qt::AlignTop);
    layout->addStretch(1);
    ShowValues();
}

WeightDistrSetupPage::WeightDistrSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent)
    : FieldListSetupPage(store, SetupCategoryId::WeightDistr, mruSettings, parent)
{
    auto* layout = new QGridLayout(this);
    // The box returned for a null caption, when there is one, is drawn flat across both columns.
    if (QGroupBox* ballast = Groups().Box(nullptr)) {
        ballast->setFlat(true);
        layout->addWidget(ballast, 0, 0, 1, 2);
    }
    layout->addWidget(Groups().Box("Actual corner weights"), 1, 0, Qt::AlignTop);
    layout->addWidget(Groups().Box("Desired weight distribution"), 1, 1, Qt::AlignTop);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Three equal stretches with column 2 empty give each corner-weight box a third of the width.
    layout->setColumnStretch(2, 1);
    // Row 2 takes the spare height, so the boxes stay at the top.
    layout->setRowStretch(2, 1);
    ShowValues();
}

GeneralSetupPage::GeneralSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent)
    : FieldListSetupPage(store, SetupCategoryId::General, mruSettings, parent,
                         [](const SetupFieldInfo& info) { return info.kind != FieldKind::Notes; })
{
    auto* notes = new QWidget(this);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(Binder().Label(GeneralSetup::kNotes, notes));
    notesLayout->addWidget(Binder().Editor(GeneralSetup::kNotes, notes), 1);

    auto* layout = new QHBoxLayout(this);
    QGroupBox* fields = Groups().Box(nullptr);
    fields->setFlat(true);
    layout->addWidget(fields, 2, Qt::AlignTop);
    // Fields and notes share the width 2 : 3.
    layout->addWidget(notes, 3);
    ShowValues();
}

} // namespace pw
