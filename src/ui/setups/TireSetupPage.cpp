/*
 * Shows the tire category as one of two grids, four-wheel or two-wheel, held in a stack and chosen
 * on each call by TireSetup::UsesFourWheelGrid for the store's current vehicle. Each grid model
 * sends its cell edits back through EditCell, which lets TireSetup take the text in the current
 * distance unit, shows a PwError as an error prompt, and marks the category dirty only when the
 * edit was taken. The update button runs the tire-list update and is visible only while the setup
 * has a tire list.
 */
#include "ui/setups/TireSetupPage.h"

#include "core/foundation/PwError.h"
#include "core/setups/SetupStore.h"
#include "core/setups/TireSetup.h"
#include "ui/setups/SetupGridModel.h"
#include "ui/setups/SetupGridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// Remembered entries of the cell editors: the car grid keeps five, the motorcycle grid ten.
constexpr int kFourWheelEntries = 5;
constexpr int kTwoWheelEntries = 10;

} // namespace

TireSetupPage::TireSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent)
    : SetupSubPage(store, SetupCategoryId::Tires, mruSettings, parent),
      mSetup(*store.CategoryAs<TireSetup>(SetupCategoryId::Tires)),
      mFourModel(new SetupGridModel(&mSetup.FourWheels(), this)),
      mTwoModel(new SetupGridModel(&mSetup.TwoWheels(), this)), mGrids(new QStackedWidget(this)),
      mUpdate(new QPushButton(tr("Update from tire database"), this))
{
    // Each lambda passes which grid the edit came from, so TireSetup applies it to the matching
    // part although both models report to this page.
    mFourModel->SetEditFunction(
        [this](int row, int column, const QString& text) { return EditCell(true, row, column, text); });
    mTwoModel->SetEditFunction(
        [this](int row, int column, const QString& text) { return EditCell(false, row, column, text); });
    mFourView = new SetupGridView(mFourModel, mruSettings, kFourWheelEntries, mGrids);
    mTwoView = new SetupGridView(mTwoModel, mruSettings, kTwoWheelEntries, mGrids);
    mGrids->addWidget(mFourView);
    mGrids->addWidget(mTwoView);
    connect(mUpdate, &QPushButton::clicked, this, &TireSetupPage::UpdateFromTireList);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mUpdate);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mGrids);
    layout->addLayout(buttons);
    layout->addStretch(1);
    ShowValues();
}

bool TireSetupPage::FourWheels() const
{
    return TireSetup::UsesFourWheelGrid(Store().Environment().vehicle);
}

SetupGridModel* TireSetupPage::Model() const
{
    return FourWheels() ? mFourModel : mTwoModel;
}

SetupGridView* TireSetupPage::View() const
{
    return FourWheels() ? mFourView : mTwoView;
}

bool TireSetupPage::EditCell(bool fourWheels, int row, int column, const QString& text)
{
    try {
        // A false result refuses the text without a message, a PwError refuses it with one; in
        // both cases the category is not marked dirty.
        if (!mSetup.EditCell(fourWheels, row, column, text, Miles()))
            return false;
    } catch (const PwError& e) {
        ShowError(e.Message());
        return false;
    }
    Store().SetupIsDirty(SetupCategoryId::Tires);
    return true;
}

void TireSetupPage::ShowValues()
{
    const VehicleType& vehicle = Store().Environment().vehicle;
    QList<int> wheels;
    // Columns 0 up to one less than the wheel count: a count of 4 gives columns 0, 1, 2 and 3.
    for (int c = 0; c < TireSetup::WheelCount(vehicle); ++c)
        wheels << c;
    // Only the grid in use gets new columns, unit and refresh; the other keeps its last state
    // until the vehicle calls for it.
    SetupGridModel* model = Model();
    model->SetColumns(wheels);
    model->SetMiles(Miles());
    model->Refresh();
    mGrids->setCurrentWidget(View());
    mUpdate->setVisible(mSetup.TireList() != nullptr);
}

void TireSetupPage::CommitEdits()
{
    mFourView->CommitEditor();
    mTwoView->CommitEditor();
}

void TireSetupPage::UpdateFromTireList()
{
    // Open cell edits are written first, so the update starts from what the grids show.
    CommitEdits();
    const SetupEnvironment& env = Store().Environment();
    mSetup.HandleLoadedTireSetup(env.vehicle, Miles(), *env.prompter);
}

} // namespace pw
