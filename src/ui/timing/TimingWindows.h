// The four time displays and the pit board as the timing controller sees them: created once, kept
// hidden, shown, reset and stepped by the controller's calls.
#pragma once

#include "core/timing/TimingLinks.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <array>

class QWidget;

namespace pw {

class IClock;
struct TimingWindowPlaces;
class TShowTimeDlg;
class TPitPanelDlg;

class TimingWindows final : public QObject, public ITimeDisplayLink, public IPitBoardLink {
    Q_OBJECT
public:
    // `mainWindow` places the windows the first time and owns them.
    TimingWindows(IClock& clock, QWidget* mainWindow);

    TShowTimeDlg* Display(int slot) const;
    TPitPanelDlg* PitBoard() const;

    // Window places kept between runs (client area of a display, frame position of the board); applied
    // when a window is first made, brought onto the screens that exist.
    void SetDisplayPlace(int slot, const QRect& place);
    std::optional<QRect> DisplayPlace(int slot) const;
    void SetPitBoardPlace(const QPoint& place);
    std::optional<QPoint> PitBoardPlace() const;

    // ITimeDisplayLink
    void ShowForSession(int slot, const QString& caption) override;
    void Reset(int slot) override;
    void FreezeAndReset(int slot) override;
    void StepBack(int slot) override;
    void StopAndHide(int slot) override;
    void SetNumOfSplits(int splits) override;
    void SetLapsRemaining(int slot, std::optional<qint64> laps) override;
    void PitIn(int slot) override;
    void PitOut(int slot) override;

    // IPitBoardLink
    bool IsVisible() const override;
    bool EverPlaced() const override;
    void PlaceAtTopCentre() override;
    void ResetAll() override;
    void ShowBoard() override;
    void SetDriverName(int slot, const QString& name) override;
    void TimingEvent(int slot, quint32 tick) override;
    void StepBack(int slot, quint32 tick) override;

private:
    QMargins FrameMargins(const QWidget* window = nullptr) const;
    QRect OnScreen(const QRect& clientPlace, const QWidget* window = nullptr) const;
    QPoint BoardOnScreen(const QPoint& framePosition) const;
    // Where the windows go when they have no place yet, from the main window and its slots' panels.
    TimingWindowPlaces FirstPlaces() const;

    IClock& mClock;
    QWidget* mMainWindow;
    mutable std::array<TShowTimeDlg*, 4> mDisplays{};
    mutable TPitPanelDlg* mPitBoard = nullptr;
    int mSplits = 0;
    std::array<std::optional<QRect>, 4> mDisplayPlaces;
    std::optional<QPoint> mPitBoardPlace;
};

} // namespace pw
