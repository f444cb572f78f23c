// The "Pit Crew Panel": the gaps between the running drivers and a countdown to the session end.
#pragma once

#include "core/timing/PitBoard.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;
class QTimeEdit;
class QTimer;
class QWidget;

namespace pw {

class IClock;

class TPitPanelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPitPanelDlg(IClock& clock, QWidget* parent = nullptr);

    PitBoardState& State() { return mState; }
    bool Placed() const { return mPlaced; }
    void SetPlaced(bool placed) { mPlaced = placed; }

    void SetTime(int slot, quint32 tick);
    void StepBack(int slot);
    void SetDriverName(int slot, const QString& name);
    void ResetButtonClick();
    void Refresh();

    QTableWidget* GapTable() const { return mTable; }
    QString RemainingText() const;

private:
    void CountdownTick();
    void SessionEndChanged();

    IClock& mClock;
    PitBoardState mState;
    QTableWidget* mTable;
    QCheckBox* mShowTimer;
    QWidget* mCountdownPanel;
    QTimeEdit* mSessionEnds;
    QLabel* mRemaining;
    QTimer* mClockTimer;
    bool mPlaced = false;
};

} // namespace pw
