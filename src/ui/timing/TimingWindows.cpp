#include "timing/TimingWindows.h"

#include "timing/PitPanelDlg.h"
#include "timing/ShowTimeDlg.h"

#include <QWidget>
#include <cmath>

namespace pw {

TimingWindows::TimingWindows(IClock& clock, QWidget* mainWindow)
    : QObject(mainWindow), mMainWindow(mainWindow), mPitBoard(new TPitPanelDlg(clock, mainWindow))
{
    for (int s = 1; s <= 4; ++s)
        mDisplays[static_cast<size_t>(s - 1)] = new TShowTimeDlg(s, clock, mainWindow);
}

TShowTimeDlg* TimingWindows::Display(int slot) const
{
    return (slot >= 1 && slot <= 4) ? mDisplays[static_cast<size_t>(slot - 1)] : nullptr;
}

void TimingWindows::ShowForSession(int slot, const QString& caption)
{
    TShowTimeDlg* d = Display(slot);
    if (!d)
        return;
    d->setWindowTitle(caption);
    if (!d->Placed() && mMainWindow) {
        // Below the top quarter of the main window, side by side.
        const QRect main = mMainWindow->frameGeometry();
        const int top = main.top() + static_cast<int>(std::lround(main.height() * 0.27));
        const int left = slot == 1 ? main.left() + 10 : main.left() + main.width() * (slot - 1) / 4;
        d->move(left, top);
        d->SetPlaced(true);
    }
    d->show();
}

void TimingWindows::Reset(int slot)
{
    if (auto* d = Display(slot))
        d->Reset();
}

void TimingWindows::FreezeAndReset(int slot)
{
    if (auto* d = Display(slot))
        d->FreezeAndReset();
}

void TimingWindows::StepBack(int slot)
{
    if (auto* d = Display(slot))
        d->StepBack();
}

void TimingWindows::StopAndHide(int slot)
{
    if (auto* d = Display(slot)) {
        d->Stop();
        d->hide();
    }
}

void TimingWindows::SetNumOfSplits(int splits)
{
    for (auto* d : mDisplays)
        d->State().SetNumOfSplits(splits);
}

void TimingWindows::SetLapsRemaining(int slot, std::optional<qint64> laps)
{
    if (auto* d = Display(slot)) {
        d->State().SetLapsRemaining(laps);
        d->Refresh();
    }
}

void TimingWindows::PitIn(int slot)
{
    if (auto* d = Display(slot))
        d->PitIn();
}

void TimingWindows::PitOut(int slot)
{
    if (auto* d = Display(slot))
        d->PitOut();
}

bool TimingWindows::IsVisible() const
{
    return mPitBoard->isVisible();
}

bool TimingWindows::EverPlaced() const
{
    return mPitBoard->Placed();
}

void TimingWindows::PlaceAtTopCentre()
{
    if (mMainWindow) {
        const QRect main = mMainWindow->frameGeometry();
        mPitBoard->move(main.left() + (main.width() - mPitBoard->width()) / 2, main.top());
    }
    mPitBoard->SetPlaced(true);
}

void TimingWindows::ResetAll()
{
    mPitBoard->ResetButtonClick();
}

void TimingWindows::ShowBoard()
{
    if (!mPitBoard->Placed())
        PlaceAtTopCentre();
    mPitBoard->show();
}

void TimingWindows::SetDriverName(int slot, const QString& name)
{
    mPitBoard->SetDriverName(slot, name);
}

void TimingWindows::TimingEvent(int slot, quint32 tick)
{
    mPitBoard->SetTime(slot, tick);
}

void TimingWindows::StepBack(int slot, quint32)
{
    mPitBoard->StepBack(slot);
}

} // namespace pw
