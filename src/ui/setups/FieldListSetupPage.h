// A sub-page over a category that is one list of fields (aerodynamics, weight distribution, general):
// its group boxes, the rows the vehicle type uses, and the fields bound to the category.
#pragma once

#include "ui/setups/SetupSubPage.h"

#include <functional>

namespace pw {

class FieldListSetup;
class SetupFieldBinder;
class SetupFieldGroups;
struct SetupFieldInfo;

class FieldListSetupPage : public SetupSubPage {
    Q_OBJECT
public:
    void ShowValues() override;
    void CommitEdits() override;

    SetupFieldBinder& Binder() const { return *mBinder; }
    SetupFieldGroups& Groups() const { return *mGroups; }

protected:
    // Builds the boxes of the fields that pass `include` (all when empty); the derived page lays them
    // out.
    FieldListSetupPage(SetupStore& store, SetupCategoryId id, QSettings* mruSettings, QWidget* parent,
                       const std::function<bool(const SetupFieldInfo&)>& include = {});

private:
    SetupFieldBinder* mBinder;
    SetupFieldGroups* mGroups;
};

// "Aerodynamics" (kart and car): front and rear wings side by side.
class AerodynamicsSetupPage final : public FieldListSetupPage {
    Q_OBJECT
public:
    AerodynamicsSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent = nullptr);
};

// "Weight Distribution" (kart and car): the ballast, the actual corner weights and the desired
// distribution.
class WeightDistrSetupPage final : public FieldListSetupPage {
    Q_OBJECT
public:
    WeightDistrSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent = nullptr);
};

// "General": the vehicle's fields the type uses, and the notes beside them.
class GeneralSetupPage final : public FieldListSetupPage {
    Q_OBJECT
public:
    GeneralSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent = nullptr);
};

} // namespace pw
