// The car's suspension form: the wheel-angle and damper grids edited in place, "Symmetric editing"
// that copies an edited corner to the other side of its axle, "Front Monoshock" that shows the
// monoshock's damper column instead of the two front corners, roll bars and ride heights, brake bias.
#pragma once

#include <QWidget>

class QCheckBox;
class QSettings;

namespace pw {

class GroupedGridModel;
class GroupedGridView;
class SetupFieldBinder;
class SetupStore;
class SuspensionSetup;

class CarSuspensionForm : public QWidget {
    Q_OBJECT
public:
    CarSuspensionForm(SetupStore& store, SuspensionSetup& setup, QSettings* mruSettings,
                      QWidget* parent = nullptr);

    void ShowValues();
    void CommitEdits();

    GroupedGridModel* AnglesModel() const { return mAnglesModel; }
    GroupedGridModel* DampersModel() const { return mDampersModel; }
    GroupedGridView* AnglesView() const { return mAnglesView; }
    GroupedGridView* DampersView() const { return mDampersView; }
    QCheckBox* MonoshockBox() const;
    QCheckBox* SymmetricBox() const;
    SetupFieldBinder& Binder() const { return *mBinder; }

private:
    void ShowDamperColumns();

    SetupStore& mStore;
    SuspensionSetup& mSetup;
    SetupFieldBinder* mBinder;
    GroupedGridModel* mAnglesModel;
    GroupedGridModel* mDampersModel;
    GroupedGridView* mAnglesView;
    GroupedGridView* mDampersView;
};

} // namespace pw
