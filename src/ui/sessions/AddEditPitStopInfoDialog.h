// The entry dialog of the pit-stop list, for adding, editing and (as confirmation) deleting a stop.
#pragma once

#include "core/timing/PitStopPlan.h"

#include <QDialog>

class QLineEdit;

namespace pw {

class IPrompter;

enum class PitStopDialogMode { Add, Edit, Delete };

class AddEditPitStopInfoDialog : public QDialog {
    Q_OBJECT
public:
    AddEditPitStopInfoDialog(PitStopDialogMode mode, const PitStopEntry& entry, IPrompter& prompter,
                             QWidget* parent = nullptr);

    // The values as entered, trimmed.
    PitStopEntry Entry() const;
    // A stop needs a whole lap number (0 or more).
    static bool IsLapNumber(const QString& text);

    QLineEdit* LapEdit() const { return mLap; }
    QLineEdit* FuelEdit() const { return mFuel; }
    QLineEdit* TiresEdit() const { return mTires; }
    QLineEdit* OtherEdit() const { return mOther; }

public Q_SLOTS:
    // Refused without a whole lap number: the message, the lap field focused and selected.
    void accept() override;

private:
    IPrompter& mPrompter;
    QLineEdit* mLap;
    QLineEdit* mFuel;
    QLineEdit* mTires;
    QLineEdit* mOther;
};

} // namespace pw
