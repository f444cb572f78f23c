#include "ui/setups/TireSetupPage.h"

#include "core/foundation/PwError.h"
#include "core/setups/SetupStore.h"
#include "core/setups/TireSetup.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

TireSetupPage::TireSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent)
    : SetupSubPage(store, SetupCategoryId::Tires, mruSettings, parent),
      mSetup(*store.CategoryAs<TireSetup>(SetupCategoryId::Tires)),
      mModel(new GroupedGridModel(&mSetup.GridOf(store.Environment().vehicle), this)),
      mView(new GroupedGridView(mruSettings, this)),
      mUpdate(new QPushButton(tr("Update from tire database"), this))
{
    mModel->SetEditFunction(
        [this](int row, int column, const QString& text) { return EditCell(row, column, text); });
    mView->setObjectName(QStringLiteral("TireGrid"));
    mView->ShowAllRows();
    mView->SetGridModel(mModel);
    connect(mUpdate, &QPushButton::clicked, this, &TireSetupPage::UpdateFromTireList);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mUpdate);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mView);
    layout->addLayout(buttons);
    layout->addStretch(1);
    ShowValues();
}

bool TireSetupPage::FourWheels() const
{
    return TireSetup::UsesFourWheelGrid(Store().Environment().vehicle);
}

bool TireSetupPage::EditCell(int row, int column, const QString& text)
{
    try {
        if (!mSetup.EditCell(FourWheels(), row, column, text, Miles()))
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
    mModel->SetGrid(&mSetup.GridOf(vehicle));
    mModel->SetValueColumns(TireSetup::WheelCount(vehicle));
    mModel->SetMiles(Miles());
    mModel->Refresh();
    mUpdate->setVisible(mSetup.TireList() != nullptr);
}

void TireSetupPage::CommitEdits()
{
    mView->CommitEditor();
}

void TireSetupPage::UpdateFromTireList()
{
    CommitEdits();
    const SetupEnvironment& env = Store().Environment();
    mSetup.HandleLoadedTireSetup(env.vehicle, Miles(), *env.prompter);
}

} // namespace pw
