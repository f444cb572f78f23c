// One driver slot on the "Active session" page: name box, Start/Stop, timing, undo and pit buttons, the
// lap grid and the figures. It only shows the controller's slot and passes clicks on to it.
#pragma once

#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace pw {

class TimingController;
class LapGridModel;

class DriverSlotPanel : public QWidget {
    Q_OBJECT
public:
    DriverSlotPanel(TimingController* controller, int slot, QWidget* parent = nullptr);

    int SlotNumber() const { return mSlot; }
    LapGridModel* GridModel() const { return mGridModel; }
    QTableView* GridView() const { return mGridView; }
    QPushButton* TimingButton() const { return mTimingButton; }

    // Shows the slot's state, buttons and figures as the controller has them.
    void Refresh();
    void RefreshNameList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FlashRefused();
    void OnClock();
    void ShowGridMenu(const QPoint& pos);
    QLabel* AddFigure(QFormLayout* form, const char* caption, const QString& name);

    TimingController* mController;
    int mSlot;
    QComboBox* mNameBox;
    QPushButton* mStartButton;
    QPushButton* mStopButton;
    QPushButton* mTimingButton;
    QPushButton* mUndoButton;
    QPushButton* mPitInButton;
    QPushButton* mPitOutButton;
    QTableView* mGridView;
    LapGridModel* mGridModel;
    QLabel* mSessionStart;
    QLabel* mElapsed;
    QLabel* mBestLap;
    QLabel* mMeanLap;
    QLabel* mDistance;
    QLabel* mBestSpeed;
    QLabel* mMeanSpeed;
    QLabel* mPitTimeCaption;
    QLabel* mPitTime;
    QTimer* mRunningClock;
    QTimer* mFlashTimer;
    QTimer* mScrollTimer;
    int mScrollRow = -1;
};

} // namespace pw
