// The first-run "Basic Setup" dialog: choose the type of vehicle.
#pragma once

#include "core/foundation/VehicleType.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace pw {

class BasicSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit BasicSetupDialog(QWidget* parent = nullptr);
    // The chosen type; None while nothing is chosen.
    VehicleType Chosen() const;
    void Choose(VehicleKind kind);
    QPushButton* NextButton() const { return mNext; }

private:
    QListWidget* mList;
    QPushButton* mNext;
};

} // namespace pw
