// The large, always-on-top time display of one driver slot, readable from the pit wall. It shows the
// texts of its core state and scales its fonts with the window.
#pragma once

#include "core/timing/TimeDisplay.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace pw {

class IClock;

class TShowTimeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 184;
    static constexpr int kMinHeight = 110;

    TShowTimeDlg(int slot, IClock& clock, QWidget* parent = nullptr);
    static QSize DefaultSize() { return {mOrgFormWidth, mOrgFormHeight}; }

    TimeDisplayState& State() { return mState; }
    int Slot() const { return mSlot; }
    // Has the window been placed (by the user, the stored geometry or the first start)?
    bool Placed() const { return mPlaced; }
    void SetPlaced(bool placed) { mPlaced = placed; }

    void Reset();
    void FreezeAndReset();
    void StepBack();
    void PitIn();
    void PitOut();
    void Stop();
    void Refresh();

    QString TimeText() const;
    QString DifferenceText() const;
    bool DifferenceShown() const;
    int TimeFontPointSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ClockTick();

    int mSlot;
    IClock& mClock;
    TimeDisplayState mState;
    QLabel* mTimeLabel;
    QLabel* mDiffLabel;
    QLabel* mFuelLabel;
    QTimer* mClockTimer;
    bool mPlaced = false;
    // Sizes at creation, for scaling.
    static constexpr int mOrgTimeFontSize = 48;
    static constexpr int mOrgDiffFontSize = 16;
    static constexpr int mOrgFormWidth = 360;
    static constexpr int mOrgFormHeight = 200;
};

} // namespace pw
