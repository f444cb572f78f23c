#include "ui/timing/TimingWindows.h"

#include "ui/timing/PitPanelDialog.h"
#include "ui/timing/ShowTime.h"

#include <QWidget>
#include <cmath>

namespace pw {

TimingWindows::TimingWindows(IClock& clock, QWidget* mainWindow)
    : QObject(mainWindow), mClock(clock), mMainWindow(mainWindow)
{
}

// The windows are made when first needed, which keeps them out of the program's start.
TShowTimeDlg* TimingWindows::Display(int slot) const
{
    if (slot < 1 || slot > 4)
        return nullptr;
    TShowTimeDlg*& d = mDisplays[static_cast<size_t>(slot - 1)];
    if (!d) {
        d = new TShowTimeDlg(slot, mClock, mMainWindow);
        d->State().SetNumOfSplits(mSplits);
        if (const auto& place = mDisplayPlaces[static_cast<size_t>(slot - 1)]) {
            d->setGeometry(*place);
            d->SetPlaced(true);
        }
    }
    return d;
}

void TimingWindows::SetDisplayPlace(int slot, const QRect& place)
{
    if (slot < 1 || slot > 4)
        return;
    mDisplayPlaces[static_cast<size_t>(slot - 1)] = place;
    if (TShowTimeDlg* d = mDisplays[static_cast<size_t>(slot - 1)]) {
        d->setGeometry(place);
        d->SetPlaced(true);
    }
}

std::optional<QRect> TimingWindows::DisplayPlace(int slot) const
{
    if (slot < 1 || slot > 4)
        return std::nullopt;
    if (const TShowTimeDlg* d = mDisplays[static_cast<size_t>(slot - 1)]; d && d->Placed())
        return d->geometry();
    return mDisplayPlaces[static_cast<size_t>(slot - 1)];
}

void TimingWindows::SetPitBoardPlace(const QPoint& place)
{
    mPitBoardPlace = place;
    if (mPitBoard) {
        mPitBoard->move(place);
        mPitBoard->SetPlaced(true);
    }
}

std::optional<QPoint> TimingWindows::PitBoardPlace() const
{
    if (mPitBoard && mPitBoard->Placed())
        return mPitBoard->pos();
    return mPitBoardPlace;
}

TPitPanelDlg* TimingWindows::PitBoard() const
{
    if (!mPitBoard) {
        mPitBoard = new TPitPanelDlg(mClock, mMainWindow);
        if (mPitBoardPlace) {
            mPitBoard->move(*mPitBoardPlace);
            mPitBoard->SetPlaced(true);
        }
    }
    return mPitBoard;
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
    mSplits = splits;
    for (auto* d : mDisplays) {
        if (d)
            d->State().SetNumOfSplits(splits);
    }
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
    return mPitBoard && mPitBoard->isVisible();
}

bool TimingWindows::EverPlaced() const
{
    return mPitBoard && mPitBoard->Placed();
}

void TimingWindows::PlaceAtTopCentre()
{
    if (mMainWindow) {
        const QRect main = mMainWindow->frameGeometry();
        PitBoard()->move(main.left() + (main.width() - PitBoard()->width()) / 2, main.top());
    }
    PitBoard()->SetPlaced(true);
}

void TimingWindows::ResetAll()
{
    PitBoard()->ResetButtonClick();
}

void TimingWindows::ShowBoard()
{
    if (!PitBoard()->Placed())
        PlaceAtTopCentre();
    PitBoard()->show();
}

void TimingWindows::SetDriverName(int slot, const QString& name)
{
    PitBoard()->SetDriverName(slot, name);
}

void TimingWindows::TimingEvent(int slot, quint32 tick)
{
    PitBoard()->SetTime(slot, tick);
}

void TimingWindows::StepBack(int slot, quint32)
{
    PitBoard()->StepBack(slot);
}

} // namespace pw
