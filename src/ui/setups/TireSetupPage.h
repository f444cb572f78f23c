// The tires of the current setup ("Current setup" under "Tires"): the four-wheel grid of karts and
// cars or the two-wheel grid of motorcycles and sidecars, edited in place, and "Update from tire
// database", offered when there is a tire list to take mileage and circumference from.
#pragma once

#include "ui/setups/SetupSubPage.h"

class QPushButton;
class QStackedWidget;

namespace pw {

class SetupGridModel;
class SetupGridView;
class TireSetup;

class TireSetupPage : public SetupSubPage {
    Q_OBJECT
public:
    TireSetupPage(SetupStore& store, QSettings* mruSettings, QWidget* parent = nullptr);

    void ShowValues() override;
    void CommitEdits() override;

    // The grid of the current vehicle type.
    SetupGridModel* Model() const;
    SetupGridView* View() const;
    QPushButton* UpdateButton() const { return mUpdate; }

    // "Update from tire database".
    void UpdateFromTireList();

private:
    bool FourWheels() const;
    bool EditCell(bool fourWheels, int row, int column, const QString& text);

    TireSetup& mSetup;
    SetupGridModel* mFourModel;
    SetupGridModel* mTwoModel;
    QStackedWidget* mGrids;
    SetupGridView* mFourView;
    SetupGridView* mTwoView;
    QPushButton* mUpdate;
};

} // namespace pw
