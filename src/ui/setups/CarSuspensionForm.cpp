/*
 * Builds the car suspension form over one SuspensionSetup. Two grid models show the setup's
 * wheel-angle and damper grids, and their cell edits go through SuspensionSetup::EditCarCell,
 * which also marks the Suspension category dirty in the store. A SetupFieldBinder supplies the
 * labels and editors of the scalar fields: roll bars, ride heights, brake bias and the two check
 * boxes. The damper model shows only the columns the setup reports as shown; that set is worked
 * out again at construction, when the monoshock field changes and in ShowValues. CommitEdits
 * writes open grid cell editors before the binder's own edits.
 */
#include "ui/setups/CarSuspensionForm.h"

#include "core/setups/SetupStore.h"
#include "core/setups/SuspensionSetup.h"
#include "ui/setups/SetupFieldBinder.h"
#include "ui/setups/SetupGridModel.h"
#include "ui/setups/SetupGridView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pw {

namespace {

// The car grids' cell editors remember five entries per row.
constexpr int kCellMruEntries = 5;

} // namespace

CarSuspensionForm::CarSuspensionForm(SetupStore& store, SuspensionSetup& setup, QSettings* mruSettings,
                                     QWidget* parent)
    : QWidget(parent), mStore(store), mSetup(setup),
      mBinder(new SetupFieldBinder(store, SetupCategoryId::Suspension, setup.Car(), mruSettings, this)),
      mAnglesModel(new SetupGridModel(&setup.WheelAngles(), this)),
      mDampersModel(new SetupGridModel(&setup.Dampers(), this))
{
    using CarGrid = SuspensionSetup::CarGrid;
    // Makes an edit function bound to one grid. The store is marked dirty only after EditCarCell
    // accepts the text, so rejected text returns false and leaves the category clean.
    auto edit = [this](CarGrid grid) {
        return [this, grid](int row, int column, const QString& text) {
            if (!mSetup.EditCarCell(grid, row, column, text))
                return false;
            mStore.SetupIsDirty(SetupCategoryId::Suspension);
            return true;
        };
    };
    mAnglesModel->SetEditFunction(edit(CarGrid::WheelAngles));
    mDampersModel->SetEditFunction(edit(CarGrid::Dampers));

    auto* angles = new QGroupBox(tr("Wheel angles"), this);
    // Both grid views share the same remembered-entry settings and the same per-row limit.
    mAnglesView = new SetupGridView(mAnglesModel, mruSettings, kCellMruEntries, angles);
    auto* anglesLayout = new QVBoxLayout(angles);
    anglesLayout->addWidget(mAnglesView);
    // The symmetric-editing check box sits under the angles grid, and the monoshock box sits above
    // the dampers grid.
    anglesLayout->addWidget(mBinder->Editor(SuspensionSetup::kSymmetricEditing, angles));

    auto* dampers = new QGroupBox(tr("Damper settings"), this);
    mDampersView = new SetupGridView(mDampersModel, mruSettings, kCellMruEntries, dampers);
    auto* dampersLayout = new QVBoxLayout(dampers);
    dampersLayout->addWidget(mBinder->Editor(SuspensionSetup::kFrontMonoshock, dampers));
    dampersLayout->addWidget(mDampersView);
    // Only the monoshock field changes which damper columns appear; changes to any other bound
    // field are ignored here.
    connect(mBinder, &SetupFieldBinder::FieldChanged, this, [this](int field) {
        if (field == SuspensionSetup::kFrontMonoshock)
            ShowDamperColumns();
    });

    // Builds one axle's group box with two label/editor rows from the binder: roll bar first, then
    // ride height.
    auto axle = [this](const QString& title, int rollBar, int rideHeight) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        form->addRow(mBinder->Label(rollBar, box), mBinder->Editor(rollBar, box));
        form->addRow(mBinder->Label(rideHeight, box), mBinder->Editor(rideHeight, box));
        return box;
    };
    auto* other = new QWidget(this);
    auto* otherForm = new QFormLayout(other);
    otherForm->setContentsMargins(0, 0, 0, 0);
    // The cast gives the braced list one element type, int, for the range-for.
    for (int field : {int(SuspensionSetup::kFrontBrakeBias), int(SuspensionSetup::kCarOther)})
        otherForm->addRow(mBinder->Label(field, other), mBinder->Editor(field, other));

    auto* layout = new QGridLayout(this);
    layout->addWidget(angles, 0, 0);
    layout->addWidget(dampers, 0, 1);
    layout->addWidget(axle(tr("Front"), SuspensionSetup::kFrontRollBar, SuspensionSetup::kFrontRideHeight), 1,
                      0);
    layout->addWidget(axle(tr("Rear"), SuspensionSetup::kRearRollBar, SuspensionSetup::kRearRideHeight), 1,
                      1);
    // The brake-bias and "other" rows span both columns of row 2.
    layout->addWidget(other, 2, 0, 1, 2);
    layout->setColumnStretch(0, 4);
    layout->setColumnStretch(1, 5);
    // Empty row 3 takes the spare height, so rows 0 to 2 stay packed at the top.
    layout->setRowStretch(3, 1);
    // Sets the initial damper column set before the form is first shown.
    ShowDamperColumns();
}

QCheckBox* CarSuspensionForm::MonoshockBox() const
{
    // The cast yields null when the binder's editor for this field is not a QCheckBox.
    return qobject_cast<QCheckBox*>(mBinder->Editor(SuspensionSetup::kFrontMonoshock));
}

QCheckBox* CarSuspensionForm::SymmetricBox() const
{
    return qobject_cast<QCheckBox*>(mBinder->Editor(SuspensionSetup::kSymmetricEditing));
}

void CarSuspensionForm::ShowDamperColumns()
{
    // Keeps the damper columns whose DamperColumnShown is true, in order. For example, with 5
    // columns and only 0, 3 and 4 shown, the model gets {0, 3, 4}.
    QList<int> columns;
    for (int c = 0; c < mSetup.Dampers().ColumnCount(); ++c) {
        if (mSetup.DamperColumnShown(c))
            columns << c;
    }
    mDampersModel->SetColumns(columns);
}

void CarSuspensionForm::ShowValues()
{
    // A replaced setup may switch the monoshock choice, so the column set is worked out again
    // before both models refresh their cells.
    mBinder->ShowValues();
    ShowDamperColumns();
    mAnglesModel->Refresh();
    mDampersModel->Refresh();
}

void CarSuspensionForm::CommitEdits()
{
    // Grid editors are committed first, so pending cell text reaches the setup before the binder
    // commits its fields.
    mAnglesView->CommitEditor();
    mDampersView->CommitEditor();
    mBinder->CommitEdits();
}

} // namespace pw
