// Where the four time displays and the pit board go on the screen: their first places, which keep the
// drivers' lap lists and figures in sight, and stored places brought back onto the screens that exist.
// Plain rectangle arithmetic (outer window frames in screen coordinates), so it runs without a display.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <array>

namespace pw {

struct TimingWindowSizes {
    QSize display;        // a time display as it opens
    QSize displayMinimum; // the smallest it may be made
    QSize pitBoard;       // the pit board as it opens
    QSize pitBoardMinimum;
};

struct TimingWindowPlaces {
    std::array<QRect, 4> displays; // slots 1..4
    QRect pitBoard;
};

// First places on `screen` (the available area of the screen that shows the main window). The windows
// stay clear of the whole main window when there is room beside it, else clear of `lapArea` (the lap
// lists and figures of the slots), shrinking to their minimum sizes before they cover anything. They
// never cover each other when they can avoid it, and never leave the screen. When nothing is free
// they take the places that cover least.
TimingWindowPlaces FirstTimingWindowPlaces(const QRect& screen, const QRect& mainWindow, const QRect& lapArea,
                                           const TimingWindowSizes& sizes);

// A stored place brought onto the screens that exist (their available areas): first grown to
// `minimum`; a place whose parts all lie on screens stays where it is; any other goes onto the screen
// it overlaps most, else the nearest one, made smaller when it does not fit. No screens: unchanged.
QRect ClampToScreens(const QRect& place, const QList<QRect>& screens, const QSize& minimum = QSize());

} // namespace pw
