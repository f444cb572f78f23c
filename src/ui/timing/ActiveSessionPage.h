// The "Active session" page: the four driver slots side by side, the split count, "Show all drivers",
// "Reset Lap Times", and the timing keys, which work wherever the focus is. The page is given the
// controller and shows it; the window that hosts it adds TimingActions() to itself so the keys also
// work while another page is shown.
#pragma once

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollArea;

namespace pw {

class TimingController;
class DriverSlotPanel;

class ActiveSessionPage : public QWidget {
    Q_OBJECT
public:
    explicit ActiveSessionPage(TimingController* controller, QWidget* parent = nullptr);

    TimingController* Controller() const { return mController; }
    DriverSlotPanel* SlotPanel(int slot) const;
    // F5-F8, Shift+F5-F8, Ctrl+F5-F8 and Ctrl+Shift+F5-F8, application-wide.
    const QList<QAction*>& TimingActions() const { return mTimingActions; }
    // Where the session notes are shown beside the slots; hidden by "Show all drivers".
    QWidget* SessionNotesHost() const { return mSessionNotesHost; }

private:
    void RefreshPage();
    void AddTimingAction(const QKeySequence& keys, const QString& name, std::function<void()> command);

    TimingController* mController;
    std::array<DriverSlotPanel*, 4> mPanels{};
    QComboBox* mSplitCountBox;
    QCheckBox* mShowAllDrivers;
    QPushButton* mResetLapTimesButton;
    QWidget* mSessionNotesHost;
    QScrollArea* mNotesScroll;
    QList<QAction*> mTimingActions;
};

} // namespace pw
