// The "Gear ratios" window: every front/rear sprocket pair (input/output of a shaft drive) of the
// ranges in "Available gears", sorted by ratio with the speed each gives in every gear; the pair chosen
// in the table goes back into the gearing setup on OK. The ranges are the setup's own.
#pragma once

#include "core/calculators/GearingCalc.h"

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace pw {

class GearingSetup;
class GearRatioTableModel;

class GearRatioDialog : public QDialog {
    Q_OBJECT
public:
    // `copies` are the gear ratios and the speed at ratio 1 of the last speed calculation.
    GearRatioDialog(GearingSetup& setup, const GearRatioCopies& copies, QWidget* parent = nullptr);

    // Refills the table from the ranges (also after every range edit and on "Update"). Ranges that are
    // not whole numbers above 0, or a maximum below its minimum, leave the table as it is; ranges
    // beyond the table's bounds empty it and say why.
    void UpdateRatioGrid();
    // Makes the row's pair the selected one, as clicking any of its cells does.
    void SelectRow(int row);

    const QString& SelectedFront() const { return mSelectedFrontCogs; }
    const QString& SelectedRear() const { return mSelectedRearCogs; }
    QStandardItemModel* RangeModel() const { return mRangeModel; }
    GearRatioTableModel* TableModel() const { return mTableModel; }
    QTableView* TableView() const { return mTableView; }
    QString Message() const;

    // Writes the selected pair into the setup's final drive.
    void accept() override;

private:
    void RangeEdited(int row, int column);

    GearingSetup& mSetup;
    GearRatioCopies mCopies;
    bool mUseGears = true;
    QString mOriginalFrontCogs;
    QString mOriginalRearCogs;
    QString mSelectedFrontCogs;
    QString mSelectedRearCogs;
    QStandardItemModel* mRangeModel = nullptr;
    GearRatioTableModel* mTableModel = nullptr;
    QTableView* mTableView = nullptr;
    QLabel* mMessage = nullptr;
    bool mFilling = false;
};

} // namespace pw
