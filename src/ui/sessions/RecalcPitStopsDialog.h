// The recalculation question of the pit-stop list: from which lap the fuel stops are planned again.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pw {

class RecalcPitStopsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecalcPitStopsDialog(int fromLap, QWidget* parent = nullptr);

    // The lap entered; valid after the dialog was accepted.
    int FromLap() const;
    QLineEdit* LapEdit() const { return mLap; }

public Q_SLOTS:
    // Only a whole lap number (0 or more) closes the dialog; anything else keeps it open.
    void accept() override;

private:
    QLineEdit* mLap;
};

} // namespace pw
