/*
 * Owns and places the four per-slot time displays and the pit board, and implements both link
 * interfaces by forwarding to those dialogs. The windows are made lazily by Display and PitBoard,
 * parented to the main window. A place kept between runs is applied when its window is made, and
 * each is clamped to the available screens. Displays keep client rectangles and the board keeps a
 * frame position, so FrameMargins converts between the two. Slots outside 1 to 4 are ignored or
 * yield null.
 */
#include "ui/timing/TimingWindows.h"

#include "core/timing/WindowPlacement.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/timing/PitPanelDialog.h"
#include "ui/timing/ShowTime.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace pw {

namespace {

// Grows a client rectangle by the frame margins to get the rectangle of the whole window.
QRect ClientToFrame(const QRect& client, const QMargins& frame)
{
    return client.marginsAdded(frame);
}

} // namespace

TimingWindows::TimingWindows(IClock& clock, QWidget* mainWindow)
    : QObject(mainWindow), mClock(clock), mMainWindow(mainWindow)
{
}

// The windows are made when first needed, which keeps them out of the program's start.
TShowTimeDlg* TimingWindows::Display(int slot) const
{
    // Only slots 1 to 4 have displays; for any other slot every forwarding method does nothing.
    if (slot < 1 || slot > 4)
        return nullptr;
    // The reference into the mutable array lets this const method create and cache the window.
    TShowTimeDlg*& d = mDisplays[static_cast<size_t>(slot - 1)];
    if (!d) {
        d = new TShowTimeDlg(slot, mClock, mMainWindow);
        // A newly made display gets the split count set before its creation.
        d->State().SetNumOfSplits(mSplits);
        if (const auto& place = mDisplayPlaces[static_cast<size_t>(slot - 1)]) {
            d->setGeometry(OnScreen(*place));
            d->SetPlaced(true);
        }
    }
    return d;
}

QMargins TimingWindows::FrameMargins(const QWidget* window) const
{
    // A window not shown yet has no frame; the main window's frame is the best guess for it.
    const QWidget* w = window && window->isVisible() ? window : mMainWindow;
    // When neither window is visible, the margins are zero and the client rectangle is treated as
    // the frame.
    if (!w || !w->isVisible())
        return {};
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    // Each margin is a difference between the frame and the client rectangle; for example, a frame
    // left edge at 100 and a client left edge at 108 give a left margin of 8.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QRect TimingWindows::OnScreen(const QRect& clientPlace, const QWidget* window) const
{
    const QMargins m = FrameMargins(window);
    // The minimum is grown by the margins so that the clamp compares frame sizes with frame sizes.
    const QSize minimum = QSize(TShowTimeDlg::kMinWidth, TShowTimeDlg::kMinHeight).grownBy(m);
    // The client place is turned into a frame, clamped to the screens, and turned back into a
    // client rectangle.
    return ClampToScreens(ClientToFrame(clientPlace, m), AvailableScreenAreas(), minimum).marginsRemoved(m);
}

QPoint TimingWindows::BoardOnScreen(const QPoint& framePosition) const
{
    const QMargins m = FrameMargins(mPitBoard);
    // Calls PitBoard(), which creates the board if it does not exist yet.
    const QRect frame(framePosition, PitBoard()->size().grownBy(m));
    const QSize minimum = QSize(TPitPanelDlg::kMinWidth, TPitPanelDlg::kMinHeight).grownBy(m);
    return ClampToScreens(frame, AvailableScreenAreas(), minimum).topLeft();
}

TimingWindowPlaces TimingWindows::FirstPlaces() const
{
    const QMargins m = FrameMargins();
    QRect main;
    QRect screen;
    QRect laps;
    if (mMainWindow) {
        main = mMainWindow->frameGeometry();
        const QScreen* s = QGuiApplication::screenAt(main.center());
        if (!s)
            s = mMainWindow->screen();
        screen = s ? s->availableGeometry() : main;
        // The slots' panels hold the lap lists and figures that must stay in sight.
        static const QRegularExpression slotPanel(QStringLiteral("^DriverSlotPanel\\d$"));
        // Only visible slot panels, matched by object name, are joined into one global rectangle.
        for (const QWidget* w : mMainWindow->findChildren<QWidget*>(slotPanel)) {
            if (w->isVisible())
                laps |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        }
        // Without any visible slot panel, the main window itself is the area to keep clear.
        if (laps.isEmpty())
            laps = main;
    }
    // The first display's size stands for all four displays.
    const QSize display = mDisplays[0] ? mDisplays[0]->size() : TShowTimeDlg::DefaultSize();
    const QSize board = mPitBoard ? mPitBoard->size() : TPitPanelDlg::DefaultSize();
    const TimingWindowSizes sizes{
        display.grownBy(m), QSize(TShowTimeDlg::kMinWidth, TShowTimeDlg::kMinHeight).grownBy(m),
        board.grownBy(m), QSize(TPitPanelDlg::kMinWidth, TPitPanelDlg::kMinHeight).grownBy(m)};
    return FirstTimingWindowPlaces(screen, main, laps, sizes);
}

void TimingWindows::SetDisplayPlace(int slot, const QRect& place)
{
    if (slot < 1 || slot > 4)
        return;
    // The place is stored even when the window does not exist yet, so Display can apply it later.
    mDisplayPlaces[static_cast<size_t>(slot - 1)] = place;
    if (TShowTimeDlg* d = mDisplays[static_cast<size_t>(slot - 1)]) {
        d->setGeometry(OnScreen(place, d));
        d->SetPlaced(true);
    }
}

std::optional<QRect> TimingWindows::DisplayPlace(int slot) const
{
    if (slot < 1 || slot > 4)
        return std::nullopt;
    // A placed window's live geometry wins over the stored place, so a window the user has moved
    // is saved where it now is.
    if (const TShowTimeDlg* d = mDisplays[static_cast<size_t>(slot - 1)]; d && d->Placed())
        return d->geometry();
    return mDisplayPlaces[static_cast<size_t>(slot - 1)];
}

void TimingWindows::SetPitBoardPlace(const QPoint& place)
{
    mPitBoardPlace = place;
    if (mPitBoard) {
        mPitBoard->move(BoardOnScreen(place));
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
            mPitBoard->move(BoardOnScreen(*mPitBoardPlace));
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
        // FirstPlaces gives frame rectangles, while setGeometry takes the client area, so the
        // margins are removed first.
        d->setGeometry(FirstPlaces().displays[static_cast<size_t>(slot - 1)].marginsRemoved(FrameMargins()));
        d->SetPlaced(true);
    }
    d->show();
    // Its frame is known only now: the place is checked once more against the screens.
    d->setGeometry(OnScreen(d->geometry(), d));
}

void TimingWindows::Reset(int slot)
{
    if (auto* d = Display(slot))
        d->Reset();
    // A new session of the slot: the board must not keep its gaps of the last one.
    if (mPitBoard)
        mPitBoard->ResetSlot(slot);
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
    // Windows made later take the split count from mSplits in Display.
    for (auto* d : mDisplays) {
        if (d)
            d->State().SetNumOfSplits(splits);
    }
}

void TimingWindows::SetLapsRemaining(int slot, std::optional<qint64> laps)
{
    // Display creates the window if needed, so laps can be set before the first session.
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

// Its first place: beside the displays, clear of the lap lists where the screen has room.
void TimingWindows::PlaceAtTopCentre()
{
    // Without a main window there is nothing to place against, so the board is only marked as
    // placed.
    if (mMainWindow) {
        const QRect frame = FirstPlaces().pitBoard;
        // The board is resized to the frame's client size and moved to the frame's top-left
        // corner, since move takes the frame position.
        PitBoard()->resize(frame.marginsRemoved(FrameMargins()).size());
        PitBoard()->move(frame.topLeft());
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
    // Once the board is shown its frame is known, so its position is clamped to the screens again.
    PitBoard()->move(BoardOnScreen(PitBoard()->pos()));
}

void TimingWindows::SetDriverName(int slot, const QString& name)
{
    PitBoard()->SetDriverName(slot, name);
}

void TimingWindows::TimingEvent(int slot, quint32 tick)
{
    PitBoard()->SetTime(slot, tick);
}

// The tick is not used; only the slot's last time is stepped back.
void TimingWindows::StepBack(int slot, quint32)
{
    PitBoard()->StepBack(slot);
}

} // namespace pw
