// The "Suspension" sub-page: the form of the vehicle type's layout. Motorcycles and sidecars share the
// fork, shock and shim-stack form (the side wheel's group is shown for sidecars only), karts have
// their axle form and cars the corner grids.
#pragma once

#include "ui/setups/SetupSubPage.h"

class QStackedWidget;

namespace pw {

class CarSuspensionForm;
class SetupFieldBinder;
class SetupFieldGroups;
class SuspensionSetup;

class SuspensionSetupPage : public SetupSubPage {
    Q_OBJECT
public:
    SuspensionSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent = nullptr);

    void ShowValues() override;
    void CommitEdits() override;

    // The form shown for the current vehicle, and each form.
    QWidget* CurrentForm() const;
    QWidget* BikeForm() const { return mBikeForm; }
    QWidget* KartForm() const { return mKartForm; }
    CarSuspensionForm* CarForm() const { return mCarForm; }
    SetupFieldBinder& BikeBinder() const { return *mBikeBinder; }
    SetupFieldBinder& KartBinder() const { return *mKartBinder; }
    SetupFieldGroups& BikeGroups() const { return *mBikeGroups; }

private:
    QWidget* BuildBikeForm(QSettings* mru);
    QWidget* BuildKartForm(QSettings* mru);

    SuspensionSetup& mSetup;
    SetupFieldBinder* mBikeBinder = nullptr;
    SetupFieldBinder* mKartBinder = nullptr;
    SetupFieldGroups* mBikeGroups = nullptr;
    QStackedWidget* mForms;
    QWidget* mBikeForm;
    QWidget* mKartForm;
    CarSuspensionForm* mCarForm;
};

} // namespace pw
