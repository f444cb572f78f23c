// The car's suspension form: the wheel-angle and damper grids edited in place, "Symmetric editing"
// that copies an edited corner to the other side of its axle, "Front Monoshock" that shows the
// monoshock's damper column instead of the two front corners, roll bars and ride heights, brake bias.
#pragma once

#include <QWidget>

class QCheckBox;
class QSettings;

namespace pw {

class SetupFieldBinder;
class SetupGridModel;
class SetupGridView;
class SetupStore;
class SuspensionSetup;

class CarSuspensionForm : public QWidget {
    Q_OBJECT
public:
    CarSuspensionForm(SetupStore& store, SuspensionSetup& setup, QSettings* mruSettings,
                      QWidget* parent = nullptr);

    void ShowValues();
    void CommitEdits();

    SetupGridModel* AnglesModel() const { return mAnglesModel; }
    SetupGridModel* DampersModel() const { return mDampersModel; }
    SetupGridView* AnglesView() const { return mAnglesView; }
    SetupGridView* DampersView() const { return mDampersView; }
    QCheckBox* MonoshockBox() const;
    QCheckBox* SymmetricBox() const;
    SetupFieldBinder& Binder() const { return *mBinder; }

private:
    void ShowDamperColumns();

    SetupStore& mStore;
    SuspensionSetup& mSetup;
    SetupFieldBinder* mBinder;
    SetupGridModel* mAnglesModel;
    SetupGridModel* mDampersModel;
    SetupGridView* mAnglesView;
    SetupGridView* mDampersView;
};

} // namespace pw
