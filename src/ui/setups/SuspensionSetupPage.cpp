/*
 * Builds three suspension forms, bike, kart and car, inside one stack, and on each ShowValues
 * raises the one that SuspensionSetup::LayoutOf picks for the store's current vehicle. The bike
 * and kart forms are field groups driven by their own SetupFieldBinder on the setup's Bike() and
 * Kart() parts, while the car form is a separate widget given the same setup. ShowValues and
 * CommitEdits always go to all three forms, not just the one shown, so a form raised after a
 * vehicle change already holds current values.
 */
#include "ui/setups/SuspensionSetupPage.h"

#include "core/setups/SetupStore.h"
#include "core/setups/SuspensionSetup.h"
#include "ui/setups/CarSuspensionForm.h"
#include "ui/setups/SetupFieldBinder.h"
#include "ui/setups/SetupFieldGroups.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// The bike form is taller than a laptop screen: it scrolls instead of squeezing its fields.
QScrollArea* Scrolled(QWidget* content, QWidget* parent)
{
    // The area takes the content widget as its own; setWidgetResizable lets the content be resized
    // to fill the area, so scroll bars appear only when it cannot fit.
    auto* area = new QScrollArea(parent);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

// The suspension category is dereferenced as a SuspensionSetup, so the store must hold it with
// that type; mForms is built in the initializer list because both Build methods parent their forms
// to it.
SuspensionSetupPage::SuspensionSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent)
    : SetupSubPage(store, SetupCategoryId::Suspension, mruSettings, parent),
      mSetup(*store.CategoryAs<SuspensionSetup>(SetupCategoryId::Suspension)),
      mForms(new QStackedWidget(this))
{
    mBikeForm = BuildBikeForm(mruSettings);
    mKartForm = BuildKartForm(mruSettings);
    mCarForm = new CarSuspensionForm(store, mSetup, mruSettings, mForms);
    // The stack order is bike, kart, car; ShowValues selects by widget pointer, so this order only
    // sets the indexes.
    mForms->addWidget(mBikeForm);
    mForms->addWidget(mKartForm);
    mForms->addWidget(mCarForm);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mForms);
    // Shows the current vehicle's form at once, without waiting for a ValuesReplaced signal.
    ShowValues();
}

QWidget* SuspensionSetupPage::BuildBikeForm(QSettings* mru)
{
    // The binder is parented to the page, so it lives as long as the page, independent of the form
    // widgets.
    mBikeBinder = new SetupFieldBinder(Store(), SetupCategoryId::Suspension, mSetup.Bike(), mru, this);
    auto* content = new QWidget;
    mBikeGroups = new SetupFieldGroups(*mBikeBinder, content);
    auto* layout = new QGridLayout(content);
    // Fork with the side wheel below it, the shock beside them, and the four shim-stack groups in a
    // column of their own, so that a laptop screen shows nearly everything without scrolling.
    layout->addWidget(mBikeGroups->Box("Front"), 0, 0, Qt::AlignTop);
    layout->addWidget(mBikeGroups->Box("Side"), 1, 0, Qt::AlignTop);
    // The rear group spans rows 0 and 1 of column 1, standing beside the front and side groups
    // stacked in column 0.
    layout->addWidget(mBikeGroups->Box("Rear"), 0, 1, 2, 1, Qt::AlignTop);
    auto* shims = new QVBoxLayout;
    for (const char* group : {"Fork compression ", "Fork rebound", "Rear compression ", "Rear rebound"})
        shims->addWidget(mBikeGroups->Box(group));
    shims->addStretch(1);
    // The shim column spans rows 0 to 2 of column 2; the stretch on row 2 takes the spare height,
    // so the boxes above keep their natural size.
    layout->addLayout(shims, 0, 2, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    // The content is created without a parent and adopted by the scroll area, which is parented to
    // the stack.
    return Scrolled(content, mForms);
}

QWidget* SuspensionSetupPage::BuildKartForm(QSettings* mru)
{
    mKartBinder = new SetupFieldBinder(Store(), SetupCategoryId::Suspension, mSetup.Kart(), mru, this);
    // The kart form does not scroll: every group box of its binder goes in one row, and the
    // trailing stretch pushes them to the left.
    auto* form = new QWidget(mForms);
    auto* groups = new SetupFieldGroups(*mKartBinder, form);
    auto* layout = new QHBoxLayout(form);
    for (QGroupBox* box : groups->Boxes())
        layout->addWidget(box, 1, Qt::AlignTop);
    layout->addStretch(1);
    return form;
}

QWidget* SuspensionSetupPage::CurrentForm() const
{
    return mForms->currentWidget();
}

void SuspensionSetupPage::ShowValues()
{
    const VehicleType& vehicle = Store().Environment().vehicle;
    switch (SuspensionSetup::LayoutOf(vehicle)) {
    case SuspensionSetup::Layout::Bike:
        mForms->setCurrentWidget(mBikeForm);
        break;
    case SuspensionSetup::Layout::Kart:
        mForms->setCurrentWidget(mKartForm);
        break;
    case SuspensionSetup::Layout::Car:
        mForms->setCurrentWidget(mCarForm);
        break;
    }
    // Before a vehicle is chosen the bike form shows what a motorcycle has.
    mBikeGroups->ShowFor(VehicleBitOf(vehicle) != 0 ? VehicleBitOf(vehicle) : unsigned(kMotorcycleBit));
    mBikeBinder->ShowValues();
    mKartBinder->ShowValues();
    mCarForm->ShowValues();
}

void SuspensionSetupPage::CommitEdits()
{
    // Every form is committed, whichever one is shown, so an edit left open in a hidden form is
    // written too.
    mBikeBinder->CommitEdits();
    mKartBinder->CommitEdits();
    mCarForm->CommitEdits();
}

} // namespace pw
