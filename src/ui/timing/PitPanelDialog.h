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
    // The slot starts a new session: its gaps of the last one go.
    void ResetSlot(int slot);
    void Refresh();

    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 300;
    static QSize DefaultSize() { return {mOrgFormWidth, mOrgFormHeight}; }

    QTableWidget* GapTable() const { return mTable; }
    QTimeEdit* SessionEndsEdit() const { return mSessionEnds; }
    QString RemainingText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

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
    // Sizes at creation; the gap fonts scale with the window so that a small board stays readable.
    static constexpr int mOrgGapFontSize = 20;
    static constexpr int mOrgHeadingFontSize = 13;
    static constexpr int mOrgFormWidth = 640;
    static constexpr int mOrgFormHeight = 420;
};

} // namespace pw
